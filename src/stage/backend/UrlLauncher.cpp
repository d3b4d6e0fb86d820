#include "stage/backend/UrlLauncher.h"

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace stage {

bool launchUrl(const std::string& url) {
    char tool[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {tool, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, tool, nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "stage: cannot run xdg-open to open %s\n", url.c_str());
        return false;
    }
    // Reaped off the main thread, since a launcher may wait for the browser.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace stage
