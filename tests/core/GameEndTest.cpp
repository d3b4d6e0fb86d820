#include "BoardTestSupport.h"
#include <gtest/gtest.h>

namespace {

struct MaterialCase {
    const char* name;
    const char* fen;
    const char* capture;
    bool draw;
};

const MaterialCase MATERIAL_CASES[] = {
    {"BishopsOnSameColour", "4k3/8/8/4b3/8/2B5/5r2/4K3 w - - 0 1", "e1f2", true},
    {"BishopsOnDifferentColours", "4k3/8/8/4b3/8/1B6/5r2/4K3 w - - 0 1", "e1f2", true},
    {"KnightAgainstBishop", "4k3/8/8/4b3/8/1N6/5r2/4K3 w - - 0 1", "e1f2", true},
    {"TwoKnightsAgainstLoneKing", "4k3/8/8/8/8/1NN5/5r2/4K3 w - - 0 1", "e1f2", true},
    {"TwoKnightsAgainstKingAndPawn", "4k3/7p/8/8/8/1NN5/5r2/4K3 w - - 0 1", "e1f2", false},
    {"LoneKingAgainstTwoKnights", "4k3/8/8/8/8/1nn5/8/R3K3 b - - 0 1", "b3a1", true},
    {"RookStaysOnBoard", "4k3/8/8/8/8/1R6/5r2/4K3 w - - 0 1", "e1f2", false},
};

class MaterialTable : public ::testing::TestWithParam<MaterialCase> {};

TEST_P(MaterialTable, DrawAtOnceWhenNeitherSideCanMate) {
    const MaterialCase& c = GetParam();
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.startFromFen(c.fen);
    ASSERT_TRUE(tb.scene.results.empty());
    tb.tap(c.capture);
    ASSERT_EQ(tb.scene.results.size(), c.draw ? 1u : 0u);
    if (c.draw) {
        EXPECT_EQ(tb.scene.results[0],
                  chess::Outcome::draw(chess::EndReason::InsufficientMaterial));
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, MaterialTable, ::testing::ValuesIn(MATERIAL_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameEnd, FiftyMovesDrawOnTheHundredthHalfMove) {
    for (int clock : {98, 99, 100}) {
        TestBoard tb(MODE_TWO_PLAYERS);
        tb.startFromFen("4k3/8/8/8/8/8/8/R3K3 w - - " + std::to_string(clock) + " 70");
        tb.tap("a1b1");
        ASSERT_EQ(tb.scene.results.size(), clock + 1 >= 100 ? 1u : 0u) << clock;
        if (clock + 1 >= 100) {
            EXPECT_EQ(tb.scene.results[0], chess::Outcome::draw(chess::EndReason::FiftyMoves));
        }
    }
}

TEST(GameEnd, ACaptureOrPawnMoveStartsTheFiftyMovesAgain) {
    for (const char* move : {"a1a8", "h2h3"}) {
        TestBoard tb(MODE_TWO_PLAYERS);
        tb.startFromFen("r3k3/8/8/8/8/8/7P/R3K3 w - - 99 70");
        tb.tap(move);
        EXPECT_TRUE(tb.scene.results.empty()) << move;
        EXPECT_EQ(tb.board->getGame().position().halfmoveClock(), 0) << move;
    }
}

// The same pieces on the same squares are the same position only with the same side to move and
// the same castling rights: the white king goes round a triangle, the black king steps back and
// forth, and the placement of the start comes back twice with black to move.
TEST(GameEnd, SamePlacementWithTheOtherSideToMoveIsNoRepetition) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.startFromFen("7k/8/8/8/8/8/8/K2R4 w - - 0 1");
    for (const char* move :
         {"a1b1", "h8g8", "b1b2", "g8h8", "b2a1", "h8g8", "a1b1", "g8h8", "b1a1"})
        tb.tap(move);
    EXPECT_TRUE(tb.scene.results.empty());
    EXPECT_EQ(tb.board->getLastState(), "7k/8/8/8/8/8/8/K2R4");
    EXPECT_EQ(tb.board->getGame().occurrences(), 2);
}

TEST(GameEnd, KingThatWalksAwayAndBackLosesItsRightsAndRepeatsLater) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.startFromFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    // The start placement comes back twice more, but without castling: the start does not count.
    for (const char* move : {"e1f1", "e8f8", "f1e1", "f8e8", "e1f1", "e8f8", "f1e1", "f8e8"})
        tb.tap(move);
    EXPECT_TRUE(tb.scene.results.empty());
    EXPECT_EQ(tb.board->getGame().occurrences(), 2);
    // Both kings on the f-file, white to move, has stood there twice already.
    tb.tap("e1f1");
    tb.tap("e8f8");
    ASSERT_EQ(tb.scene.results.size(), 1u);
    EXPECT_EQ(tb.scene.results[0], chess::Outcome::draw(chess::EndReason::Repetition));
}

TEST(GameEnd, RepetitionByMovesCountsTheStartPosition) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.start();
    const char* moves[] = {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"};
    for (const char* move : moves) {
        EXPECT_TRUE(tb.scene.results.empty()) << move;
        tb.tap(move);
    }
    ASSERT_EQ(tb.scene.results.size(), 1u);
    EXPECT_EQ(tb.scene.results[0], chess::Outcome::draw(chess::EndReason::Repetition));
}

struct TimeoutCase {
    const char* name;
    GAME_MODE mode;
    const char* fen;
    PIECE_COLOR flagFalls;
    chess::Outcome outcome;
};

const TimeoutCase TIMEOUT_CASES[] = {
    {"BlackRookWins", MODE_TWO_PLAYERS, "4k3/8/8/8/8/8/r7/4K3 w - - 0 1", WHITE,
     chess::Outcome::win(chess::Color::Black, chess::EndReason::Time)},
    {"BlackKnightCannotMate", MODE_TWO_PLAYERS, "4k3/8/8/8/8/8/n6P/4K3 w - - 0 1", WHITE,
     chess::Outcome::draw(chess::EndReason::Time)},
    {"TwoKnightsAgainstLoneKing", MODE_TWO_PLAYERS, "4k3/8/8/8/8/8/nn6/4K3 w - - 0 1", WHITE,
     chess::Outcome::draw(chess::EndReason::Time)},
    {"TwoKnightsAgainstKingAndPawn", MODE_TWO_PLAYERS, "4k3/8/8/8/8/8/nn5P/4K3 w - - 0 1", WHITE,
     chess::Outcome::win(chess::Color::Black, chess::EndReason::Time)},
    {"UserFlagAgainstComputer", MODE_VS_COMPUTER,
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", WHITE,
     chess::Outcome::win(chess::Color::Black, chess::EndReason::Time)},
    {"ComputerFlag", MODE_VS_COMPUTER, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     BLACK, chess::Outcome::win(chess::Color::White, chess::EndReason::Time)},
};

class TimeoutTable : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(TimeoutTable, FlagFallLosesUnlessTheOtherSideCannotMate) {
    const TimeoutCase& c = GetParam();
    TestBoard tb(c.mode);
    tb.startFromFen(c.fen);
    tb.env->forget();
    tb.scene.results.clear();
    tb.board->onHandTimeOut(c.flagFalls);
    ASSERT_EQ(tb.scene.results.size(), 1u);
    EXPECT_EQ(tb.scene.results[0], c.outcome);
    EXPECT_TRUE(tb.board->getLegalMoves().empty());
}

INSTANTIATE_TEST_SUITE_P(Clocks, TimeoutTable, ::testing::ValuesIn(TIMEOUT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameEnd, PuzzleStalemateIsADrawWithoutTouchingTheSolution) {
    TestBoard tb(MODE_PUZZLE);
    tb.startFromFen("7k/8/6K1/8/8/8/8/5Q2 w - - 0 1");
    tb.board->setAnswerStr("f1g2 h8h7");
    tb.board->checkCanMove(tb.board->whiteHand());
    tb.tap("f1f7");
    ASSERT_EQ(tb.scene.results.size(), 1u);
    EXPECT_EQ(tb.scene.results[0], chess::Outcome::draw(chess::EndReason::Stalemate));
    EXPECT_EQ(tb.board->getAnswerStr(), "f1g2 h8h7");
    EXPECT_EQ(tb.env->erased, (std::vector<GAME_MODE>{MODE_PUZZLE}));
}

} // namespace
