// Main-thread cost of the game screen, headless at 720 x 1280 with the real assets: one user
// move against the computer from the first tap to the engine's "go", and every frame of a
// two-player game played by taps. The engine program is left out on purpose (no engine can be
// started), so its search threads take no processor time from the main thread.
#include "engine/AIRobot.h"
#include "game/ClockSetup.h"
#include "game/GameScene.h"
#include "match/ChessClock.h"
#include "match/GameOptions.h"
#include "stage/Director.h"
#include "user/UserModel.h"

#include "HeadlessScreens.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using benchscreens::Clock;
using benchscreens::median;
using benchscreens::microseconds;
using benchscreens::tapSquare;

// The stage, and what this benchmark needs on it before the first screen.
struct Stage {
    benchscreens::HeadlessStage headless{"game-bench"};

    Stage() { benchscreens::startRobotWithoutEngine(); }
};

Stage& stageOnce() {
    static Stage s;
    return s;
}

GameScene* openGame(GAME_MODE mode) {
    stageOnce();
    UserModel* user = UserModel::getInstance();
    user->setGameMode(mode);
    user->setGameStr("");
    user->setTwoPlayerStr("");
    user->setCustomFen("");
    user->setIsAIFirst(false);
    GameOptions::getInstance()->setGameLevel(LEVEL_10_MIN);
    resetClockForTimeControl();
    return benchscreens::showScreen<GameScene>(GameScene::createScene());
}

// Tap, tap, then the frames of the slide until it has landed and the engine has been asked;
// only the main thread's work is timed. The move is taken back, untimed, after.
void BM_UserMoveToEngineGo(benchmark::State& state) {
    GameScene* game = openGame(MODE_VS_COMPUTER);
    stage::Director* director = stage::Director::getInstance();
    std::vector<double> samples, landings;
    int frames = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        tapSquare(game, "e2");
        tapSquare(game, "e4");
        frames = 0;
        double landing = 0;
        // The engine is asked in the frame after the landing.
        for (bool landed = false; !landed && frames++ < 600;) {
            landed = !game->getView()->isSliding();
            const auto frameStart = Clock::now();
            director->runFrame();
            landing = microseconds(Clock::now() - frameStart);
        }
        const double us = microseconds(Clock::now() - start);
        samples.push_back(us);
        landings.push_back(landing);
        state.SetIterationTime(us / 1e6);
        game->onUndoButton();
        for (int i = 0; i < 60 || !director->isIdle(); ++i)
            director->runFrame();
    }
    state.counters["median_us"] = median(samples);
    // The last frame: the engine asked about the position once the piece has landed.
    state.counters["landing_frame_median_us"] = median(landings);
    state.counters["frames_of_slide"] = frames;
}
BENCHMARK(BM_UserMoveToEngineGo)->UseManualTime()->Unit(benchmark::kMicrosecond);

const char* const GAME[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5c6",
                            "d7c6", "e1g1", "f7f6", "d2d4", "e5d4", "f3d4", "c6c5",
                            "d4e2", "d8d1", "f1d1", "c8d7", "b1c3", "e8c8"};

// Every frame of a game of twenty plies by taps, with slides, captures, castling and the clock.
void BM_GameFrames(benchmark::State& state) {
    stage::Director* director = stage::Director::getInstance();
    std::vector<double> frameTimes;
    for (auto _ : state) {
        state.PauseTiming();
        GameScene* game = openGame(MODE_TWO_PLAYERS);
        state.ResumeTiming();
        for (const char* move : GAME) {
            const std::string uci = move;
            tapSquare(game, uci.substr(0, 2));
            tapSquare(game, uci.substr(2, 2));
            for (int i = 0; i < 40; ++i) {
                const auto start = Clock::now();
                director->runFrame();
                frameTimes.push_back(microseconds(Clock::now() - start));
            }
        }
    }
    state.counters["frame_median_us"] = median(frameTimes);
    state.counters["frame_max_us"] =
        frameTimes.empty() ? 0 : *std::max_element(frameTimes.begin(), frameTimes.end());
    state.counters["frames"] = static_cast<double>(frameTimes.size());
}
BENCHMARK(BM_GameFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
