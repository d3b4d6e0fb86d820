#include "web/WebHost.h"

#include "analysis/OpeningNames.h"
#include "engine/AIRobot.h"
#include "engine/EngineSource.h"
#include "engine/LevelTable.h"
#include "platform/AppStart.h"
#include "platform/ChessApp.h"
#include "platform/DataFolder.h"
#include "shell/MenuScene.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/Immortal.h"
#include "stage/UserDefault.h"
#include "web/BrowserLanguage.h"
#include "web/WorkerChannel.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace web {
namespace {

constexpr const char* kDataDir = "/data";
constexpr const char* kAssetsDir = "/assets";

stage::Director& director() {
    return *stage::Director::getInstance();
}

bool hidden = false;
bool menuShown = false;
bool warmedUp = false;

bool menuOnScreen() {
    stage::Scene* scene = director().getRunningScene();
    // A screen is a plain scene holding its layer.
    return scene && !scene->getChildren().empty() &&
           dynamic_cast<MenuScene*>(scene->getChildren().front().get()) != nullptr;
}

void leavePage() {
    // A page cannot close itself: back to where the player came from, else a fresh start.
    EM_ASM({ chessPage.leave(); });
}

// What the first move would otherwise pay for in its frame (20 to 45 ms in a browser), done
// once the menu is up and still: the table of named openings, read and parsed, and the time
// zone of the game's date, which the browser answers once.
void warmUpForTheFirstMove() {
    warmedUp = true;
    analysis::OpeningNames::getInstance()->book();
    tzset();
}

void frame() {
    if (director().hasEnded()) {
        emscripten_cancel_main_loop();
        stage::UserDefault::getInstance()->flush();
        leavePage();
        return;
    }
    director().pollEvents();
    const uint64_t drawn = director().getDrawnFrames();
    director().runFrame();
    // The page's start is measured up to the first menu on screen.
    if (!menuShown && director().getDrawnFrames() > drawn && menuOnScreen()) {
        menuShown = true;
        EM_ASM({ chessPage.menuShown(); });
    } else if (menuShown && !warmedUp && director().isIdle() && menuOnScreen()) {
        warmUpForTheFirstMove();
    }
}

// The canvas fills the page's viewport, in CSS pixels; SDL draws at the device's pixel ratio.
void pageSize(int& width, int& height) {
    width = EM_ASM_INT({ return Math.max(16, window.innerWidth | 0); });
    height = EM_ASM_INT({ return Math.max(16, window.innerHeight | 0); });
}

void useWorkerEngines() {
    // Every use of the engine, the game's and the review's, takes a Worker from the source.
    engine::EngineSource::getInstance()->setChannelFactory(WorkerChannel::start);
    // The Worker's engine build runs one thread.
    engine::EngineSource::getInstance()->setCoreLimit(1);
    AIRobot::getInstance()->setLevelTable(engine::webLevels());
}

} // namespace

WebHost* WebHost::getInstance() {
    static stage::Immortal<WebHost> host;
    return &host.get();
}

bool WebHost::start() {
    // SDL's own driver for the page's canvas; there is no display to look for.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    if (std::string problem = platform::prepareDataFolder(kDataDir, dataLock_); !problem.empty()) {
        std::printf("warning: %s; progress will not be saved\n", problem.c_str());
        stage::UserDefault::getInstance()->setReadOnly(true);
        stage::FileUtils::getInstance()->setWritablePathReadOnly(
            true, dataLock_.state() == platform::DataFolderLock::State::HeldByOther);
    }
    int width = 0, height = 0;
    pageSize(width, height);
    if (!director().initWindow("Chess", width, height)) {
        std::fprintf(stderr, "error: cannot draw on the page: %s\n",
                     director().getLastError().c_str());
        return false;
    }
    useWorkerEngines();
    useBrowserLanguages();
    platform::HostOptions options;
    options.dataDir = kDataDir;
    std::string error;
    if (!platform::startApp(options, kAssetsDir, &error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return false;
    }
    // A hidden page lives on: the writers finish in their own time and the page writes back
    // what they write; waiting for them would block the page's main thread.
    director().setOnDidEnterBackground(ChessApp::pauseAndSave);
    emscripten_set_main_loop(frame, 0, 0);
    return true;
}

} // namespace web

// The page's lifecycle and input, called on the main thread.
extern "C" {
EMSCRIPTEN_KEEPALIVE void chess_page_hidden() {
    if (web::hidden || web::director().hasEnded()) return;
    web::hidden = true;
    // A hidden page may never come back: the game saves at once.
    web::director().applicationDidEnterBackground();
}

EMSCRIPTEN_KEEPALIVE void chess_page_shown() {
    if (!web::hidden) return;
    web::hidden = false;
    web::director().applicationWillEnterForeground();
}

EMSCRIPTEN_KEEPALIVE void chess_back_key() {
    web::director().dispatchKeyReleased(stage::KeyCode::BACK);
}
}
