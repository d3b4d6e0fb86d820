#include "shell/CreditScene.h"
#include "PopUpHeadlessStage.h"
#include "host/PluginHelper.h"
#include "stage/Director.h"

#include <gtest/gtest.h>

namespace {

using shelltest::findByImage;

class CreditSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        base = stage::Scene::create();
        shelltest::showOnly(base);
        PluginHelper::getInstance()->clearCalls();
        stage::Director::getInstance()->pushScene(CreditScene::createScene());
        stage::Director::getInstance()->runFrame();
        credits = stage::Director::getInstance()->getRunningScene();
    }

    stage::RefPtr<stage::Scene> base;
    stage::Scene* credits = nullptr;
};

TEST_F(CreditSceneTest, LogsItsOpeningOnce) {
    EXPECT_EQ(PluginHelper::getInstance()->getFireBaseEvents(),
              std::vector<std::string>{"open_credit_scene"});
}

TEST_F(CreditSceneTest, ShowsNameSplashCreditsAndOkFromTopToBottom) {
    ASSERT_NE(credits, base.get());
    stage::Node* name = findByImage(credits, "chess_name.png");
    stage::Node* splash = findByImage(credits, "chess_splash.png");
    stage::Node* developer = shelltest::findByText(credits, CHESS_DEVELOPER_NAME);
    stage::Node* ok = findByImage(credits, "ok_circle_btn.png");
    ASSERT_TRUE(name && splash && developer && ok);

    const float height = stage::Director::getInstance()->getVisibleSize().height;
    EXPECT_FLOAT_EQ(name->getWorldRect().getMaxY(), 0.98f * height);
    EXPECT_FLOAT_EQ(splash->getScaleX(), 0.3f);
    EXPECT_LE(splash->getWorldRect().getMaxY(), name->getWorldRect().getMinY());
    EXPECT_LE(developer->getWorldRect().getMaxY(), splash->getWorldRect().getMinY());
    EXPECT_LE(ok->getWorldRect().getMaxY(), developer->getWorldRect().getMinY());
    EXPECT_GE(ok->getWorldRect().getMinY(), 0);
    for (stage::Node* node : {name, splash, developer, ok})
        EXPECT_NEAR(node->getWorldRect().getMidX(), 720, 1);
}

TEST_F(CreditSceneTest, NamesTheVersionTheEngineTheFontThePicturesAndTheGamesOwnLicence) {
    const char* texts[] = {
        "Version " CHESS_VERSION,
        "Computer player: Stockfish (GNU GPL-3.0), a separate program.",
        "Font: Liberation Sans, under the SIL Open Font License 1.1.",
        "Pictures and sounds: made for this game, under its licence.",
        "Licence of this game: " CHESS_LICENSE,
    };
    const stage::Node* developer = shelltest::findByText(credits, CHESS_DEVELOPER_NAME);
    const stage::Node* ok = findByImage(credits, "ok_circle_btn.png");
    ASSERT_TRUE(developer && ok);
    float above = developer->getWorldRect().getMinY();
    for (const char* text : texts) {
        const stage::Node* line = shelltest::findByText(credits, text);
        ASSERT_NE(line, nullptr) << text;
        // One under the other, between the developer's name and OK.
        EXPECT_LE(line->getWorldRect().getMaxY(), above) << text;
        above = line->getWorldRect().getMinY();
    }
    EXPECT_GE(above, ok->getWorldRect().getMaxY());
}

TEST_F(CreditSceneTest, OkPopsBackToTheSceneBelowOnlyOnce) {
    stage::Node* ok = findByImage(credits, "ok_circle_btn.png");
    ASSERT_NE(ok, nullptr);
    const stage::Vec2 point = shelltest::centreOf(ok);
    shelltest::tapAt(point);
    shelltest::tapAt(point);
    stage::Director::getInstance()->runFrame();
    EXPECT_EQ(stage::Director::getInstance()->getRunningScene(), base.get());
    EXPECT_EQ(stage::Director::getInstance()->getSceneStackSize(), 1u);
    EXPECT_FALSE(stage::Director::getInstance()->hasEnded());
}

TEST_F(CreditSceneTest, DrawsAScreenshot) {
    EXPECT_TRUE(shelltest::screenshot("credits"));
}

} // namespace
