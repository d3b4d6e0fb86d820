#include "PuzzleSceneFixture.h"
#include "puzzle/PuzzleSelectScene.h"

#include <gtest/gtest.h>

namespace {

// The chooser and the puzzle screen together: a puzzle chosen, solved by taps, and its mark on
// the chooser, also after the record is read again as at a new start.
class PuzzleSelectRoundTrip : public puzzletest::PuzzleSceneFixture {
protected:
    template <class T> static T* running() {
        stage::Scene* scene = stage::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }

    PuzzleSelectScene* openChooser() {
        shelltest::showOnly(PuzzleSelectScene::createScene());
        return running<PuzzleSelectScene>();
    }

    static bool isChecked(PuzzleSelectScene* chooser, const std::string& number) {
        stage::Node* label = shelltest::findByText(chooser->getContentLayer(), number);
        return label && shelltest::findByImage(label->getParent(), "single_check.png");
    }
};

TEST_F(PuzzleSelectRoundTrip, ASolvedPuzzleIsCheckedOnReturnAndAfterARestart) {
    useFixturePuzzles();
    user->setPuzzle(0);
    PuzzleSelectScene* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(isChecked(chooser, "1"));
    shelltest::tap(shelltest::findByText(chooser->getContentLayer(), "1"));
    frames(1);
    screen = running<PuzzleScene>();
    ASSERT_NE(screen, nullptr);
    settle();
    play("a1a8");
    ASSERT_NE(resultDialog(), nullptr);

    tapButton(dynamic_cast<stage::Button*>(shelltest::findByImage(screen, "select_btn.png")));
    chooser = running<PuzzleSelectScene>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(isChecked(chooser, "1"));
    EXPECT_FALSE(isChecked(chooser, "2"));

    user->setPuzzles_win(std::vector<std::vector<bool>>(5));
    user->loadSetting();
    chooser = openChooser();
    EXPECT_TRUE(isChecked(chooser, "1"));
    EXPECT_FALSE(isChecked(chooser, "2"));
}

} // namespace
