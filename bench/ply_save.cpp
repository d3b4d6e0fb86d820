// Main-thread cost of storing the game after every ply, headless on the real assets: the whole
// user record written as one durable store transaction into a file on this machine's disk, for
// games of growing length, and the frame that does it. A frame has 16.7 ms; a save must leave it
// well under 8 ms. Also the cost of the per-frame check that finds nothing new to store.
#include "core/Board.h"
#include "engine/AIRobot.h"
#include "game/GameOptions.h"
#include "game/GameScene.h"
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

struct Stage {
    benchscreens::HeadlessStage headless{"ply-save-bench"};

    Stage() { benchscreens::startRobotWithoutEngine(); }
};

GameScene* openTwoPlayerGame() {
    static Stage stageOnce;
    UserModel* user = UserModel::getInstance();
    user->setGameMode(MODE_TWO_PLAYERS);
    user->setTwoPlayerStr("");
    user->setCustomFen("");
    return benchscreens::showScreen<GameScene>(GameScene::createScene());
}

double maxOf(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// One save of a game of state.range(0) plies: what the frame after each ply adds.
void BM_SaveAfterPly(benchmark::State& state) {
    GameScene* game = openTwoPlayerGame();
    Board* board = game->getBoard();
    std::vector<std::string> moves(size_t(state.range(0)), "e7e8q");
    std::vector<double> samples;
    for (auto _ : state) {
        // A different text each time, as after a real ply.
        moves.front() = moves.front() == "e7e8q" ? "e2e4" : "e7e8q";
        board->setMoveList(moves);
        const auto start = Clock::now();
        board->saveGame();
        const double us = microseconds(Clock::now() - start);
        samples.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    state.counters["median_us"] = median(samples);
    state.counters["max_us"] = maxOf(samples);
    state.counters["record_bytes"] = double(board->savedGameText().size());
}
BENCHMARK(BM_SaveAfterPly)
    ->Arg(2)
    ->Arg(80)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

// The frames in which a ply lands and is stored, in a game of twenty plies by taps: the whole
// frame (move handler, legal moves, the save), against the 8 ms budget.
void BM_FrameThatStoresAPly(benchmark::State& state) {
    static const char* const GAME[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5c6",
                                       "d7c6", "e1g1", "f7f6", "d2d4", "e5d4", "f3d4", "c6c5",
                                       "d4e2", "d8d1", "f1d1", "c8d7", "b1c3", "e8c8"};
    stage::Director* director = stage::Director::getInstance();
    std::vector<double> saving;
    for (auto _ : state) {
        state.PauseTiming();
        GameScene* game = openTwoPlayerGame();
        for (int i = 0; i < 30; ++i)
            director->runFrame();
        state.ResumeTiming();
        for (const char* move : GAME) {
            tapSquare(game, std::string(move).substr(0, 2));
            tapSquare(game, std::string(move).substr(2, 2));
            for (int i = 0; i < 40; ++i) {
                const std::string before = game->getBoard()->savedGameText();
                const auto start = Clock::now();
                director->runFrame();
                const double us = microseconds(Clock::now() - start);
                if (game->getBoard()->savedGameText() != before) saving.push_back(us);
            }
        }
    }
    state.counters["frames_storing"] = double(saving.size());
    state.counters["median_us"] = median(saving);
    state.counters["max_us"] = maxOf(saving);
}
BENCHMARK(BM_FrameThatStoresAPly)->Unit(benchmark::kMillisecond)->Iterations(5);

// A frame of a running game in which no ply completed: the check compares the move text only.
void BM_FrameWithoutPly(benchmark::State& state) {
    GameScene* game = openTwoPlayerGame();
    game->getBoard()->setMoveList(std::vector<std::string>(size_t(state.range(0)), "e2e4"));
    stage::Director* director = stage::Director::getInstance();
    director->runFrame();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        director->runFrame();
        samples.push_back(microseconds(Clock::now() - start));
    }
    state.counters["median_us"] = median(samples);
}
BENCHMARK(BM_FrameWithoutPly)->Arg(300)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
