#pragma once
#include <string>

namespace platform {

// Keeps a second running copy of the game off a data folder: an advisory lock (flock) on the
// file ".lock" in it, held while this object lives and let go by the system however the process
// ends, so a killed copy never leaves a stale lock. Main thread.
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
    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Free;
};

} // namespace platform
