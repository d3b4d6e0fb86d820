// Every screen at phone, tablet and desktop window sizes, in both languages: the real program,
// headless, driven step by step; each screen's dump must pass the layout rules and the size
// rules (targets and texts a finger and an eye can use). At 1280x720 and
// 360x640 a screenshot of each screen lands in build/screenshots/layout/ for people to look at.
#include "WindowCases.h"

#include <gtest/gtest.h>

using namespace layouttest;

namespace {

class ScreenLayoutTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ScreenLayoutTest, EveryScreenKeepsItsControlsInsideAndApart) {
    const Language language = std::get<Language>(GetParam());
    AppDriver app = startApp("layout", GetParam());
    app.knowSizeFaultsOf(
        {"menu", "setup", "setup-level-20", "game", "editor", "result", "chooser"});
    ASSERT_TRUE(app.ok({"idle 30", "expect-scene MenuScene"}));
    chooseLanguage(app, language);
    if (language == Language::Vietnamese) {
        ASSERT_TRUE(app.ok({"expect-text Chơi với máy"}));
    }
    app.check("menu");

    ASSERT_TRUE(app.ok({"tap-text i", "idle 30", "expect-scene CreditScene"}));
    app.check("credits");
    app.tapImage("ok_circle_btn.png");

    app.tapImage("setting_icon.png");
    ASSERT_EQ(app.screen(), "SettingScene");
    app.check("settings");
    app.tapImage("next_btn.png");
    app.check("settings-2");
    app.tapImage("ok_circle_btn.png");

    app.tapImage("demo_full_board.jpg", 0);
    ASSERT_EQ(app.screen(), "SelectGameScene");
    app.check("setup");
    // The last level of a row: its check mark stays on the screen.
    ASSERT_TRUE(app.ok({"tap-text 20", "idle 30"}));
    app.check("setup-level-20");
    app.tapImage("home_btn.png");

    app.tapImage("friend.png");
    ASSERT_EQ(app.screen(), "GameScene");
    app.check("game");
    app.tapImage("replay_btn.png");
    app.check("new-match", "ConfirmPopUp");
    app.tapNamed("NO");
    app.tapImage("select_btn.png");
    ASSERT_EQ(app.screen(), "BoardPositionScene");
    app.check("editor");
    app.tapImage("exit_btn.png");
    // Fool's mate: the result dialog.
    ASSERT_TRUE(app.ok({"tap-square f2", "tap-square f3", "idle", "tap-square e7", "tap-square e5",
                        "idle", "tap-square g2", "tap-square g4", "idle", "tap-square d8",
                        "tap-square h4", "idle"}));
    app.check("result", "GameFinishPopUp");
    app.tapImage("home_btn.png");

    app.tapImage("demo_puzzle_board.jpg");
    ASSERT_EQ(app.screen(), "PuzzleSelectScene");
    app.check("chooser");
    ASSERT_TRUE(app.ok({"tap-text 1", "idle 30", "expect-scene PuzzleScene"}));
    app.check("puzzle");
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutTest, everyWindowCase(), windowCaseName);

} // namespace
