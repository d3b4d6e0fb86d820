// What the game screen shows and offers around the board: the move list, the check mark,
// resignation and an agreed draw with their reasons, the board turned round, the clipboard, the
// PGN files of the games and the back key.
#include "GameSceneTestSupport.h"

#include "chess/Pgn.h"
#include "game/PgnArchive.h"
#include "shell/ConfirmPopUp.h"
#include "shell/MenuScene.h"
#include "stage/Clipboard.h"
#include "stage/FileUtils.h"
#include "stage/FileWriter.h"
#include "stage/Input.h"
#include "stage/UserDefault.h"
#include "support/StalledDisk.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using gametest::GameSceneFixture;

class GamePanelTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        startEngine();
        prepareMode(MODE_TWO_PLAYERS);
        user->setIsAutoTurn(false);
        fs::remove_all(PgnArchive::folder());
        PgnArchive(MODE_TWO_PLAYERS).startNewGame();
    }

    static std::vector<fs::path> pgnFiles() {
        std::vector<fs::path> files;
        stage::FileWriter::getInstance()->flush();
        if (fs::is_directory(PgnArchive::folder()))
            for (const auto& entry : fs::directory_iterator(PgnArchive::folder()))
                files.push_back(entry.path());
        return files;
    }

    static chess::PgnGame onlyGame() {
        const auto files = pgnFiles();
        EXPECT_EQ(files.size(), 1u);
        if (files.empty()) return {};
        std::ifstream in(files[0]);
        std::stringstream text;
        text << in.rdbuf();
        auto game = chess::readPgn(text.str());
        EXPECT_TRUE(game) << game.error();
        return game ? *game : chess::PgnGame{};
    }

    std::string moveListText() const {
        stage::Label* list = game->getMoveListLabel();
        return list && list->isVisible() ? list->getString() : "";
    }

    // Presses the button (resign or draw) and answers its question with "Yes".
    void confirm(bool resign) {
        if (resign)
            game->onResignButton();
        else
            game->onDrawButton();
        frames(2);
        tapText(user->getText("Yes"));
        frames(5);
    }

    // A finger presses on one square, drags through a few points and lifts on another.
    void drag(const std::string& from, const std::string& to) {
        const stage::Vec2 a = centre(from), b = centre(to);
        stage::Director* director = stage::Director::getInstance();
        director->dispatchTouchBegan(0, a);
        frames(1);
        for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
            director->dispatchTouchMoved(0, a + (b - a) * t);
            frames(1);
        }
        director->dispatchTouchEnded(0, b);
        settle();
    }

    // The centre of a square on the screen, as the board is placed and turned now.
    stage::Vec2 centre(const std::string& square) const {
        return view()->centreInWorld(*chess::parseSquare(square));
    }

    void back() {
        stage::Director::getInstance()->dispatchKeyReleased(stage::KeyCode::BACK);
        frames(3);
    }
};

TEST_F(GamePanelTest, TheMoveListAndTheCheckMarkFollowTheGameAndUndo) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(moveListText(), "");
    for (const char* move : {"e2e4", "e7e5", "d1h5", "b8c6", "h5f7"})
        play(move);
    EXPECT_EQ(moveListText(), "1. e4 e5 2. Qh5 Nc6 3. Qxf7+");
    ASSERT_NE(game->getCheckMark().node(), nullptr);
    EXPECT_TRUE(game->getCheckMark().node()->isVisible());
    frames(180);
    EXPECT_TRUE(game->getCheckMark().node()->isVisible()) << "still in check 3 s later";
    play("e8f7");
    EXPECT_EQ(moveListText(), "1. e4 e5 2. Qh5 Nc6 3. Qxf7+ Kxf7");
    EXPECT_FALSE(game->getCheckMark().node()->isVisible());
    game->onUndoButton();
    settle();
    EXPECT_EQ(moveListText(), "1. e4 e5 2. Qh5 Nc6 3. Qxf7+");
    EXPECT_TRUE(game->getCheckMark().node()->isVisible()) << "the check is back";
}

TEST_F(GamePanelTest, ADraggedPieceMovesOnItsTargetAndGoesBackElsewhere) {
    ASSERT_NE(open(), nullptr);
    drag("e2", "e4");
    EXPECT_EQ(moves(), std::vector<std::string>{"e2e4"});
    drag("d7", "d4");
    EXPECT_EQ(moves(), std::vector<std::string>{"e2e4"}) << "d4 is no target of d7";
    stage::Sprite* pawn = view()->pieceOn(chess::D7);
    ASSERT_NE(pawn, nullptr);
    EXPECT_NEAR(pawn->getPositionX(), view()->standing(chess::D7).x, 0.01f);
    EXPECT_NEAR(pawn->getPositionY(), view()->standing(chess::D7).y, 0.01f);
    EXPECT_EQ(view()->targets().size(), 2u) << "still chosen: its targets stay";
    tapSquare("d5");
    settle();
    EXPECT_EQ(moves(), (std::vector<std::string>{"e2e4", "d7d5"})) << "a tap on a hint still plays";
    // On a board turned round the piece follows the finger too.
    game->onFlipButton();
    drag("e4", "d5");
    EXPECT_EQ(moves(), (std::vector<std::string>{"e2e4", "d7d5", "e4d5"}));
}

TEST_F(GamePanelTest, APawnDraggedToTheLastRankAsksForItsPiece) {
    user->setCustomFen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 100");
    ASSERT_NE(open(), nullptr);
    drag("b7", "b8");
    choosePromotion('n');
    settle();
    EXPECT_EQ(moves(), std::vector<std::string>{"b7b8n"});
}

TEST_F(GamePanelTest, AResumedGameShowsItsMovesAndGoesOnWritingItsFile) {
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    play("e7e5");
    const auto files = pgnFiles();
    ASSERT_EQ(files.size(), 1u);
    game->onHomeButton();
    settle();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(moveListText(), "1. e4 e5");
    play("g1f3");
    EXPECT_EQ(pgnFiles(), files) << "the same game, the same file";
    EXPECT_EQ(onlyGame().line.moves.size(), 3u);
}

TEST_F(GamePanelTest, AnEditorPositionWithBlackToMoveNumbersFromItsOwnMove) {
    user->setCustomFen("4k3/8/8/8/8/8/4P3/4K3 b - - 7 30");
    ASSERT_NE(open(), nullptr);
    play("e8d7");
    play("e2e4");
    EXPECT_EQ(moveListText(), "30... Kd7 31. e4");
}

TEST_F(GamePanelTest, TheSideToMoveResignsAndTheGameIsKeptWithItsResult) {
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    confirm(true);
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_NE(shelltest::findByText(resultDialog(), "White wins by resignation"), nullptr);
    EXPECT_TRUE(game->getIsGameFinished());
    EXPECT_EQ(user->getTwoPlayerStr(), "") << "a resigned game is not resumed";
    settle();
    const chess::PgnGame pgn = onlyGame();
    EXPECT_EQ(pgn.result, "1-0");
    EXPECT_EQ(pgn.tag("Result"), "1-0");
    EXPECT_EQ(pgn.tag("Termination"), "normal");
    ASSERT_EQ(pgn.line.moves.size(), 1u);
    EXPECT_EQ(pgn.line.moves[0].comments, std::vector<std::string>{"White wins by resignation"});
}

TEST_F(GamePanelTest, AnAgreedDrawSaysSoAndNoAnswerLeavesTheGameGoingOn) {
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    game->onDrawButton();
    frames(2);
    tapText(user->getText("No"));
    EXPECT_FALSE(game->getIsGameFinished());
    play("e7e5");
    confirm(false);
    EXPECT_NE(shelltest::findByText(resultDialog(), "Draw by agreement"), nullptr);
    settle();
    EXPECT_EQ(onlyGame().result, "1/2-1/2");
}

TEST_F(GamePanelTest, TheRunningGameIsWrittenAtEveryPlyToOneFileAndANewMatchStartsAnother) {
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(pgnFiles().empty()) << "no file for a game without a move";
    play("e2e4");
    play("e7e5");
    chess::PgnGame pgn = onlyGame();
    EXPECT_EQ(pgn.result, "*");
    EXPECT_EQ(pgn.line.moves.size(), 2u);
    EXPECT_EQ(pgn.tag("Termination"), "unterminated");
    game->onNewMatchButton();
    frames(2);
    tapText(user->getText("Yes"));
    settle();
    play("d2d4");
    EXPECT_EQ(pgnFiles().size(), 2u) << "the new match has a file of its own";
}

// The game's file names its opening once the game has reached one, and keeps the name after.
TEST_F(GamePanelTest, TheGamesFileNamesItsOpening) {
    ASSERT_NE(open(), nullptr);
    for (const char* move :
         {"e2e4", "c7c5", "g1f3", "d7d6", "d2d4", "c5d4", "f3d4", "g8f6", "b1c3", "a7a6"})
        play(move);
    chess::PgnGame pgn = onlyGame();
    EXPECT_EQ(pgn.tag("ECO"), "B90");
    EXPECT_EQ(pgn.tag("Opening"), "Sicilian Defense: Najdorf Variation");
    play("a2a3");
    EXPECT_EQ(onlyGame().tag("Opening"), "Sicilian Defense: Najdorf Variation");
}

TEST_F(GamePanelTest, AGameKeepsOneFileWhenTheStoreCannotBeWritten) {
    // The store opened for reading only, the games folder still writable.
    stage::UserDefault::getInstance()->setReadOnly(true);
    ASSERT_NE(open(), nullptr);
    for (const char* move : {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"})
        play(move);
    stage::UserDefault::getInstance()->setReadOnly(false);
    EXPECT_EQ(onlyGame().line.moves.size(), 6u) << "one file, every ply in it";
}

TEST_F(GamePanelTest, AStalledDiskHoldsUpNoMoveAndTheFileFollowsWhenItAnswers) {
    testsupport::StalledDisk disk;
    stage::FileWriter* writer = stage::FileWriter::getInstance();
    writer->setDisk(disk.disk());
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    disk.waitUntilStalled();
    for (const char* move : {"e7e5", "g1f3", "b8c6"})
        play(move);
    EXPECT_EQ(moves().size(), 4u) << "every move played while the disk held the first write";
    EXPECT_FALSE(writer->idle());
    disk.release();
    writer->setDisk({});
    EXPECT_EQ(onlyGame().line.moves.size(), 4u);
}

TEST_F(GamePanelTest, AGamesFolderThatCannotBeMadeIsToldOnScreen) {
    std::string folder = PgnArchive::folder();
    folder.pop_back();
    std::ofstream(folder) << "a file where the games folder should be";
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    stage::FileWriter::getInstance()->flush();
    const std::string text =
        user->getText("Games cannot be saved: the games folder cannot be written.");
    EXPECT_TRUE(waitFor([&] { return shelltest::findByText(game, text) != nullptr; }));
    fs::remove(folder);
    play("e7e5");
    EXPECT_EQ(onlyGame().line.moves.size(), 2u) << "written once the folder can be made";
}

TEST_F(GamePanelTest, CopyButtonsPutTheGameAndThePositionOnTheClipboard) {
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    game->onCopyFenButton();
    EXPECT_EQ(stage::Clipboard::getInstance()->lastSetText(),
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    game->onCopyPgnButton();
    auto pgn = chess::readPgn(stage::Clipboard::getInstance()->lastSetText());
    ASSERT_TRUE(pgn) << pgn.error();
    EXPECT_EQ(pgn->line.moves.size(), 1u);
    EXPECT_EQ(pgn->result, "*");
    settle();
}

TEST_F(GamePanelTest, ATurnedBoardShowsBlackAtTheBottomAndStillPlays) {
    ASSERT_NE(open(), nullptr);
    const stage::Vec2 e2 = centre("e2"), d7 = centre("d7");
    game->onFlipButton();
    EXPECT_TRUE(game->getBoardFlip().isTurned());
    const stage::Vec2 turnedE2 = centre("e2");
    EXPECT_NEAR(turnedE2.x, d7.x, 1) << "e2 sits where d7 sat";
    EXPECT_NEAR(turnedE2.y, d7.y, 1);
    play("e2e4");
    EXPECT_EQ(moves(), std::vector<std::string>{"e2e4"});
    game->onFlipButton();
    EXPECT_NEAR(centre("e2").y, e2.y, 1);
}

TEST_F(GamePanelTest, TheBoardTurnsToTheSideToMoveWhenAsked) {
    user->setIsAutoTurn(true);
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(game->getBoardFlip().isTurned());
    play("e2e4");
    EXPECT_TRUE(game->getBoardFlip().isTurned());
    play("e7e5");
    EXPECT_FALSE(game->getBoardFlip().isTurned());
}

TEST_F(GamePanelTest, BackClosesTheOpenDialogFirstThenLeavesToTheMenuWithTheGameSaved) {
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    game->onResignButton();
    frames(2);
    back();
    EXPECT_FALSE(shelltest::findNode(
        game, [](stage::Node* n) { return dynamic_cast<ConfirmPopUp*>(n) != nullptr; }));
    EXPECT_FALSE(game->getIsGameFinished());
    back();
    settle();
    EXPECT_NE(dynamic_cast<MenuScene*>(
                  stage::Director::getInstance()->getRunningScene()->getChildren().front().get()),
              nullptr);
    EXPECT_EQ(user->getTwoPlayerStr(), "0e2e4,");
}

} // namespace
