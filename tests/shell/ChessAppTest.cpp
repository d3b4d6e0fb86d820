#include "platform/ChessApp.h"
#include "PopUpHeadlessStage.h"
#include "game/GameScene.h"
#include "shell/BoardScreenTaps.h"
#include "shell/MenuScene.h"
#include "stage/AudioEngine.h"
#include "stage/Director.h"
#include "stage/FileUtils.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

namespace {

stage::Director* director() {
    return stage::Director::getInstance();
}

class ChessAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        user = UserModel::getInstance();
        user->setLanguage(LANG_ENGLISH);
        user->setTwoPlayerStr("");
        user->setCustomFen("");
        user->commitSetting();
    }

    void TearDown() override {
        director()->startAnimation();
        stage::AudioEngine::getInstance()->resumeAll();
        shelltest::startHeadlessStage();
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i)
            director()->runFrame();
    }

    UserModel* user = nullptr;
};

TEST_F(ChessAppTest, LaunchSetsTheScreenModelTheFoldersAndStartsAtLoading) {
    auto first = ChessApp::applicationDidFinishLaunching();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->getChildren().empty());
    EXPECT_EQ(first->getChildren().front()->getDescription(), "LoadingScene");
    EXPECT_EQ(director()->getDesignResolutionSize().width, 1440);
    EXPECT_EQ(director()->getDesignResolutionSize().height, 2560);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    const std::vector<std::string> folders = {"image",       "image/piece_2", "image/piece_3",
                                              "image/board", "image/ui",      "image/effect",
                                              "sounds",      "fonts"};
    EXPECT_EQ(stage::FileUtils::getInstance()->getSearchPaths(), folders);
    // Bare names resolve through those folders.
    for (const char* name : {"board_2.png", "chess_name.png", "quit_btn.png", "single_move.mp3"})
        EXPECT_FALSE(stage::FileUtils::getInstance()->fullPathForFilename(name).empty()) << name;
}

TEST_F(ChessAppTest, BackgroundPausesFramesAndSoundsAndForegroundResumesThem) {
    ChessApp::applicationDidFinishLaunching();
    shelltest::showOnly(MenuScene::createScene());
    director()->applicationDidEnterBackground();
    EXPECT_TRUE(director()->isAnimationStopped());
    EXPECT_TRUE(stage::AudioEngine::getInstance()->isPaused());
    director()->applicationWillEnterForeground();
    EXPECT_FALSE(director()->isAnimationStopped());
    EXPECT_FALSE(stage::AudioEngine::getInstance()->isPaused());
}

TEST_F(ChessAppTest, BackgroundDuringAGameStoresItSoThatAKilledAppResumesIt) {
    ChessApp::applicationDidFinishLaunching();
    shelltest::showOnly(MenuScene::createScene());
    MenuScene::onTwoPlayers();
    frames(2);
    auto* game =
        dynamic_cast<GameScene*>(director()->getRunningScene()->getChildren().front().get());
    ASSERT_NE(game, nullptr);
    for (const char* square : {"e2", "e4"}) {
        shelltest::tapSquare(*game, square);
        frames(2);
    }
    frames(40);

    director()->applicationDidEnterBackground();
    // What a new process would read from the store.
    UserModel restarted;
    restarted.loadSetting();
    EXPECT_NE(restarted.getTwoPlayerStr().find("e2e4"), std::string::npos)
        << restarted.getTwoPlayerStr();
    director()->applicationWillEnterForeground();
    shelltest::showOnly(stage::Scene::create());
}

} // namespace
