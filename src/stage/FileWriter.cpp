/*
 * Carries whole-file writes over to one background thread. write() queues a job and starts the
 * thread if none runs; run() takes jobs from the front, and writeJob() makes the folder, then
 * replaces a settled file or looks for a free numbered name. The writer's mutex guards the queue,
 * flags and problem text and is let go during disk work, while each WrittenFile guards its own
 * name and settled flag.
 */
#include "stage/FileWriter.h"

#include "stage/FileReplace.h"
#include "stage/FileUtils.h"
#include "stage/Immortal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace stage {

std::shared_ptr<WrittenFile> WrittenFile::named(std::string folder, std::string name) {
    std::shared_ptr<WrittenFile> file(new WrittenFile);
    file->folder_ = std::move(folder);
    file->name_ = std::move(name);
    file->settled_ = true;
    return file;
}

std::shared_ptr<WrittenFile> WrittenFile::unnamed(std::string folder, std::string stem,
                                                  std::string extension, int firstNumber) {
    std::shared_ptr<WrittenFile> file(new WrittenFile);
    file->folder_ = std::move(folder);
    file->stem_ = std::move(stem);
    file->extension_ = std::move(extension);
    file->firstNumber_ = std::max(1, firstNumber);
    // Gives name() an answer before the first write; writeJob() may still settle on a later
    // number.
    file->name_ = file->numbered(file->firstNumber_);
    return file;
}

std::string WrittenFile::numbered(int number) const {
    // Stem "shot" with extension ".png" gives "shot.png" for 1 and "shot_2.png" for 2.
    return stem_ + (number == 1 ? "" : "_" + std::to_string(number)) + extension_;
}

std::string WrittenFile::name() const {
    std::lock_guard lock(mutex_);
    return name_;
}

std::string WrittenFile::path() const {
    return pathOf(name());
}

std::string WrittenFile::pathOf(const std::string& name) const {
    return folder_.empty() || folder_.back() == '/' ? folder_ + name : folder_ + "/" + name;
}

namespace {

FileWriter::Disk realDisk() {
    FileWriter::Disk disk;
    disk.write = [](const std::string& path, std::string_view data, bool replace,
                    std::string* error) {
        return replace ? replaceFile(path, data, error) : createNewFile(path, data, error);
    };
    disk.makeFolders = makeFolders;
    return disk;
}

// Names a new file may take, in order; past this many taken ones the folder is not ours to fill.
constexpr int MAX_NUMBERED_NAMES = 1000;

} // namespace

FileWriter* FileWriter::getInstance() {
    static Immortal<FileWriter> writer;
    return &writer.get();
}

// A Disk without a write function is replaced as a whole, its makeFolders included.
FileWriter::FileWriter(Disk disk) : disk_(disk.write ? std::move(disk) : realDisk()) {}

FileWriter::~FileWriter() {
    flush();
    stop();
}

void FileWriter::write(std::shared_ptr<WrittenFile> file, std::string data) {
    if (!file) return;
    std::lock_guard lock(mutex_);
    // The newest content wins: a write not yet begun is replaced, not repeated.
    bool replaced = false;
    // Files are matched by object, not by path. A job already being written has left the queue, so
    // newer content for it is queued as a job of its own and written afterwards.
    for (Job& job : queue_)
        if (job.file == file) {
            job.data = std::move(data);
            replaced = true;
            break;
        }
    if (!replaced) queue_.push_back({std::move(file), std::move(data)});
    if (!thread_.joinable()) {
        stop_ = false;
        thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // stop_ ends the loop only once the queue is empty, so jobs queued before a stop are still
        // written.
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop; otherwise flush() could see an empty queue and
        // return while this job is still unwritten.
        busy_ = true;
        const Disk disk = disk_;
        lock.unlock();
        std::string error;
        const bool ok = writeJob(job, disk, &error);
        lock.lock();
        busy_ = false;
        if (!ok) {
            std::fprintf(stderr, "FileWriter: %s\n", error.c_str());
            // Only the first failure in a row is news: fail, fail, success, fail raises the flag
            // at the first and the last. The text still follows the latest failure.
            if (!failing_) problemNew_ = true;
            problem_ = error;
        }
        failing_ = !ok;
        done_.notify_all();
    }
}

bool FileWriter::writeJob(const Job& job, const Disk& disk, std::string* error) {
    WrittenFile& file = *job.file;
    if (!disk.makeFolders(file.folder())) {
        *error = "cannot create the folder " + file.folder();
        return false;
    }
    FileUtils::getInstance()->foldersMade();
    bool settled;
    {
        // Held just for the copy, so name() on another thread does not wait for the disk.
        std::lock_guard lock(file.mutex_);
        settled = file.settled_;
    }
    if (settled) return disk.write(file.path(), job.data, true, error);
    // A first number of 3 tries 3 to 1002. Each try refuses an existing file, so a name taken by
    // someone else in the meantime is passed over, not overwritten.
    for (int n = file.firstNumber_; n < file.firstNumber_ + MAX_NUMBERED_NAMES; ++n) {
        const std::string name = file.numbered(n);
        if (disk.write(file.pathOf(name), job.data, false, error)) {
            std::lock_guard lock(file.mutex_);
            file.name_ = name;
            file.settled_ = true;
            return true;
        }
        // errno must still be as disk.write left it: only a taken name leads on to the next
        // number, any other failure ends the job with the disk's own error text.
        if (errno != EEXIST) return false;
    }
    *error = "no free name for " + file.stem_ + file.extension_ + " in " + file.folder();
    return false;
}

void FileWriter::flush() {
    std::unique_lock lock(mutex_);
    // Both conditions must hold at one moment, so writes queued during the wait are waited for as
    // well.
    done_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool FileWriter::idle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && !busy_;
}

std::string FileWriter::takeProblem() {
    std::lock_guard lock(mutex_);
    if (!problemNew_) return {};
    problemNew_ = false;
    return problem_;
}

void FileWriter::setDisk(Disk disk) {
    flush();
    std::lock_guard lock(mutex_);
    disk_ = disk.write ? std::move(disk) : realDisk();
}

void FileWriter::stop() {
    {
        // Changing the flag under the mutex keeps the wake-up from falling between run()'s check
        // and its sleep. The lock is released before the join, since run() needs it to finish.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

} // namespace stage
