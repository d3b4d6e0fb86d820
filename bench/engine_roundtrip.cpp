#include "engine/AIRobot.h"
#include "engine/AIRobotDelegate.h"
#include "engine/EngineProcess.h"
#include "engine/UciParse.h"
#include "match/GameOptions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

class SignalDelegate : public AIRobotDelegate {
public:
    void onMoveGeneratedByAI(chess::Move, std::string) override {
        std::lock_guard lock(mutex_);
        ++moves_;
        arrived_.notify_all();
    }
    void onResetDoneByAI() override {}
    void onAIRobotStopped() override {}
    bool waitFor(int count) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return moves_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    int moves_ = 0;
};

double medianMs(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// Best-move request at level 1 through the robot: engineGo + commit to the delegate's callback.
void BM_RobotRoundTripLevel1(benchmark::State& state) {
    if (engine::EngineProcess::findEngine("").empty()) return state.SkipWithError("no stockfish");
    SignalDelegate delegate;
    AIRobot robot;
    // The path's own cost: without the pause the game holds a low level's reply for.
    robot.setReplyPause(std::chrono::milliseconds(0));
    robot.setDelegate(&delegate);
    GameOptions::getInstance()->setGameLevel(LEVEL_UNLIMITED);
    robot.initWithGameController();
    robot.setLevel(1);
    while (!robot.engineReady())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    robot.command_to_engine("position startpos moves e2e4 e7e5 g1f3 ");
    std::vector<double> samples;
    int expected = 0;
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        robot.engineGo();
        robot.commitCommands();
        if (!delegate.waitFor(++expected)) return state.SkipWithError("no best move");
        const std::chrono::duration<double> took = Clock::now() - begin;
        state.SetIterationTime(took.count());
        samples.push_back(took.count() * 1000);
    }
    state.counters["median_ms"] = medianMs(samples);
}
BENCHMARK(BM_RobotRoundTripLevel1)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// The same search asked of the engine process directly: what the engine itself takes.
void BM_EngineAloneLevel1(benchmark::State& state) {
    engine::EngineProcess process;
    if (!process.start()) return state.SkipWithError("no stockfish");
    for (const char* line :
         {"uci", "setoption name Hash value 32", "setoption name Skill Level value 0", "isready",
          "position startpos moves e2e4 e7e5 g1f3"})
        process.sendLine(line);
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        process.sendLine("go movetime 125.000000 depth 1");
        for (;;) {
            const engine::ReadResult read = process.readLine(std::chrono::seconds(10));
            if (read.status != engine::ReadStatus::LINE) return state.SkipWithError("engine lost");
            if (engine::parseBestMove(read.line)) break;
        }
        const std::chrono::duration<double> took = Clock::now() - begin;
        state.SetIterationTime(took.count());
        samples.push_back(took.count() * 1000);
    }
    state.counters["median_ms"] = medianMs(samples);
}
BENCHMARK(BM_EngineAloneLevel1)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
