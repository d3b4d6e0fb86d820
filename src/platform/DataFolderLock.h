#pragma once
#include <mutex>
#include <string>

namespace platform {

// Keeps a second running copy of the game off a data folder: an advisory lock (flock) on the
// file ".lock" in it, held while this object lives and let go by the system however the process
// ends, so a killed copy never leaves a stale lock. Taken again when the writers make the folder
// again after it was deleted. Main thread, but for keepHeld.
class DataFolderLock {
public:
    enum class State {
        Free,       // nothing taken yet
        Held,       // this process holds the folder
        HeldByOther // another running copy holds it
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of the folder, which must exist. False, with the reason in *error, when it
    // cannot (another copy holds it: state() then says so).
    bool take(const std::string& dir, std::string* error);
    // Takes the lock again when its file is no longer the one held (the folder was removed and
    // made again while the game runs), so a copy started after cannot take it. Any thread.
    void keepHeld();
    State state() const;

private:
    bool takeLocked(const std::string& dir, std::string* error);
    mutable std::mutex mutex_;
    std::string dir_;
    bool listening_ = false;
    int fd_ = -1;
    State state_ = State::Free;
};

} // namespace platform
