// Pictures of the puzzle screen for people to look at: a hint, a rejected move, a solve.
#include "PuzzleSceneFixture.h"

namespace puzzletest {
namespace {

class PuzzleSceneScreenshotTest : public PuzzleSceneFixture {};

TEST_F(PuzzleSceneScreenshotTest, HintRejectionAndSolvedDialog) {
    useFixturePuzzles();
    open(2, 1);
    tapButton(screen->getHintButton());
    ASSERT_NE(hintMarks(), nullptr);
    EXPECT_TRUE(shelltest::screenshot("puzzle_hint"));
    play("e4e5");
    ASSERT_EQ(banners(), 1);
    EXPECT_TRUE(shelltest::screenshot("puzzle_rejected"));
    play("a6a8");
    play("a8b8");
    ASSERT_NE(resultDialog(), nullptr);
    EXPECT_TRUE(shelltest::screenshot("puzzle_solved"));
}

TEST_F(PuzzleSceneScreenshotTest, VietnameseTitleAndBanner) {
    SQLiteHelper::getInstance()->getLanguageData();
    useFixturePuzzles();
    user->setLanguage(LANG_VIETNAMESE);
    open(3, 1);
    play("h3g4");
    ASSERT_EQ(banners(), 1);
    EXPECT_TRUE(shelltest::screenshot("puzzle_vietnamese"));
}

} // namespace
} // namespace puzzletest
