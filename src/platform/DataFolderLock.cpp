#include "platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DataFolderLock::take(const std::string& dir, std::string* error) {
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
