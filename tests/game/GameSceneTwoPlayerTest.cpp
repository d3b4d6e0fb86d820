#include "GameSceneTestSupport.h"
#include "host/PluginHelper.h"
#include "puzzledb/InterfaceTexts.h"

#include "editor/BoardPositionScene.h"
#include "shell/ConfirmPopUp.h"

namespace {

using gametest::GameSceneFixture;

const std::vector<std::string> FOOLS_MATE = {"f2f3", "e7e5", "g2g4", "d8h4"};

class GameSceneTwoPlayerTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        startEngine();
        prepareMode(MODE_TWO_PLAYERS);
    }

    bool hasConfirmation() const {
        return shelltest::findNode(game, [](stage::Node* n) {
                   return dynamic_cast<ConfirmPopUp*>(n) != nullptr;
               }) != nullptr;
    }
};

TEST_F(GameSceneTwoPlayerTest, FoolsMateEndsWithBlackWinAndOkLeavesTheFinalPosition) {
    ASSERT_NE(open(), nullptr);
    for (const std::string& move : FOOLS_MATE)
        play(move);
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_NE(shelltest::findByText(resultDialog(), "Black wins by checkmate"), nullptr);
    EXPECT_TRUE(game->getIsGameFinished());
    EXPECT_FALSE(ChessClock::getInstance()->getIsRunning());
    EXPECT_EQ(user->getTwoPlayerStr(), "");
    // Going to the background now must not store the finished game again.
    game->saveGame();
    EXPECT_EQ(user->getTwoPlayerStr(), "");

    const std::string clockAtEnd = game->blackClockString();
    tapText("OK");
    EXPECT_EQ(resultDialog(), nullptr);
    frames(120);
    EXPECT_EQ(moves(), FOOLS_MATE);
    EXPECT_EQ(game->blackClockString(), clockAtEnd);
}

TEST_F(GameSceneTwoPlayerTest, NewMatchAsksDuringAGameAndNotAfterIt) {
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    game->onNewMatchButton();
    ASSERT_TRUE(hasConfirmation());
    // This build shows no advertisements, so the question does not speak of them.
    ASSERT_FALSE(PluginHelper::getInstance()->showsAds());
    EXPECT_NE(shelltest::findByText(game, "Start a new match?"), nullptr);
    tapText("No");
    EXPECT_FALSE(hasConfirmation());
    EXPECT_EQ(moves().size(), 1u);

    game->onNewMatchButton();
    tapText("Yes");
    frames(2);
    EXPECT_TRUE(moves().empty());
    EXPECT_FALSE(hasConfirmation());

    for (const std::string& move : FOOLS_MATE)
        play(move);
    ASSERT_TRUE(game->getIsGameFinished());
    game->onNewMatchButton();
    EXPECT_FALSE(hasConfirmation());
    EXPECT_TRUE(moves().empty());
    EXPECT_EQ(resultDialog(), nullptr);
    EXPECT_FALSE(game->getIsGameFinished());
}

TEST_F(GameSceneTwoPlayerTest, TheNewMatchQuestionSpeaksTheUsersLanguage) {
    user->setLanguage(LANG_VIETNAMESE);
    // The rows of the shipped language table.
    InterfaceTexts::getInstance()->insert("New Match", "Ván mới");
    InterfaceTexts::getInstance()->insert("Start a new match?", "Bắt đầu ván mới?");
    ASSERT_NE(open(), nullptr);
    game->onNewMatchButton();
    EXPECT_NE(shelltest::findByText(game, "Ván mới"), nullptr);
    EXPECT_NE(shelltest::findByText(game, "Bắt đầu ván mới?"), nullptr);
}

TEST_F(GameSceneTwoPlayerTest, EachUndoTakesBackOnePlyAndACaptureComesBack) {
    ASSERT_NE(open(), nullptr);
    for (const char* move : {"e2e4", "d7d5", "e4d5"})
        play(move);
    ASSERT_NE(shelltest::findByImage(view()->picture(), "pawn_black_2.png"), nullptr);
    ASSERT_EQ(takenShown(), 1u);

    game->onUndoButton();
    frames(60);
    EXPECT_EQ(moves(), (std::vector<std::string>{"e2e4", "d7d5"}));
    EXPECT_EQ(takenShown(), 0u) << "the pawn is back on the board";
    EXPECT_EQ(view()->shownOn(chess::D5),
              chess::makePiece(chess::Color::Black, chess::PieceType::Pawn));
    EXPECT_TRUE(ChessClock::getInstance()->getIsRunningForWhite());

    // Back to one ply: each side's first move is free again, and no clock runs.
    game->onUndoButton();
    frames(60);
    EXPECT_EQ(moves(), (std::vector<std::string>{"e2e4"}));
    EXPECT_FALSE(ChessClock::getInstance()->getIsRunning());
    play("d7d5");
    EXPECT_TRUE(ChessClock::getInstance()->getIsRunningForWhite());
}

TEST_F(GameSceneTwoPlayerTest, UndoAfterTheEndPlaysOnAndHomeThenKeepsNoGame) {
    ASSERT_NE(open(), nullptr);
    for (const std::string& move : FOOLS_MATE)
        play(move);
    game->onUndoButton();
    frames(60);
    EXPECT_EQ(resultDialog(), nullptr);
    EXPECT_EQ(moves().size(), 3u);
    EXPECT_TRUE(ChessClock::getInstance()->getIsRunning());
    play("d8h4");
    ASSERT_NE(resultDialog(), nullptr);

    game->onHomeButton();
    EXPECT_EQ(user->getTwoPlayerStr(), "");
    frames(2);
    // A fresh process: the record read back from the store, then the screen opened again.
    user->setTwoPlayerStr("0e2e4,");
    user->loadSetting();
    EXPECT_EQ(user->getTwoPlayerStr(), "");
    prepareMode(MODE_TWO_PLAYERS);
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(moves().empty());
}

TEST_F(GameSceneTwoPlayerTest, HomeSavesTheGameAndItIsResumedAfterARestart) {
    ASSERT_NE(open(), nullptr);
    for (const char* move : {"e2e4", "e7e5", "g1f3"})
        play(move);
    game->onHomeButton();
    EXPECT_EQ(user->getTwoPlayerStr(), "0e2e4,e7e5,g1f3,");
    frames(2);
    user->setTwoPlayerStr("");
    user->loadSetting();
    prepareMode(MODE_TWO_PLAYERS);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(moves(), (std::vector<std::string>{"e2e4", "e7e5", "g1f3"}));
    EXPECT_EQ(movableSide(), chess::Color::Black);
    EXPECT_TRUE(ChessClock::getInstance()->getIsRunningForBlack());
}

struct CustomStartCase {
    const char* name;
    const char* fen;
    bool blackClock;
};

class GameSceneCustomStart : public GameSceneTwoPlayerTest,
                             public ::testing::WithParamInterface<CustomStartCase> {};

// The side to move in the FEN moves first; the clocks wait for each side's first move, then the
// clock of that side runs again.
TEST_P(GameSceneCustomStart, TheSideToMoveInTheFenMovesFirstAndItsClockRunsAfterBothMoves) {
    user->setCustomFen(GetParam().fen);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(user->getCustomFen(), "");
    EXPECT_EQ(game->getIsLeftThinking(), !GetParam().blackClock);
    EXPECT_FALSE(ChessClock::getInstance()->getIsRunning());
    EXPECT_EQ(movableSide(), GetParam().blackClock ? chess::Color::Black : chess::Color::White);
    // A game from a set-up position is stored with its start, before its first move too.
    game->saveGame();
    EXPECT_EQ(user->getTwoPlayerStr(), "0");
    EXPECT_EQ(user->getTwoPlayerStartFen(), GetParam().fen);
    play(GetParam().blackClock ? "e8d7" : "e2e4");
    EXPECT_FALSE(ChessClock::getInstance()->getIsRunning());
    play(GetParam().blackClock ? "e2e4" : "e8d7");
    EXPECT_EQ(ChessClock::getInstance()->getIsRunningForBlack(), GetParam().blackClock);
    EXPECT_EQ(ChessClock::getInstance()->getIsRunningForWhite(), !GetParam().blackClock);
}

const CustomStartCase CUSTOM_STARTS[] = {
    {"BlackToMove", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", true},
    {"WhiteToMove", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},
};

INSTANTIATE_TEST_SUITE_P(Fens, GameSceneCustomStart, ::testing::ValuesIn(CUSTOM_STARTS),
                         [](const auto& info) { return std::string(info.param.name); });

// Between two players no one plays the engine's side: a best move that reaches this screen
// (from a search of an earlier screen) is dropped, one a frame.
TEST_F(GameSceneTwoPlayerTest, AnEngineMoveIsNoMoveOfATwoPlayerGame) {
    ASSERT_NE(open(), nullptr);
    game->onMoveGeneratedByAI(chess::Move(chess::E2, chess::E4), "");
    game->onMoveGeneratedByAI(chess::Move(chess::E7, chess::E5), "");
    frames(1);
    EXPECT_EQ(game->pendingMoveCount(), 1u);
    frames(60);
    EXPECT_EQ(game->pendingMoveCount(), 0u);
    EXPECT_TRUE(moves().empty());
}

TEST_F(GameSceneTwoPlayerTest, APawnPromotesThroughTheChooser) {
    user->setCustomFen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    ASSERT_NE(open(), nullptr);
    tapSquare("b7");
    tapSquare("b8");
    frames(30);
    EXPECT_TRUE(shelltest::screenshot("game_promotion_chooser"));
    choosePromotion('n');
    frames(40);
    EXPECT_EQ(moves(), (std::vector<std::string>{"b7b8n"}));
    EXPECT_EQ(view()->shownOn(chess::B8),
              chess::makePiece(chess::Color::White, chess::PieceType::Knight));
    ASSERT_NE(view()->pieceOn(chess::B8), nullptr);
    EXPECT_EQ(view()->pieceOn(chess::B8)->getImageName(), "knight_white_2.png");
}

// A damaged position from the store or the editor gives a playable screen, never a crash.
TEST_F(GameSceneTwoPlayerTest, ADamagedCustomFenStillGivesAScreen) {
    for (const char* fen : {"xxxx", "9/ppppppppp/8/8/8/8/8/8 w - - 0 1", "////////", "8/8 w",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\nquit"}) {
        SCOPED_TRACE(fen);
        user->setCustomFen(fen);
        ASSERT_NE(open(), nullptr);
        frames(5);
        game->onUndoButton();
        game->onNewMatchButton();
        frames(5);
    }
}

TEST_F(GameSceneTwoPlayerTest, APositionFromTheEditorStartsAGameWithItsSideToMove) {
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    game->onSelectButton();
    frames(2);
    tapText("Yes");
    // A second tap while the editor opens stacks nothing.
    game->onSelectButton();
    frames(2);
    stage::Director* director = stage::Director::getInstance();
    ASSERT_EQ(director->getSceneStackSize(), 2u);
    EXPECT_NE(
        dynamic_cast<BoardPositionScene*>(director->getRunningScene()->getChildren().front().get()),
        nullptr);

    const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1";
    user->setCustomFen(fen);
    director->popScene();
    frames(2);
    EXPECT_TRUE(moves().empty());
    EXPECT_EQ(chess::writeFen(match()->game().start()), fen);
    EXPECT_EQ(movableSide(), chess::Color::Black);
    EXPECT_FALSE(ChessClock::getInstance()->getIsRunning()) << "the first moves are free";
    play("e8d7");
    EXPECT_EQ(moves(), (std::vector<std::string>{"e8d7"}));
    EXPECT_EQ(movableSide(), chess::Color::White);

    // Opening the editor again and leaving it without a new position keeps the game going.
    game->onSelectButton();
    frames(2);
    tapText("Yes");
    frames(2);
    ASSERT_EQ(director->getSceneStackSize(), 2u);
    director->popScene();
    frames(2);
    EXPECT_EQ(moves(), (std::vector<std::string>{"e8d7"}));
}

} // namespace

// A position set up with the side to move already mated or stalemated ends at once, instead of
// leaving a board on which nobody can move and a clock that runs for ever.
TEST_F(GameSceneTwoPlayerTest, APositionWithNoMoveLeftEndsTheGameAtOnce) {
    const struct {
        const char* fen;
        const char* result;
    } cases[] = {
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w - - 0 100", "Black wins by checkmate"},
        {"k7/8/1Q6/8/8/8/8/K7 b - - 0 100", "Draw by stalemate"},
        {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 100", "White wins by checkmate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        user->setCustomFen(c.fen);
        ASSERT_NE(open(), nullptr);
        frames(5);
        ASSERT_NE(resultDialog(), nullptr);
        EXPECT_NE(shelltest::findByText(resultDialog(), c.result), nullptr);
        EXPECT_TRUE(game->getIsGameFinished());
        EXPECT_FALSE(ChessClock::getInstance()->getIsRunning());
        game->onNewMatchButton();
        frames(5);
        EXPECT_FALSE(game->getIsGameFinished());
        EXPECT_EQ(legalMoves().size(), 20u);
    }
}
