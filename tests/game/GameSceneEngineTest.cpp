#include "GameSceneTestSupport.h"

#include "chess/Pgn.h"
#include "engine/EngineLevel.h"
#include "game/PgnArchive.h"
#include "game/SelectGameScene.h"
#include "stage/FileWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

using gametest::GameSceneFixture;

// Games against the real engine (Stockfish), as the player meets it.
class GameSceneEngineTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (!startEngine()) GTEST_SKIP() << "no engine: " << AIRobot::getInstance()->engineError();
    }

    // Waits until the engine has answered and its piece has landed: the player may move.
    bool waitForReply(size_t movesBefore) {
        return waitFor([&] {
                   return moves().size() > movesBefore && !AIRobot::getInstance()->isBusy() &&
                          game->pendingMoveCount() == 0 && !view()->isSliding();
               }) &&
               settle();
    }
};

TEST_F(GameSceneEngineTest, AWholeGameAtLevelOneByTapsAndLegalReplies) {
    prepareMode(MODE_VS_COMPUTER, LEVEL_1_SEC_PER_MOVE);
    ASSERT_NE(open(), nullptr);
    std::mt19937 random(7);
    constexpr int FULL_MOVES = 12;
    for (int n = 0; n < FULL_MOVES && !game->getIsGameFinished(); ++n) {
        std::vector<std::string> choices = legalMoves();
        ASSERT_FALSE(choices.empty());
        play(choices[random() % choices.size()]);
        if (game->getIsGameFinished()) break;
        const size_t before = moves().size();
        // What the engine may legally answer, by the board's own rules.
        const std::vector<std::string> answers = legalMoves();
        ASSERT_TRUE(waitForReply(before)) << "the engine's reply never landed";
        ASSERT_EQ(moves().size(), before + 1);
        std::string reply = moves().back();
        if (reply.size() == 5) reply.back() = 'q';
        EXPECT_NE(std::find(answers.begin(), answers.end(), reply), answers.end()) << reply;
    }
    if (game->getIsGameFinished()) {
        EXPECT_NE(resultDialog(), nullptr);
    } else {
        EXPECT_EQ(moves().size(), 2u * FULL_MOVES);
        EXPECT_GT(ChessClock::getInstance()->whiteRemainingTime(), 0);
        EXPECT_GT(ChessClock::getInstance()->blackRemainingTime(), 0);
    }
}

TEST_F(GameSceneEngineTest, UndoTakesBackTheReplyAndTheMoveBeforeIt) {
    prepareMode(MODE_VS_COMPUTER);
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    ASSERT_TRUE(waitForReply(1));
    game->onUndoButton();
    frames(90);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(moves().empty());
    EXPECT_EQ(legalMoves().size(), 20u);
    EXPECT_EQ(view()->shownOn(chess::E2),
              chess::makePiece(chess::Color::White, chess::PieceType::Pawn));
}

TEST_F(GameSceneEngineTest, UndoWhileTheEngineThinksDropsItsMove) {
    // The longest search the levels give, so that the undo comes while it runs.
    GameOptions::getInstance()->setStrength(20);
    prepareMode(MODE_VS_COMPUTER);
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    ASSERT_TRUE(waitFor([] { return AIRobot::getInstance()->getEngineIsThinking(); }));
    game->onUndoButton();
    frames(60);
    ASSERT_TRUE(settle());
    frames(60);
    EXPECT_TRUE(moves().empty());
    EXPECT_EQ(movableSide(), chess::Color::White);
    play("d2d4");
    ASSERT_TRUE(waitForReply(1));
    EXPECT_EQ(moves().front(), "d2d4");
    EXPECT_EQ(moves().size(), 2u);
}

// A clock left alone before the first move does not run: nobody loses a game not begun.
TEST_F(GameSceneEngineTest, TheClocksWaitForTheFirstMoves) {
    prepareMode(MODE_VS_COMPUTER, LEVEL_1_MIN);
    ASSERT_NE(open(), nullptr);
    frames(61 * 60);
    EXPECT_EQ(resultDialog(), nullptr);
    EXPECT_EQ(game->whiteClockString(), "1:00");
    play("e2e4");
    ASSERT_TRUE(waitForReply(1));
    EXPECT_EQ(game->blackClockString(), "1:00") << "black's first move is free too";
    EXPECT_TRUE(ChessClock::getInstance()->getIsRunningForWhite());
}

TEST_F(GameSceneEngineTest, FlagFallAtOneMinuteGivesTheComputerTheWin) {
    prepareMode(MODE_VS_COMPUTER, LEVEL_1_MIN);
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    ASSERT_TRUE(waitForReply(1));
    frames(61 * 60);
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_NE(shelltest::findByText(resultDialog(), "The computer wins on time"), nullptr);
    EXPECT_EQ(game->whiteClockString(), "0:00.0");
}

TEST_F(GameSceneEngineTest, FlagFallIsADrawWhenTheEngineCannotMate) {
    user->setCustomFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    prepareMode(MODE_VS_COMPUTER, LEVEL_1_MIN);
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    ASSERT_TRUE(waitForReply(1));
    frames(61 * 60);
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_NE(shelltest::findByText(resultDialog(), "Draw: time is up, but no mate is possible"),
              nullptr);
}

class GameSceneNoFlag : public GameSceneEngineTest,
                        public ::testing::WithParamInterface<GAME_LEVEL> {};

TEST_P(GameSceneNoFlag, ClocksCountUpAndNeverEndTheGame) {
    prepareMode(MODE_VS_COMPUTER, GetParam());
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    ASSERT_TRUE(waitForReply(1));
    const int before = ChessClock::getInstance()->whiteRemainingTime();
    frames(70 * 60);
    EXPECT_EQ(resultDialog(), nullptr);
    EXPECT_FALSE(game->getIsGameFinished());
    const int after = ChessClock::getInstance()->whiteRemainingTime();
    EXPECT_GE(after - before, 69000);
    EXPECT_EQ(game->whiteClockString(), ChessClock::getInstance()->prettyTimeString(after))
        << "no tenths when counting up";
}

INSTANTIATE_TEST_SUITE_P(Levels, GameSceneNoFlag,
                         ::testing::Values(LEVEL_5_SEC_PER_MOVE, LEVEL_UNLIMITED));

TEST_F(GameSceneEngineTest, AGameLeftWithHomeIsResumedAfterARestart) {
    prepareMode(MODE_VS_COMPUTER, LEVEL_1_MIN);
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    ASSERT_TRUE(waitForReply(1));
    frames(120);
    const std::vector<std::string> saved = moves();
    const int whiteLeft = ChessClock::getInstance()->whiteRemainingTime();
    game->onHomeButton();
    frames(2);
    ASSERT_EQ(user->getGameStr(), "0" + saved[0] + "," + saved[1] + ",");

    // A fresh process: nothing in memory, the record read back from the store.
    user->setGameStr("");
    user->setWhiteRemainingTime(0);
    ChessClock::getInstance()->resetWithTime(1000, 0);
    user->loadSetting();
    prepareMode(MODE_VS_COMPUTER, GameOptions::getInstance()->getGameLevel());
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(moves(), saved);
    EXPECT_EQ(movableSide(), chess::Color::White);
    EXPECT_TRUE(ChessClock::getInstance()->getIsRunningForWhite());
    EXPECT_NEAR(ChessClock::getInstance()->whiteRemainingTime(), whiteLeft, 100);
    EXPECT_FALSE(AIRobot::getInstance()->getEngineIsThinking());
}

// The rung travels through the stored record: the resumed game is played at it.
TEST_F(GameSceneEngineTest, AGameSavedAtABeginnerRungResumesAtThatRung) {
    GameOptions::getInstance()->setStrength(levels::RUNG_B2);
    user->setGameStr("0e2e4,e7e5,");
    user->commitSetting();
    GameOptions::getInstance()->setStrength(9);
    user->setGameStr("");
    user->loadSetting();
    prepareMode(MODE_VS_COMPUTER, GameOptions::getInstance()->getGameLevel());
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(moves(), (std::vector<std::string>{"e2e4", "e7e5"}));
    EXPECT_EQ(AIRobot::getInstance()->getAiLevel(), levels::RUNG_B2);
    play("g1f3");
    ASSERT_TRUE(waitForReply(3));
    EXPECT_EQ(moves().size(), 4u);
}

TEST_F(GameSceneEngineTest, AGameSavedAtTheEnginesTurnResumesWithTheEngineThinking) {
    user->setGameStr("0e2e4,");
    prepareMode(MODE_VS_COMPUTER);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(moves(), (std::vector<std::string>{"e2e4"}));
    ASSERT_TRUE(waitForReply(1));
    EXPECT_EQ(moves().size(), 2u);
}

TEST_F(GameSceneEngineTest, AGameSavedForTheOtherSideIsNotResumed) {
    user->setGameStr("1e2e4,");
    prepareMode(MODE_VS_COMPUTER);
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(moves().empty());
    EXPECT_EQ(user->getGameStr(), "");
}

TEST_F(GameSceneEngineTest, ACustomFenWithBlackToMoveAsksTheEngineAndTheClocksWait) {
    user->setCustomFen("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    prepareMode(MODE_VS_COMPUTER, LEVEL_1_MIN);
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(ChessClock::getInstance()->getIsRunning());
    ASSERT_TRUE(waitForReply(0));
    EXPECT_EQ(moves().size(), 1u);
    EXPECT_FALSE(ChessClock::getInstance()->getIsRunning()) << "white's first move is free";
    play("e2e4");
    EXPECT_TRUE(ChessClock::getInstance()->getIsRunningForBlack());
}

TEST_F(GameSceneEngineTest, TheEngineMovesFirstWhenItHasWhite) {
    user->setIsAIFirst(true);
    prepareMode(MODE_VS_COMPUTER);
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(view()->blackAtBottom());
    ASSERT_TRUE(waitForReply(0));
    EXPECT_EQ(moves().size(), 1u);
    EXPECT_EQ(movableSide(), chess::Color::Black);
}

TEST_F(GameSceneEngineTest, SelectAsksThenForgetsTheGame) {
    prepareMode(MODE_VS_COMPUTER);
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    ASSERT_TRUE(waitForReply(1));
    game->saveGame();
    ASSERT_FALSE(user->getGameStr().empty());
    game->onSelectButton();
    frames(2);
    tapText("No");
    frames(2);
    EXPECT_FALSE(user->getGameStr().empty()) << "kept until the player says yes";
    game->onSelectButton();
    frames(2);
    tapText("Yes");
    frames(2);
    EXPECT_EQ(user->getGameStr(), "");
    stage::Scene* running = stage::Director::getInstance()->getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<SelectGameScene*>(running->getChildren().front().get()), nullptr);
}

// The player's own mate taken back: only that move goes, and the player moves again.
TEST_F(GameSceneEngineTest, UndoOfThePlayersMateLetsThePlayerMoveAgain) {
    user->setCustomFen("6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1");
    prepareMode(MODE_VS_COMPUTER, LEVEL_1_MIN);
    ASSERT_NE(open(), nullptr);
    play("a1a8");
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_NE(shelltest::findByText(resultDialog(), "You win by checkmate"), nullptr);
    game->onUndoButton();
    frames(60);
    ASSERT_TRUE(settle());
    EXPECT_EQ(resultDialog(), nullptr);
    EXPECT_TRUE(moves().empty());
    EXPECT_EQ(movableSide(), chess::Color::White);
    EXPECT_FALSE(ChessClock::getInstance()->getIsRunning()) << "back before the first move";
    play("a1a8");
    EXPECT_NE(resultDialog(), nullptr);
}

// A new match with the computer on white: the clocks are set for the new game before the
// computer is asked, so it thinks on the new game's time and moves once.
TEST_F(GameSceneEngineTest, ANewMatchSetsTheClockBeforeTheComputerWithWhiteMoves) {
    user->setIsAIFirst(true);
    prepareMode(MODE_VS_COMPUTER, LEVEL_1_MIN);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(waitForReply(0));
    play(legalMoves().front());
    ASSERT_TRUE(waitForReply(2));
    frames(5 * 60);
    ASSERT_LT(ChessClock::getInstance()->blackRemainingTime(), 56000) << "the player's time ran";
    game->onNewMatchButton();
    tapText("Yes");
    ASSERT_TRUE(waitForReply(0));
    EXPECT_EQ(moves().size(), 1u);
    EXPECT_EQ(movableSide(), chess::Color::Black);
    EXPECT_GT(ChessClock::getInstance()->blackRemainingTime(), 59000) << "a fresh clock";
}

// A best move that reaches the screen after its position has gone (the player is to move) is
// dropped: the engine never moves twice in a row.
TEST_F(GameSceneEngineTest, AnEngineMoveOutOfTurnIsNeverPlayed) {
    prepareMode(MODE_VS_COMPUTER);
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    ASSERT_TRUE(waitForReply(1));
    const chess::Move stale = moves().back().rfind("h7", 0) == 0
                                  ? chess::Move(chess::A7, chess::A6)
                                  : chess::Move(chess::H7, chess::H6);
    game->onMoveGeneratedByAI(stale, "");
    frames(60);
    EXPECT_EQ(moves().size(), 2u);
    EXPECT_EQ(movableSide(), chess::Color::White);
}

// New Match, then Yes, again and again while the engine thinks: every stopped search still
// answers, for a board that is gone. Only the search the new game asked for may move.
TEST_F(GameSceneEngineTest, NewMatchPressedQuicklyWhileTheEngineThinksKeepsTheGameWhole) {
    GameOptions::getInstance()->setStrength(20);
    for (bool engineFirst : {false, true}) {
        user->setIsAIFirst(engineFirst);
        prepareMode(MODE_VS_COMPUTER);
        ASSERT_NE(open(), nullptr);
        if (!engineFirst) play("e2e4");
        for (int press = 0; press < 4; ++press) {
            // With white the player starts each new game, so only the first press stops a search.
            if (engineFirst || press == 0) {
                ASSERT_TRUE(waitFor([] { return AIRobot::getInstance()->getEngineIsThinking(); }));
            }
            game->onNewMatchButton();
            frames(20);
            tapText("Yes");
            frames(10);
        }
        ASSERT_TRUE(settle());
        frames(60);
        // With white the player is to move in a fresh game; with black the engine has made
        // exactly its one first move.
        EXPECT_EQ(moves().size(), engineFirst ? 1u : 0u) << engineFirst;
        const std::optional<chess::Color> toMove = movableSide();
        EXPECT_EQ(toMove, engineFirst ? chess::Color::Black : chess::Color::White) << engineFirst;
        const std::string playerMove = engineFirst ? "e7e5" : "d2d4";
        if (engineFirst && moves().front().substr(2, 2) == "e5") continue;
        play(playerMove);
        ASSERT_TRUE(waitForReply(moves().size()));
        EXPECT_EQ(moves().size(), engineFirst ? 3u : 2u) << engineFirst;
        EXPECT_EQ(movableSide(), toMove) << engineFirst;
    }
}

} // namespace

namespace {

// Whose turn it is: the player's clock lit while the player thinks; the engine's lit, with the
// "Thinking…" sign under it, while the engine searches (at 2 s a move, long enough to see).
TEST_F(GameSceneEngineTest, TheRunningClockIsLitAndTheSignShowsWhileTheEngineThinks) {
    // The strongest level takes its whole two seconds.
    GameOptions::getInstance()->setStrength(20);
    prepareMode(MODE_VS_COMPUTER, LEVEL_2_SEC_PER_MOVE);
    ASSERT_NE(open(), nullptr);
    frames(2);
    stage::Label* sign = game->getClockCues().thinkingSign();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getName(), "THINKING");
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(game->getWhiteClockLabel()->getOpacity(), 255) << "white's clock runs";
    EXPECT_LT(game->getBlackClockLabel()->getOpacity(), 255);
    tapSquare("e2");
    tapSquare("e4");
    ASSERT_TRUE(waitFor([&] { return AIRobot::getInstance()->getEngineIsThinking(); }));
    frames(1);
    EXPECT_TRUE(sign->isVisible());
    EXPECT_GT(sign->getWorldRect().getMidX(), 720) << "beside black's clock, the engine's";
    EXPECT_EQ(game->getBlackClockLabel()->getOpacity(), 255);
    ASSERT_TRUE(waitFor([&] {
        return moves().size() == 2 && !AIRobot::getInstance()->isBusy() && !view()->isSliding();
    }));
    frames(2);
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(game->getWhiteClockLabel()->getOpacity(), 255);
}

} // namespace

namespace {

// A game against the engine ends by the player's resignation: the computer wins, and the PGN
// kept of it names both players, the engine with its level, and says 0-1.
TEST_F(GameSceneEngineTest, ResigningToTheComputerIsKeptAsItsWin) {
    namespace fs = std::filesystem;
    fs::remove_all(PgnArchive::folder());
    PgnArchive(MODE_VS_COMPUTER).startNewGame();
    prepareMode(MODE_VS_COMPUTER);
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    ASSERT_TRUE(waitForReply(1));
    game->onResignButton();
    frames(2);
    tapText(user->getText("Yes"));
    frames(5);
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_NE(shelltest::findByText(resultDialog(), "The computer wins by resignation"), nullptr);
    settle();
    std::vector<fs::path> files;
    stage::FileWriter::getInstance()->flush();
    for (const auto& entry : fs::directory_iterator(PgnArchive::folder()))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0]);
    std::stringstream text;
    text << in.rdbuf();
    auto pgn = chess::readPgn(text.str());
    ASSERT_TRUE(pgn) << pgn.error();
    EXPECT_EQ(pgn->result, "0-1");
    EXPECT_EQ(pgn->tag("White"), "Player");
    EXPECT_EQ(pgn->tag("Black"), "Stockfish (Level 1)");
    EXPECT_EQ(pgn->tag("Event"), "Game against the computer");
    EXPECT_EQ(pgn->line.moves.size(), 2u);
}

} // namespace
