// The desktop host's command line: parse the options, then hand over to the host.
#include "platform/DesktopHost.h"
#include "platform/HostOptions.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    std::string defaultData =
        platform::defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // The program's own name in argv[0] is left out.
    auto parsed = platform::parseHostOptions(argc - 1, argv + 1, defaultData);
    // A failed parse carries no options, so this test must come before the first dereference. The
    // error and usage go to stderr with exit code 2, while requested help goes to stdout with 0.
    if (!parsed.options) {
        std::cerr << "chess: " << parsed.error << "\n" << platform::hostUsage();
        return 2;
    }
    if (parsed.options->showHelp) {
        std::cout << platform::hostUsage();
        return 0;
    }
    if (parsed.options->showVersion) {
        std::cout << platform::hostVersion();
        return 0;
    }
    return platform::DesktopHost(*parsed.options, std::cout, std::cerr).run();
}
