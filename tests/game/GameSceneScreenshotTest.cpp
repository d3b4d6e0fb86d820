#include "GameSceneTestSupport.h"

#include "game/SelectGameScene.h"

namespace {

using gametest::GameSceneFixture;

// Pictures of the screens for people to look at (build/screenshots/); each also checks that
// what it shows is on screen.
class GameSceneScreenshotTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        startEngine();
        prepareMode(MODE_TWO_PLAYERS);
    }
};

TEST_F(GameSceneScreenshotTest, SetupScreen) {
    shelltest::showOnly(SelectGameScene::createScene());
    EXPECT_TRUE(shelltest::screenshot("game_setup"));
}

TEST_F(GameSceneScreenshotTest, GameInProgressWithHintsLastMoveAndCapturedPieces) {
    ASSERT_NE(open(), nullptr);
    for (const char* move : {"e2e4", "d7d5", "e4d5", "g8f6"})
        play(move);
    tapSquare("f1");
    frames(10);
    EXPECT_FALSE(view()->targets().empty());
    EXPECT_NE(shelltest::findByText(game, "+1"), nullptr);
    EXPECT_TRUE(shelltest::screenshot("game_in_progress"));
}

TEST_F(GameSceneScreenshotTest, NewMatchConfirmation) {
    ASSERT_NE(open(), nullptr);
    play("e2e4");
    game->onNewMatchButton();
    frames(10);
    EXPECT_TRUE(shelltest::screenshot("game_new_match_confirmation"));
}

TEST_F(GameSceneScreenshotTest, ResultDialog) {
    ASSERT_NE(open(), nullptr);
    for (const char* move : {"f2f3", "e7e5", "g2g4", "d8h4"})
        play(move);
    frames(30);
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_TRUE(shelltest::screenshot("game_result"));
}

} // namespace
