// Choosing and numbering the puzzles of a theme: one per game across themes, no line that
// meets another, no start that looks like another, starts in check or with a king move kept to
// their share, no defender already lost, numbered by rating.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "puzzle-gen/PuzzleRepeats.h"
#include "puzzle-gen/PuzzleSelection.h"

using namespace puzzlegen;

namespace {

Candidate candidate(const std::string& game, int theme, const std::string& fen,
                    const std::string& moves, uint64_t effort) {
    Candidate c;
    c.game = game;
    c.theme = theme;
    c.fen = fen;
    c.moves = moves;
    c.effort = effort;
    return c;
}

// Mate in 1 lines on boards that share little.
const char* kRookMate = "6k1/5ppp/8/8/8/8/5PPP/R5K1 b - - 0 1";       // ...h6, Ra8#
const char* kRookMateLater = "6k1/5ppp/8/8/8/8/5PPP/R5K1 b - - 7 30"; // same, other counters
const char* kQueenMate = "k7/8/1K6/8/8/8/8/7Q b - - 0 1";             // ...Kb8, Qh8#
const char* kBishopMate = "7k/7p/8/3B4/8/8/2K5/4R3 b - - 0 1";        // ...h6, Re8#
const char* kKnightMate = "6rk/6pp/8/6N1/8/8/8/6K1 b - - 0 1";        // ...h6, Nf7#
// The queen mate a few moves on in the same game: the kings stand where they stood.
const char* kQueenMateAgain = "k7/8/1K6/8/8/8/8/6Q1 b - - 0 1"; // ...Kb8, Qg8#

TEST(SelectionTest, NumbersByRatingAndSkipsRepeatsAndSecondPuzzlesOfAGame) {
    std::vector<Candidate> all = {
        candidate("s1", 1, kRookMate, "h7h6 a1a8", 50),
        candidate("s2", 1, kRookMateLater, "h7h6 a1a8", 10), // same position, other counters
        candidate("s3", 1, kQueenMate, "a8b8 h1h8", 30),
        candidate("s3", 1, kQueenMateAgain, "a8b8 g1g8", 5), // second from its game, alike
        candidate("s4", 1, kKnightMate, "h7h6 g5f7", 30),
        candidate("s5", 1, kBishopMate, "h7h6 e1e8", 1), // over the count
    };
    TakenKeys taken;
    auto chosen = selectPuzzles(all, 3, taken);
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0].game, "s4"); // the same rating as s3's, and its FEN sorts first
    EXPECT_EQ(chosen[1].game, "s3");
    EXPECT_EQ(chosen[2].game, "s1");
}

// ...Kg8, Ra8#: a king move first.
const char* kKingStepMate = "7k/8/6K1/8/8/8/8/R7 b - - 0 1";

TEST(SelectionTest, StartsInCheckOrWithAKingMoveStayWithinTheirShare) {
    std::vector<Candidate> all = {
        candidate("s3", 1, kQueenMate, "a8b8 h1h8", 30),
        candidate("s6", 1, kKingStepMate, "h8g8 a1a8", 30),
        candidate("s1", 1, kRookMate, "h7h6 a1a8", 50),
        candidate("s4", 1, kKnightMate, "h7h6 g5f7", 30),
    };
    SelectRules rules;
    rules.checkOrKingShare = 50;
    TakenKeys taken;
    auto chosen = selectPuzzles(all, 2, taken, rules);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].game + chosen[1].game, "s3s1") << "one of two may start with the king";
    rules.checkOrKingShare = 0;
    TakenKeys none;
    chosen = selectPuzzles(all, 2, none, rules);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].game + chosen[1].game, "s4s1");
    // Short of quiet starts, the theme is filled with the others rather than left short.
    TakenKeys again;
    chosen = selectPuzzles(all, 3, again, rules);
    std::set<std::string> games;
    for (const auto& c : chosen)
        games.insert(c.game);
    EXPECT_EQ(games, (std::set<std::string>{"s1", "s3", "s4"})) << "the first king move fills in";
}

TEST(SelectionTest, APaddedLineIsLeftOut) {
    // ...Rg1+ Rf1 Rxf1#: the rook thrown in the way only delays the mate.
    std::vector<Candidate> all = {
        candidate("s8", 2, "5R2/8/8/8/6P1/1k6/p5r1/K7 w - - 4 62", "g4g5 g2g1 f8f1 g1f1", 10),
        candidate("s9", 2, "8/8/8/8/8/r5pk/8/6RK w - - 0 74", "g1g2 a3a1 g2g1 g3g2", 10)};
    TakenKeys taken;
    auto chosen = selectPuzzles(all, 2, taken);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].game, "s9");
}

TEST(SelectionTest, TheSurveyLeavesOutALostDefenderAndWhatItDidNotMeasure) {
    std::vector<Candidate> all = {
        candidate("s1", 1, kRookMate, "h7h6 a1a8", 50),
        candidate("s4", 1, kKnightMate, "h7h6 g5f7", 30),
        candidate("s5", 1, kBishopMate, "h7h6 e1e8", 1),
        candidate("s3", 1, kQueenMate, "a8b8 h1h8", 30),
    };
    std::map<std::pair<std::string, std::string>, Measures> measures;
    auto measured = [&](const Candidate& c, int first, int second, uint64_t effort) {
        measures[{c.fen, c.moves}] = {true, effort, effort, true, first, second};
    };
    measured(all[0], 20, -40, 100);
    measured(all[1], -120, -310, 100); // lost by one engine's deep look only: kept
    measured(all[2], -301, -500, 100); // by both
    SelectRules rules;
    rules.measures = &measures;
    rules.needStanding = true;
    rules.minStanding = -300;
    TakenKeys taken;
    auto chosen = selectPuzzles(all, 4, taken, rules);
    ASSERT_EQ(chosen.size(), 2u) << "s5 is lost, s3 was not measured: no fair rating";
    EXPECT_EQ(chosen[0].game + chosen[1].game, "s1s4"); // one rating, FEN order
    EXPECT_GT(chosen[0].rating, 0);
}

TEST(SelectionTest, AGameTakenByOneThemeGivesAnotherOnlyFromPositionsThatShareNothing) {
    TakenKeys taken;
    auto first = selectPuzzles({candidate("a", 2, kRookMate, "h7h6 a1a8", 1)}, 5, taken);
    // Two thirds of the pieces where they stood: the same phase of the game.
    auto sameGame = selectPuzzles(
        {candidate("a", 1, "6k1/6pp/5p2/8/8/8/6PP/R4K2 b - - 0 1", "h7h6 a1a8", 1)}, 5, taken);
    auto laterInTheGame = selectPuzzles({candidate("a", 1, kQueenMate, "a8b8 h1h8", 1)}, 5, taken);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(sameGame.empty());
    EXPECT_EQ(laterInTheGame.size(), 1u);
}

TEST(SelectionTest, ATailOfATakenLineIsARepeat) {
    // The mate in 1 after ...Kb8 Qh8+ ...Ka7 is the end of the longer line.
    TakenKeys taken;
    auto longer = selectPuzzles(
        {candidate("a", 2, "k7/8/1K6/8/8/8/8/7Q b - - 0 1", "a8b8 h1h7 b8a8 h7a7", 1)}, 5, taken);
    ASSERT_EQ(longer.size(), 1u);
    auto tail = selectPuzzles({candidate("b", 1, "1k6/7Q/1K6/8/8/8/8/8 b - - 2 2", "b8a8 h7a7", 1)},
                              5, taken);
    EXPECT_TRUE(tail.empty());
}

TEST(SelectionTest, AStartMuchLikeATakenOneIsSkipped) {
    TakenKeys taken;
    // The same middlegame two moves apart in one game, under different game labels.
    auto first = selectPuzzles({candidate("a", 1,
                                          "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2N2N2/"
                                          "PPPP1PPP/R1BQK2R w KQkq - 6 5",
                                          "e1g1 f6e4", 1)},
                               5, taken);
    auto alike = selectPuzzles({candidate("b", 1,
                                          "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/"
                                          "PPP2PPP/R1BQK2R b KQkq - 0 5",
                                          "e8g8 f3e5", 1)},
                               5, taken);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(alike.empty());
}

TEST(RepeatsTest, LikenessCountsPiecesOnTheSameSquares) {
    LineShape a = lineShape(kRookMate, "h7h6 a1a8");
    LineShape b = lineShape(kRookMateLater, "");
    LineShape c = lineShape(kQueenMate, "a8b8 h1h8");
    ASSERT_TRUE(a.valid && b.valid && c.valid);
    EXPECT_EQ(a.positions.size(), 3u);
    EXPECT_DOUBLE_EQ(likeness(a.start, b.start), 1.0);
    EXPECT_LT(likeness(a.start, c.start), kSameGameLikeness);
    EXPECT_FALSE(lineShape(kRookMate, "h7h5 a1a9").valid);
}

} // namespace
