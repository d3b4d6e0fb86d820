#include "match/ChessClock.h"
#include "match/GameOptions.h"
#include "stage/Clock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

void advanceMs(int64_t ms) {
    stage::Clock::advanceVirtual(ms * 1000000);
}

// Every test starts from a stopped clock of 5 minutes, no increment, on the virtual clock.
class ChessClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage::Clock::useVirtual(true);
        clock = ChessClock::getInstance();
        clock->stopClock();
        clock->resetWithTime(300000, 0);
    }
    ChessClock* clock = nullptr;
};

struct Step {
    char what; // 'w' start white, 'b' start black, 'p' push, 's' stop, 't' let time pass
    int ms = 0;
};

struct ClockCase {
    const char* name;
    GAME_LEVEL level;
    std::vector<Step> steps;
    int white;
    int black;
    const char* whiteText;
    const char* blackText;
};

class ClockScenario : public ChessClockTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockScenario, ShowsTheExpectedTimes) {
    const ClockCase& c = GetParam();
    GameOptions* options = GameOptions::getInstance();
    options->setGameLevel(c.level);
    if (options->isFixedTimeLevel())
        clock->resetWithFixedTime();
    else
        clock->resetWithTime(options->baseTime(), options->timeIncrement());
    for (const Step& s : c.steps) {
        switch (s.what) {
        case 'w':
            clock->startClockForWhite();
            break;
        case 'b':
            clock->startClockForBlack();
            break;
        case 'p':
            clock->pushClock();
            break;
        case 's':
            clock->stopClock();
            break;
        case 't':
            advanceMs(s.ms);
            break;
        }
    }
    EXPECT_EQ(clock->whiteRemainingTime(), c.white);
    EXPECT_EQ(clock->blackRemainingTime(), c.black);
    EXPECT_EQ(clock->whiteRemainingTimeString(), c.whiteText);
    EXPECT_EQ(clock->blackRemainingTimeString(), c.blackText);
}

INSTANTIATE_TEST_SUITE_P(
    Games, ClockScenario,
    ::testing::Values(
        // 180000 - 10000 + 2000 after white's first move; black's clock now runs.
        ClockCase{"ThreePlusTwoAfterTenSeconds",
                  LEVEL_3_PLUS_2,
                  {{'w'}, {'t', 10000}, {'p'}},
                  172000,
                  180000,
                  "2:52",
                  "3:00"},
        ClockCase{"BlackRunsAfterThePush",
                  LEVEL_3_PLUS_2,
                  {{'w'}, {'t', 10000}, {'p'}, {'t', 4500}},
                  172000,
                  175500,
                  "2:52",
                  "2:55"},
        ClockCase{"RunningSideShowsItsTimeFalling",
                  LEVEL_1_MIN,
                  {{'w'}, {'t', 15250}},
                  44750,
                  60000,
                  "0:44",
                  "1:00"},
        ClockCase{
            "PastZeroReadsZero", LEVEL_1_MIN, {{'w'}, {'t', 70000}}, 0, 60000, "0:00.0", "1:00"},
        // The last ten seconds in tenths, cut down as a clock's seconds are.
        ClockCase{"TheLastSecondsShowTenths",
                  LEVEL_1_MIN,
                  {{'w'}, {'t', 50001}},
                  9999,
                  60000,
                  "0:09.9",
                  "1:00"},
        ClockCase{"TenSecondsLeftShowNoTenthsYet",
                  LEVEL_1_MIN,
                  {{'w'}, {'t', 50000}},
                  10000,
                  60000,
                  "0:10",
                  "1:00"},
        ClockCase{"StopCreditsTheRunningSide",
                  LEVEL_15_PLUS_10,
                  {{'w'}, {'t', 5000}, {'p'}, {'t', 3000}, {'s'}, {'t', 60000}},
                  905000,
                  907000,
                  "15:05",
                  "15:07"},
        ClockCase{"CountUpShowsTotalThinkingTime",
                  LEVEL_UNLIMITED,
                  {{'w'}, {'t', 3000000}, {'p'}, {'t', 5000}, {'p'}, {'t', 909000}},
                  3909000,
                  5000,
                  "1:05:09",
                  "0:05"},
        ClockCase{"CountUpEarnsNothingShown",
                  LEVEL_2_SEC_PER_MOVE,
                  {{'b'}, {'t', 1200}, {'s'}},
                  0,
                  1200,
                  "0:00",
                  "0:01"},
        ClockCase{"StartWhileTheOtherRunsDoesNothing",
                  LEVEL_5_MIN,
                  {{'b'}, {'t', 1000}, {'w'}, {'t', 1000}},
                  300000,
                  298000,
                  "5:00",
                  "4:58"},
        ClockCase{"PushAndStopWithoutARunningClockDoNothing",
                  LEVEL_2_PLUS_1,
                  {{'p'}, {'s'}, {'t', 9000}},
                  120000,
                  120000,
                  "2:00",
                  "2:00"},
        ClockCase{"IncrementOncePerMove",
                  LEVEL_10_PLUS_5,
                  {{'w'}, {'t', 1000}, {'p'}, {'t', 1000}, {'p'}, {'t', 1000}, {'p'}},
                  608000,
                  604000,
                  "10:08",
                  "10:04"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChessClockTest, FixedTimeResetKeepsThePreviousInitialTimes) {
    clock->resetWithTime(180000, 2000);
    clock->startClockForWhite();
    advanceMs(4000);
    clock->stopClock();
    clock->resetWithFixedTime();
    EXPECT_TRUE(clock->getFixedTime());
    EXPECT_EQ(clock->getWhiteInitialTime(), 180000);
    EXPECT_EQ(clock->getBlackIncrement(), 2000);
    // Used and earned times are gone: the count-up clock starts from zero.
    EXPECT_EQ(clock->whiteRemainingTime(), 0);
    clock->resetWithTime(60000, 0);
    EXPECT_FALSE(clock->getFixedTime());
    EXPECT_EQ(clock->whiteRemainingTime(), 60000);
}

TEST_F(ChessClockTest, ResetLeavesTheRunningSideRunning) {
    clock->startClockForBlack();
    advanceMs(2000);
    clock->resetWithTime(60000, 0);
    EXPECT_TRUE(clock->getIsRunningForBlack());
    EXPECT_EQ(clock->blackRemainingTime(), 58000);
}

TEST_F(ChessClockTest, AddedTimeMovesTheInitialTime) {
    clock->resetWithTime(300000, 0);
    clock->addTimeForWhite(-45000);
    clock->addTimeForBlack(1500);
    EXPECT_EQ(clock->getWhiteInitialTime(), 255000);
    EXPECT_EQ(clock->whiteRemainingTime(), 255000);
    EXPECT_EQ(clock->blackRemainingTime(), 301500);
}

TEST_F(ChessClockTest, AddedTimeMovesTheShownTimeWhenCountingUp) {
    clock->resetWithFixedTime();
    clock->addTimeForWhite(65000);
    clock->startClockForWhite();
    advanceMs(1000);
    EXPECT_EQ(clock->whiteRemainingTimeString(), "1:06");
    EXPECT_EQ(clock->blackRemainingTime(), 0);
}

TEST_F(ChessClockTest, RunningFlagsFollowTheTurn) {
    clock->startClockForWhite();
    EXPECT_TRUE(clock->getIsRunning());
    EXPECT_TRUE(clock->getIsRunningForWhite());
    EXPECT_FALSE(clock->getIsRunningForBlack());
    clock->pushClock();
    EXPECT_FALSE(clock->getIsRunningForWhite());
    EXPECT_TRUE(clock->getIsRunningForBlack());
    clock->stopClock();
    EXPECT_FALSE(clock->getIsRunning() || clock->getIsRunningForWhite() ||
                 clock->getIsRunningForBlack());
}

TEST_F(ChessClockTest, TurnAcrossTheWrapOfTheTimeStamp) {
    // Move the virtual clock to 2 s before the 32-bit millisecond stamp wraps.
    uint32_t stamp = static_cast<uint32_t>(stage::Clock::nowMilliseconds());
    advanceMs(int64_t(UINT32_MAX) - stamp - 2000);
    clock->resetWithTime(60000, 0);
    clock->startClockForWhite();
    advanceMs(5000);
    EXPECT_EQ(clock->whiteRemainingTime(), 55000);
    clock->pushClock();
    EXPECT_EQ(clock->whiteRemainingTime(), 55000);
}

struct PrettyCase {
    int ms;
    const char* text;
};

class PrettyTime : public ::testing::TestWithParam<PrettyCase> {};

TEST_P(PrettyTime, Formats) {
    EXPECT_EQ(ChessClock::getInstance()->prettyTimeString(GetParam().ms), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PrettyTime,
    ::testing::Values(PrettyCase{300000, "5:00"}, PrettyCase{65000, "1:05"}, PrettyCase{0, "0:00"},
                      PrettyCase{999, "0:00"}, PrettyCase{59999, "0:59"},
                      PrettyCase{3599999, "59:59"}, PrettyCase{3600000, "1:00:00"},
                      PrettyCase{3725000, "1:02:05"}, PrettyCase{3909000, "1:05:09"},
                      PrettyCase{36000000, "10:00:00"}, PrettyCase{INT32_MAX, "596:31:23"}));

} // namespace

namespace {

// A waiting game sleeps until the shown second changes: the rest of the current second counting
// down, up to the next whole one counting up, a second while no clock runs.
TEST_F(ChessClockTest, TheNextShownChangeIsAtTheSecondsEdge) {
    EXPECT_EQ(clock->msToNextShownChange(), 1000);
    clock->startClockForWhite();
    EXPECT_EQ(clock->msToNextShownChange(), 1000); // 5:00 shows 4:59 a second from now
    advanceMs(300);
    EXPECT_EQ(clock->msToNextShownChange(), 700);
    EXPECT_EQ(clock->whiteRemainingTimeString(), "4:59");
    advanceMs(700);
    EXPECT_EQ(clock->msToNextShownChange(), 1000);
    advanceMs(299000 - 250);
    EXPECT_EQ(clock->msToNextShownChange(), 250); // the flag falls then
    advanceMs(250);
    EXPECT_EQ(clock->msToNextShownChange(), 1000); // at 0:00 nothing changes any more
    clock->stopClock();
    clock->resetWithFixedTime();
    clock->startClockForBlack();
    advanceMs(400);
    EXPECT_EQ(clock->msToNextShownChange(), 600);
    EXPECT_EQ(clock->blackRemainingTimeString(), "0:00");
    advanceMs(600);
    EXPECT_EQ(clock->blackRemainingTimeString(), "0:01");
    clock->stopClock();
}

} // namespace
