// Castling rights and the en-passant square of a set-up position, offered only where the pieces
// allow them, the reasons a placement is refused, and "paste FEN".
#include "editor/SetUpRights.h"
#include "chess/Fen.h"
#include "editor/EditorStage.h"
#include "editor/PositionProblem.h"
#include "stage/Clipboard.h"

#include <gtest/gtest.h>

namespace {

using namespace editortest;

TEST(SetUpRights, CastlingIsOfferedWhereKingAndRookStandAtHome) {
    const struct {
        const char* placement;
        std::uint8_t offered;
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", chess::ALL_CASTLING},
        {"r3k3/8/8/8/8/8/8/4K2R", chess::WHITE_KING_SIDE | chess::BLACK_QUEEN_SIDE},
        {"4k2r/8/8/8/8/8/8/R2K3R", chess::BLACK_KING_SIDE},
        {"r3k2r/8/8/8/8/8/8/r3K2R",
         chess::WHITE_KING_SIDE | chess::BLACK_KING_SIDE | chess::BLACK_QUEEN_SIDE},
        {"8/8/8/8/8/8/8/8", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(castlingOffered(gridFromPlacement(c.placement)), c.offered) << c.placement;
}

TEST(SetUpRights, EnPassantIsOfferedWhereADoubleStepWasPossible) {
    auto names = [](const char* placement, chess::Color toMove) {
        std::string out;
        for (chess::Square s : enPassantOffered(gridFromPlacement(placement), toMove))
            out += chess::squareName(s) + " ";
        return out;
    };
    // White to move: a black pawn on rank 5 beside a white one, ranks 6 and 7 behind it empty.
    EXPECT_EQ(names("4k3/8/8/3pP3/8/8/8/4K3", chess::Color::White), "d6 ");
    EXPECT_EQ(names("4k3/3p4/8/3pP3/8/8/8/4K3", chess::Color::White), "") << "d7 taken";
    EXPECT_EQ(names("4k3/8/3n4/3pP3/8/8/8/4K3", chess::Color::White), "") << "d6 taken";
    EXPECT_EQ(names("4k3/8/8/3p4/8/8/8/4K3", chess::Color::White), "") << "no pawn to take";
    EXPECT_EQ(names("4k3/8/8/2pPp3/8/8/8/4K3", chess::Color::White), "c6 e6 ");
    EXPECT_EQ(names("4k3/8/8/3pP3/8/8/8/4K3", chess::Color::Black), "") << "wrong side";
    EXPECT_EQ(names("4k3/8/8/8/3Pp3/8/8/4K3", chess::Color::Black), "d3 ");
}

TEST(SetUpRights, TheFenHoldsOnlyTheRightsThePiecesAllow) {
    const EditorGrid grid = gridFromPlacement("r3k3/8/8/3pP3/8/8/8/4K2R");
    EXPECT_EQ(editorFen(grid, chess::Color::White, chess::ALL_CASTLING, chess::D6),
              "r3k3/8/8/3pP3/8/8/8/4K2R w Kq d6 0 1");
    EXPECT_EQ(editorFen(grid, chess::Color::White, chess::BLACK_QUEEN_SIDE, chess::E6),
              "r3k3/8/8/3pP3/8/8/8/4K2R w q - 0 1");
    EXPECT_EQ(editorFen(grid, chess::Color::Black, 0, std::nullopt),
              "r3k3/8/8/3pP3/8/8/8/4K2R b - - 0 1");
    EXPECT_TRUE(
        chess::readFen(editorFen(grid, chess::Color::White, chess::ALL_CASTLING, chess::D6)));
    auto back = chess::readFen("r3k3/8/8/3pP3/8/8/8/4K2R w Kq d6 0 1");
    ASSERT_TRUE(back);
    EXPECT_EQ(gridOfSetup(back->setup()), grid);
}

TEST(PositionProblem, NamesWhatIsWrong) {
    const struct {
        const char* placement;
        chess::Color toMove;
        const char* reason; // nullptr: a playable position
    } cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", chess::Color::White, nullptr},
        {"4k3/8/8/8/8/8/8/8", chess::Color::White, "White needs exactly one king"},
        {"4k3/8/8/8/8/8/8/K3K3", chess::Color::White, "White needs exactly one king"},
        {"8/8/8/8/8/8/8/4K3", chess::Color::White, "Black needs exactly one king"},
        {"4k3/8/8/8/8/8/8/P3K3", chess::Color::White, "Pawn on the first rank"},
        {"p3k3/8/8/8/8/8/8/4K3", chess::Color::White, "Pawn on the last rank"},
        {"4k3/pppppppp/p7/8/8/8/8/4K3", chess::Color::White, "Too many pieces for Black"},
        {"8/8/8/8/8/8/3kK3/8", chess::Color::White, "Kings side by side"},
        {"4k3/8/8/8/8/8/8/4R1K1", chess::Color::White, "Black is in check but it is White's turn"},
        {"4k3/8/8/8/8/8/8/4R1K1", chess::Color::Black, nullptr},
        {"4K3/8/8/8/8/8/8/4r1k1", chess::Color::Black, "White is in check but it is Black's turn"},
    };
    for (const auto& c : cases) {
        const char* reason = positionProblem(gridFromPlacement(c.placement), c.toMove);
        EXPECT_STREQ(reason, c.reason) << c.placement;
    }
}

class EditorRightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        UserModel::getInstance()->setLanguage(LANG_ENGLISH);
        UserModel::getInstance()->setIsTablet(false);
        UserModel::getInstance()->setCustomFen("");
        shelltest::showOnly(stage::Scene::create());
        editor = pushEditor();
    }
    std::string message() const {
        stage::Node* label = editor->getContainer()->getChildByName("INVALID_POSITION_LB");
        return label ? label->getDisplayText() : "";
    }
    BoardPositionScene* editor = nullptr;
};

TEST_F(EditorRightsTest, BoxesAreLiveOnlyForKingAndRookAtHomeAndTheFenFollowsThem) {
    RightsPanel* rights = editor->getRightsPanel();
    ASSERT_NE(rights, nullptr) << "a phone screen shows the rows";
    for (int bit = 0; bit < 4; ++bit)
        EXPECT_FALSE(rights->castlingBox(bit)->isTouchEnabled()) << bit;
    placeAll(*editor, "r3k3/8/8/8/8/8/8/4K2R");
    EXPECT_TRUE(rights->castlingBox(0)->isTouchEnabled()) << "white O-O";
    EXPECT_FALSE(rights->castlingBox(1)->isTouchEnabled()) << "no rook on a1";
    EXPECT_TRUE(rights->castlingBox(3)->isTouchEnabled()) << "black O-O-O";
    EXPECT_EQ(editor->makeFEN(), "r3k3/8/8/8/8/8/8/4K2R w Kq - 0 1");
    shelltest::tap(rights->castlingBox(0));
    EXPECT_EQ(rights->castlingBox(0)->getNormalImage(), "uncheck_box.png");
    EXPECT_EQ(editor->makeFEN(), "r3k3/8/8/8/8/8/8/4K2R w q - 0 1");
    // The king steps off its square: the right goes, whatever the box said.
    dragTo(*editor, boardPieceAt(*editor, {0, 7}), {1, 7});
    EXPECT_EQ(editor->makeFEN(), "1r2k3/8/8/8/8/8/8/4K2R w - - 0 1");
}

TEST_F(EditorRightsTest, TheEnPassantSquareCyclesThroughWhatIsOffered) {
    RightsPanel* rights = editor->getRightsPanel();
    ASSERT_NE(rights, nullptr);
    placeAll(*editor, "4k3/8/8/2pPp3/8/8/8/4K3");
    EXPECT_TRUE(rights->enPassantButton()->isTouchEnabled());
    EXPECT_EQ(rights->enPassantButton()->getTitleText(), "-");
    shelltest::tap(rights->enPassantButton());
    EXPECT_EQ(rights->enPassantButton()->getTitleText(), "c6");
    shelltest::tap(rights->enPassantButton());
    EXPECT_EQ(editor->makeFEN(), "4k3/8/8/2pPp3/8/8/8/4K3 w - e6 0 1");
    shelltest::tap(rights->enPassantButton());
    EXPECT_EQ(rights->enPassantButton()->getTitleText(), "-");
    shelltest::tap(rights->enPassantButton());
    editor->onSideButton("b");
    EXPECT_EQ(editor->getEnPassantChosen(), std::nullopt) << "not offered with black to move";
    EXPECT_FALSE(rights->enPassantButton()->isTouchEnabled());
}

TEST_F(EditorRightsTest, PasteTakesALegalFenAndRefusesAnythingElseWithTheReason) {
    stage::Clipboard* clipboard = stage::Clipboard::getInstance();
    clipboard->setText("  r3k2r/8/8/3pP3/8/8/8/R3K2R w KQk d6 0 30\n");
    editor->onPasteButton();
    EXPECT_EQ(editor->makeFEN(), "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQk d6 0 30");
    EXPECT_EQ(message(), "");
    const EditorGrid before = editor->getGrid();
    const struct {
        const char* text;
        const char* reason;
    } refusals[] = {
        {"hello", "The clipboard holds no FEN"},
        {"", "The clipboard holds no FEN"},
        {"8/8/8/8/8/8/3kK3/8 w - - 0 1", "Kings side by side"},
        {"4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", "Black is in check but it is White's turn"},
        {"4k3/8/8/8/8/8/8/R3K3 w K - 0 1", "This FEN is not a legal position"},
    };
    for (const auto& c : refusals) {
        clipboard->setText(c.text);
        editor->onPasteButton();
        EXPECT_EQ(message(), c.reason) << c.text;
        EXPECT_EQ(editor->getGrid(), before) << c.text;
        EXPECT_EQ(editor->getSideToMove(), "w");
    }
    editor->onOkButton();
    EXPECT_EQ(UserModel::getInstance()->getCustomFen(), "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQk d6 0 30");
}

TEST_F(EditorRightsTest, PastedCountersStayUntilTheBoardStartsAfresh) {
    stage::Clipboard* clipboard = stage::Clipboard::getInstance();
    clipboard->setText("4k3/8/8/8/8/8/8/4K2R b K - 7 30");
    editor->onPasteButton();
    // Pieces moved about keep the pasted counters.
    dragTo(*editor, boardPieceAt(*editor, {4, 7}), {3, 7});
    EXPECT_EQ(editor->makeFEN(), "3k4/8/8/8/8/8/8/4K2R b K - 7 30");
    // A line of four fields (EPD) is a game's start for the counters.
    clipboard->setText("4k3/8/8/3pP3/8/8/8/4K3 w - d6");
    editor->onPasteButton();
    EXPECT_EQ(message(), "");
    EXPECT_EQ(editor->makeFEN(), "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    clipboard->setText("4k3/8/8/8/8/8/8/4K2R b K - 7 30");
    editor->onPasteButton();
    editor->onClearButton();
    EXPECT_EQ(editor->makeFEN(), "8/8/8/8/8/8/8/8 b - - 0 1");
    editor->onPasteButton();
    editor->onStartPositionButton();
    EXPECT_EQ(editor->makeFEN(), std::string(chess::START_FEN));
}

} // namespace
