#include "platform/DataFolder.h"

#include "stage/FileReplace.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {
// Where the game files are written, and their temporary files with them.
constexpr const char* GAMES_FOLDER = "games";
} // namespace

std::string prepareDataFolder(const std::string& dir, DataFolderLock& lock) {
    if (!stage::makeFolders(dir)) {
        const std::string reason = std::strerror(errno);
        std::error_code ec;
        if (fs::exists(dir, ec)) return "the data folder " + dir + " is not a folder";
        return "cannot create the data folder " + dir + ": " + reason;
    }
    std::string problem;
    if (!lock.take(dir, &problem)) return problem;
    // Permission bits say little for root or ACLs; a real write is the only sure test.
    const std::string probe = dir + "/.write-test";
    if (!stage::replaceFile(probe, "ok")) return "cannot write in the data folder " + dir;
    ::unlink(probe.c_str());
    stage::removeLeftoverTemporaries(dir);
    stage::removeLeftoverTemporaries(dir + "/" + GAMES_FOLDER);
    return {};
}

std::string resolveAssetsFolder(const std::string& requested, const std::string& programFolder,
                                std::string* error) {
    std::error_code ec;
    std::string dir = requested;
    if (dir.empty() && !programFolder.empty()) {
        const fs::path installed = fs::path(programFolder) / CHESS_INSTALLED_ASSETS;
        if (fs::is_directory(installed, ec)) dir = installed.lexically_normal().string();
    }
    if (dir.empty()) dir = CHESS_ASSETS_DIR;
    if (!fs::is_directory(dir, ec)) {
        *error = "the asset folder " + dir + " does not exist";
        return {};
    }
    return dir;
}

std::string runningProgramFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().string();
}

} // namespace platform
