/*
 * Tests how mistakes in a reviewed game become practice positions and how an answer to one is
 * judged. A review and a choice of sides yield positions, which are then merged into a training
 * record; the sides can be read from a game's PGN tags. Judging compares the move with the stored
 * best move and blunder first and turns to the engine only when neither matches.
 */
#include "training/PracticeFromReview.h"
#include "training/PracticeJudge.h"

#include "support/ReviewFixtures.h"

#include <gtest/gtest.h>

using training::PracticeAnswer;
using training::practiceFromReview;
using training::PracticePosition;

namespace {

chess::PgnGame tagged(std::vector<chess::PgnTag> tags) {
    chess::PgnGame pgn;
    pgn.tags = std::move(tags);
    return pgn;
}

} // namespace

TEST(PracticeFromReview, ThePlayersBlunderBecomesAPositionWithTheBestMove) {
    const analysis::GameReview review = reviewtest::scholarsMateReview();
    const std::vector<PracticePosition> black = practiceFromReview(review, {false, true}, "g.pgn");
    ASSERT_EQ(black.size(), 1u);
    const PracticePosition& p = black[0];
    EXPECT_EQ(p.fen, "r1bqkbnr/pppp1ppp/2n5/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 3 3");
    EXPECT_EQ(p.played, "g8f6");
    EXPECT_EQ(p.best, "g7g6");
    EXPECT_EQ(p.moveLabel, "3... Nf6??");
    EXPECT_EQ(p.game, "g.pgn");
    // 3... Nf6 is the sixth half-move, so its verdict has index 5 counting from zero. Its
    // winBefore is the chance the best move would have kept.
    EXPECT_NEAR(p.bestWin, review.verdict(5).winBefore, 1e-9);
    EXPECT_FALSE(p.solved || p.tried);
    // White made no mistake; a side that is not the player's gives nothing.
    EXPECT_TRUE(practiceFromReview(review, {true, false}, "g.pgn").empty());
    EXPECT_TRUE(practiceFromReview(review, {false, false}, "g.pgn").empty());
    // An unfinished review has no verdicts to go by.
    EXPECT_TRUE(practiceFromReview(analysis::GameReview(review.game()), {true, true}, "g").empty());
}

TEST(PracticeFromReview, APositionIsAddedOnceAndKeepsItsMarks) {
    training::TrainingRecord record;
    auto positions = practiceFromReview(reviewtest::scholarsMateReview(), {true, true}, "g.pgn");
    EXPECT_EQ(training::addPractice(record, positions), 1u);
    record.practice[0].solved = true;
    // Offering the same positions again must add none and must not overwrite the stored one, or
    // the solved mark set above would be lost.
    EXPECT_EQ(training::addPractice(record, positions), 0u);
    ASSERT_EQ(record.practice.size(), 1u);
    EXPECT_TRUE(record.practice[0].solved);
}

TEST(PracticeFromReview, ThePlayersSidesComeFromTheTags) {
    struct Case {
        std::vector<chess::PgnTag> tags;
        bool white, black;
    };
    // The event decides first: against the computer the side named Player is the player's, and a
    // two-player game gives both. The name alone is not enough, as the casual game shows.
    const Case cases[] = {
        {{{"Event", "Game against the computer"}, {"White", "Player"}, {"Black", "Stockfish"}},
         true,
         false},
        {{{"Event", "Game against the computer"}, {"White", "Level 5"}, {"Black", "Player"}},
         false,
         true},
        {{{"Event", "Two-player game"}, {"White", "?"}, {"Black", "?"}}, true, true},
        {{{"Event", "Casual game"}, {"White", "Player"}, {"Black", "Player"}}, false, false},
        {{}, false, false},
    };
    for (const Case& c : cases) {
        const training::PlayerSides sides = training::playerSidesOf(tagged(c.tags));
        EXPECT_EQ(sides.white, c.white);
        EXPECT_EQ(sides.black, c.black);
    }
}

// The best move and the blunder need no engine; another move is as good as its chances.
TEST(PracticeJudge, AcceptsTheBestRefusesTheBlunderAndWeighsTheRest) {
    PracticePosition p;
    p.played = "g8f6";
    p.best = "g7g6";
    p.bestWin = 52;
    int asked = 0;
    // Makes a fake engine that returns a fixed Win% and counts its calls. The inner lambda copies
    // answer, because the parameter is gone by the time it runs.
    auto engine = [&](std::optional<double> answer) {
        return [&asked, answer](const std::string&) {
            ++asked;
            return answer;
        };
    };
    // The fake answers contradict the expected results here, so a verdict taken from the engine
    // would fail.
    EXPECT_EQ(training::judgePracticeMove(p, "g7g6", engine(0.0)), PracticeAnswer::Accepted);
    EXPECT_EQ(training::judgePracticeMove(p, "g8f6", engine(99.0)), PracticeAnswer::Refused);
    EXPECT_EQ(asked, 0);
    // Within the inaccuracy threshold (5 points of Win%) of the best, or better: accepted.
    EXPECT_EQ(training::judgePracticeMove(p, "d8e7", engine(47.5)), PracticeAnswer::Accepted);
    EXPECT_EQ(training::judgePracticeMove(p, "d8f6", engine(60.0)), PracticeAnswer::Accepted);
    // 52 - 46 = 6 points lost, over the threshold of 5; the 47.5 above loses only 4.5.
    EXPECT_EQ(training::judgePracticeMove(p, "a7a6", engine(46.0)), PracticeAnswer::Refused);
    EXPECT_EQ(training::judgePracticeMove(p, "a7a5", engine(std::nullopt)),
              PracticeAnswer::Unknown);
    EXPECT_EQ(training::judgePracticeMove(p, "a7a5", {}), PracticeAnswer::Unknown);
    // Three weighed moves and the one without an answer reached the engine; the empty function
    // adds no call.
    EXPECT_EQ(asked, 4);
}
