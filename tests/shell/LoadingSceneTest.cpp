#include "shell/LoadingScene.h"
#include "PopUpHeadlessStage.h"
#include "puzzledb/InterfaceTexts.h"
#include "shell/MenuScene.h"
#include "stage/Director.h"
#include "stage/TextureCache.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace {

stage::Director* director() {
    return stage::Director::getInstance();
}

class LoadingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        UserModel::getInstance()->setLanguage(LANG_ENGLISH);
    }

    // A loading scene on screen, and its layer. One that stays is not replaced by the menu: on a
    // fast machine every image may be loaded within the first frame.
    LoadingScene* show(bool stays = false) {
        auto scene = LoadingScene::createScene();
        auto* loading = dynamic_cast<LoadingScene*>(scene->getChildren().front().get());
        if (stays && loading) loading->unscheduleUpdate();
        shelltest::showOnly(scene);
        return loading;
    }

    // Frames until the menu has replaced the loading scene; -1 when it has not after 30 s of
    // real time (images decode on the loader thread at their own pace).
    int framesUntilMenu() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int n = 1; std::chrono::steady_clock::now() < limit; ++n) {
            director()->runFrame();
            if (shelltest::findByText(director()->getRunningScene(), "Play Computer")) return n;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }
};

TEST_F(LoadingSceneTest, TabletIsAScreenWiderThanNineBySixteenAndScalesTheContent) {
    struct Case {
        int frameW, frameH;
        bool tablet;
        float scale;
    } cases[] = {{720, 960, true, 0.75f}, {720, 1280, false, 1}, {720, 1560, false, 1}};
    for (const auto& c : cases) {
        ASSERT_TRUE(director()->initHeadless(c.frameW, c.frameH));
        LoadingScene* loading = show();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(UserModel::getInstance()->getIsTablet(), c.tablet) << c.frameH;
        EXPECT_EQ(LoadingScene::isTabletSize(director()->getVisibleSize()), c.tablet);
        EXPECT_FLOAT_EQ(loading->getContainer()->getScale(), c.scale) << c.frameH;
        if (c.tablet) {
            // Scaled around the top centre: the title stays at the top, centred.
            const stage::Rect title =
                shelltest::findByImage(loading, "chess_name.png")->getWorldRect();
            EXPECT_NEAR(title.getMidX(), 720, 1);
            EXPECT_NEAR(title.getMaxY(), 1920 - 0.75f * (1920 - 0.98f * 1920), 1);
        }
    }
    ASSERT_TRUE(director()->initHeadless(720, 1280));
    UserModel::getInstance()->setIsTablet(false);
}

TEST_F(LoadingSceneTest, DotsGrowEveryFifthOfASecondAndStartAgainAfterThree) {
    // Kept on screen: the dots alone are watched here.
    LoadingScene* loading = show(true);
    ASSERT_NE(loading, nullptr);
    stage::Label* label = loading->getLoadingLabel();
    const float wordLeft = label->getWorldRect().getMinX();
    EXPECT_NEAR(label->getWorldRect().getMidX(), 720, 1);
    // Samples half way between two steps (12 frames each).
    const char* expected[] = {"Loading",    "Loading.", "Loading..",
                              "Loading...", "Loading",  "Loading."};
    for (int step = 0; step < 6; ++step) {
        const int frames = step == 0 ? 6 : 12;
        for (int n = 0; n < frames; ++n) {
            director()->runFrame();
        }
        EXPECT_EQ(label->getString(), expected[step]) << "step " << step;
        EXPECT_FLOAT_EQ(label->getWorldRect().getMinX(), wordLeft) << "the word does not move";
    }
}

TEST_F(LoadingSceneTest, TheWordIsInThePlayersLanguageFromTheFirstFrame) {
    UserModel::getInstance()->setLanguage(LANG_VIETNAMESE);
    LoadingScene* loading = show(true);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLoadingLabel()->getString(), "Đang tải");
    for (int n = 0; n < 18; ++n)
        director()->runFrame();
    EXPECT_EQ(loading->getLoadingLabel()->getString(), "Đang tải.");
    UserModel::getInstance()->setLanguage(LANG_ENGLISH);
}

TEST_F(LoadingSceneTest, EveryImageLoadStartsAtOnceAndTheSoundsWaitForTheLast) {
    auto* cache = stage::TextureCache::getInstance();
    const int before = cache->getPendingAsyncCount();
    // No frame runs here, so only the calls below complete loads.
    auto loading = LoadingScene::create();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(cache->getPendingAsyncCount() - before, 65);
    // Completions come in any order; failed loads (no texture) count like loaded ones.
    for (int index = 64; index > 0; --index)
        loading->imageLoadedConcurrently(nullptr, index);
    EXPECT_FALSE(loading->getSoundsLoaded());
    loading->imageLoadedConcurrently(nullptr, 0);
    EXPECT_EQ(loading->getLoadedCount(), 65);
    EXPECT_TRUE(loading->getSoundsLoaded());
}

TEST_F(LoadingSceneTest, PreloadsEveryImageThenShowsTheMenuWithTheTextsLoaded) {
    ASSERT_EQ(LoadingScene::preloadImages().size(), 65u);
    EXPECT_EQ(LoadingScene::preloadImages().front(), "check_box.png");
    EXPECT_EQ(LoadingScene::preloadImages()[54], "rook_white_2.png");
    EXPECT_EQ(LoadingScene::preloadImages().back(), "king_fx_5_9.png");
    EXPECT_EQ(LoadingScene::preloadSounds().size(), 6u);

    show();
    EXPECT_GT(framesUntilMenu(), 0);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    auto* cache = stage::TextureCache::getInstance();
    // The menu came once its own pictures were in; the others follow in the background.
    for (const auto& image : MenuScene::images())
        EXPECT_NE(cache->getTextureForKey(image), nullptr) << image;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const auto allIn = [&] {
        for (const auto& image : LoadingScene::preloadImages())
            if (!cache->getTextureForKey(image)) return false;
        return true;
    };
    while (!allIn() && std::chrono::steady_clock::now() < limit) {
        director()->runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const auto& image : LoadingScene::preloadImages())
        EXPECT_NE(stage::TextureCache::getInstance()->getTextureForKey(image), nullptr) << image;
    EXPECT_EQ(InterfaceTexts::getInstance()->textOf("Play Computer"), "Chơi với máy");
#include "shell/MenuScene.h"
}

// The menu waits for the pictures it names and no others: every one it shows is among them.
TEST_F(LoadingSceneTest, TheMenuNamesEveryPictureItShows) {
    auto menu = MenuScene::createScene();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> shown;
    const std::function<void(stage::Node&)> collect = [&](stage::Node& node) {
        if (!node.getImageName().empty()) shown.push_back(node.getImageName());
        for (const auto& child : node.getChildren())
            collect(*child);
    };
    collect(*menu);
    EXPECT_FALSE(shown.empty());
    const auto& named = MenuScene::images();
    for (const std::string& image : shown)
        EXPECT_NE(std::find(named.begin(), named.end(), image), named.end()) << image;
}

TEST_F(LoadingSceneTest, DrawsAScreenshot) {
    ASSERT_NE(show(true), nullptr);
    EXPECT_TRUE(shelltest::screenshot("loading"));
}

} // namespace
