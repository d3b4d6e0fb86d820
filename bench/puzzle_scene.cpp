// Main-thread cost of the puzzle screen, headless at 720 x 1280 with the real assets and the
// shipped puzzle database: reading and checking one puzzle, opening the screen up to the
// opponent's first move, and a wrong move from the taps to the position being whole again.
#include "engine/AIRobot.h"
#include "match/ChessClock.h"
#include "puzzle/PuzzleScene.h"
#include "puzzledb/PuzzleRecord.h"
#include "puzzledb/SQLiteHelper.h"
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
    benchscreens::HeadlessStage headless{"puzzle-bench"};

    Stage() {
        SQLiteHelper::getInstance();
        UserModel::getInstance()->setisNextPuzzle(false);
    }
};

Stage& stageOnce() {
    static Stage s;
    return s;
}

PuzzleScene* openPuzzle(int theme, int number) {
    stageOnce();
    UserModel* user = UserModel::getInstance();
    user->setPuzzleTheme(theme);
    user->setPuzzle(number);
    return benchscreens::showScreen<PuzzleScene>(PuzzleScene::createScene());
}

void settle() {
    stage::Director* director = stage::Director::getInstance();
    for (int i = 0; i < 600 && !director->isIdle(); ++i)
        director->runFrame();
}

// The two queries and the legality check of the line, over every theme.
void BM_PuzzleRecordRead(benchmark::State& state) {
    stageOnce();
    SQLiteHelper& db = *SQLiteHelper::getInstance();
    int n = 0;
    for (auto _ : state) {
        const int theme = n % 5 + 1, number = n / 5 % 400 + 1;
        benchmark::DoNotOptimize(PuzzleRecord::read(db, number, theme));
        ++n;
    }
}
BENCHMARK(BM_PuzzleRecordRead)->Unit(benchmark::kMicrosecond);

// From the chooser's replaceScene to the frame in which the opponent's first move is recorded.
void BM_OpenPuzzleToFirstMove(benchmark::State& state) {
    stage::Director* director = stage::Director::getInstance();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        PuzzleScene* screen = openPuzzle(4, 1);
        for (int i = 0; i < 600 && screen->getMatch()->game().moves().empty(); ++i)
            director->runFrame();
        const double us = microseconds(Clock::now() - start);
        samples.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    state.counters["median_us"] = median(samples);
}
BENCHMARK(BM_OpenPuzzleToFirstMove)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A wrong move (the shipped mate in 2: e4e5): the taps and every frame of the slide there, the
// take-back and the slide home, until nothing moves.
void BM_RejectedMoveTakeBack(benchmark::State& state) {
    PuzzleScene* screen = openPuzzle(2, 1);
    settle();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        tapSquare(screen, "e4");
        tapSquare(screen, "e5");
        settle();
        const double us = microseconds(Clock::now() - start);
        samples.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    state.counters["median_us"] = median(samples);
}
BENCHMARK(BM_RejectedMoveTakeBack)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
