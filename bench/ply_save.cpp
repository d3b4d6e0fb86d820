// Main-thread cost of storing the game after every ply, headless on the real assets: the whole
// user record written as one durable store transaction into a file on this machine's disk, for
// games of growing length, and the frame that does it. A frame has 16.7 ms; a save must leave it
// well under 8 ms. Also the cost of a frame of a waiting game, short and long.
#include "chess/MoveGen.h"
#include "chess/Uci.h"
#include "engine/AIRobot.h"
#include "game/GameScene.h"
#include "game/ResumeRecord.h"
#include "match/GameOptions.h"
#include "stage/Director.h"
#include "user/UserModel.h"

#include "HeadlessScreens.h"

#include <benchmark/benchmark.h>

#include <random>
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

// A legal game of `plies` moves from the start that has not ended: random moves from a fixed
// seed, any move that would end the game passed over.
chess::Game longGame(std::size_t plies) {
    std::mt19937 random(7);
    chess::Game game;
    while (game.moves().size() < plies) {
        std::vector<chess::Move> going;
        for (chess::Move m : chess::legalMoves(game.position())) {
            game.play(m);
            if (game.ending() == chess::Ending::None) going.push_back(m);
            game.takeBack();
        }
        if (going.empty()) {
            // A dead end: start again.
            game = chess::Game();
            continue;
        }
        game.play(going[random() % going.size()]);
    }
    return game;
}

// One store of a game of state.range(0) plies: what the frame after each ply adds.
void BM_SaveAfterPly(benchmark::State& state) {
    openTwoPlayerGame();
    const chess::Game game = longGame(std::size_t(state.range(0)));
    // A different text each time, as after a real ply.
    const std::string texts[] = {resume::textOf(game, false, false),
                                 resume::textOf(game, true, false)};
    std::vector<double> samples;
    int n = 0;
    for (auto _ : state) {
        const std::string& text = texts[n++ % 2];
        const auto start = Clock::now();
        resume::store(MODE_TWO_PLAYERS, text, "");
        const double us = microseconds(Clock::now() - start);
        samples.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    state.counters["median_us"] = median(samples);
    state.counters["max_us"] = maxOf(samples);
    state.counters["record_bytes"] = double(texts[0].size());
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
                const std::string before = UserModel::getInstance()->getTwoPlayerStr();
                const auto start = Clock::now();
                director->runFrame();
                const double us = microseconds(Clock::now() - start);
                if (UserModel::getInstance()->getTwoPlayerStr() != before) saving.push_back(us);
            }
        }
    }
    state.counters["frames_storing"] = double(saving.size());
    state.counters["median_us"] = median(saving);
    state.counters["max_us"] = maxOf(saving);
}
BENCHMARK(BM_FrameThatStoresAPly)->Unit(benchmark::kMillisecond)->Iterations(5);

// A frame of a game waiting for its player, in which no ply completes: what the 0.1 s tick and
// the frame's update cost, for a short and a long game. It must not grow with the game.
void BM_WaitingFrame(benchmark::State& state) {
    // The long game resumed from the record, as after a restart.
    openTwoPlayerGame();
    UserModel::getInstance()->setTwoPlayerStr(
        resume::textOf(longGame(std::size_t(state.range(0))), false, false));
    GameScene* game = benchscreens::showScreen<GameScene>(GameScene::createScene());
    stage::Director* director = stage::Director::getInstance();
    for (int i = 0; i < 30; ++i)
        director->runFrame();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        director->runFrame();
        samples.push_back(microseconds(Clock::now() - start));
    }
    state.counters["median_us"] = median(samples);
    state.counters["plies"] = double(game->getMatch()->game().moves().size());
}
BENCHMARK(BM_WaitingFrame)->Arg(2)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
