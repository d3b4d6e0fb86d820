// The review screens at phone, tablet and desktop window sizes, in both languages: the real
// program with the real engine reviews the scholar's mate; the result dialog with its Review
// button, the review at the start and at the blunder, the finished game's screen and the list
// of saved games must pass the layout rules. At 1280x720 and 360x640 a screenshot of each lands
// in build/screenshots/layout/.
#include "WindowCases.h"
#include "engine/EngineProcess.h"

#include <gtest/gtest.h>

using namespace layouttest;

namespace {

class ReviewLayoutTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ReviewLayoutTest, TheReviewScreensKeepTheirControlsInsideAndApart) {
    if (engine::EngineProcess::findEngine("").empty()) GTEST_SKIP() << "no stockfish installed";
    const Language language = std::get<Language>(GetParam());
    AppDriver app = startApp("review-layout", GetParam());
    // The analysis board's action bar and small-board coordinates are the game screen's.
    app.knowSizeFaultsOf({"result", "game-finished", "analysis"});
    ASSERT_TRUE(app.ok({"idle 30", "expect-scene MenuScene"}));
    chooseLanguage(app, language);
    app.tapImage("long_button.png");
    ASSERT_EQ(app.screen(), "SavedGamesScene");
    app.check("saved-games-empty");
    app.tapImage("back_btn.png");

    app.tapImage("friend.png");
    ASSERT_EQ(app.screen(), "GameScene");
    for (const char* move : {"e2e4", "e7e5", "d1h5", "b8c6", "f1c4", "g8f6", "h5f7"}) {
        const std::string uci = move;
        ASSERT_TRUE(app.ok(
            {"tap-square " + uci.substr(0, 2), "tap-square " + uci.substr(2, 2), "idle 30"}));
    }
    app.check("result", "GameFinishPopUp");
    app.tapImage("long_button.png");
    ASSERT_TRUE(app.ok({"idle 60"}));
    ASSERT_EQ(app.screen(), "ReviewScene");
    app.check("review");
    // The analysis board: the first text button, in the title row.
    app.tapImage("long_button.png");
    ASSERT_TRUE(app.ok({"idle 30"}));
    ASSERT_EQ(app.screen(), "AnalysisScene");
    app.check("analysis");
    app.tapImage("back_btn.png");
    ASSERT_EQ(app.screen(), "ReviewScene");
    // Next mistake: the other text button on show once the review is whole.
    app.tapImage("long_button.png", 1);
    app.check("review-mistake");
    app.tapImage("back_btn.png");
    ASSERT_EQ(app.screen(), "GameScene");
    app.check("game-finished");
    app.tapImage("home_btn.png");
    app.tapImage("long_button.png");
    ASSERT_EQ(app.screen(), "SavedGamesScene");
    app.check("saved-games");
}

INSTANTIATE_TEST_SUITE_P(Windows, ReviewLayoutTest, everyWindowCase(), windowCaseName);

} // namespace
