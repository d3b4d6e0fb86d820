// How a line looks to a player: the start, the key move, the material, the spite
// interpositions that pad a mate; and the rating built on it.
#include <gtest/gtest.h>

#include "puzzle-gen/PuzzleRating.h"
#include "puzzle-gen/PuzzleShape.h"
#include "puzzle-gen/VerifyFigures.h"

using namespace puzzlegen;

namespace {

struct ShapeCase {
    const char* name;
    const char* fen;
    const char* moves;
    bool startInCheck, kingBlunder, keyCheck, keyCapture;
    int spite;
    bool padded;
    int givesUp;
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, ReadsTheLine) {
    const ShapeCase& c = GetParam();
    PuzzleShape s = puzzleShape(c.fen, c.moves);
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.startInCheck, c.startInCheck);
    EXPECT_EQ(s.kingBlunder, c.kingBlunder);
    EXPECT_EQ(s.keyCheck, c.keyCheck);
    EXPECT_EQ(s.keyCapture, c.keyCapture);
    EXPECT_EQ(s.spiteInterpositions, c.spite);
    EXPECT_EQ(s.padded(), c.padded);
    EXPECT_EQ(s.solverGivesUp, c.givesUp);
    EXPECT_EQ(paddingProblem(c.fen, c.moves).empty(), !c.padded);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ShapeTest,
    ::testing::Values(
        // ...Rh1+ Rg1 Rxg1#: a mate in 1 with a rook thrown in the way.
        ShapeCase{"SpiteMateInTwo", "8/8/8/8/8/kp4RP/7r/1K6 w - - 0 62", "h3h4 h2h1 g3g1 h1g1",
                  false, false, true, false, 1, true, 0},
        // Kf5 and a quiet pawn step before the mate.
        ShapeCase{"QuietKey", "8/6b1/7p/7k/5K2/2p3P1/6N1/8 b - - 1 60", "g7f6 f4f5 c3c2 g3g4",
                  false, false, false, false, 0, false, 0},
        ShapeCase{"KingBlunderCaptureKey", "8/8/7k/p1b5/5q2/7P/1P3RK1/8 w - - 0 44",
                  "g2h1 f4f2 b2b3 f2g1", false, true, false, true, 0, false, 0},
        ShapeCase{"InCheckMateInOne", "8/8/8/7p/8/7k/5B2/r6K w - - 8 71", "f2e1 a1e1", true, false,
                  true, true, 0, false, 0},
        // The solver lets the pawn take a bishop and queen: eleven points of material.
        ShapeCase{"IgnoredPromotion", "4k3/3P4/4P3/2K5/8/5b2/6p1/5B2 b - - 0 70",
                  "e8d8 c5d6 g2f1q e6e7", true, true, false, false, 0, false, 11},
        // Two of the three replies are thrown in and taken: a mate in 2 at heart, not in 1.
        ShapeCase{"TwoSpitesOfThree", "2r3k1/3q3p/8/7r/4Q3/6R1/R5K1/8 b - - 0 48",
                  "d7g7 e4e6 g8f8 a2f2 h5f5 f2f5 g7f6 f5f6", true, false, true, false, 2, false, 0},
        // ...Rh1+ Qg1 Rxg1+ Rf1 Rxf1#: every reply thrown in and taken.
        ShapeCase{"MateInThreeThatIsAMateInOne", "8/6k1/5pp1/7r/P4P2/4QR2/4K1q1/8 w - - 20 87",
                  "e2e1 h5h1 e3g1 h1g1 f3f1 g1f1", true, true, true, false, 2, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeTest, ABadLineIsInvalid) {
    EXPECT_FALSE(puzzleShape("8/8/8/7p/8/7k/5B2/r6K w - - 8 71", "f2e1 a1a2 a2a3").valid);
    EXPECT_FALSE(puzzleShape("8/8/8/7p/8/7k/5B2/r6K w - - 8 71", "f2e1 h3h1").valid);
    EXPECT_FALSE(puzzleShape("not a fen", "e2e4 e7e5").valid);
    EXPECT_TRUE(paddingProblem("not a fen", "e2e4 e7e5").empty());
}

PuzzleShape shape(int mateIn, bool check, bool capture, int pieces, int givesUp) {
    PuzzleShape s;
    s.valid = true;
    s.mateIn = mateIn;
    s.keyCheck = check;
    s.keyCapture = capture;
    s.pieces = pieces;
    s.solverGivesUp = givesUp;
    return s;
}

TEST(RatingTest, EachPartAddsDifficulty) {
    const PuzzleShape base = shape(2, true, false, 10, 0);
    const int r = puzzleRating(base, 1000, 1000);
    EXPECT_EQ(r, kRatingBase + 300 + 240);
    EXPECT_GT(puzzleRating(shape(3, true, false, 10, 0), 1000, 1000), r);
    EXPECT_GT(puzzleRating(base, 100000, 1000), r);
    EXPECT_GT(puzzleRating(shape(2, false, true, 10, 0), 1000, 1000), r);
    EXPECT_GT(puzzleRating(shape(2, false, false, 10, 0), 1000, 1000),
              puzzleRating(shape(2, false, true, 10, 0), 1000, 1000));
    EXPECT_GT(puzzleRating(shape(2, true, false, 10, 5), 1000, 1000), r);
    EXPECT_GT(puzzleRating(shape(2, true, false, 20, 0), 1000, 1000), r);
    // Beyond a queen's worth and below ten nodes nothing more is counted.
    EXPECT_EQ(puzzleRating(shape(2, true, false, 10, 12), 1000, 1000),
              puzzleRating(shape(2, true, false, 10, 9), 1000, 1000));
    EXPECT_EQ(puzzleRating(base, 0, 0), puzzleRating(base, 10, 10));
}

TEST(RatingTest, AnEasyLongerMateRatesBelowAHardShorterOne) {
    int easyThree = puzzleRating(shape(3, true, true, 8, 0), 100, 200);
    int hardTwo = puzzleRating(shape(2, false, false, 24, 9), 2000000, 4000000);
    EXPECT_LT(easyThree, hardTwo);
}

TEST(RankCorrelationTest, FollowsTheOrderNotTheValues) {
    EXPECT_DOUBLE_EQ(rankCorrelation({1, 2, 3, 4}, {10, 200, 3000, 40000}), 1.0);
    EXPECT_DOUBLE_EQ(rankCorrelation({1, 2, 3, 4}, {4, 3, 2, 1}), -1.0);
    EXPECT_NEAR(rankCorrelation({1, 2, 3, 4, 5}, {1, 3, 2, 5, 4}), 0.8, 1e-9);
    // Ties share their rank; a constant list says nothing.
    EXPECT_NEAR(rankCorrelation({1, 1, 2}, {1, 2, 3}), 0.866, 1e-3);
    EXPECT_EQ(rankCorrelation({1, 1, 1}, {1, 2, 3}), 0.0);
    EXPECT_EQ(rankCorrelation({1}, {1}), 0.0);
}

} // namespace
