#include "RobotFixture.h"

#include "engine/EngineLevel.h"
#include "engine/PositionTracker.h"
#include "engine/ReplyClock.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

// A clock that jumps to whatever time the robot waits for: a held reply is measured, not waited
// out.
class JumpingClock : public engine::ReplyClock {
public:
    time_point now() override {
        std::lock_guard lock(mutex);
        return time;
    }
    bool waitUntil(std::unique_lock<std::mutex>&, std::condition_variable&, time_point then,
                   const std::function<bool()>& dropped) override {
        if (dropped()) return false;
        std::lock_guard lock(mutex);
        time = std::max(time, then);
        return true;
    }

private:
    std::mutex mutex;
    time_point time = time_point{} + 1h;
};

engine::SearchClock countDown(int eachMs, int incrementMs = 0) {
    engine::SearchClock clock;
    clock.kind = engine::SearchClock::Kind::CountDown;
    clock.whiteMs = clock.blackMs = eachMs;
    clock.whiteIncrementMs = clock.blackIncrementMs = incrementMs;
    return clock;
}

// Only Bc1 stops the rook's check.
const char* const ONE_LEGAL_MOVE = "position fen k7/8/8/8/8/4B3/5PPP/r5K1 w - - 0 30";
// Black takes back on d5 in a middlegame with every piece on.
const char* const TAKING_BACK =
    "position fen r1bqkb1r/pp3ppp/2n1pn2/3p4/3P4/2N1PN2/PP3PPP/R1BQKB1R w KQkq - 0 7 moves c3d5";
const char* const TAKING_BACK_REPLY = "f6d5";
// Twelfth move, all pieces on, some forty moves to weigh.
const char* const MIDDLEGAME =
    "position fen r1bq1rk1/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQ1RK1 w - - 0 12";

struct PacedRobot : RobotFixture {
    JumpingClock clock;
    std::string move; // the fake engine's reply; "" its first legal move

    // How long the robot at level holds its reply in position on the search clock, as the game
    // runs it (its own pause floor), over seeds 1..seeds.
    std::vector<std::chrono::milliseconds> pauses(int level, const std::string& position,
                                                  const engine::SearchClock& searchClock,
                                                  int seeds = 8) {
        FakeEngineFactory engines;
        const std::string reply = move;
        engines.configure = [reply](FakeEngine& fake, std::size_t) { fake.bestMove = reply; };
        robot = std::make_unique<AIRobot>(engines.factory());
        robot->setDelegate(&delegate);
        robot->setReplyClock(clock);
        robot->initWithGameController();
        robot->useEngine();
        EXPECT_TRUE(waitUntil([&] { return engines.started() == 1 && !robot->isBusy(); }));
        robot->setLevel(level);
        std::vector<std::chrono::milliseconds> held;
        for (int seed = 1; seed <= seeds; ++seed) {
            robot->setRungSeed(static_cast<std::uint64_t>(seed));
            robot->command_to_engine(position);
            robot->setSearchClock(searchClock);
            robot->setEngineIsPlaying(true);
            const std::size_t before = delegate.count();
            const auto asked = clock.now();
            robot->engineGo();
            robot->commitCommands();
            EXPECT_TRUE(waitUntil([&] { return delegate.count() == before + 1; }));
            held.push_back(
                std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - asked));
        }
        return held;
    }
};

TEST_F(PacedRobot, AForcedMoveAndATakingBackComeWithinHalfASecond) {
    engine::PositionTracker forced;
    ASSERT_TRUE(forced.setFen("k7/8/8/8/8/4B3/5PPP/r5K1 w - - 0 30"));
    ASSERT_EQ(forced.legalMoves().size(), 1u);
    for (int level : {levels::RUNG_B1, levels::RUNG_B4, 1, 8}) {
        SCOPED_TRACE(level);
        move = "";
        for (const auto held : pauses(level, ONE_LEGAL_MOVE, countDown(600000))) {
            EXPECT_GE(held, AIRobot::REPLY_PAUSE);
            EXPECT_LT(held, 500ms);
        }
        move = TAKING_BACK_REPLY;
        for (const auto held : pauses(level, TAKING_BACK, countDown(600000))) {
            EXPECT_GE(held, AIRobot::REPLY_PAUSE);
            EXPECT_LT(held, 500ms);
        }
    }
}

TEST_F(PacedRobot, AComplexMiddlegameTakesSecondsOnATenMinuteClock) {
    for (int level : {levels::RUNG_B1, levels::RUNG_B3, 1, 4}) {
        SCOPED_TRACE(level);
        for (const auto held : pauses(level, MIDDLEGAME, countDown(600000))) {
            EXPECT_GE(held, 1500ms);
            EXPECT_LE(held, 6000ms);
        }
    }
}

// Whatever the clock, no flag falls for the pause: a thirtieth of what is left at most, and
// within a fixed time a move's own time.
TEST_F(PacedRobot, ThePauseNeverTakesMoreThanAThirtiethOfTheRemainingTime) {
    engine::SearchClock perMove;
    perMove.kind = engine::SearchClock::Kind::PerMove;
    perMove.perMoveMs = 1000;
    const struct {
        engine::SearchClock clock;
        std::chrono::milliseconds most;
    } rows[] = {{countDown(30000), 1000ms},
                {countDown(6000, 2000), 200ms},
                {countDown(60000), 2000ms},
                {perMove, 750ms}};
    for (const auto& row : rows)
        for (const auto held : pauses(levels::RUNG_B2, MIDDLEGAME, row.clock))
            EXPECT_LE(held, row.most);
}

// The levels above the low ones answer as soon as the engine does.
TEST_F(PacedRobot, TheStrongLevelsHoldNothing) {
    for (const auto held : pauses(9, MIDDLEGAME, countDown(600000), 2))
        EXPECT_EQ(held, 0ms);
}

} // namespace
