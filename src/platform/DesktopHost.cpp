#include "platform/DesktopHost.h"

#include "platform/AppStart.h"
#include "platform/DataFolder.h"
#include "platform/DisplayProbe.h"
#include "platform/QuitSignals.h"
#include "platform/ScriptRunner.h"
#include "platform/StageScriptTarget.h"
#include "platform/WindowPlan.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/FileWriter.h"
#include "stage/Image.h"
#include "stage/Speech.h"
#include "stage/UserDefault.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace platform {
namespace {

// A display whose size cannot be asked may still take a window of the default shape.
constexpr PixelSize kFallbackWindow{405, 720};
constexpr const char* kWindowIcon = "/icons/128x128.png";

stage::Director& director() {
    return *stage::Director::getInstance();
}

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether the window goes to Wayland before X11 is tried (see the backend's choice of drivers).
bool waylandFirst() {
    if (isSet("SDL_VIDEODRIVER")) return std::string(std::getenv("SDL_VIDEODRIVER")) != "x11";
    return isSet("WAYLAND_DISPLAY") &&
           waylandReachable(std::getenv("WAYLAND_DISPLAY"),
                            isSet("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "");
}

// What keeps the X display that the window would use from answering; "" when nothing does or
// the window goes elsewhere.
std::string displayProblem() {
    if (!isSet("DISPLAY") || waylandFirst()) return {};
    return probeDisplay(std::getenv("DISPLAY"), kDisplayAnswerLimit);
}

} // namespace

DesktopHost::DesktopHost(HostOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

int DesktopHost::run() {
    std::string assets;
    if (int status = checkStart(assets); status != 0) return status;
    installQuitSignals();
    // A script's standard output is its answers; a window start says what is happening.
    if (!options_.hasScript()) out_ << startLine(options_.dataDir) << std::flush;
    if (!startBackend(assets)) return 1;
    stage::Speech::getInstance()->setAlwaysOn(options_.speech);
    int status = 1;
    std::string error;
    if (!startApp(options_, assets, &error)) {
        err_ << "error: " << error << "\n";
    } else {
        markStarted();
        status = options_.hasScript() ? runScript() : runWindow();
        stopApp();
    }
    stage::UserDefault::getInstance()->flush();
    stage::FileWriter::getInstance()->flush();
    director().shutdown();
    return status;
}

int DesktopHost::checkStart(std::string& assets) {
    if (options_.headless && !options_.hasScript()) {
        err_ << "error: --headless needs a script: add --script FILE or --script -\n";
        return 2;
    }
    if (options_.hasScript() && !options_.scriptFromStdin()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options_.scriptPath, ec))
            script_.open(options_.scriptPath);
        if (!script_.is_open()) {
            err_ << "error: cannot read the script " << options_.scriptPath << "\n";
            return 1;
        }
    }
    if (std::string problem = prepareDataFolder(options_.dataDir, dataLock_); !problem.empty()) {
        // What can be read is still the player's: start from it, and say it will not be kept.
        err_ << "warning: " << problem << "; progress will not be saved\n";
        stage::UserDefault::getInstance()->setReadOnly(true);
        stage::FileUtils::getInstance()->setWritablePathReadOnly(
            true, dataLock_.state() == DataFolderLock::State::HeldByOther);
    }
    std::string error;
    assets = resolveAssetsFolder(options_.assetsDir, runningProgramFolder(), &error);
    if (assets.empty()) {
        err_ << "error: " << error << "\n";
        return 1;
    }
    return 0;
}

std::optional<WindowPlan> DesktopHost::windowPlan() {
    if (options_.window) return planWindow(options_.window, {});
    int width = 0, height = 0;
    if (!stage::Director::queryDisplaySize(width, height)) return std::nullopt;
    return planWindow(std::nullopt, {width, height});
}

bool DesktopHost::startBackend(const std::string& assets) {
    if (options_.headless) {
        if (director().initHeadless(options_.frameSize.width, options_.frameSize.height))
            return true;
        err_ << "error: cannot start headless rendering: " << director().getLastError() << "\n";
        return false;
    }
    // SDL names a Wayland window after this variable; the desktop finds the window's .desktop
    // file by that name. One the user set is kept.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", CHESS_APP_ID, 0);
    if (std::string problem = displayProblem(); !problem.empty()) {
        err_ << "error: cannot open a window: " << problem
             << "; without a display, run chess --headless --script FILE\n";
        return false;
    }
    // A display whose size cannot be asked may still take a window of the default shape.
    const WindowPlan plan = windowPlan().value_or(WindowPlan{kFallbackWindow, false});
    if (director().initWindow("Chess", plan.size.width, plan.size.height, plan.fullscreen)) {
        stage::Image icon;
        if (icon.loadFromFile(assets + kWindowIcon)) director().setWindowIcon(icon);
        return true;
    }
    err_ << "error: cannot open a window: " << director().getLastError()
         << "; without a display, run chess --headless --script FILE\n";
    return false;
}

int DesktopHost::runScript() {
    StageScriptTarget target;
    // The first frame puts the first scene on screen, so the script starts where a user would.
    target.runFrame();
    ScriptRunner runner(target, out_);
    runner.setStopRequested(quitSignalled);
    int status = options_.scriptFromStdin() ? runner.runInteractive(std::cin)
                                            : runner.runFile(script_, err_);
    // The end of a script, or a quit signal, leaves the app as closing the window does.
    if (!director().hasEnded()) director().applicationDidEnterBackground();
    return status;
}

int DesktopHost::runWindow() {
    // Closing the window or a quit signal is the desktop's way of leaving the app; the loop lets
    // the game save before it ends.
    return director().runMainLoop(quitSignalled);
}

} // namespace platform
