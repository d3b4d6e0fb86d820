// The review screens at phone, tablet and desktop window sizes, in both languages: the real
// program with the real engine reviews the scholar's mate; the result dialog with its Review
// button, the review at the start and at the blunder, the finished game's screen and the list
// of saved games must pass the layout rules. At 1280x720 and 360x640 a screenshot of each lands
// in build/screenshots/layout/.
#include "AppDriver.h"
#include "engine/EngineProcess.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

using namespace layouttest;

namespace {

enum class Language { English, Vietnamese };
using Param = std::tuple<WindowShape, Language>;

class ReviewLayoutTest : public ::testing::TestWithParam<Param> {};

TEST_P(ReviewLayoutTest, TheReviewScreensKeepTheirControlsInsideAndApart) {
    if (engine::EngineProcess::findEngine("").empty()) GTEST_SKIP() << "no stockfish installed";
    const auto [shape, language] = GetParam();
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    const bool vietnamese = language == Language::Vietnamese;
    std::string prefix;
    if (shape.shots) {
        const std::string dir = std::string(CHESS_BINARY_DIR) + "/screenshots/layout/";
        std::filesystem::create_directories(dir);
        prefix = dir + size + (vietnamese ? "-vi-" : "-en-");
    }
    AppDriver app(
        shape, testsupport::scratchFolder("review-layout-" + size + (vietnamese ? "-vi" : "-en")),
        prefix);
    ASSERT_TRUE(app.ok({"idle 30", "expect-scene MenuScene"}));
    if (vietnamese) {
        app.tapImage("setting_icon.png");
        app.tapImage("vn_circle.png");
        app.tapImage("ok_circle_btn.png");
    }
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
    // Next mistake: the one text button on show once the review is whole.
    app.tapImage("long_button.png");
    app.check("review-mistake");
    app.tapImage("back_btn.png");
    ASSERT_EQ(app.screen(), "GameScene");
    app.check("game-finished");
    app.tapImage("home_btn.png");
    app.tapImage("long_button.png");
    ASSERT_EQ(app.screen(), "SavedGamesScene");
    app.check("saved-games");
}

std::string paramName(const ::testing::TestParamInfo<Param>& info) {
    const auto& [shape, language] = info.param;
    return "w" + std::to_string(shape.width) + "x" + std::to_string(shape.height) +
           (language == Language::Vietnamese ? "_vi" : "_en");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ReviewLayoutTest,
    ::testing::Combine(::testing::Values(WindowShape{720, 1280, false}, WindowShape{360, 640, true},
                                         WindowShape{1536, 2048, false},
                                         WindowShape{1280, 720, true},
                                         WindowShape{1920, 1080, false}),
                       ::testing::Values(Language::English, Language::Vietnamese)),
    paramName);

} // namespace
