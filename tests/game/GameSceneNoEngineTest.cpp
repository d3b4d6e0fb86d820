#include "GameSceneTestSupport.h"

#include "support/ScratchFolder.h"

#include <filesystem>
#include <fstream>

namespace {

using gametest::GameSceneFixture;

// A game against the computer when no engine program can be started.
class GameSceneNoEngineTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        AIRobot* robot = AIRobot::getInstance();
        // The robot starts its engine once per process; ctest runs each test in its own.
        if (robot->getEngineThreadIsRunning() && !robot->engineFailed())
            GTEST_SKIP() << "an engine already runs in this process";
        robot->setEnginePath("/nonexistent/chess-engine");
        ASSERT_FALSE(startEngine());
        prepareMode(MODE_VS_COMPUTER, LEVEL_5_MIN);
    }
};

TEST_F(GameSceneNoEngineTest, TheScreenSaysSoAndUndoNewMatchAndHomeStillWork) {
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    frames(10);
    ASSERT_NE(game->getEngineNotice(), nullptr);
    EXPECT_TRUE(game->getEngineNotice()->isVisible());
    EXPECT_TRUE(shelltest::screenshot("game_engine_unavailable"));
    EXPECT_TRUE(settle()) << "the game waits for an engine that never answers";
    // The engine's clock runs out, but an engine that never played does not lose on time.
    frames(301 * 60);
    EXPECT_EQ(resultDialog(), nullptr);

    game->onUndoButton();
    frames(60);
    EXPECT_TRUE(moves().empty());
    play("d2d4");
    EXPECT_EQ(moves(), (std::vector<std::string>{"d2d4"}));

    game->onNewMatchButton();
    tapText("Yes");
    EXPECT_TRUE(moves().empty());
    EXPECT_TRUE(settle());

    play("e2e4");
    game->onHomeButton();
    frames(2);
    EXPECT_EQ(user->getGameStr(), "0e2e4,");
}

// A best move that reaches the screen while the player's own move is still sliding, before the
// engine was ever asked about the new position (an answer to a search given up), is dropped,
// though the board would take it: black to move there, and the move is legal.
TEST_F(GameSceneNoEngineTest, AStaleEngineMoveDuringThePlayersSlideIsNeverPlayed) {
    ASSERT_NE(open(), nullptr);
    tapSquare("e2");
    tapSquare("e4");
    frames(2);
    ASSERT_TRUE(view()->isSliding());
    game->onMoveGeneratedByAI(chess::Move(chess::A7, chess::A6), "");
    frames(60);
    EXPECT_EQ(moves(), (std::vector<std::string>{"e2e4"}));
    EXPECT_EQ(game->pendingMoveCount(), 0u);
}

// Once an engine program is there, Try again starts it, and the computer answers the move
// that waits for it.
TEST_F(GameSceneNoEngineTest, TryAgainStartsTheEngineAndTheComputerAnswers) {
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    frames(10);
    EngineNotice* notice = game->getEngineNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->shownText(), "The computer player could not be started.");
    ASSERT_TRUE(notice->retryButton()->isVisible());
    // Still none: the notice stays as it was, its text shown again to say it was tried.
    shelltest::tap(notice->retryButton());
    frames(2);
    EXPECT_EQ(notice->shownText(), "The computer player could not be started.");
    stage::Node* text = shelltest::findByText(notice, "The computer player could not be started.");
    ASSERT_NE(text, nullptr);
    EXPECT_LT(text->getOpacity(), 255);
    frames(60);
    EXPECT_EQ(text->getOpacity(), 255);

    const std::string engine = testsupport::scratchFolder("engine") + "engine.sh";
    std::ofstream(engine) << "#!/bin/sh\n"
                             "while read -r line; do\n"
                             "  case \"$line\" in\n"
                             "    uci) echo uciok ;;\n"
                             "    isready) echo readyok ;;\n"
                             "    go*) echo 'bestmove e7e5' ;;\n"
                             "  esac\n"
                             "done\n";
    std::filesystem::permissions(engine, std::filesystem::perms::owner_all);
    AIRobot::getInstance()->setEnginePath(engine);
    shelltest::tap(notice->retryButton());
    ASSERT_TRUE(waitFor([&] { return moves().size() == 2; }));
    EXPECT_EQ(moves()[1], "e7e5");
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(AIRobot::getInstance()->engineFailed());
}

} // namespace

namespace {

// A set-up position in which the side to move has no move is decided on the spot, for either
// side: the engine is never asked to move in a finished game.
TEST_F(GameSceneNoEngineTest, ASetUpPositionWithNoMoveLeftIsDecidedAtOnce) {
    user->setIsAIFirst(false);
    const struct {
        const char* fen;
        const char* result;
    } cases[] = {
        {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 100", "You win by checkmate"},
        {"K7/1q6/1k6/8/8/8/8/8 w - - 0 100", "The computer wins by checkmate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        user->setCustomFen(c.fen);
        ASSERT_NE(open(), nullptr);
        frames(5);
        ASSERT_NE(resultDialog(), nullptr);
        EXPECT_NE(shelltest::findByText(resultDialog(), c.result), nullptr);
        EXPECT_FALSE(AIRobot::getInstance()->getEngineIsThinking());
        EXPECT_FALSE(ChessClock::getInstance()->getIsRunning());
    }
}

} // namespace
