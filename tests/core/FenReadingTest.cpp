#include "BoardTestSupport.h"
#include <gtest/gtest.h>

namespace {

TEST(FenReading, StartPositionInTwoPlayerGame) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.env->fen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    tb.start();
    EXPECT_EQ(tb.board->bottomHand()->getPieceColor(), WHITE);
    EXPECT_EQ(tb.board->engineHand(), nullptr);
    EXPECT_FALSE(tb.env->connectedEngine);
    EXPECT_EQ(tb.env->direct, (std::vector<std::string>{"position startpos"}));
    EXPECT_EQ(tb.board->getLegalMoves().totalMoves(), 20u);
    EXPECT_EQ(tb.board->getGame().occurrences(), 1);
    EXPECT_EQ(tb.board->getLastState(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    EXPECT_EQ(tb.board->topHand()->getMaxAttack(), 9);
}

TEST(FenReading, AgainstTheComputerTheTopHandIsTheEngine) {
    TestBoard tb(MODE_VS_COMPUTER);
    tb.start();
    EXPECT_EQ(tb.board->engineHand(), tb.board->topHand());
    EXPECT_TRUE(tb.board->topHand()->getIsAIHand());
    EXPECT_TRUE(tb.env->connectedEngine);
}

TEST(FenReading, TwoKingsReplaceEverythingAndDrawAtOnce) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.start();
    tb.board->gameFromStartFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1", false);
    EXPECT_EQ(tb.placement(), "4k3/8/8/8/8/8/8/4K3");
    EXPECT_EQ(tb.board->whiteHand()->getTotalPiece(), 1);
    EXPECT_EQ(tb.board->blackHand()->getTotalPiece(), 1);
    EXPECT_EQ(tb.board->whiteHand()->getKing(), tb.at("e1"));
    ASSERT_EQ(tb.scene.results.size(), 1u);
    EXPECT_EQ(tb.scene.results[0], chess::Outcome::draw(chess::EndReason::InsufficientMaterial));
    EXPECT_EQ(tb.env->direct.back(), "position fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1");
}

TEST(FenReading, PlacementOnlyStopsBeforeRightsAndMaterial) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.start();
    tb.board->gameFromStartFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1", true);
    EXPECT_TRUE(tb.scene.results.empty());
    EXPECT_EQ(tb.at("e1")->getMoveCount(), 0);
}

TEST(FenReading, PiecesFromAFenStartFresh) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.startFromFen("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w Kq - 0 1");
    EXPECT_EQ(tb.at("e1")->getMoveCount(), 0);
    EXPECT_EQ(tb.at("h1")->getMoveCount(), 0);
    EXPECT_EQ(tb.at("a1")->getMoveCount(), 1);
    EXPECT_EQ(tb.at("h8")->getMoveCount(), 1);
    EXPECT_EQ(tb.at("a8")->getMoveCount(), 0);
    EXPECT_EQ(tb.at("e2")->getPawnAdvance(), 0);
    EXPECT_EQ(tb.at("e2")->getUniqueType(), UPT_WHITE_PAWN);
    EXPECT_EQ(tb.at("e8")->getUniqueType(), UPT_BLACK_KING);
}

struct EnPassantCase {
    bool flipped;
    const char* fen;
    Target pawn;
};

TEST(FenReading, EnPassantFieldMarksThePawnThatAdvanced) {
    const EnPassantCase cases[] = {
        {false, "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", {4, 3}},
        {true, "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", {3, 4}},
        {false, "4k3/8/8/3p4/8/8/8/4K3 w - d6 0 1", {3, 4}},
        {true, "4k3/8/8/3p4/8/8/8/4K3 w - d6 0 1", {4, 3}},
    };
    for (const auto& c : cases) {
        TestBoard tb(c.flipped ? MODE_PUZZLE : MODE_TWO_PLAYERS, c.flipped);
        tb.startFromFen(c.fen);
        Piece* pawn = tb.board->getPieceAtGrid(c.pawn.x, c.pawn.y);
        ASSERT_NE(pawn, nullptr) << c.fen;
        EXPECT_EQ(pawn->getPawnAdvance(), 2) << c.fen;
        EXPECT_EQ(tb.board->getLastMovePiece(), pawn) << c.fen;
    }
}

TEST(FenReading, MalformedFieldsChangeNothingHarmful) {
    const char* fens[] = {
        "4k3/8/8/8/4P3/8/8/4K3 b - e9 0 1",
        "4k3/8/8/8/4P3/8/8/4K3 b - e4 0 1",
        "4k3/8/8/8/4P3/8/8/4K3 b - zz 0 1",
        "4k3/8/8/8/4P3/8/8/4K3 b - x",
        "4k3/8/8/8/4P3/8/8/4K3",
        "4k3/8/8/8/4P3/8/8/4K3xyz0 w - - 0 1",
        "4k3/8/8/8/4P3/8/8/4K3R9R w - - 0 1",
        "",
    };
    for (const char* fen : fens) {
        TestBoard tb(MODE_TWO_PLAYERS);
        tb.start();
        tb.board->gameFromStartFen(fen, false);
        EXPECT_EQ(tb.board->getLastMovePiece(), nullptr) << fen;
    }
}

TEST(FenReading, SideToMoveDecidesWhoMovesAgainstTheComputer) {
    struct Row {
        bool aiFirst;
        const char* side;
        bool engineMoves;
    } rows[] = {{true, "w", true}, {true, "b", false}, {false, "b", true}, {false, "w", false}};
    for (const Row& row : rows) {
        TestBoard tb(MODE_VS_COMPUTER, row.aiFirst);
        tb.start();
        tb.env->forget();
        tb.board->gameFromStartFen(std::string("4k3/8/8/8/8/8/4P3/4K3 ") + row.side + " - - 0 1",
                                   false);
        EXPECT_EQ(tb.env->goCount, row.engineMoves ? 1 : 0) << row.side << row.aiFirst;
        EXPECT_EQ(tb.board->getLegalMoves().empty(), row.engineMoves) << row.side << row.aiFirst;
    }
}

TEST(FenReading, UndoFenTurnsAPromotedPieceBackAndRestoresACapture) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.startFromFen("3rk3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    tb.tap("b7b8q");
    tb.tap("d8b8");
    ASSERT_EQ(tb.board->getLostCount(WHITE, QUEEN), 1);
    // Undo slides the moved pieces back first; the reader brings back what cannot slide.
    tb.board->movePieceBack(tb.at("b8"), 3, 7, false);
    tb.board->gameFromFen("1Q1rk3/8/8/8/8/8/8/4K3 b - - 0 1");
    Piece* queen = tb.at("b8");
    ASSERT_NE(queen, nullptr);
    EXPECT_EQ(queen->getType(), QUEEN);
    EXPECT_EQ(tb.board->getLostCount(WHITE, QUEEN), 0);
    EXPECT_EQ(tb.board->whiteHand()->getTotalPiece(), 2);
    tb.board->movePieceBack(queen, 1, 6, false);
    tb.board->gameFromFen("3rk3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(tb.at("b7"), queen);
    EXPECT_EQ(queen->getType(), PAWN);
    EXPECT_EQ(queen->getUniqueType(), UPT_WHITE_PAWN);
    EXPECT_EQ(queen->getImage(), "pawn_white_2.png");
}

} // namespace

TEST(FenReading, CustomStartIsTakenOnceAndNamedAsTheModelWritesIt) {
    TestBoard tb(MODE_TWO_PLAYERS);
    tb.start();
    tb.env->forget();
    tb.env->customStart = "4k3/8/8/8/8/8/4P3/4K3   b - - 0 1\nquit";
    ASSERT_TRUE(tb.board->takeCustomStart());
    EXPECT_EQ(tb.board->getStartFen(), "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    EXPECT_EQ(tb.env->direct,
              (std::vector<std::string>{"position fen 4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"}));
    EXPECT_FALSE(tb.board->whiteToMove());
    EXPECT_EQ(tb.placement(), "4k3/8/8/8/8/8/4P3/4K3");
    EXPECT_FALSE(tb.board->takeCustomStart());
}

TEST(FenReading, ACustomStartThatIsNoLegalPositionChangesNothing) {
    for (const char* fen : {"8/8/8/8/8/8/8/8 w - - 0 1", "4k3/8/8/8/8/8/8/4K2P w - - 0 1",
                            "4k3/4R3/8/8/8/8/8/4K3 w - - 0 1", "xxxx"}) {
        TestBoard tb(MODE_TWO_PLAYERS);
        tb.start();
        tb.env->forget();
        tb.env->customStart = fen;
        EXPECT_FALSE(tb.board->takeCustomStart()) << fen;
        EXPECT_EQ(tb.board->getStartFen(), "") << fen;
        EXPECT_TRUE(tb.env->direct.empty()) << fen;
        EXPECT_EQ(tb.placement(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR") << fen;
        EXPECT_EQ(tb.board->getLegalMoves().totalMoves(), 20u) << fen;
    }
}
