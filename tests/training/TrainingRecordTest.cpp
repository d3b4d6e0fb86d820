/*
 * Tests the JSON form of the training record, written by trainingToJson() and read by
 * trainingFromJson(). A full record must come back unchanged, while text that is malformed, of the
 * wrong type or out of range must give first-run values instead of an error. Reading also repairs
 * streak counts that contradict each other.
 */
#include "training/TrainingRecord.h"

#include <gtest/gtest.h>

using training::PracticePosition;
using training::trainingFromJson;
using training::TrainingRecord;
using training::trainingToJson;

TEST(TrainingRecord, RoundTripsEveryPart) {
    // The rating, history, streaks and practice differ from the first-run values, so a member lost
    // in writing or reading would show.
    TrainingRecord record;
    record.rating = {1623.5, 87.25, 0.0612};
    record.history = {1500, 1580, 1623};
    record.streak = 3;
    record.bestStreak = 9;
    record.streakPuzzle = 1234;
    record.streakRuns = 4;
    record.dailySolvedDay = 20819;
    record.practice.push_back({"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "g1f1", "d1d8", 97.5,
                               "game-1.pgn", "12.", true, true});
    const TrainingRecord back = trainingFromJson(trainingToJson(record));
    EXPECT_DOUBLE_EQ(back.rating.rating, 1623.5);
    EXPECT_DOUBLE_EQ(back.rating.deviation, 87.25);
    EXPECT_DOUBLE_EQ(back.rating.volatility, 0.0612);
    EXPECT_EQ(back.history, record.history);
    EXPECT_EQ(back.streak, 3);
    EXPECT_EQ(back.bestStreak, 9);
    EXPECT_EQ(back.streakPuzzle, 1234);
    EXPECT_EQ(back.streakRuns, 4);
    EXPECT_EQ(back.dailySolvedDay, 20819);
    ASSERT_EQ(back.practice.size(), 1u);
    const PracticePosition& p = back.practice[0];
    EXPECT_EQ(p.fen, record.practice[0].fen);
    EXPECT_EQ(p.played, "g1f1");
    EXPECT_EQ(p.best, "d1d8");
    EXPECT_DOUBLE_EQ(p.bestWin, 97.5);
    EXPECT_EQ(p.game, "game-1.pgn");
    EXPECT_EQ(p.moveLabel, "12.");
    EXPECT_TRUE(p.solved && p.tried);
}

// What an older record (no member), a damaged one or a hand-edited one reads as.
TEST(TrainingRecord, DamageReadsAsTheFirstRunValues) {
    // In turn: no text, a wrong top-level type, a cut-off object, members of wrong types or
    // ranges, numbers too large (1e12 does not fit a 32-bit int), and practice entries with an
    // empty position, no object or no moves.
    const char* texts[] = {
        "",
        "[]",
        "{",
        R"({"rating":"high","deviation":-5,"volatility":7,"history":"x","practice":{}})",
        R"({"rating":1e308,"deviation":0,"streak":-3,"bestStreak":1e12,"history":[-1,99999]})",
        R"({"practice":[{"fen":"","played":"e2e4","best":"d2d4"},7,{"fen":"x"}]})",
    };
    for (const char* text : texts) {
        const TrainingRecord r = trainingFromJson(text);
        EXPECT_DOUBLE_EQ(r.rating.rating, 1500) << text;
        EXPECT_DOUBLE_EQ(r.rating.deviation, 350) << text;
        EXPECT_DOUBLE_EQ(r.rating.volatility, 0.06) << text;
        EXPECT_TRUE(r.history.empty()) << text;
        EXPECT_EQ(r.streak, 0) << text;
        EXPECT_EQ(r.bestStreak, 0) << text;
        EXPECT_TRUE(r.practice.empty()) << text;
    }
}

TEST(TrainingRecord, ABestStreakIsNeverBelowTheRunUnderWay) {
    // A best of 2 cannot stand beside a current run of 5, so reading raises it to 5.
    EXPECT_EQ(trainingFromJson(R"({"streak":5,"bestStreak":2})").bestStreak, 5);
}
