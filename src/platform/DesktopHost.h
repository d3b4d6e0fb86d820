#pragma once
#include "platform/DataFolderLock.h"
#include "platform/HostOptions.h"
#include "platform/WindowPlan.h"

#include <fstream>
#include <iosfwd>

namespace platform {

// The desktop program around the game: checks the data and asset folders, starts the window or
// headless backend, starts the app, then runs the window loop or the automation script. Closing
// the window fires the app's did-enter-background hook before the program ends. Messages for the
// user go to err; script answers and dumps to out. Main thread only.
class DesktopHost {
public:
    DesktopHost(HostOptions options, std::ostream& out, std::ostream& err);

    // Returns the process exit status.
    int run();

private:
    // Script, data folder and asset folder, before any backend; an exit status, 0 when fine.
    int checkStart(std::string& assets);
    bool startBackend(const std::string& assets);
    std::optional<WindowPlan> windowPlan();
    int runScript();
    int runWindow();

    HostOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::ifstream script_;
    // Held for the whole run: no second copy writes in the data folder meanwhile.
    DataFolderLock dataLock_;
};

} // namespace platform
