// What a review costs: a 40-move game reviewed at the default effort on two cores (the real
// engine, the engine's peak memory), and the review screen's frames, headless at 720 x 1280,
// while the review runs in the background and while the player steps through the game.
#include "analysis/ReviewFile.h"
#include "analysis/ReviewPgn.h"
#include "analysis/ReviewService.h"
#include "chess/Game.h"
#include "chess/Pgn.h"
#include "engine/EngineProcess.h"
#include "game/PgnArchive.h"
#include "review/ReviewScene.h"
#include "stage/Director.h"
#include "user/UserModel.h"

#include "ChildMemory.h"
#include "HeadlessScreens.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using benchscreens::Clock;
using benchscreens::median;
using benchscreens::microseconds;

// 40 moves of a Sicilian that Stockfish played against itself at depth 6.
const char* const GAME_40 =
    "e2e4 c7c5 d2d4 c5d4 g1f3 d7d6 d1d4 b8c6 d4e3 g8f6 b1c3 g7g6 h2h3 c6b4 f3d4 e7e5 f1b5 c8d7 "
    "e1g1 e5d4 b5d7 e8d7 e3e2 d7e8 c3d5 b4d5 e4d5 d8e7 e2d1 f8g7 f1e1 f6e4 f2f3 f7f5 f3e4 f5e4 "
    "c2c3 e8f7 e1f1 f7g8 f1e1 d4c3 d1b3 a8c8 b2c3 h7h5 a1b1 g7c3 e1e2 c3d4 g1h1 h8h7 c1b2 d4b2 "
    "b3b2 c8c4 e2c2 c4c2 b2c2 h7f7 b1e1 f7f4 g2g3 f4f3 e1e4 e7f6 h1g2 f6c3 e4e8 g8f7 c2c3 f3c3 "
    "e8b8 c3c7 g2f3 f7f6 f3e4 h5h4 g3h4 c7c4";

chess::PgnGame fortyMoves() {
    chess::Game game;
    std::istringstream words(GAME_40);
    for (std::string word; words >> word;)
        game.playUci(word);
    return chess::pgnOfGame(game, {{"Event", "Benchmark"}}, "*");
}

// This process and the engines it starts run on two cores.
bool pinToTwoCores() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    return taken == 2 && sched_setaffinity(0, sizeof two, &two) == 0;
}

void unpin(const cpu_set_t& before) {
    sched_setaffinity(0, sizeof before, &before);
}

double threadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

std::string writeGame(const std::filesystem::path& dir, const chess::PgnGame& pgn) {
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "forty.pgn").string();
    std::ofstream(path) << chess::writePgn(pgn);
    return path;
}

void BM_ReviewFortyMovesOnTwoCores(benchmark::State& state) {
    if (engine::EngineProcess::findEngine("").empty()) return state.SkipWithError("no stockfish");
    cpu_set_t before;
    sched_getaffinity(0, sizeof before, &before);
    if (!pinToTwoCores()) return state.SkipWithError("fewer than two cores");
    const auto dir =
        std::filesystem::temp_directory_path() / ("review-bench-" + std::to_string(getpid()));
    const chess::PgnGame pgn = fortyMoves();
    for (auto _ : state) {
        const std::string path = writeGame(dir, pgn);
        analysis::ReviewService service;
        double peak = 0;
        const auto start = Clock::now();
        service.start(path, pgn);
        while (service.busy()) {
            peak = std::max(peak, benchmemory::childrenPeakMiB());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const analysis::ReviewStatus status = service.status();
        if (status.state != analysis::ReviewStatus::State::Done || !status.saved)
            return state.SkipWithError("the review did not finish");
        state.SetIterationTime(seconds);
        state.counters["seconds"] = seconds;
        state.counters["positions"] = static_cast<double>(status.total);
        state.counters["ms_per_position"] = 1000 * seconds / static_cast<double>(status.total);
        state.counters["engine_peak_MiB"] = peak;
        state.counters["nodes_per_position"] = static_cast<double>(service.effort().nodes);
    }
    std::filesystem::remove_all(dir);
    unpin(before);
}
BENCHMARK(BM_ReviewFortyMovesOnTwoCores)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

benchscreens::HeadlessStage& stageOnce() {
    static benchscreens::HeadlessStage stage("review-bench");
    return stage;
}

ReviewScene* openReview(const std::string& path) {
    return benchscreens::showScreen<ReviewScene>(ReviewScene::createScene({path, ""}));
}

// Every frame of the review screen while the engine (two cores, as above) reviews the game.
void BM_ReviewScreenFramesWhileReviewing(benchmark::State& state) {
    if (engine::EngineProcess::findEngine("").empty()) return state.SkipWithError("no stockfish");
    cpu_set_t before;
    sched_getaffinity(0, sizeof before, &before);
    if (!pinToTwoCores()) return state.SkipWithError("fewer than two cores");
    stageOnce();
    UserModel::getInstance()->setLanguage(LANG_ENGLISH);
    stage::Director* director = stage::Director::getInstance();
    for (auto _ : state) {
        const std::string path =
            writeGame(std::filesystem::path(PgnArchive::folder()), fortyMoves());
        std::vector<double> frames, cpu;
        ReviewScene* screen = openReview(path);
        while (screen->isAnalysing()) {
            const auto start = Clock::now();
            const double cpuStart = threadCpuMicroseconds();
            director->runFrame();
            frames.push_back(microseconds(Clock::now() - start));
            cpu.push_back(threadCpuMicroseconds() - cpuStart);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        // The main thread's own time: a frame's wall time also holds the waits for a core that
        // the engine or another program had.
        state.counters["max_frame_cpu_ms"] = *std::max_element(cpu.begin(), cpu.end()) / 1000;
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["median_frame_ms"] = median(frames) / 1000;
        state.counters["max_frame_ms"] = *std::max_element(frames.begin(), frames.end()) / 1000;
        // The first frame draws the whole screen's texts for the first time.
        if (frames.size() > 1)
            state.counters["max_later_frame_ms"] =
                *std::max_element(frames.begin() + 1, frames.end()) / 1000;
    }
    unpin(before);
}
BENCHMARK(BM_ReviewScreenFramesWhileReviewing)->Iterations(1)->Unit(benchmark::kSecond);

// Stepping through the reviewed game, one move a frame, and jumping to the marked moves.
void BM_ReviewScreenStep(benchmark::State& state) {
    stageOnce();
    const std::string path = PgnArchive::folder() + "forty.pgn";
    if (!analysis::reviewOfPgn(*analysis::readPgnFile(path)).complete())
        return state.SkipWithError("run BM_ReviewScreenFramesWhileReviewing first");
    stage::Director* director = stage::Director::getInstance();
    ReviewScene* screen = openReview(path);
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (screen->currentPosition() == screen->getReview().plies())
            screen->step(-10000);
        else if (frames.size() % 10 == 9)
            screen->onNextMistake();
        else
            screen->step(1);
        director->runFrame();
        frames.push_back(microseconds(Clock::now() - start));
    }
    state.counters["median_frame_ms"] = median(frames) / 1000;
    state.counters["max_frame_ms"] = *std::max_element(frames.begin(), frames.end()) / 1000;
}
BENCHMARK(BM_ReviewScreenStep)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
