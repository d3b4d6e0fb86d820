#pragma once
// A disk for the file writer that holds every write until released, as a frozen or dying
// storage card does; then it writes through to the real files.
#include "stage/FileReplace.h"
#include "stage/FileWriter.h"

#include <condition_variable>
#include <mutex>

namespace testsupport {

class StalledDisk {
public:
    ~StalledDisk() { release(); }

    stage::FileWriter::Disk disk() {
        stage::FileWriter::Disk disk;
        disk.makeFolders = stage::makeFolders;
        disk.write = [this](const std::string& path, std::string_view data, bool replace,
                            std::string* error) {
            {
                std::unique_lock lock(mutex_);
                ++stalled_;
                changed_.notify_all();
                changed_.wait(lock, [this] { return released_; });
                ++writes_;
            }
            return replace ? stage::replaceFile(path, data, error)
                           : stage::createNewFile(path, data, error);
        };
        return disk;
    }

    // Waits until a write is held.
    void waitUntilStalled() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stalled_ > 0; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int writes() {
        std::lock_guard lock(mutex_);
        return writes_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int stalled_ = 0;
    int writes_ = 0;
    bool released_ = false;
};

} // namespace testsupport
