#include "stage/DateUtils.h"
#include "stage/Clock.h"

#include <gtest/gtest.h>

namespace {

void advanceMs(int64_t ms) {
    stage::Clock::advanceVirtual(ms * 1000000);
}

TEST(DateUtils, StampsFollowTheVirtualClock) {
    stage::Clock::useVirtual(true);
    // Frames of earlier tests may have left the clock between two milliseconds.
    stage::Clock::advanceVirtual((1000000 - stage::Clock::nowNanoseconds() % 1000000) % 1000000);
    int32_t a = DateUtils::get_system_time();
    advanceMs(1500);
    int32_t b = DateUtils::get_system_time();
    EXPECT_EQ(DateUtils::elapsedMs(a, b), 1500);
    // Sub-millisecond steps are cut, not rounded.
    stage::Clock::advanceVirtual(999999);
    EXPECT_EQ(DateUtils::elapsedMs(b, DateUtils::get_system_time()), 0);
}

TEST(DateUtils, DifferenceAcrossTheWrapIsTheElapsedTime) {
    stage::Clock::useVirtual(true);
    uint32_t stamp = static_cast<uint32_t>(DateUtils::get_system_time());
    // 700 ms before the 32-bit value wraps to 0.
    advanceMs(int64_t(UINT32_MAX) + 1 - stamp - 700);
    int32_t before = DateUtils::get_system_time();
    EXPECT_EQ(static_cast<uint32_t>(before), UINT32_MAX + 1 - 700);
    advanceMs(1500);
    int32_t after = DateUtils::get_system_time();
    EXPECT_EQ(static_cast<uint32_t>(after), 800u);
    EXPECT_EQ(DateUtils::elapsedMs(before, after), 1500);
}

TEST(DateUtils, ElapsedTakesTheShortWayRound) {
    struct Case {
        int32_t a, b, elapsed;
    };
    for (Case c : {Case{0, 1500, 1500}, Case{INT32_MAX - 499, INT32_MIN + 1000, 1500},
                   Case{-1, 1499, 1500}, Case{1500, 0, -1500}, Case{INT32_MIN, INT32_MIN, 0}})
        EXPECT_EQ(DateUtils::elapsedMs(c.a, c.b), c.elapsed) << c.a << " -> " << c.b;
}

TEST(DateUtils, RealClockMovesForward) {
    stage::Clock::useVirtual(false);
    int32_t a = DateUtils::get_system_time();
    int32_t b = DateUtils::get_system_time();
    stage::Clock::useVirtual(true);
    EXPECT_GE(DateUtils::elapsedMs(a, b), 0);
}

} // namespace
