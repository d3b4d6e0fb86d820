#include "stage/backend/RenameNoReplace.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace stage {

// The browser's file system has neither renameat2 nor hard links: the name is taken first by an
// exclusive create, which fails on a taken one, then the file is moved over it.
int renameNoReplace(const char* from, const char* to) {
    const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    ::close(fd);
    return ::rename(from, to);
}

} // namespace stage
