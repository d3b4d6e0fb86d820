#include "shell/MenuScene.h"
#include "PopUpHeadlessStage.h"
#include "host/PluginHelper.h"
#include "match/ChessClock.h"
#include "puzzledb/SQLiteHelper.h"
#include "stage/Application.h"
#include "stage/AudioEngine.h"
#include "stage/Director.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

stage::Director* director() {
    return stage::Director::getInstance();
}

// The class of the layer the running screen holds, as scripts name screens.
std::string runningScreen() {
    stage::Scene* scene = director()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return {};
    return scene->getChildren().front()->getDescription();
}

class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        SQLiteHelper::getInstance()->getLanguageData();
        user = UserModel::getInstance();
        user->setLanguage(LANG_ENGLISH);
        user->setIsTablet(false);
        user->setIsSoundFx(true);
        user->setGameStr("");
        user->commitSetting();
        PluginHelper::getInstance()->clearCalls();
    }

    MenuScene* show() {
        auto scene = MenuScene::createScene();
        shelltest::showOnly(scene);
        menu = dynamic_cast<MenuScene*>(scene->getChildren().front().get());
        return menu;
    }

    // The mode button carrying that caption.
    stage::Node* modeButton(const std::string& caption) {
        stage::Node* label = shelltest::findByText(menu, caption);
        return label ? label->getParent() : nullptr;
    }

    UserModel* user = nullptr;
    MenuScene* menu = nullptr;
};

TEST_F(MenuSceneTest, ModesSitInTwoRowsAndTheSmallButtonsInARowBelow) {
    ASSERT_NE(show(), nullptr);
    const float W = 1440, H = director()->getVisibleSize().height;
    const stage::Rect computer = modeButton("Play Computer")->getWorldRect();
    const stage::Rect friends = modeButton("Two Players")->getWorldRect();
    const stage::Rect puzzles = modeButton("Puzzles")->getWorldRect();
    const stage::Rect setting = modeButton("Settings")->getWorldRect();
    EXPECT_FLOAT_EQ(computer.getMaxX(), 0.48f * W);
    EXPECT_FLOAT_EQ(friends.getMinX(), 0.52f * W);
    EXPECT_FLOAT_EQ(friends.getMaxY(), computer.getMaxY());
    EXPECT_FLOAT_EQ(puzzles.getMaxX(), 0.48f * W);
    EXPECT_NEAR(puzzles.getMaxY(), computer.getMinY() - 0.04f * H, 0.01f);
    EXPECT_FLOAT_EQ(setting.getMinX(), 0.51f * W);
    EXPECT_FLOAT_EQ(setting.getMaxY(), puzzles.getMaxY());
    EXPECT_LT(computer.getMaxY(),
              shelltest::findByImage(menu, "chess_name.png")->getWorldRect().getMinY());

    const stage::Rect info = shelltest::findByText(menu, "i")->getParent()->getWorldRect();
    const stage::Rect quit = shelltest::findByImage(menu, "quit_btn.png")->getWorldRect();
    EXPECT_NEAR(info.getMaxY(), puzzles.getMinY() - 200, 0.01f);
    EXPECT_FLOAT_EQ(quit.getMaxY(), info.getMaxY());
    EXPECT_GT(quit.getMinY(), 0);
    if (stage::Node* star = shelltest::findByImage(menu, "win_star.png")) {
        const stage::Rect rate = star->getParent()->getWorldRect();
        EXPECT_FLOAT_EQ(info.getMidX(), W / 2);
        EXPECT_FLOAT_EQ(rate.getMaxX(), W / 2 - info.size.width);
        EXPECT_FLOAT_EQ(quit.getMinX(), W / 2 + info.size.width);
        EXPECT_FLOAT_EQ(rate.getMaxY(), info.getMaxY());
    } else {
        // No store page: info and quit a button's width apart, either side of the middle.
        EXPECT_FLOAT_EQ(info.getMaxX(), W / 2 - info.size.width / 2);
        EXPECT_FLOAT_EQ(quit.getMinX(), W / 2 + info.size.width / 2);
    }
}

TEST_F(MenuSceneTest, CaptionsFollowTheLanguage) {
    const std::pair<GAME_LANGUAGE, std::vector<std::string>> cases[] = {
        {LANG_VIETNAMESE, {"Chơi với máy", "Hai người chơi", "Giải đố", "Cài đặt"}},
        {LANG_ENGLISH, {"Play Computer", "Two Players", "Puzzles", "Settings"}},
    };
    for (const auto& [language, captions] : cases) {
        user->setLanguage(language);
        show();
        for (const auto& caption : captions)
            EXPECT_NE(modeButton(caption), nullptr) << caption;
    }
}

TEST_F(MenuSceneTest, BuildingTheMenuAppliesTheSoundSetting) {
    for (bool on : {false, true}) {
        user->setIsSoundFx(on);
        show();
        EXPECT_FLOAT_EQ(stage::AudioEngine::getInstance()->getEffectsVolume(), on ? 1.f : 0.f);
    }
}

TEST_F(MenuSceneTest, OnATabletTheContentIsScaledToTheHeight) {
    user->setIsTablet(true);
    show();
    EXPECT_FLOAT_EQ(menu->getContainer()->getScale(), director()->getVisibleSize().height / 2560);
    user->setIsTablet(false);
}

struct ButtonCase {
    const char* what;
    // The stored game against the computer.
    const char* gameStr;
    void (*action)();
    const char* screen;
    size_t stackSize;
    GAME_MODE mode;
    // The menu's own analytics event, logged before the next screen logs its own; null: none.
    const char* event;
};

TEST_F(MenuSceneTest, EachButtonOpensItsScreen) {
    const ButtonCase cases[] = {
        {"computer, nothing to resume",
         "",
         MenuScene::onComputer,
         "SelectGameScene",
         1,
         MODE_VS_COMPUTER,
         {"computer_game"}},
        {"computer, a game to resume",
         "0e2e4,e7e5,",
         MenuScene::onComputer,
         "GameScene",
         1,
         MODE_VS_COMPUTER,
         {"computer_game"}},
        // Fool's mate: stored, but over; a new game is set up instead of a frozen one.
        {"computer, a game that ended in mate",
         "0f2f3,e7e5,g2g4,d8h4,",
         MenuScene::onComputer,
         "SelectGameScene",
         1,
         MODE_VS_COMPUTER,
         {"computer_game"}},
        {"computer, a stored text that is not a game",
         "e2e4 e7e5",
         MenuScene::onComputer,
         "SelectGameScene",
         1,
         MODE_VS_COMPUTER,
         {"computer_game"}},
        {"two players", "", MenuScene::onTwoPlayers, "GameScene", 1, MODE_TWO_PLAYERS,
         "human_game"},
        {"puzzles", "", MenuScene::onPuzzles, "PuzzleSelectScene", 1, MODE_PUZZLE, nullptr},
        {"settings",
         "",
         MenuScene::onSettings,
         "SettingScene",
         1,
         MODE_TWO_PLAYERS,
         {"open_setting_scene"}},
        {"info", "", MenuScene::onInfo, "CreditScene", 2, MODE_TWO_PLAYERS, {"open_credit_scene"}},
    };
    for (const auto& c : cases) {
        user->setGameMode(MODE_TWO_PLAYERS);
        user->setGameStr(c.gameStr);
        user->commitSetting();
        ChessClock::getInstance()->resetWithTime(60000, 0);
        show();
        PluginHelper::getInstance()->clearCalls();
        c.action();
        director()->runFrame();
        EXPECT_EQ(runningScreen(), c.screen) << c.what;
        EXPECT_EQ(director()->getSceneStackSize(), c.stackSize) << c.what;
        EXPECT_EQ(user->getGameMode(), c.mode) << c.what;
        if (std::string(c.screen) == "SelectGameScene") {
            EXPECT_EQ(user->getGameStr(), "") << c.what << ": a game not offered is forgotten";
        }
        const std::vector<std::string> events = PluginHelper::getInstance()->getFireBaseEvents();
        if (c.event) {
            ASSERT_FALSE(events.empty()) << c.what;
            EXPECT_EQ(events.front(), c.event) << c.what;
        } else {
            for (const char* menuEvent : {"computer_game", "human_game"})
                EXPECT_EQ(std::count(events.begin(), events.end(), menuEvent), 0) << c.what;
        }
        if (c.action == MenuScene::onTwoPlayers || c.action == MenuScene::onPuzzles) {
            EXPECT_TRUE(ChessClock::getInstance()->getFixedTime()) << c.what;
        }
    }
    user->setGameStr("");
    user->commitSetting();
}

// A puzzle where the solver is black turns the board for the engine's side; a game saved with
// white must still be resumed afterwards, not thrown away as a game of the other side.
TEST_F(MenuSceneTest, AGameSavedBeforeAPuzzleIsResumedForItsOwnSide) {
    user->setGameMode(MODE_VS_COMPUTER);
    user->setGameStr("0e2e4,e7e5,");
    user->setIsAIFirst(true);
    user->commitSetting();
    show();
    MenuScene::onComputer();
    director()->runFrame();
    EXPECT_EQ(runningScreen(), "GameScene");
    EXPECT_FALSE(user->getIsAIFirst());
    EXPECT_EQ(user->getGameStr(), "0e2e4,e7e5,");
    user->setGameStr("");
    user->commitSetting();
}

TEST_F(MenuSceneTest, TapsActOnReleaseAndOnlyOnceBeforeTheSceneChanges) {
    show();
    stage::Node* setting = modeButton("Settings");
    ASSERT_NE(setting, nullptr);
    director()->dispatchTouchBegan(0, shelltest::centreOf(setting));
    director()->runFrame();
    EXPECT_EQ(runningScreen(), "MenuScene") << "a touch that has not ended does nothing";
    director()->dispatchTouchEnded(0, shelltest::centreOf(setting));
    shelltest::tap(shelltest::findByText(menu, "i"));
    director()->runFrame();
    EXPECT_EQ(runningScreen(), "SettingScene");
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(MenuSceneTest, RateIsThereOnlyWithAStorePage) {
    show();
    const bool storePage = std::string(CHESS_STORE_URL).size() > 0;
    EXPECT_EQ(shelltest::findByImage(menu, "win_star.png") != nullptr, storePage);
    // Info and quit stay in the middle, as a pair or either side of rate.
    const stage::Rect info = shelltest::findByText(menu, "i")->getParent()->getWorldRect();
    const stage::Rect quit = shelltest::findByImage(menu, "quit_btn.png")->getWorldRect();
    EXPECT_NEAR(storePage ? info.getMidX() : (info.getMinX() + quit.getMaxX()) / 2, 720, 1);
}

TEST_F(MenuSceneTest, RateOpensTheStorePageAndStays) {
    show();
    if (std::string(CHESS_STORE_URL).empty()) GTEST_SKIP() << "built without a store page";
    shelltest::tap(shelltest::findByImage(menu, "win_star.png")->getParent());
    director()->runFrame();
    EXPECT_EQ(stage::Application::getInstance()->getLastOpenedURL(), CHESS_STORE_URL);
    EXPECT_EQ(runningScreen(), "MenuScene");
}

// Quit asks first, as the back key does; only "Yes" ends the program.
TEST_F(MenuSceneTest, QuitAsksBeforeTheProgramEnds) {
    show();
    shelltest::tap(shelltest::findByImage(menu, "quit_btn.png"));
    director()->runFrame();
    EXPECT_FALSE(director()->hasEnded());
    ASSERT_NE(shelltest::findByText(menu, "Quit?"), nullptr);
    shelltest::tap(shelltest::findByText(menu, "Yes"));
    director()->runFrame();
    EXPECT_TRUE(director()->hasEnded());
    ASSERT_TRUE(director()->initHeadless(720, 1280));
}

// A game of either mode waiting to be resumed is marked on its button; none, no mark.
TEST_F(MenuSceneTest, AWaitingGameIsMarkedOnItsMode) {
    const auto marks = [this] {
        show();
        int count = 0;
        for (const char* caption : {"Play Computer", "Two Players"})
            count += modeButton(caption)->getChildByName("GAME_WAITING") != nullptr;
        return count;
    };
    user->setTwoPlayerStr("");
    user->commitSetting();
    EXPECT_EQ(marks(), 0);
    user->setGameStr("0e2e4,");
    EXPECT_EQ(marks(), 1);
    user->setTwoPlayerStr("0e2e4,e7e5,");
    EXPECT_EQ(marks(), 2);
    EXPECT_NE(shelltest::findByText(menu, "Game in progress"), nullptr);
    user->setGameStr("");
    user->setTwoPlayerStr("");
    user->commitSetting();
}

TEST_F(MenuSceneTest, DrawsScreenshotsInBothLanguages) {
    for (auto [language, name] :
         {std::pair{LANG_ENGLISH, "menu-en"}, std::pair{LANG_VIETNAMESE, "menu-vi"}}) {
        user->setLanguage(language);
        show();
        EXPECT_TRUE(shelltest::screenshot(name)) << name;
    }
    user->setLanguage(LANG_ENGLISH);
}

} // namespace
