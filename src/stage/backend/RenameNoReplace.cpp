#include "stage/backend/RenameNoReplace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace stage {

int renameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return -1;
    // A file system without the flag still refuses a second link of a taken name.
    if (::link(from, to) != 0) return -1;
    ::unlink(from);
    return 0;
}

} // namespace stage
