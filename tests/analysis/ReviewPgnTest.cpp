#include "support/ReviewFixtures.h"

#include "analysis/ReviewCommands.h"
#include "analysis/ReviewPgn.h"
#include "chess/Pgn.h"

#include <gtest/gtest.h>

#include <algorithm>

using analysis::GameReview;
using analysis::Score;
using namespace reviewtest;

namespace {

using Comments = std::vector<std::string>;

chess::PgnGame scholarsMatePgn() {
    chess::PgnGame pgn = chess::pgnOfGame(
        gameOf(SCHOLARS_MATE), {{"Event", "Two-player game"}, {"Date", "2024.05.01"}}, "1-0");
    pgn.line.moves.back().comments = {"White wins by checkmate"};
    return pgn;
}

TEST(ReviewPgnTest, TheScholarsMateIsWrittenWithEvalsGlyphsBetterLinesAndAccuracies) {
    chess::PgnGame pgn = scholarsMatePgn();
    analysis::annotatePgn(pgn, scholarsMateReview());
    const std::string text = chess::writePgn(pgn);
    EXPECT_NE(text.find("[WhiteAccuracy \""), std::string::npos) << text;
    EXPECT_NE(text.find("[BlackAccuracy \""), std::string::npos) << text;
    EXPECT_EQ(pgn.line.comments, Comments{"[%eval 0.20]"});
    EXPECT_EQ(pgn.line.moves[5].nags, std::vector<int>{4}); // 3...Nf6??
    EXPECT_EQ(pgn.line.moves[5].comments, Comments{"[%eval #1]"});
    EXPECT_TRUE(pgn.line.moves[6].nags.empty()); // 4.Qxf7#, best
    // The mate is the rules' word: no command, the game's own comment stays.
    EXPECT_EQ(pgn.line.moves[6].comments, Comments{"White wins by checkmate"});
    EXPECT_EQ(pgn.line.moves[1].comments, Comments{"[%eval 0.25]"});
    // Where the engine would have played another move, its line is a variation; where it
    // played the same, there is none.
    std::string flat = text;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    EXPECT_NE(flat.find("3... Nf6 $4 {[%eval #1]} (3... g6 {[%eval -0.20]} 4. Qf3) 4. Qxf7#"),
              std::string::npos)
        << text;
    EXPECT_NE(flat.find("2. Qh5 {[%eval 0.05]} (2. Nf3 {[%eval 0.25]} 2... Nc6) 2... Nc6"),
              std::string::npos)
        << text;
    EXPECT_TRUE(pgn.line.moves[0].variations.empty());
    EXPECT_EQ(text.find("[%best"), std::string::npos) << text;
}

// The scores and judgements come back whole; a line comes back whole where it was a better
// move's, and as the move played and the next position's line where that was the engine's.
TEST(ReviewPgnTest, AWrittenReviewReadsBackWithItsJudgements) {
    const GameReview review = scholarsMateReview();
    chess::PgnGame pgn = scholarsMatePgn();
    analysis::annotatePgn(pgn, review);
    const chess::Result<chess::PgnGame> read = chess::readPgn(chess::writePgn(pgn));
    ASSERT_TRUE(read) << read.error();
    const GameReview back = analysis::reviewOfPgn(*read);
    ASSERT_TRUE(back.complete());
    const chess::Game& game = review.game();
    for (std::size_t i = 0; i <= review.plies(); ++i) {
        ASSERT_TRUE(back.eval(i)) << "position " << i;
        EXPECT_EQ(back.eval(i)->score, review.eval(i)->score) << "position " << i;
        if (i == review.plies()) continue;
        const std::vector<chess::Move>& line = review.eval(i)->line;
        if (line.front() != game.moves()[i]) {
            EXPECT_EQ(back.eval(i)->line, line) << "position " << i;
            continue;
        }
        std::vector<chess::Move> played{game.moves()[i]};
        const auto& next = back.eval(i + 1)->line;
        played.insert(played.end(), next.begin(), next.end());
        EXPECT_EQ(back.eval(i)->line, played) << "position " << i;
    }
    for (std::size_t ply = 0; ply < review.plies(); ++ply)
        EXPECT_EQ(back.verdict(ply).judgement, review.verdict(ply).judgement) << "ply " << ply;
    EXPECT_EQ(back.verdict(5).judgement, analysis::Judgement::Blunder);
    EXPECT_EQ(back.accuracy(chess::Color::White), review.accuracy(chess::Color::White));
}

TEST(ReviewPgnTest, ASecondReviewReplacesTheFirstAndKeepsTheGamesOwnWords) {
    chess::Result<chess::PgnGame> read =
        chess::readPgn("1. e4 e5 2. Qh5 (2. d4 {the main line}) 2... Nc6 3. Bc4 Nf6 4. Qxf7# "
                       "{White wins by checkmate} 1-0");
    ASSERT_TRUE(read) << read.error();
    chess::PgnGame pgn = *read;
    pgn.line.moves[2].comments = {"[%clk 0:04:58] bold [%eval 9.99] [%best Qxf7+]"};
    // A move the review does not mark keeps its glyphs; the review's mark takes the place of
    // the quality glyph of one it marks.
    pgn.line.moves[2].nags = {1, 14};
    pgn.line.moves[5].nags = {2, 14};
    analysis::annotatePgn(pgn, scholarsMateReview());
    analysis::annotatePgn(pgn, scholarsMateReview());
    EXPECT_EQ(pgn.line.moves[2].comments, Comments{"[%eval 0.05] [%clk 0:04:58] bold"});
    EXPECT_EQ(pgn.line.moves[2].nags, (std::vector<int>{1, 14}));
    EXPECT_EQ(pgn.line.moves[5].nags, (std::vector<int>{4, 14}));
    // The game's own variation first, then the review's, once.
    ASSERT_EQ(pgn.line.moves[2].variations.size(), 2u);
    EXPECT_EQ(pgn.line.moves[2].variations[0].moves[0].comments, Comments{"the main line"});
    EXPECT_EQ(pgn.line.moves[2].variations[1].moves.size(), 2u);
    EXPECT_EQ(pgn.line.moves[5].variations.size(), 1u);
}

// Other programs' evaluations are taken with a line to judge the move by; an eval without one
// is asked of the engine again (only a final position needs no line).
TEST(ReviewPgnTest, ReadsOtherProgramsEvalsWithTheirLinesAndSkipsTheRest) {
    const chess::Result<chess::PgnGame> read = chess::readPgn(
        "[Event \"?\"]\n\n1. e4 { [%eval 0.17] [%clk 0:05:00] } (1. d4 d5) 1... e5 "
        "{ [%eval 0.2,22] [%best Nf3 Nc6] } 2. Nf3 { [%eval x.y] [%best Nc6] } 2... Nc6 "
        "{ [%eval #-3] [%best Zz9 e4] } 3. Bb5 { [%eval 0.4] } *\n");
    ASSERT_TRUE(read) << read.error();
    const GameReview review = analysis::reviewOfPgn(*read);
    EXPECT_FALSE(review.eval(0));
    EXPECT_FALSE(review.eval(1)); // no line: 1. d4 is another program's variation, not a review's
    ASSERT_TRUE(review.eval(2));
    EXPECT_EQ(review.eval(2)->score, Score::cp(20));
    EXPECT_EQ(review.eval(2)->line.size(), 2u);
    EXPECT_FALSE(review.eval(3));
    EXPECT_FALSE(review.eval(4)); // an illegal line is no line
    ASSERT_TRUE(review.eval(5));
    EXPECT_EQ(review.eval(5)->score, Score::cp(40));
    EXPECT_FALSE(review.complete());
}

// Reviews written before the better lines were variations kept them as [%best ...] commands.
TEST(ReviewPgnTest, AnOlderReviewsBestCommandsStillRead) {
    const chess::Result<chess::PgnGame> read = chess::readPgn(
        "[WhiteAccuracy \"90.0\"]\n\n{[%eval 0.20] [%best e4 e5 Nf3]} 1. e4 "
        "{[%eval 0.30] [%best c5 Nf3]} 1... e5 {[%eval 0.25] [%best Nf3 Nc6 Bb5]} *");
    ASSERT_TRUE(read) << read.error();
    const GameReview review = analysis::reviewOfPgn(*read);
    ASSERT_TRUE(review.complete());
    const chess::Game& game = review.game();
    EXPECT_EQ(review.eval(0)->line, lineOf(game.positionAt(0), "e2e4 e7e5 g1f3"));
    EXPECT_EQ(review.eval(1)->line, lineOf(game.positionAt(1), "c7c5 g1f3"));
    EXPECT_EQ(review.eval(2)->line, lineOf(game.positionAt(2), "g1f3 b8c6 f1b5"));
}

TEST(ReviewPgnTest, CommandsComeOutOfACommentCleanly) {
    EXPECT_EQ(analysis::withoutReviewCommands("[%eval 1.00] [%best e4 e5] Nice"), "Nice");
    EXPECT_EQ(analysis::withoutReviewCommands("a [%eval 1.00]  b"), "a b");
    EXPECT_EQ(analysis::withoutReviewCommands("[%cal Ge2e4] [%eval 1]"), "[%cal Ge2e4]");
    EXPECT_EQ(analysis::withoutReviewCommands("[%eval unclosed"), "[%eval unclosed");
    // What is left once a command is out is no command either.
    EXPECT_EQ(analysis::withoutReviewCommands("[[%eval 1]%best e4] kept"), "kept");
    EXPECT_EQ(analysis::withoutReviewCommands(""), "");
}

// Comments after ';' are written back in braces: what they hold must read the same both ways,
// so a control character that a brace comment reads as a space cannot turn text into a command.
TEST(ReviewPgnTest, ALineCommentReadsBackTheSameFromBraces) {
    const char* texts[] = {"1. e4 ;[%eval\r7]", "1. e4 ;[%eval\t7]\n*", "1. e4 ; [%eval 0.5]\r\n*",
                           "1. e4 ;a\rb\n e5 *"};
    for (const char* text : texts) {
        const chess::Result<chess::PgnGame> pgn = chess::readPgn(text);
        ASSERT_TRUE(pgn) << text;
        const chess::Result<chess::PgnGame> again = chess::readPgn(chess::writePgn(*pgn));
        ASSERT_TRUE(again) << text;
        EXPECT_EQ(again->line.moves[0].comments, pgn->line.moves[0].comments) << text;
        EXPECT_EQ(analysis::reviewOfPgn(*again).eval(1), analysis::reviewOfPgn(*pgn).eval(1))
            << text;
    }
}

} // namespace
