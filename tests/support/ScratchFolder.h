#pragma once
// A writable folder of this test process's own, removed when the process ends, so test
// processes that ctest runs side by side, and earlier runs, never share a stored user record.
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testsupport {

inline std::string scratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    struct Root {
        pid_t owner = getpid();
        fs::path path = fs::temp_directory_path() / ("chess-test-" + std::to_string(owner));
        // A forked child (a death test) leaves the folder to the process that made it.
        ~Root() {
            std::error_code ignored;
            if (getpid() == owner) fs::remove_all(path, ignored);
        }
    };
    static Root root;
    const fs::path dir = root.path / name;
    fs::create_directories(dir);
    return dir.string() + "/";
}

} // namespace testsupport
