// What a level costs as the game asks for it (the robot's options, go commands and minimum
// pause): the engine process's peak memory over a short game, and the real time of the first
// reply on a clock.
#include "engine/AIRobot.h"
#include "engine/AIRobotDelegate.h"
#include "engine/EngineLevel.h"
#include "engine/EngineProcess.h"
#include "game/ClockSetup.h"
#include "match/GameOptions.h"
#include "user/UserModel.h"

#include "ChildMemory.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// A short game's moves; the robot is asked for a move after each prefix of odd length.
const std::vector<std::string> GAME = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6",
                                       "b5a4", "g8f6", "e1g1", "f8e7", "f1e1", "b7b5",
                                       "a4b3", "d7d6", "c2c3", "e8g8", "h2h3", "c6a5"};

class Replies : public AIRobotDelegate {
public:
    void onMoveGeneratedByAI(chess::Move, std::string) override {
        std::lock_guard lock(mutex_);
        ++count_;
        arrived_.notify_all();
    }
    void onResetDoneByAI() override {}
    void onAIRobotStopped() override {}
    bool waitFor(int count, std::chrono::seconds timeout) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, timeout, [&] { return count_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    int count_ = 0;
};

// A robot on its own engine process, at a level and time control, as the game sets it up.
struct LevelRobot {
    Replies replies;
    AIRobot robot;
    int asked = 0;

    LevelRobot(int level, GAME_LEVEL timeControl, bool pause) {
        if (!pause) robot.setReplyPause(std::chrono::milliseconds(0));
        robot.setDelegate(&replies);
        GameOptions::getInstance()->setGameLevel(timeControl);
        resetClockForTimeControl();
        robot.initWithGameController();
        robot.setLevel(level);
        while (!robot.engineReady())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LevelRobot() { robot.setDelegate(nullptr); }
    // The robot's reply after the first plies of GAME; false when none came.
    bool reply(std::size_t plies, std::chrono::seconds timeout = std::chrono::seconds(120)) {
        std::string command = "position startpos moves ";
        for (std::size_t i = 0; i < plies; ++i)
            command += GAME[i] + " ";
        return replyTo(command, timeout);
    }
    // The robot's reply in the position of a UCI position command, on the clock as it stands.
    bool replyTo(const std::string& command,
                 std::chrono::seconds timeout = std::chrono::seconds(120)) {
        robot.command_to_engine(command);
        robot.setSearchClock(searchClockNow());
        robot.engineGo();
        robot.commitCommands();
        return replies.waitFor(++asked, timeout);
    }
};

// Arguments: the level (rungs as -4..-1) and the time control.
void BM_EnginePeakMemory(benchmark::State& state) {
    if (engine::EngineProcess::findEngine("").empty()) return state.SkipWithError("no stockfish");
    const int level = static_cast<int>(state.range(0));
    state.SetLabel(levels::name(level));
    for (auto _ : state) {
        LevelRobot robot(level, LEVEL_UNLIMITED, false);
        for (std::size_t plies = 1; plies < GAME.size(); plies += 2)
            if (!robot.reply(plies)) return state.SkipWithError("no reply");
        state.counters["peak_MiB"] = benchmemory::childrenPeakMiB();
    }
}
BENCHMARK(BM_EnginePeakMemory)
    ->Arg(levels::RUNG_B1)
    ->Arg(levels::RUNG_B3)
    ->Arg(1)
    ->Arg(8)
    ->Arg(20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first reply of a game in real time, the pause included, as the player waits for it.
void BM_FirstReply(benchmark::State& state) {
    if (engine::EngineProcess::findEngine("").empty()) return state.SkipWithError("no stockfish");
    const int level = static_cast<int>(state.range(0));
    const auto timeControl = static_cast<GAME_LEVEL>(state.range(1));
    state.SetLabel(levels::name(level) + " at " + GameOptions::levelLabel(timeControl));
    for (auto _ : state) {
        LevelRobot robot(level, timeControl, true);
        const Clock::time_point begin = Clock::now();
        if (!robot.reply(1)) return state.SkipWithError("no reply");
        const std::chrono::duration<double> took = Clock::now() - begin;
        state.SetIterationTime(took.count());
        state.counters["reply_ms"] = took.count() * 1000;
    }
}
BENCHMARK(BM_FirstReply)
    ->Args({levels::RUNG_B1, LEVEL_15_PLUS_10})
    ->Args({1, LEVEL_15_PLUS_10})
    ->Args({1, LEVEL_3_MIN})
    ->Args({1, LEVEL_5_SEC_PER_MOVE})
    ->Args({1, LEVEL_UNLIMITED})
    ->Args({8, LEVEL_15_PLUS_10})
    ->Args({20, LEVEL_15_PLUS_10})
    ->Args({20, LEVEL_1_SEC_PER_MOVE})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Positions whose reply a person makes at once or thinks over.
const char* const PACE_POSITIONS[] = {
    // Only Bc1 stops the rook's check.
    "position fen k7/8/8/8/8/4B3/5PPP/r5K1 w - - 0 30",
    // Black takes back on d5, every piece on.
    "position fen r1bqkb1r/pp3ppp/2n1pn2/3p4/3P4/2N1PN2/PP3PPP/R1BQKB1R w KQkq - 0 7 moves c3d5",
    // Twelfth move, all pieces on, some forty moves to weigh.
    "position fen r1bq1rk1/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQ1RK1 w - - 0 12",
};
const char* const PACE_NAMES[] = {"forced move", "taking back", "middlegame"};

// What the player waits for a reply on a 10-minute clock, the person's pace included: the
// shortest and longest of eight replies in one position.
void BM_ReplyPace(benchmark::State& state) {
    if (engine::EngineProcess::findEngine("").empty()) return state.SkipWithError("no stockfish");
    const int level = static_cast<int>(state.range(0));
    const auto position = static_cast<std::size_t>(state.range(1));
    state.SetLabel(levels::name(level) + ", " + PACE_NAMES[position] + ", 10 min");
    for (auto _ : state) {
        LevelRobot robot(level, LEVEL_10_MIN, true);
        double shortest = 1e9, longest = 0, total = 0;
        constexpr int REPLIES = 8;
        for (int i = 0; i < REPLIES; ++i) {
            robot.robot.setRungSeed(static_cast<std::uint64_t>(i + 1));
            const Clock::time_point begin = Clock::now();
            if (!robot.replyTo(PACE_POSITIONS[position])) return state.SkipWithError("no reply");
            const double took =
                std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            shortest = std::min(shortest, took);
            longest = std::max(longest, took);
            total += took;
        }
        state.SetIterationTime(total / 1000 / REPLIES);
        state.counters["shortest_ms"] = shortest;
        state.counters["longest_ms"] = longest;
        // A thirtieth of the ten minutes left.
        state.counters["limit_ms"] = 600000.0 / 30;
    }
}
BENCHMARK(BM_ReplyPace)
    ->ArgsProduct({{levels::RUNG_B1, levels::RUNG_B4, 4}, {0, 1, 2}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
