#include "platform/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

std::string prepareDataFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create the data folder " + dir + ": " + ec.message();
    if (!fs::is_directory(dir, ec)) return "the data folder " + dir + " is not a folder";
    // Permission bits say little for root or ACLs; a real write is the only sure test.
    fs::path probe = fs::path(dir) / (".write-test-" + std::to_string(::getpid()));
    {
        std::ofstream out(probe, std::ios::trunc);
        out << "ok";
        out.close();
        if (!out) {
            fs::remove(probe, ec);
            return "cannot write in the data folder " + dir;
        }
    }
    fs::remove(probe, ec);
    return {};
}

std::string resolveAssetsFolder(const std::string& requested, std::string* error) {
    std::string dir = requested.empty() ? std::string(CHESS_ASSETS_DIR) : requested;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        *error = "the asset folder " + dir + " does not exist";
        return {};
    }
    return dir;
}

} // namespace platform
