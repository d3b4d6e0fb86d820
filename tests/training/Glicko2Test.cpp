#include "training/Glicko2.h"
#include "training/RatedAttempt.h"

#include <cmath>
#include <gtest/gtest.h>

using training::Glicko2Game;
using training::Glicko2Rating;
using training::glicko2Update;

// Glickman's worked example ("Example of the Glicko-2 system", section 3): a 1500 player with
// deviation 200 beats a 1400 (30), loses to a 1550 (100) and to a 1700 (300), tau 0.5.
TEST(Glicko2, GivesThePublishedExampleResult) {
    const Glicko2Rating player{1500, 200, 0.06};
    const Glicko2Rating after =
        glicko2Update(player, {{1400, 30, 1}, {1550, 100, 0}, {1700, 300, 0}}, 0.5);
    EXPECT_NEAR(after.rating, 1464.06, 0.01);
    EXPECT_NEAR(after.deviation, 151.52, 0.01);
    EXPECT_NEAR(after.volatility, 0.05999, 0.00001);
}

TEST(Glicko2, AnIdlePeriodOnlyWidensTheDeviation) {
    const Glicko2Rating after = glicko2Update({1500, 200, 0.06}, {});
    EXPECT_DOUBLE_EQ(after.rating, 1500);
    // sqrt(phi^2 + sigma^2) on the Glicko-2 scale: phi = 200 / 173.7178 = 1.151294.
    EXPECT_NEAR(after.deviation, 200.2716, 0.001);
    EXPECT_DOUBLE_EQ(after.volatility, 0.06);
}

// Extreme but possible inputs: a newcomer far above or below the puzzle, a settled player.
TEST(Glicko2, StaysFiniteAndMovesTheRightWay) {
    struct Case {
        Glicko2Rating player;
        Glicko2Game game;
    };
    const Case cases[] = {
        {{1500, 350, 0.06}, {650, 80, 0}},  {{1500, 350, 0.06}, {2242, 80, 1}},
        {{3000, 30, 0.06}, {650, 80, 0}},   {{200, 30, 0.06}, {2242, 80, 1}},
        {{1500, 1, 0.0001}, {1500, 80, 1}}, {{1500, 350, 0.99}, {1500, 80, 0}},
    };
    for (const Case& c : cases) {
        const Glicko2Rating after = glicko2Update(c.player, {c.game});
        ASSERT_TRUE(std::isfinite(after.rating) && std::isfinite(after.deviation) &&
                    std::isfinite(after.volatility));
        if (c.game.score > 0.5)
            EXPECT_GT(after.rating, c.player.rating);
        else
            EXPECT_LT(after.rating, c.player.rating);
        EXPECT_GT(after.deviation, 0);
        EXPECT_LE(after.deviation, 350);
    }
}

TEST(RatedAttempt, RatesAgainstThePuzzleAndKeepsTheHistory) {
    training::TrainingRecord record;
    EXPECT_TRUE(training::rateAttempt(record, 1200, true));
    const Glicko2Rating expected = glicko2Update({}, {{1200, training::kPuzzleDeviation, 1}});
    EXPECT_DOUBLE_EQ(record.rating.rating, expected.rating);
    ASSERT_EQ(record.history.size(), 1u);
    EXPECT_EQ(record.history[0], static_cast<int>(std::lround(expected.rating)));
    // A puzzle of an older database has no rating: nothing changes.
    EXPECT_FALSE(training::rateAttempt(record, 0, false));
    EXPECT_EQ(record.history.size(), 1u);
}
