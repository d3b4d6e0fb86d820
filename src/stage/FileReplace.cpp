#include "stage/FileReplace.h"

#include "stage/backend/RenameNoReplace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace stage {
namespace {

constexpr const char* TEMPORARY_PREFIX = ".tmp-";

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool fail(std::string* error, const std::string& what) {
    const int saved = errno;
    if (error) *error = what + ": " + std::strerror(saved);
    errno = saved;
    return false;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A rename is durable once the folder that holds the name is.
bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The temporary file holding data, synced; "" when it cannot be made.
std::string writeTemporary(const std::string& folder, std::string_view data, std::string* error) {
    std::string name = folder + "/" + TEMPORARY_PREFIX + "XXXXXX";
    std::vector<char> pattern(name.begin(), name.end());
    pattern.push_back('\0');
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        fail(error, "cannot create a file in " + folder);
        return {};
    }
    name = pattern.data();
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    if (!written) fail(error, "cannot write " + name);
    if (::close(fd) != 0 && written) {
        fail(error, "cannot write " + name);
    } else if (written) {
        return name;
    }
    const int saved = errno;
    ::unlink(name.c_str());
    errno = saved;
    return {};
}

bool moveIntoPlace(const std::string& temporary, const std::string& path, bool replace,
                   std::string* error) {
    const int moved = replace ? ::rename(temporary.c_str(), path.c_str())
                              : renameNoReplace(temporary.c_str(), path.c_str());
    if (moved != 0) {
        fail(error, "cannot put " + path + " in place");
        const int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        return false;
    }
    if (!syncFolder(folderOf(path))) return fail(error, "cannot sync the folder of " + path);
    return true;
}

bool writeFile(const std::string& path, std::string_view data, bool replace, std::string* error) {
    const std::string temporary = writeTemporary(folderOf(path), data, error);
    return !temporary.empty() && moveIntoPlace(temporary, path, replace, error);
}

} // namespace

bool replaceFile(const std::string& path, std::string_view data, std::string* error) {
    return writeFile(path, data, true, error);
}

bool createNewFile(const std::string& path, std::string_view data, std::string* error) {
    return writeFile(path, data, false, error);
}

bool makeFolders(const std::string& path) {
    struct stat info {};
    if (path.empty()) return false;
    if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    const std::string parent = folderOf(path);
    if (parent != path && parent != "." && !makeFolders(parent)) return false;
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isLeftoverTemporary(const std::string& fileName) {
    const std::string prefix = TEMPORARY_PREFIX;
    if (fileName.size() == prefix.size() + 6 && fileName.compare(0, prefix.size(), prefix) == 0)
        return true;
    // Older versions named a temporary file after its target and the process.
    for (std::string_view marker : {".tmp", ".review-", ".write-test-"}) {
        const std::size_t at = fileName.rfind(marker);
        if (at == std::string::npos || at + marker.size() == fileName.size()) continue;
        if ((at == 0) != (marker == ".write-test-")) continue;
        if (fileName.find_first_not_of("0123456789", at + marker.size()) == std::string::npos)
            return true;
    }
    return false;
}

void removeLeftoverTemporaries(const std::string& folder) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!isLeftoverTemporary(name)) continue;
        // A link is removed as a link; a folder of that name is left alone.
        std::error_code kind;
        if (it->is_symlink(kind) || it->is_regular_file(kind)) ::unlink(it->path().c_str());
    }
}

} // namespace stage
