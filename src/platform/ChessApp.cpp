#include "platform/ChessApp.h"

#include "analysis/LiveAnalysis.h"
#include "analysis/ReviewService.h"
#include "engine/AIRobot.h"
#include "engine/EngineSource.h"
#include "game/GameScene.h"
#include "look/Look.h"
#include "shell/LoadingScene.h"
#include "stage/AudioEngine.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "stage/FileWriter.h"
#include "stage/UserDefault.h"

namespace {

// The widest screens laid out as such are 3:4 tablets; a wider window shows that layout centred.
constexpr float MIN_VISIBLE_HEIGHT = look::DESIGN_WIDTH * 4 / 3;
constexpr double FRAME_INTERVAL = 1.0 / 60;

// The game layer of the running scene, if a game is on screen.
GameScene* runningGame() {
    stage::Scene* scene = stage::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* game = dynamic_cast<GameScene*>(child.get())) return game;
    return nullptr;
}

// Saves the game on screen so that choosing its mode again resumes it.
void saveRunningGame() {
    if (GameScene* game = runningGame()) game->saveGame();
}

} // namespace

stage::RefPtr<stage::Scene> ChessApp::applicationDidFinishLaunching(const std::string& openFile) {
    auto* director = stage::Director::getInstance();
    director->setAnimationInterval(FRAME_INTERVAL);
    director->setDesignResolutionSize(look::DESIGN_WIDTH, look::DESIGN_HEIGHT);
    director->setMinimumVisibleHeight(MIN_VISIBLE_HEIGHT);
    addMyCustomeSearchPath();
    director->setOnDidEnterBackground(applicationDidEnterBackground);
    director->setOnWillEnterForeground(applicationWillEnterForeground);
    return LoadingScene::createScene(openFile);
}

void ChessApp::addMyCustomeSearchPath() {
    stage::FileUtils::getInstance()->setSearchPaths({"image", "image/piece_2", "image/piece_3",
                                                     "image/board", "image/ui", "image/effect",
                                                     "sounds", "fonts"});
}

void ChessApp::pauseAndSave() {
    stage::Director::getInstance()->stopAnimation();
    auto* audio = stage::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAll();
    saveRunningGame();
}

void ChessApp::applicationDidEnterBackground() {
    pauseAndSave();
    // The app may not come back: every queued write goes to disk now.
    stage::UserDefault::getInstance()->flush();
    stage::FileWriter::getInstance()->flush();
}

void ChessApp::applicationWillEnterForeground() {
    stage::Director::getInstance()->startAnimation();
    auto* audio = stage::AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAll();
}

void ChessApp::applicationWillTerminate() {
    // The engines end before the program does: the analysis board's and the review's first,
    // then the game's.
    analysis::LiveAnalysis::getInstance()->shutdown();
    analysis::ReviewService::getInstance()->shutdown();
    AIRobot::getInstance()->endEngine();
    engine::EngineSource::getInstance()->shutdown();
    stage::AudioEngine::getInstance()->end();
}
