#include "stage/UserDefault.h"

#include "stage/FileUtils.h"
#include "stage/Immortal.h"

#include <cstdio>
#include <utility>

namespace stage {
namespace {

constexpr const char* kFileName = "UserDefault.sqlite";

} // namespace

UserDefault* UserDefault::getInstance() {
    static Immortal<UserDefault> store;
    return &store.get();
}

UserDefault::UserDefault() = default;

UserDefault::UserDefault(std::string path) : path_(std::move(path)), pathChosen_(true) {}

UserDefault::~UserDefault() {
    flush();
    stopWriter();
}

// The open state is read without the file lock, so that a write in flight never holds up the
// main thread.
bool UserDefault::ensureOpen() {
    if (state_ != OpenState::UNKNOWN) return state_ != OpenState::FAILED;
    std::lock_guard<std::mutex> lock(fileMutex_);
    if (state_ != OpenState::UNKNOWN) return state_ != OpenState::FAILED;
    if (!pathChosen_) {
        std::string dir = FileUtils::getInstance()->getWritablePath();
        path_ = dir.empty() ? std::string() : dir + kFileName;
        pathChosen_ = true;
    }
    if (file_.open(path_, readOnly_)) {
        if (!file_.isWritable())
            std::fprintf(stderr, "UserDefault: %s can only be read; progress will not be kept\n",
                         path_.c_str());
        state_ = file_.isWritable() ? OpenState::WRITABLE : OpenState::READABLE;
        noteMovedAside();
        return true;
    }
    std::fprintf(stderr, "UserDefault: cannot open %s; settings will not be kept\n",
                 path_.empty() ? ":memory:" : path_.c_str());
    state_ = OpenState::FAILED;
    return false;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto queued = pending_.find(key);
        if (queued != pending_.end()) return queued->second.value ? *queued->second.value : def;
    }
    if (!ensureOpen()) return def;
    std::lock_guard<std::mutex> lock(fileMutex_);
    return file_.read(key).value_or(def);
}

std::optional<std::size_t> UserDefault::getSizeForKey(const std::string& key) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto queued = pending_.find(key);
        if (queued != pending_.end())
            return queued->second.value ? std::optional<std::size_t>(queued->second.value->size())
                                        : std::nullopt;
        // Asked at every save: known, it never waits for the writer's transaction.
        if (auto known = sizes_.find(key); known != sizes_.end()) return known->second;
    }
    if (!ensureOpen()) return std::nullopt;
    std::lock_guard<std::mutex> file(fileMutex_);
    const std::optional<std::size_t> size = file_.size(key);
    // None may be a read that failed: only a size found is kept.
    if (size) {
        std::lock_guard<std::mutex> lock(mutex_);
        sizes_[key] = size;
    }
    return size;
}

bool UserDefault::copyValueToFile(const std::string& key, const std::string& path) {
    flush();
    if (!ensureOpen()) return false;
    std::lock_guard<std::mutex> lock(fileMutex_);
    return file_.copyTo(key, path);
}

bool UserDefault::setStringForKey(const std::string& key, std::string value) {
    if (!takesWrites()) return false;
    queue(key, std::make_shared<const std::string>(std::move(value)));
    std::lock_guard<std::mutex> lock(mutex_);
    return !problem_;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (takesWrites()) queue(key, nullptr);
}

bool UserDefault::takesWrites() {
    if (ensureOpen() && state_ == OpenState::WRITABLE) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    problem_ = true;
    return false;
}

void UserDefault::queue(const std::string& key, std::shared_ptr<const std::string> value) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_[key] = Pending{std::move(value), nextVersion_++};
    retryWanted_ = true;
    if (!writer_.joinable()) {
        stop_ = false;
        writer_ = std::thread([this] { writerLoop(); });
    }
    wake_.notify_one();
}

void UserDefault::writerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (retryWanted_ && !pending_.empty()); });
        if (stop_) return;
        writeBatch(lock);
    }
}

// Everything queued so far in one transaction; a value queued meanwhile waits for the next.
void UserDefault::writeBatch(std::unique_lock<std::mutex>& lock) {
    std::vector<StoreFile::Change> changes;
    std::vector<std::uint64_t> versions;
    for (const auto& [key, pending] : pending_) {
        changes.emplace_back(key, pending.value);
        versions.push_back(pending.version);
    }
    writing_ = true;
    retryWanted_ = false;
    lock.unlock();
    bool ok;
    bool movedAside;
    {
        std::lock_guard<std::mutex> file(fileMutex_);
        ok = file_.write(changes);
        movedAside = file_.takeMovedAside();
    }
    lock.lock();
    writing_ = false;
    damaged_ = damaged_ || movedAside;
    // A rebuilt file holds what could be read of the old one: its sizes are asked anew.
    if (movedAside) sizes_.clear();
    if (ok) {
        for (size_t i = 0; i < changes.size(); ++i) {
            const auto& [key, value] = changes[i];
            sizes_[key] = value ? std::optional<std::size_t>(value->size()) : std::nullopt;
            auto entry = pending_.find(key);
            if (entry != pending_.end() && entry->second.version == versions[i])
                pending_.erase(entry);
        }
    } else if (!problem_) {
        // Kept queued: read back this run, and tried again with the next write.
        problem_ = true;
        std::fprintf(stderr,
                     "UserDefault: cannot write %s (disk full or read-only?); "
                     "progress is kept for this run only\n",
                     path_.empty() ? ":memory:" : path_.c_str());
    }
    idle_.notify_all();
}

void UserDefault::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !writing_ && (pending_.empty() || !retryWanted_); });
}

bool UserDefault::idle() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !writing_ && (pending_.empty() || !retryWanted_);
}

void UserDefault::stopWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void UserDefault::setReadOnly(bool readOnly) {
    flush();
    std::lock_guard<std::mutex> lock(fileMutex_);
    readOnly_ = readOnly;
    file_.close();
    {
        std::lock_guard<std::mutex> sizes(mutex_);
        sizes_.clear();
    }
    state_ = OpenState::UNKNOWN;
}

bool UserDefault::canSave() {
    if (!takesWrites()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return !problem_;
}

bool UserDefault::takeSaveProblem() {
    if (canSave()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    if (problemTold_) return false;
    problemTold_ = true;
    return true;
}

bool UserDefault::takeDamagedStore() {
    ensureOpen();
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(damaged_, false);
}

// The file lock is held.
void UserDefault::noteMovedAside() {
    if (!file_.takeMovedAside()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    damaged_ = true;
    sizes_.clear();
}

void UserDefault::setFilePath(const std::string& path) {
    flush();
    stopWriter();
    std::lock_guard<std::mutex> file(fileMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    file_.close();
    pending_.clear();
    sizes_.clear();
    path_ = path;
    pathChosen_ = true;
    state_ = OpenState::UNKNOWN;
    problem_ = false;
    retryWanted_ = false;
}

} // namespace stage
