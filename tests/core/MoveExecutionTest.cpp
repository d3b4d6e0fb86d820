#include "BoardTestSupport.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

int count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

TEST(MoveExecution, UserMoveAgainstTheComputerTellsTheEngineAndAsksForAMove) {
    TestBoard tb(MODE_VS_COMPUTER);
    tb.start();
    tb.env->forget();
    tb.tap("e2e4");
    EXPECT_EQ(tb.env->sounds, (std::vector<std::string>{"single_move.mp3"}));
    EXPECT_EQ(tb.board->getMoveList(), (std::vector<std::string>{"e2e4"}));
    EXPECT_EQ(tb.env->direct, (std::vector<std::string>{"position startpos moves e2e4 "}));
    EXPECT_EQ(tb.env->goCount, 1);
    EXPECT_EQ(tb.env->commitCount, 1);
    EXPECT_EQ(tb.scene.moved, (std::vector<bool>{true}));
    EXPECT_EQ(tb.board->getMoveMade(), 1);
    ASSERT_EQ(tb.board->getMoveHistory().size(), 1u);
    EXPECT_EQ(tb.board->getMoveHistory()[0], (Board::RecordedMove{{1, 4}, {3, 4}}));
}

TEST(MoveExecution, GameFromCustomFenNamesTheFenInEveryCommand) {
    const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.startFromFen(fen);
    tb.env->forget();
    tb.tap("e2e4");
    EXPECT_EQ(tb.env->direct, (std::vector<std::string>{"position fen " + fen + " moves e2e4 "}));
    EXPECT_EQ(tb.env->goCount, 0);
}

TEST(MoveExecution, EngineMoveSlidesItsPieceAndDoesNotAskAgain) {
    TestBoard tb(MODE_VS_COMPUTER);
    tb.start();
    tb.tap("e2e4");
    tb.env->forget();
    tb.board->onMoveGeneratedByAI("e7e5");
    EXPECT_EQ(tb.placement(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR");
    EXPECT_EQ(tb.env->direct, (std::vector<std::string>{"position startpos moves e2e4 e7e5 "}));
    EXPECT_EQ(tb.env->goCount, 0);
    EXPECT_EQ(tb.env->commitCount, 1);
    EXPECT_EQ(tb.scene.moved.back(), false);
    EXPECT_EQ(tb.board->getLegalMoves().totalMoves(), 29u);
}

TEST(MoveExecution, IllegalOrMalformedEngineMovesAreRefused) {
    for (const char* move : {"e7e4", "e2e4", "e7", "z7z5", "e7e8q", "a1a1"}) {
        TestBoard tb(MODE_VS_COMPUTER);
        tb.start();
        tb.tap("d2d4");
        tb.env->forget();
        tb.board->onMoveGeneratedByAI(move);
        EXPECT_EQ(tb.board->getMoveList().size(), 1u) << move;
        EXPECT_TRUE(tb.env->direct.empty()) << move;
    }
}

TEST(MoveExecution, CaptureCountsTheLostPieceAndSkipsTheFiftyMoveCheck) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.startFromFen("4k3/7p/8/3n4/8/2N5/8/4K3 w - - 0 1");
    tb.env->fen = "4k3/7p/8/N7/8/8/8/4K3 b - - 100 80";
    tb.env->forget();
    tb.tap("c3d5");
    EXPECT_EQ(tb.env->sounds, (std::vector<std::string>{"capture_piece.mp3"}));
    EXPECT_EQ(tb.board->getLostCount(BLACK, KNIGHT), 1);
    EXPECT_EQ(tb.board->getLostList(BLACK).back(), KNIGHT);
    EXPECT_TRUE(tb.scene.results.empty()) << "a capture resets the clock; no fifty-move draw";
}

struct CastlingCase {
    const char* name;
    GAME_MODE mode;
    bool aiFirst;
    const char* fen;
    const char* king;
    const char* placement;
};

const CastlingCase CASTLING_CASES[] = {
    {"WhiteKingSide", MODE_TWO_PLAYERS, false, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1",
     "r3k2r/8/8/8/8/8/8/R4RK1"},
    {"WhiteQueenSide", MODE_TWO_PLAYERS, false, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1",
     "r3k2r/8/8/8/8/8/8/2KR3R"},
    {"BlackKingSide", MODE_TWO_PLAYERS, false, "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8",
     "r4rk1/8/8/8/8/8/8/R3K2R"},
    {"BlackAtBottomQueenSide", MODE_VS_COMPUTER, true, "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
     "e8c8", "2kr3r/8/8/8/8/8/8/R3K2R"},
    {"BlackAtBottomKingSide", MODE_VS_COMPUTER, true, "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
     "e8g8", "r4rk1/8/8/8/8/8/8/R3K2R"},
};

class CastlingTable : public ::testing::TestWithParam<CastlingCase> {};

TEST_P(CastlingTable, TwoSlidesMakeOneMove) {
    const CastlingCase& c = GetParam();
    TestBoard tb(c.mode, c.aiFirst);
    tb.startFromFen(c.fen);
    tb.env->forget();
    tb.scene.moved.clear();
    tb.tap(c.king);
    EXPECT_EQ(tb.placement(), c.placement);
    EXPECT_EQ(tb.board->getMoveList(), (std::vector<std::string>{c.king}));
    EXPECT_EQ(tb.scene.moved.size(), 1u);
    EXPECT_EQ(tb.env->direct.size(), 1u);
    EXPECT_EQ(tb.env->sounds, (std::vector<std::string>{"single_move.mp3"}));
    EXPECT_EQ(tb.board->getMoveMade(), 2);
    EXPECT_EQ(tb.board->getMoveHistory().size(), 2u);
    EXPECT_FALSE(tb.board->getIsCastling());
    EXPECT_EQ(tb.board->getLastMovePiece()->getType(), ROOK);
}

INSTANTIATE_TEST_SUITE_P(Sides, CastlingTable, ::testing::ValuesIn(CASTLING_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveExecution, EngineCastlingAlsoMovesTheRook) {
    TestBoard tb(MODE_VS_COMPUTER);
    tb.startFromFen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    tb.tap("a1b1");
    tb.env->forget();
    tb.board->onMoveGeneratedByAI("e8c8");
    EXPECT_EQ(tb.placement(), "2kr3r/8/8/8/8/8/8/1R2K2R");
    EXPECT_EQ(tb.board->getMoveList().back(), "e8c8");
    EXPECT_EQ(tb.env->direct.size(), 1u);
}

TEST(MoveExecution, PromotionByChooserRecordsTheLetter) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.startFromFen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    Piece* pawn = tb.at("b7");
    tb.tap("b7b8n");
    EXPECT_EQ(tb.at("b8"), pawn);
    EXPECT_EQ(pawn->getType(), KNIGHT);
    EXPECT_EQ(pawn->getUniqueType(), UPT_WHITE_KNIGHT);
    EXPECT_EQ(pawn->getPawnAdvance(), 0);
    EXPECT_EQ(pawn->getImage(), "knight_white_2.png");
    EXPECT_EQ(tb.board->getMoveList(), (std::vector<std::string>{"b7b8n"}));
    EXPECT_EQ(tb.env->direct.back(), "position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1 moves b7b8n ");
}

TEST(MoveExecution, ClosingTheChooserLeavesThePawnAndTheTurn) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.startFromFen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    Piece* pawn = tb.at("b7");
    Hand* white = tb.handOf(pawn);
    ASSERT_TRUE(tb.board->onPieceOfHandSelected(white, pawn));
    tb.board->onTargetTapped(white, pawn, 1, 7);
    tb.board->onPromotionChosen(white, pawn, 1, 7, NO_PROMOTION);
    EXPECT_EQ(tb.at("b7"), pawn);
    EXPECT_TRUE(tb.board->getMoveList().empty());
    EXPECT_TRUE(tb.board->onPieceOfHandSelected(white, pawn));
}

TEST(MoveExecution, EnginePromotionByLetter) {
    TestBoard tb(MODE_VS_COMPUTER);
    tb.startFromFen("4k3/8/8/8/8/8/p7/4K3 w - - 0 1");
    tb.tap("e1f2");
    tb.board->onMoveGeneratedByAI("a2a1q");
    Piece* queen = tb.at("a1");
    ASSERT_NE(queen, nullptr);
    EXPECT_EQ(queen->getType(), QUEEN);
    EXPECT_EQ(queen->getUniqueType(), UPT_BLACK_QUEEN);
    EXPECT_EQ(queen->getImage(), "queen_black_2.png");
    EXPECT_EQ(tb.board->getMoveList().back(), "a2a1q");
}

TEST(MoveExecution, EnPassantRemovesThePawnBesideTheTarget) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.startFromFen("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
    tb.tap("d7d5");
    tb.env->forget();
    tb.tap("e5d6");
    EXPECT_EQ(tb.placement(), "4k3/8/3P4/8/8/8/8/4K3");
    EXPECT_EQ(tb.board->getMoveList().back(), "e5d6");
    EXPECT_EQ(tb.env->sounds, (std::vector<std::string>{"capture_piece.mp3"}));
    EXPECT_EQ(tb.board->getLostCount(BLACK, PAWN), 1);
    EXPECT_EQ(tb.board->blackHand()->getTotalPiece(), 1);
}

TEST(MoveExecution, PawnAdvanceMarksOneAndTwoSquareMoves) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.start();
    tb.tap("e2e4");
    tb.tap("d7d6");
    EXPECT_EQ(tb.at("e4")->getPawnAdvance(), 2);
    EXPECT_EQ(tb.at("d6")->getPawnAdvance(), 9999);
    EXPECT_EQ(tb.at("e4")->getMoveCount(), 1);
}

TEST(MoveExecution, MatingMoveEndsTheGameWithoutTellingTheEngine) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.start();
    for (const char* move : {"f2f3", "e7e5", "g2g4"})
        tb.tap(move);
    tb.env->forget();
    tb.tap("d8h4");
    EXPECT_EQ(tb.board->getMoveList().back(), "d8h4");
    EXPECT_TRUE(tb.env->direct.empty());
    ASSERT_EQ(tb.scene.results.size(), 1u);
    EXPECT_EQ(tb.scene.results[0],
              chess::Outcome::win(chess::Color::Black, chess::EndReason::Checkmate));
    EXPECT_EQ(tb.env->sounds, (std::vector<std::string>{"single_move.mp3"}));
    EXPECT_TRUE(tb.board->getLegalMoves().empty());
    EXPECT_EQ(tb.env->erased, (std::vector<GAME_MODE>{MODE_TWO_PLAYERS}));
    EXPECT_EQ(tb.board->getFinishedHistory().size(), 4u);
}

struct EndCase {
    const char* name;
    GAME_MODE mode;
    const char* fen;
    const char* userMove;
    chess::Outcome outcome;
};

const EndCase END_CASES[] = {
    {"UserMatesComputer", MODE_VS_COMPUTER, "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", "a1a8",
     chess::Outcome::win(chess::Color::White, chess::EndReason::Checkmate)},
    {"StalemateIsADraw", MODE_TWO_PLAYERS, "7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", "f1f7",
     chess::Outcome::draw(chess::EndReason::Stalemate)},
    {"WhiteMatesInTwoPlayers", MODE_TWO_PLAYERS, "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", "a1a8",
     chess::Outcome::win(chess::Color::White, chess::EndReason::Checkmate)},
    {"RookOfCastlingMates", MODE_TWO_PLAYERS, "2rkr3/2p1p3/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1",
     chess::Outcome::win(chess::Color::White, chess::EndReason::Checkmate)},
};

class EndTable : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndTable, FinalMoveReportsTheResult) {
    const EndCase& c = GetParam();
    TestBoard tb(c.mode);
    tb.startFromFen(c.fen);
    tb.env->forget();
    tb.tap(c.userMove);
    ASSERT_EQ(tb.scene.results.size(), 1u);
    EXPECT_EQ(tb.scene.results[0], c.outcome);
    EXPECT_EQ(tb.board->getMoveList().back(), c.userMove);
    EXPECT_EQ(count(tb.board->getMoveList(), c.userMove), 1);
    EXPECT_EQ(tb.env->goCount, 0);
    EXPECT_FALSE(tb.board->getIsCastling());
}

INSTANTIATE_TEST_SUITE_P(Results, EndTable, ::testing::ValuesIn(END_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoveExecution, ComputerMatingTheUserReportsComputerWin) {
    TestBoard tb(MODE_VS_COMPUTER);
    tb.startFromFen("r3k3/8/8/8/8/8/5PPP/6K1 w - - 0 1");
    tb.tap("g1h1");
    tb.board->onMoveGeneratedByAI("a8a1");
    ASSERT_EQ(tb.scene.results.size(), 1u);
    EXPECT_EQ(tb.scene.results[0],
              chess::Outcome::win(chess::Color::Black, chess::EndReason::Checkmate));
}

TEST(MoveExecution, PiecesCannotBeSelectedOutOfTurn) {
    TestBoard tb(MODE_VS_COMPUTER);
    tb.start();
    Piece* blackPawn = tb.at("e7");
    EXPECT_FALSE(tb.board->onPieceOfHandSelected(tb.handOf(blackPawn), blackPawn));
    tb.tap("e2e4");
    Piece* whitePawn = tb.at("d2");
    EXPECT_FALSE(tb.board->onPieceOfHandSelected(tb.handOf(whitePawn), whitePawn));
}

} // namespace
