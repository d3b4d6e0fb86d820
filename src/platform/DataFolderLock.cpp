#include "platform/DataFolderLock.h"

#include "stage/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

DataFolderLock::~DataFolderLock() {
    if (listening_) stage::FileUtils::getInstance()->setFoldersMadeListener({});
    if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::take(const std::string& dir, std::string* error) {
    {
        std::lock_guard lock(mutex_);
        if (!takeLocked(dir, error)) return false;
    }
    // The lock file goes with a deleted folder: it is taken again when the writers remake it.
    // Set with ours let go: the listener runs under FileUtils' lock and takes ours.
    stage::FileUtils::getInstance()->setFoldersMadeListener([this] { keepHeld(); });
    listening_ = true;
    return true;
}

DataFolderLock::State DataFolderLock::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void DataFolderLock::keepHeld() {
    std::lock_guard lock(mutex_);
    // Free here means a try to take it again failed (the folder went again): try once more.
    if (state_ == State::HeldByOther) return;
    struct stat now {};
    struct stat held {};
    if (state_ == State::Held && ::stat((dir_ + "/.lock").c_str(), &now) == 0 &&
        ::fstat(fd_, &held) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino)
        return;
    std::string error;
    if (!takeLocked(dir_, &error)) std::fprintf(stderr, "warning: %s\n", error.c_str());
}

bool DataFolderLock::takeLocked(const std::string& dir, std::string* error) {
    dir_ = dir;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = State::Free;
    const std::string path = dir + "/.lock";
    // Reading is enough to lock, so a read-only folder still keeps two copies apart; a link
    // planted in its place is refused.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool other = errno == EWOULDBLOCK;
        *error = other ? "another copy of the game is running on the data folder " + dir
                       : "cannot lock the data folder " + dir + ": " + std::strerror(errno);
        ::close(fd);
        if (other) state_ = State::HeldByOther;
        return false;
    }
    fd_ = fd;
    state_ = State::Held;
    return true;
}

} // namespace platform
