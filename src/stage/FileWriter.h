#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace stage {

template <class T> class Immortal;

// A file the writer names at its first write: the first of STEM.EXT, STEM_2.EXT, ... (from the
// first number asked) that is not taken in its folder; or a file named already. Shared by the
// thread that asks its name and the writer that settles it.
class WrittenFile {
public:
    static std::shared_ptr<WrittenFile> named(std::string folder, std::string name);
    static std::shared_ptr<WrittenFile> unnamed(std::string folder, std::string stem,
                                                std::string extension, int firstNumber = 1);

    const std::string& folder() const { return folder_; }
    // The file name: the first one asked until the first write has settled it.
    std::string name() const;
    std::string path() const;

private:
    friend class FileWriter;
    WrittenFile() = default;
    std::string pathOf(const std::string& name) const;
    std::string numbered(int number) const;
    std::string folder_, stem_, extension_;
    int firstNumber_ = 1;
    mutable std::mutex mutex_;
    std::string name_;
    bool settled_ = false;
};

// Writes whole files on a thread of its own, so a slow or stalled disk never holds up a frame:
// a write returns at once; a later write of the same file that comes before the first has begun
// takes its place. Each write is durable (replaceFile, createNewFile) and makes the missing
// folders first, so a folder deleted meanwhile is made again. A failure is kept for the screen
// to tell once. Any thread.
class FileWriter {
public:
    static FileWriter* getInstance();

    // How data reaches the disk; the default is replaceFile/createNewFile and makeFolders. Tests
    // put in a slow disk. A write that finds the name taken fails with errno EEXIST.
    struct Disk {
        std::function<bool(const std::string& path, std::string_view data, bool replace,
                           std::string* error)>
            write;
        std::function<bool(const std::string& folder)> makeFolders;
    };

    explicit FileWriter(Disk disk = {});
    // Waits for the queued writes.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Queues data as the file's whole content.
    void write(std::shared_ptr<WrittenFile> file, std::string data);
    // Waits until every write queued so far is on disk or has failed.
    void flush();
    // No write queued or under way.
    bool idle() const;
    // Why the last write failed, once: "" when there is nothing new to tell.
    std::string takeProblem();
    // Another disk for the writes from now on (tests); waits for the queued ones first.
    void setDisk(Disk disk);

private:
    friend class Immortal<FileWriter>;
    struct Job {
        std::shared_ptr<WrittenFile> file;
        std::string data;
    };
    void run();
    bool writeJob(const Job& job, const Disk& disk, std::string* error);
    void stop();

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> queue_;
    Disk disk_;
    bool busy_ = false;
    bool stop_ = false;
    std::string problem_;
    bool problemNew_ = false;
    bool failing_ = false;
    std::thread thread_;
};

} // namespace stage
