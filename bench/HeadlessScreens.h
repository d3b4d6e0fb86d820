#pragma once
// What the screen benchmarks share: the headless stage at 720 x 1280 on the real assets, with a
// scratch writable folder, the figures they report, a screen shown and a tap on a square.
#include "engine/AIRobot.h"
#include "shell/BoardScreen.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace benchscreens {

using Clock = std::chrono::steady_clock;

inline double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Lives for the whole program; removes its writable folder at the end.
struct HeadlessStage {
    std::filesystem::path dir;

    explicit HeadlessStage(const std::string& name) {
        dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        stage::Director* director = stage::Director::getInstance();
        director->initHeadless(720, 1280);
        director->setDesignResolutionSize(1440, 2560);
        stage::FileUtils* files = stage::FileUtils::getInstance();
        files->setAssetRoot(CHESS_SOURCE_DIR "/assets");
        files->setSearchPaths({"image/ui", "image", "image/piece_2", "image/effect", "sounds"});
        files->setWritablePath(dir.string() + "/");
    }
    ~HeadlessStage() { std::filesystem::remove_all(dir); }
};

// The robot with an engine that cannot start: no engine process takes processor time from the
// main thread, and the screens run as they do when the engine is missing.
inline void startRobotWithoutEngine() {
    AIRobot* robot = AIRobot::getInstance();
    robot->setEnginePath("/nonexistent/chess-engine");
    robot->initWithGameController();
    while (!robot->engineReady())
        stage::Director::getInstance()->runFrame();
}

// Shows the scene in place of the running one (or as the first), runs one frame and gives the
// screen it holds.
template <class Screen> Screen* showScreen(const stage::RefPtr<stage::Scene>& scene) {
    stage::Director* director = stage::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    director->runFrame();
    return dynamic_cast<Screen*>(scene->getChildren().front().get());
}

// A tap on the centre of a square of the screen's board.
inline void tapSquare(BoardScreen* screen, const std::string& square) {
    const stage::Vec2 at = screen->getView()->centreInWorld(*chess::parseSquare(square));
    stage::Director::getInstance()->dispatchTouchBegan(0, at);
    stage::Director::getInstance()->dispatchTouchEnded(0, at);
}

} // namespace benchscreens
