#include "support/ReviewFixtures.h"

#include "analysis/ReviewPgn.h"
#include "chess/Pgn.h"

#include <gtest/gtest.h>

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

TEST(ReviewPgnTest, TheScholarsMateIsWrittenWithEvalsGlyphsAndAccuracies) {
    chess::PgnGame pgn = scholarsMatePgn();
    analysis::annotatePgn(pgn, scholarsMateReview());
    const std::string text = chess::writePgn(pgn);
    EXPECT_NE(text.find("[WhiteAccuracy \""), std::string::npos) << text;
    EXPECT_NE(text.find("[BlackAccuracy \""), std::string::npos) << text;
    EXPECT_EQ(pgn.line.comments, Comments{"[%eval 0.20] [%best e4 e5]"});
    EXPECT_EQ(pgn.line.moves[5].nags, std::vector<int>{4}); // 3...Nf6??
    EXPECT_EQ(pgn.line.moves[5].comments, Comments{"[%eval #1] [%best Qxf7#]"});
    EXPECT_TRUE(pgn.line.moves[6].nags.empty()); // 4.Qxf7#, best
    // The mate is the rules' word: no command, the game's own comment stays.
    EXPECT_EQ(pgn.line.moves[6].comments, Comments{"White wins by checkmate"});
    EXPECT_EQ(pgn.line.moves[1].comments, Comments{"[%eval 0.25] [%best Nf3 Nc6]"});
}

TEST(ReviewPgnTest, AWrittenReviewReadsBackWhole) {
    const GameReview review = scholarsMateReview();
    chess::PgnGame pgn = scholarsMatePgn();
    analysis::annotatePgn(pgn, review);
    const chess::Result<chess::PgnGame> read = chess::readPgn(chess::writePgn(pgn));
    ASSERT_TRUE(read) << read.error();
    const GameReview back = analysis::reviewOfPgn(*read);
    ASSERT_TRUE(back.complete());
    for (std::size_t i = 0; i <= review.plies(); ++i)
        EXPECT_EQ(back.eval(i), review.eval(i)) << "position " << i;
    EXPECT_EQ(back.verdict(5).judgement, analysis::Judgement::Blunder);
}

TEST(ReviewPgnTest, ASecondReviewReplacesTheFirstAndKeepsOtherWords) {
    chess::PgnGame pgn = scholarsMatePgn();
    pgn.line.moves[2].comments = {"[%clk 0:04:58] bold [%eval 9.99] [%best Qxf7+]"};
    pgn.line.moves[2].nags = {1, 14}; // "!" and "+=": the quality glyph gives way, the other stays
    pgn.line.moves[5].nags = {2};
    analysis::annotatePgn(pgn, scholarsMateReview());
    analysis::annotatePgn(pgn, scholarsMateReview());
    EXPECT_EQ(pgn.line.moves[2].comments,
              Comments{"[%eval 0.05] [%best Nc6 Bc4] [%clk 0:04:58] bold"});
    EXPECT_EQ(pgn.line.moves[2].nags, std::vector<int>{14});
    EXPECT_EQ(pgn.line.moves[5].nags, std::vector<int>{4});
}

TEST(ReviewPgnTest, ReadsOtherProgramsEvalsAndSkipsWhatIsUnreadable) {
    const chess::Result<chess::PgnGame> read = chess::readPgn(
        "[Event \"?\"]\n\n1. e4 { [%eval 0.17] [%clk 0:05:00] } 1... e5 { [%eval 0.2,22] } "
        "2. Nf3 { [%eval x.y] } 2... Nc6 { [%eval #-3] [%best Zz9 e4] } 3. Bb5 *\n");
    ASSERT_TRUE(read) << read.error();
    const GameReview review = analysis::reviewOfPgn(*read);
    EXPECT_FALSE(review.eval(0));
    EXPECT_EQ(review.eval(1)->score, Score::cp(17));
    EXPECT_EQ(review.eval(2)->score, Score::cp(20));
    EXPECT_FALSE(review.eval(3));
    EXPECT_EQ(review.eval(4)->score, Score::mateIn(-3));
    EXPECT_TRUE(review.eval(4)->line.empty()); // an illegal line is dropped whole from there
    EXPECT_FALSE(review.complete());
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
