#include "editor/BoardPositionScene.h"
#include "board/BoardView.h"
#include "chess/Fen.h"

#include "editor/EditorStage.h"
#include "game/SelectGameScene.h"
#include "host/PluginHelper.h"
#include "puzzledb/SQLiteHelper.h"
#include "stage/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace editortest;

const char* const START_PLACEMENT = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
const char* const STORED_FEN = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";

class BoardPositionSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        model = UserModel::getInstance();
        model->setLanguage(LANG_ENGLISH);
        model->setIsTablet(false);
        model->setIsAIFirst(false);
        model->setCustomFen(STORED_FEN);
        PluginHelper::getInstance()->clearCalls();
        shelltest::showOnly(stage::Scene::create());
        opener = director()->getRunningScene();
        editor = pushEditor();
    }

    static stage::Director* director() { return stage::Director::getInstance(); }

    bool editorIsOpen() const {
        director()->runFrame();
        return director()->getRunningScene() != opener;
    }

    int visibleBoardPieces() const {
        int n = 0;
        for (const auto& piece : editor->getPieces())
            n += BoardPositionScene::isSmallPiece(piece.get()) && piece->getButton()->isVisible();
        return n;
    }

    stage::Node* message() const {
        return editor->getContainer()->getChildByName("INVALID_POSITION_LB");
    }

    UserModel* model = nullptr;
    stage::Scene* opener = nullptr;
    BoardPositionScene* editor = nullptr;
};

TEST_F(BoardPositionSceneTest, OpensEmptyWithTwelvePalettePiecesAndWhiteToMove) {
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(director()->getRunningScene()->getChildren().front()->getDescription(),
              "BoardPositionScene");
    ASSERT_EQ(editor->getPieces().size(), 12u);
    EXPECT_EQ(editor->getHomePositions().size(), 12u);
    for (const auto& piece : editor->getPieces()) {
        EXPECT_FALSE(BoardPositionScene::isSmallPiece(piece.get()));
        EXPECT_EQ(piece->getGridBtn(), nullptr);
        EXPECT_EQ(piece->getButton()->getPosition(), editor->getHomePositions().at(piece.get()));
        EXPECT_EQ(piece->getUniqueType(), uniqueTypeOf(piece->getType(), piece->getColor()));
    }
    EXPECT_EQ(editor->getGrid(), emptyEditorGrid());
    EXPECT_EQ(editor->getSideToMove(), "w");
    // It never shows the stored position.
    EXPECT_EQ(editor->makeFEN(), "8/8/8/8/8/8/8/8 w - - 0 1");
}

TEST_F(BoardPositionSceneTest, HandBuiltStartPositionIsStoredAndTheEditorCloses) {
    placeAll(*editor, START_PLACEMENT);
    EXPECT_EQ(visibleBoardPieces(), 32);
    editor->onOkButton();
    // Kings and rooks at home: castling is offered and on unless unticked.
    EXPECT_EQ(model->getCustomFen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_FALSE(editorIsOpen());
}

TEST_F(BoardPositionSceneTest, PalettePieceStaysHomeAndANewPieceTakesTheSquare) {
    Piece* queen = palettePiece(*editor, QUEEN, BLACK);
    const stage::Vec2 home = queen->getButton()->getPosition();
    dragTo(*editor, queen, {3, 4});
    EXPECT_EQ(queen->getButton()->getPosition(), home);
    EXPECT_FALSE(BoardPositionScene::isSmallPiece(queen));
    ASSERT_EQ(editor->getPieces().size(), 13u);
    Piece* placed = editor->getPieces().back().get();
    EXPECT_EQ(boardPieceAt(*editor, {3, 4}), placed);
    EXPECT_EQ(placed->getUniqueType(), UPT_BLACK_QUEEN);
    EXPECT_EQ(placed->getButton()->getPosition(), boardPoint({3, 4}, editor->getBoardBottom()));
    EXPECT_EQ(editor->getGrid()[3][4], UPT_BLACK_QUEEN);

    // A board piece moves from square to square; its old square empties.
    dragTo(*editor, placed, {6, 1});
    EXPECT_EQ(editor->getGrid()[3][4], UPT_NONE);
    EXPECT_EQ(editor->getGrid()[6][1], UPT_BLACK_QUEEN);
    EXPECT_EQ(boardPieceAt(*editor, {6, 1}), placed);
    EXPECT_EQ(editor->getPieces().size(), 13u);
}

TEST_F(BoardPositionSceneTest, DropOntoAnOccupiedSquareNeverReplacesItsPiece) {
    place(*editor, 'R', {0, 0});
    place(*editor, 'n', {1, 0});
    Piece* rook = boardPieceAt(*editor, {0, 0});
    Piece* knight = boardPieceAt(*editor, {1, 0});
    ASSERT_NE(rook, nullptr);
    ASSERT_NE(knight, nullptr);

    // A palette piece goes back home and nothing is made.
    place(*editor, 'Q', {0, 0});
    EXPECT_EQ(editor->getPieces().size(), 14u);
    EXPECT_EQ(editor->getGrid()[0][0], UPT_WHITE_ROOK);

    // A board piece dropped on another is removed; the other stays.
    dragTo(*editor, knight, {0, 0});
    EXPECT_FALSE(knight->getButton()->isVisible());
    EXPECT_EQ(editor->getGrid()[1][0], UPT_NONE);
    EXPECT_EQ(editor->getGrid()[0][0], UPT_WHITE_ROOK);
    EXPECT_EQ(boardPieceAt(*editor, {0, 0}), rook);
    EXPECT_EQ(visibleBoardPieces(), 1);
}

TEST_F(BoardPositionSceneTest, DropOffTheBoard) {
    Piece* bishop = palettePiece(*editor, BISHOP, WHITE);
    const stage::Vec2 home = bishop->getButton()->getPosition();
    const float top = editor->getBoardBottom() + 1440;
    // Above the board, and back onto the palette itself.
    for (stage::Vec2 off : {stage::Vec2(700, top + 10), stage::Vec2(700, home.y)}) {
        dragButtonTo(bishop, off);
        EXPECT_EQ(bishop->getButton()->getPosition(), home);
        EXPECT_EQ(editor->getPieces().size(), 12u);
        EXPECT_EQ(editor->getGrid(), emptyEditorGrid());
    }

    // A board piece dragged off is removed from the position.
    place(*editor, 'B', {5, 7});
    Piece* placed = boardPieceAt(*editor, {5, 7});
    ASSERT_NE(placed, nullptr);
    dragButtonTo(placed, {700, top + 10});
    EXPECT_FALSE(placed->getButton()->isVisible());
    EXPECT_EQ(editor->getGrid(), emptyEditorGrid());
}

TEST_F(BoardPositionSceneTest, ATapOrAJitterWithoutDragLeavesThePieceWhereItWas) {
    place(*editor, 'K', {4, 0});
    Piece* king = boardPieceAt(*editor, {4, 0});
    ASSERT_NE(king, nullptr);
    const stage::Vec2 at = king->getButton()->getPosition();
    const stage::Vec2 centre = shelltest::centreOf(king->getButton());
    shelltest::tapAt(centre);
    director()->dispatchTouchBegan(0, centre);
    director()->dispatchTouchMoved(0, centre + stage::Vec2(25, -25));
    director()->dispatchTouchEnded(0, centre + stage::Vec2(25, -25));
    EXPECT_TRUE(king->getButton()->isVisible());
    EXPECT_EQ(king->getButton()->getPosition(), at);
    EXPECT_EQ(editor->getGrid()[4][0], UPT_WHITE_KING);
    EXPECT_EQ(editor->getPieces().size(), 13u);

    Piece* pawn = palettePiece(*editor, PAWN, WHITE);
    shelltest::tap(pawn->getButton());
    EXPECT_EQ(editor->getPieces().size(), 13u);
}

// A square's centre on the editor board, where a finger taps it.
stage::Vec2 squareCentre(const BoardPositionScene& editor, EditorSquare square) {
    return {(static_cast<float>(square.file) + 0.5f) * EDITOR_SQUARE_SIZE,
            editor.getBoardBottom() +
                (static_cast<float>(square.rank) + 0.5f) * EDITOR_SQUARE_SIZE};
}

TEST_F(BoardPositionSceneTest, ATappedPalettePieceGoesOnEachSquareTappedNext) {
    Piece* rook = palettePiece(*editor, ROOK, BLACK);
    shelltest::tapAt(squareCentre(*editor, {0, 7}));
    EXPECT_EQ(editor->getGrid(), emptyEditorGrid()) << "nothing chosen yet";
    shelltest::tap(rook->getButton());
    EXPECT_EQ(editor->getChosenKind(), rook);
    shelltest::tapAt(squareCentre(*editor, {0, 7}));
    shelltest::tapAt(squareCentre(*editor, {7, 7}));
    shelltest::tap(palettePiece(*editor, KING, BLACK)->getButton());
    shelltest::tapAt(squareCentre(*editor, {4, 7}));
    shelltest::tap(palettePiece(*editor, KING, WHITE)->getButton());
    shelltest::tapAt(squareCentre(*editor, {4, 0}));
    EXPECT_EQ(editor->makeFEN(), "r3k2r/8/8/8/8/8/8/4K3 w kq - 0 1");
    // A board piece tapped gives way to the chosen kind; one of that kind goes.
    shelltest::tapAt(squareCentre(*editor, {7, 7}));
    EXPECT_EQ(editor->makeFEN(), "r3k2K/8/8/8/8/8/8/4K3 w q - 0 1");
    shelltest::tapAt(squareCentre(*editor, {7, 7}));
    EXPECT_EQ(editor->makeFEN(), "r3k3/8/8/8/8/8/8/4K3 w q - 0 1");
    // A drag from the board still moves its piece, and the palette piece tapped again is let go.
    dragTo(*editor, boardPieceAt(*editor, {4, 0}), {3, 0});
    EXPECT_EQ(editor->makeFEN(), "r3k3/8/8/8/8/8/8/3K4 w q - 0 1");
    shelltest::tap(palettePiece(*editor, KING, WHITE)->getButton());
    EXPECT_EQ(editor->getChosenKind(), nullptr);
    shelltest::tapAt(squareCentre(*editor, {0, 0}));
    EXPECT_EQ(editor->getGrid()[0][0], UPT_NONE);
}

TEST_F(BoardPositionSceneTest, TheSideToMoveIsSaidInWords) {
    EXPECT_EQ(editor->getSideLabel()->getString(), "White to move");
    shelltest::tap(editor->getBlackSideButton());
    EXPECT_EQ(editor->getSideLabel()->getString(), "Black to move");
    editor->relayout();
    EXPECT_EQ(editor->getSideLabel()->getString(), "Black to move");
}

TEST_F(BoardPositionSceneTest, TheStartPositionButtonSetsUpAGamesStart) {
    place(*editor, 'q', {3, 3});
    shelltest::tap(editor->getBlackSideButton());
    shelltest::tap(editor->getStartPositionButton());
    EXPECT_EQ(editor->makeFEN(), std::string(chess::START_FEN));
    EXPECT_EQ(visibleBoardPieces(), 32);
}

TEST_F(BoardPositionSceneTest, AnInvalidPositionSaysWhyAndChangesNothing) {
    struct Case {
        const char* what;
        const char* placement;
        const char* side;
        const char* reason;
    };
    const Case cases[] = {
        {"no kings", "8/8/8/8/8/8/8/8", "w", "White needs exactly one king"},
        {"two white kings", "4k3/8/8/8/8/8/8/K3K3", "w", "White needs exactly one king"},
        {"no black king", "8/8/8/8/8/8/8/4K3", "b", "Black needs exactly one king"},
        {"pawn on rank 8", "P3k3/8/8/8/8/8/8/4K3", "w", "Pawn on the last rank"},
        {"pawn on rank 1", "4k3/8/8/8/8/8/8/p3K3", "w", "Pawn on the first rank"},
        {"ten queens", "4k3/8/8/8/8/8/QQQQQQQQ/QQ2K3", "b", "Too many pieces for White"},
        {"kings side by side", "8/8/8/8/8/8/3kK3/8", "b", "Kings side by side"},
        {"black in check, white to move", "4k3/8/8/8/8/8/8/4R1K1", "w",
         "Black is in check but it is White's turn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor->onClearButton();
        model->setCustomFen(STORED_FEN);
        placeAll(*editor, c.placement);
        editor->onSideButton(c.side);
        const EditorGrid before = editor->getGrid();
        editor->onOkButton();
        ASSERT_NE(message(), nullptr);
        EXPECT_EQ(message()->getDisplayText(), c.reason);
        EXPECT_EQ(message()->getOpacity(), 255);
        EXPECT_EQ(model->getCustomFen(), STORED_FEN);
        EXPECT_EQ(editor->getGrid(), before);
        EXPECT_EQ(editor->getSideToMove(), c.side);
        EXPECT_TRUE(editorIsOpen());
    }
    EXPECT_TRUE(shelltest::screenshot("editor_invalid_position"));
    // The message fades after a while and comes back whole on the next failure, once.
    for (int frame = 0; frame < 160; ++frame)
        director()->runFrame();
    EXPECT_EQ(message()->getOpacity(), 0);
    editor->onOkButton();
    EXPECT_EQ(message()->getOpacity(), 255);
    int labels = 0;
    for (const auto& child : editor->getContainer()->getChildren())
        labels += child->getName() == "INVALID_POSITION_LB";
    EXPECT_EQ(labels, 1);
}

TEST_F(BoardPositionSceneTest, TheMessageSpeaksTheUsersLanguageInsideItsBar) {
    // The loading screen reads the text table at start.
    SQLiteHelper::getInstance()->getLanguageData();
    model->setLanguage(LANG_VIETNAMESE);
    editor = pushEditor();
    editor->onOkButton();
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->getDisplayText(), "Trắng phải có đúng một vua");
    const stage::Rect bar =
        editor->getContainer()->getChildByName("INVALID_POSITION_BG")->getWorldRect();
    const stage::Rect text = message()->getWorldRect();
    EXPECT_GE(text.getMinX(), bar.getMinX());
    EXPECT_LE(text.getMaxX(), bar.getMaxX());
}

TEST_F(BoardPositionSceneTest, SideButtonsChooseTheSideInTheFen) {
    placeAll(*editor, "4k3/8/8/8/8/8/8/4R1K1");
    const float whiteY = editor->getSideMarker()->getPositionY();
    shelltest::tap(editor->getBlackSideButton());
    EXPECT_EQ(editor->getSideToMove(), "b");
    EXPECT_LT(editor->getSideMarker()->getPositionY(), whiteY);
    shelltest::tap(editor->getWhiteSideButton());
    EXPECT_EQ(editor->getSideMarker()->getPositionY(), whiteY);
    shelltest::tap(editor->getBlackSideButton());
    shelltest::tap(editor->getOkButton());
    EXPECT_EQ(model->getCustomFen(), "4k3/8/8/8/8/8/8/4R1K1 b - - 0 1");
    EXPECT_FALSE(editorIsOpen());
}

TEST_F(BoardPositionSceneTest, ClearEmptiesTheBoardAndTheStoredPosition) {
    placeAll(*editor, "4k3/8/8/8/8/8/8/4K3");
    shelltest::tap(editor->getClearButton());
    EXPECT_EQ(editor->getGrid(), emptyEditorGrid());
    EXPECT_EQ(visibleBoardPieces(), 0);
    EXPECT_EQ(model->getCustomFen(), "");
    EXPECT_TRUE(editorIsOpen());
    // The cleared squares take new pieces.
    placeAll(*editor, "4k3/8/8/8/8/8/8/4K3");
    EXPECT_EQ(visibleBoardPieces(), 2);
}

TEST_F(BoardPositionSceneTest, ExitLeavesTheStoredPositionAndPopsOnlyOnce) {
    placeAll(*editor, "4k3/8/8/8/8/8/8/4K3");
    shelltest::tap(editor->getExitButton());
    shelltest::tap(editor->getExitButton());
    shelltest::tap(editor->getOkButton());
    EXPECT_EQ(model->getCustomFen(), STORED_FEN);
    EXPECT_FALSE(editorIsOpen());
    EXPECT_EQ(director()->getRunningScene(), opener);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(BoardPositionSceneTest, OnATabletTheBannerHidesWhileTheEditorIsOpen) {
    model->setIsTablet(true);
    editor = pushEditor();
    const auto calls = PluginHelper::getInstance()->getCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().method, "hideAdmobBanner");
    // The board's top meets the buttons' lower edge.
    const float okBottom = editor->getOkButton()->getWorldRect().getMinY();
    EXPECT_NEAR(editor->getBoardSprite()->getWorldRect().getMaxY(), okBottom, 2);
    placeAll(*editor, "4k3/8/8/8/8/8/8/4K3");
    EXPECT_EQ(visibleBoardPieces(), 2);
    editor->onExitButton();
    EXPECT_EQ(PluginHelper::getInstance()->getCalls().back().method, "showAdmobBanner");
}

TEST_F(BoardPositionSceneTest, ScreenshotWithAPositionSetUp) {
    placeAll(*editor, "r3k2r/ppp2ppp/2n1b3/3qp3/3P4/2N1BN2/PPP2PPP/R2QK2R");
    shelltest::tap(editor->getBlackSideButton());
    EXPECT_TRUE(shelltest::screenshot("editor"));
}

// The setup screen below the editor shows the custom position when the editor returns.
TEST(BoardPositionSetupTest, CustomPositionReachesTheSetupScreen) {
    shelltest::startHeadlessStage();
    UserModel* model = UserModel::getInstance();
    model->setLanguage(LANG_ENGLISH);
    model->setIsTablet(false);
    model->setIsAIFirst(false);
    model->setCustomFen("");
    shelltest::showOnly(SelectGameScene::createScene());
    auto* setup = dynamic_cast<SelectGameScene*>(
        stage::Director::getInstance()->getRunningScene()->getChildren().front().get());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->getSetUpBoardLabel()->getString(), "Set Up Board");

    BoardPositionScene* editor = pushEditor();
    placeAll(*editor, "4k3/8/8/8/8/8/8/R3K3");
    shelltest::tap(editor->getOkButton());
    stage::Director::getInstance()->runFrame();
    ASSERT_EQ(stage::Director::getInstance()->getRunningScene()->getChildren().front().get(),
              setup);
    EXPECT_EQ(model->getCustomFen(), "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
    EXPECT_EQ(setup->getSetUpBoardLabel()->getString(), "Customized");
    EXPECT_EQ(setup->getPreviewBoard()->shownOn(chess::A1),
              chess::makePiece(chess::Color::White, chess::PieceType::Rook));
}

} // namespace
