// What the list of saved games costs with a hostile file beside many ordinary ones: 1,000 games
// of 40 moves (every other one reviewed) and one whose White tag is 1 MiB long, named as the
// newest game so that it is on the first page. Headless at 720 x 1280: opening the list to its
// first frame, and reading every file's row as paging through all of them would. The peak of
// the resident set is taken from a reset just before each measure.
#include "analysis/ReviewPgn.h"
#include "chess/Game.h"
#include "chess/Pgn.h"
#include "game/PgnArchive.h"
#include "review/SavedGameFiles.h"
#include "review/SavedGamesScene.h"
#include "shell/ScreenScene.h"
#include "stage/Director.h"

#include "ChildMemory.h"
#include "HeadlessScreens.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using benchmemory::resetPeakMemory;
using benchmemory::statusMiB;

using benchscreens::Clock;

constexpr int ORDINARY_FILES = 1000;

const char* const GAME_40 =
    "e2e4 c7c5 d2d4 c5d4 g1f3 d7d6 d1d4 b8c6 d4e3 g8f6 b1c3 g7g6 h2h3 c6b4 f3d4 e7e5 f1b5 c8d7 "
    "e1g1 e5d4 b5d7 e8d7 e3e2 d7e8 c3d5 b4d5 e4d5 d8e7 e2d1 f8g7 f1e1 f6e4 f2f3 f7f5 f3e4 f5e4 "
    "c2c3 e8f7 e1f1 f7g8 f1e1 d4c3 d1b3 a8c8 b2c3 h7h5 a1b1 g7c3 e1e2 c3d4 g1h1 h8h7 c1b2 d4b2 "
    "b3b2 c8c4 e2c2 c4c2 b2c2 h7f7 b1e1 f7f4 g2g3 f4f3 e1e4 e7f6 h1g2 f6c3 e4e8 g8f7 c2c3 f3c3 "
    "e8b8 c3c7 g2f3 f7f6 f3e4 h5h4 g3h4 c7c4";

// The game with, when reviewed, an eval and a best line after every move, as a review writes.
std::string gameText(bool reviewed) {
    chess::Game game;
    std::istringstream words(GAME_40);
    for (std::string word; words >> word;)
        game.playUci(word);
    chess::PgnGame pgn = chess::pgnOfGame(
        game, {{"Event", "Game against the computer"}, {"White", "Player"}, {"Black", "Stockfish"}},
        "*");
    if (reviewed)
        for (chess::PgnMove& move : pgn.line.moves)
            move.comments = {"[%eval 0.31] [%best Nf3 Nc6 Bb5 a6 Ba4 Nf6 O-O Be7 Re1 b5]"};
    return chess::writePgn(pgn);
}

void writeFolder() {
    const std::string folder = PgnArchive::folder();
    std::filesystem::create_directories(folder);
    const std::string plain = gameText(false), reviewed = gameText(true);
    for (int i = 0; i < ORDINARY_FILES; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "2024-%02d-%02d_%02d-%02d-00_computer.pgn", 1 + i % 12,
                      1 + i / 12 % 28, i / 336, i % 60);
        std::ofstream(folder + name) << (i % 2 ? reviewed : plain);
    }
    std::ofstream(folder + "2030-01-01_00-00-00_computer.pgn")
        << "[Event \"Game against the computer\"]\n[White \"" << std::string(1 << 20, 'A')
        << "\"]\n[Black \"Stockfish\"]\n\n1. e4 e5 *\n";
}

void BM_OpenSavedGames(benchmark::State& state) {
    stage::Director* director = stage::Director::getInstance();
    for (auto _ : state) {
        director->runWithScene(stage::Scene::create());
        director->runFrame();
        resetPeakMemory();
        const double before = statusMiB("VmRSS:");
        const auto start = Clock::now();
        auto list = SavedGamesScene::createScene();
        benchscreens::showScreen<SavedGamesScene>(list);
        const std::chrono::duration<double> seconds = Clock::now() - start;
        state.SetIterationTime(seconds.count());
        state.counters["seconds"] = seconds.count();
        state.counters["files"] = ORDINARY_FILES + 1;
        state.counters["rss_before_MiB"] = before;
        state.counters["peak_rss_MiB"] = statusMiB("VmHWM:");
    }
}
BENCHMARK(BM_OpenSavedGames)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadEveryRow(benchmark::State& state) {
    for (auto _ : state) {
        resetPeakMemory();
        const double before = statusMiB("VmRSS:");
        const auto start = Clock::now();
        std::size_t moves = 0;
        for (const std::string& path : review::savedGameFiles(PgnArchive::folder()))
            moves += review::describeSavedGame(path).moves;
        const std::chrono::duration<double> seconds = Clock::now() - start;
        benchmark::DoNotOptimize(moves);
        state.SetIterationTime(seconds.count());
        state.counters["seconds"] = seconds.count();
        state.counters["rss_before_MiB"] = before;
        state.counters["peak_rss_MiB"] = statusMiB("VmHWM:");
    }
}
BENCHMARK(BM_ReadEveryRow)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchscreens::HeadlessStage stage("bench-saved-games");
    writeFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
