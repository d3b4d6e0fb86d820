#include "match/GameOptions.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct LevelCase {
    GAME_LEVEL level;
    int baseMs;
    int incrementMs;
    bool fixed;
    const char* label;
};

class TimeControl : public ::testing::TestWithParam<LevelCase> {};

TEST_P(TimeControl, BaseIncrementAndMode) {
    const LevelCase& c = GetParam();
    GameOptions* options = GameOptions::getInstance();
    options->setGameLevel(c.level);
    EXPECT_EQ(options->baseTime(), c.baseMs);
    EXPECT_EQ(options->timeIncrement(), c.incrementMs);
    EXPECT_EQ(options->isFixedTimeLevel(), c.fixed);
    EXPECT_STREQ(GameOptions::levelLabel(c.level), c.label);
}

INSTANTIATE_TEST_SUITE_P(
    AllTwelve, TimeControl,
    ::testing::Values(LevelCase{LEVEL_1_MIN, 60000, 0, false, "1"},
                      LevelCase{LEVEL_3_MIN, 180000, 0, false, "3"},
                      LevelCase{LEVEL_5_MIN, 300000, 0, false, "5"},
                      LevelCase{LEVEL_10_MIN, 600000, 0, false, "10"},
                      LevelCase{LEVEL_15_PLUS_10, 900000, 10000, false, "15 + 10"},
                      LevelCase{LEVEL_10_PLUS_5, 600000, 5000, false, "10 + 5"},
                      LevelCase{LEVEL_3_PLUS_2, 180000, 2000, false, "3 + 2"},
                      LevelCase{LEVEL_2_PLUS_1, 120000, 1000, false, "2 + 1"},
                      LevelCase{LEVEL_1_SEC_PER_MOVE, 0, 1000, true, "1 sec/move"},
                      LevelCase{LEVEL_2_SEC_PER_MOVE, 0, 2000, true, "2 sec/move"},
                      LevelCase{LEVEL_5_SEC_PER_MOVE, 0, 5000, true, "5 sec/move"},
                      LevelCase{LEVEL_UNLIMITED, 0, 0, true, "Unlimited"},
                      // A level from a damaged record reads no time from outside the tables.
                      LevelCase{static_cast<GAME_LEVEL>(12), 0, 0, false, ""},
                      LevelCase{static_cast<GAME_LEVEL>(-1), 0, 0, false, ""}));

TEST(GameOptions, InitChoosesUnlimitedAndKeepsStrength) {
    GameOptions* options = GameOptions::getInstance();
    options->setGameLevel(LEVEL_3_PLUS_2);
    options->setStrength(17);
    options->init();
    EXPECT_EQ(options->getGameLevel(), LEVEL_UNLIMITED);
    EXPECT_EQ(options->getStrength(), 17);
    EXPECT_EQ(GameOptions::getInstance(), options);
}

} // namespace
