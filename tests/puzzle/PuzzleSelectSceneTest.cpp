#include "puzzle/PuzzleSelectScene.h"

#include "host/PluginHelper.h"
#include "puzzle/PuzzleScene.h"
#include "shell/MenuScene.h"
#include "shell/PopUpHeadlessStage.h"
#include "stage/Director.h"
#include "stage/UserDefault.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Marks = std::vector<std::vector<bool>>;

bool overlap(const stage::Rect& a, const stage::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Marks with `solved` (1-based numbers) set in `theme` and nothing elsewhere.
Marks marksWith(int theme, const std::vector<int>& solved) {
    Marks marks(5);
    for (int n : solved) {
        auto& row = marks[static_cast<size_t>(theme - 1)];
        if (static_cast<int>(row.size()) < n) row.resize(static_cast<size_t>(n), false);
        row[static_cast<size_t>(n - 1)] = true;
    }
    return marks;
}

class PuzzleSelectSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        storeFile = testsupport::scratchFolder("puzzle-select") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite";
        std::filesystem::remove(storeFile);
        stage::UserDefault::getInstance()->setFilePath(storeFile);
        model = UserModel::getInstance();
        model->setLanguage(LANG_ENGLISH);
        model->setIsTablet(false);
        model->setPuzzleTheme(1);
        model->setPuzzle(0);
        model->setPuzzles_win(Marks(5));
        model->setPuzzlesTried(Marks(5));
        model->getTraining() = training::TrainingRecord();
        model->commitSetting();
        PluginHelper::getInstance()->clearCalls();
    }
    void TearDown() override {
        model->setIsTablet(false);
        shelltest::showOnly(stage::Scene::create());
        stage::UserDefault::getInstance()->setFilePath("");
    }

    PuzzleSelectScene* open() {
        shelltest::showOnly(PuzzleSelectScene::createScene());
        screen = runningLayer<PuzzleSelectScene>();
        return screen;
    }

    template <class T> static T* runningLayer() {
        stage::Scene* scene = stage::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }

    // The record as a new start of the program would read it.
    static UserModel stored() {
        UserModel fresh;
        fresh.loadSetting();
        return fresh;
    }

    static int numberOn(const stage::Button* button) {
        for (const auto& child : button->getChildren())
            if (auto* label = dynamic_cast<stage::Label*>(child.get()))
                return std::stoi(label->getString());
        return -1;
    }
    static bool isChecked(const stage::Button* button) {
        for (const auto& child : button->getChildren())
            if (child->getImageName() == "single_check.png") return true;
        return false;
    }
    stage::Button* button(int number) const {
        for (const auto& b : screen->getPuzzleButtons())
            if (numberOn(b.get()) == number) return b.get();
        return nullptr;
    }

    // The shown numbers row by row as they appear on screen, top row first.
    std::vector<std::vector<int>> rowsOnScreen() const {
        std::map<float, std::vector<std::pair<float, int>>, std::greater<>> rows;
        for (const auto& b : screen->getPuzzleButtons()) {
            const stage::Rect r = b->getWorldRect();
            rows[r.getMinY()].push_back({r.getMinX(), numberOn(b.get())});
        }
        std::vector<std::vector<int>> out;
        for (auto& [y, row] : rows) {
            std::sort(row.begin(), row.end());
            out.emplace_back();
            for (const auto& [x, number] : row)
                out.back().push_back(number);
        }
        return out;
    }
    std::vector<int> checkedNumbers() const {
        std::vector<int> out;
        for (const auto& b : screen->getPuzzleButtons())
            if (isChecked(b.get())) out.push_back(numberOn(b.get()));
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> themeImages() const {
        std::vector<std::string> out;
        for (const auto& b : screen->getThemeButtons())
            out.push_back(b->getNormalImage());
        return out;
    }
    // The clear button over a theme's label, which takes touches for the label.
    stage::Node* themeLabelArea(int theme) const {
        stage::Node* label =
            shelltest::findByText(screen->getContentLayer(), "Mate In " + std::to_string(theme));
        return label && !label->getChildren().empty() ? label->getChildren().front().get()
                                                      : nullptr;
    }
    stage::Node* image(const std::string& name) const {
        return shelltest::findByImage(screen->getContentLayer(), name);
    }
    int firstNumber() const {
        const auto rows = rowsOnScreen();
        return rows.empty() ? -1 : rows.front().front();
    }

    std::string storeFile;
    UserModel* model = nullptr;
    PuzzleSelectScene* screen = nullptr;
};

TEST_F(PuzzleSelectSceneTest, ANewUserSeesPageOneInFourRowsOfFive) {
    open();
    ASSERT_NE(screen, nullptr);
    const std::vector<std::vector<int>> expected = {
        {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}, {16, 17, 18, 19, 20}};
    EXPECT_EQ(rowsOnScreen(), expected);
    EXPECT_EQ(screen->getPageLabel()->getString(), "1/25");
    EXPECT_EQ(themeImages(),
              (std::vector<std::string>{"ok_btn.png", "ok_btn_unselect.png", "ok_btn_unselect.png",
                                        "ok_btn_unselect.png", "ok_btn_unselect.png"}));
    EXPECT_NE(shelltest::findByText(screen->getContentLayer(), "Choose a Puzzle"), nullptr);
    for (int theme = 1; theme <= 5; ++theme)
        EXPECT_NE(themeLabelArea(theme), nullptr) << theme;
    EXPECT_TRUE(checkedNumbers().empty());
}

TEST_F(PuzzleSelectSceneTest, OpensOnThePageAfterTheLastOpenedPuzzle) {
    struct Case {
        int lastOpened;
        std::string counter;
        int first;
    };
    // After the last puzzle the last page, not an empty page past it.
    const std::vector<Case> cases = {{0, "1/25", 1},      {19, "1/25", 1},     {20, "2/25", 21},
                                     {250, "13/25", 241}, {480, "25/25", 481}, {499, "25/25", 481},
                                     {500, "25/25", 481}, {-3, "1/25", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastOpened);
        model->setPuzzle(c.lastOpened);
        open();
        EXPECT_EQ(screen->getPageLabel()->getString(), c.counter);
        EXPECT_EQ(firstNumber(), c.first);
        EXPECT_EQ(screen->getPuzzleButtons().size(), 20u);
    }
}

TEST_F(PuzzleSelectSceneTest, ArrowsTurnPagesAndWrapAtBothEnds) {
    open();
    shelltest::tap(image("left_wood_btn.png"));
    EXPECT_EQ(screen->getPageLabel()->getString(), "25/25");
    ASSERT_EQ(rowsOnScreen().size(), 4u);
    EXPECT_EQ(rowsOnScreen().back().back(), 500);
    EXPECT_EQ(firstNumber(), 481);
    shelltest::tap(image("right_wood_btn.png"));
    EXPECT_EQ(screen->getPageLabel()->getString(), "1/25");
    EXPECT_EQ(firstNumber(), 1);
    shelltest::tap(image("right_wood_btn.png"));
    EXPECT_EQ(screen->getPageLabel()->getString(), "2/25");
    EXPECT_EQ(firstNumber(), 21);
    // Each redraw replaces the grid, never adds to it; the counter is the page button's title.
    int tagged = 0;
    for (const auto& child : screen->getContentLayer()->getChildren())
        if (child->getTag() == PuzzleSelectScene::kPuzzleTag) ++tagged;
    EXPECT_EQ(tagged, 20);
    EXPECT_EQ(
        PluginHelper::getInstance()->getFireBaseEvents(),
        (std::vector<std::string>{"leftBtn_puzzle_select_scene", "rightBtn_puzzle_select_scene",
                                  "rightBtn_puzzle_select_scene"}));
}

TEST_F(PuzzleSelectSceneTest, ChecksMarkTheSolvedPuzzlesOfTheSelectedThemeOnly) {
    Marks marks = marksWith(2, {1, 7, 20, 21});
    marks[0] = {false, false, true}; // theme 1: puzzle 3, and a string shorter than the page
    model->setPuzzles_win(marks);
    model->setPuzzleTheme(2);
    open();
    EXPECT_EQ(checkedNumbers(), (std::vector<int>{1, 7, 20}));
    shelltest::tap(image("right_wood_btn.png"));
    EXPECT_EQ(checkedNumbers(), (std::vector<int>{21}));
    shelltest::tap(screen->getThemeButtons()[0].get());
    EXPECT_EQ(checkedNumbers(), (std::vector<int>{3}));
    EXPECT_TRUE(shelltest::screenshot("puzzle_select_marks"));
}

TEST_F(PuzzleSelectSceneTest, SolvedMarksComeBackAfterARestart) {
    model->setPuzzleTheme(3);
    model->setPuzzle(20);
    open();
    shelltest::tap(button(27));
    // What the puzzle screen does when the puzzle is solved.
    model->onPuzzleWin();
    model->commitSetting();

    // A new start of the program: the model reads the same store again.
    model->setPuzzles_win(Marks(5));
    model->setPuzzle(0);
    model->setPuzzleTheme(1);
    model->loadSetting();
    open();
    EXPECT_EQ(themeImages()[2], "ok_btn.png");
    EXPECT_EQ(screen->getPageLabel()->getString(), "2/25");
    EXPECT_EQ(checkedNumbers(), (std::vector<int>{27}));
}

TEST_F(PuzzleSelectSceneTest, SwitchingThemeGoesToPageOneAndSavesNothing) {
    model->setPuzzle(45);
    model->setPuzzles_win(marksWith(4, {2, 5}));
    open();
    EXPECT_EQ(screen->getPageLabel()->getString(), "3/25");
    shelltest::tap(screen->getThemeButtons()[3].get());
    EXPECT_EQ(model->getPuzzleTheme(), 4);
    EXPECT_EQ(screen->getPageLabel()->getString(), "1/25");
    EXPECT_EQ(checkedNumbers(), (std::vector<int>{2, 5}));
    EXPECT_EQ(themeImages(), (std::vector<std::string>{"ok_btn_unselect.png", "ok_btn_unselect.png",
                                                       "ok_btn_unselect.png", "ok_btn.png",
                                                       "ok_btn_unselect.png"}));
    EXPECT_EQ(stored().getPuzzleTheme(), 1);

    // The selected theme again, by its label: nothing changes, not even the page.
    shelltest::tap(image("right_wood_btn.png"));
    shelltest::tap(themeLabelArea(4));
    EXPECT_EQ(screen->getPageLabel()->getString(), "2/25");
    // Another theme by its label works as its button does.
    shelltest::tap(themeLabelArea(2));
    EXPECT_EQ(model->getPuzzleTheme(), 2);
    EXPECT_EQ(themeImages()[1], "ok_btn.png");
    EXPECT_EQ(themeImages()[3], "ok_btn_unselect.png");
    EXPECT_EQ(screen->getPageLabel()->getString(), "1/25");
    EXPECT_TRUE(checkedNumbers().empty());
}

TEST_F(PuzzleSelectSceneTest, ChoosingAPuzzleSavesItAndOpensThePuzzleScreen) {
    model->setSavePuzzleStr("e2e4");
    model->setLooseCount(3);
    open();
    shelltest::tap(screen->getThemeButtons()[1].get());
    shelltest::tap(image("right_wood_btn.png"));
    shelltest::tap(button(27));
    EXPECT_EQ(model->getPuzzle(), 27);
    EXPECT_EQ(model->getSavePuzzleStr(), "");
    EXPECT_EQ(model->getLooseCount(), 0);
    const UserModel saved = stored();
    EXPECT_EQ(saved.getPuzzle(), 27);
    EXPECT_EQ(saved.getPuzzleTheme(), 2);
    stage::Director::getInstance()->runFrame();
    EXPECT_NE(runningLayer<PuzzleScene>(), nullptr);
}

TEST_F(PuzzleSelectSceneTest, TheBackArrowGoesToTheMenuWithoutSaving) {
    open();
    EXPECT_EQ(image("quit_btn.png"), nullptr) << "leaving a screen is no power sign";
    shelltest::tap(screen->getThemeButtons()[4].get());
    shelltest::tap(image("back_btn.png"));
    stage::Director::getInstance()->runFrame();
    EXPECT_NE(runningLayer<MenuScene>(), nullptr);
    EXPECT_EQ(stored().getPuzzleTheme(), 1);
}

TEST_F(PuzzleSelectSceneTest, EveryThemeSaysHowManyOfItsPuzzlesAreSolved) {
    std::vector<std::vector<bool>> marks(5);
    marks[0] = std::vector<bool>(500, false);
    for (int n : {0, 1, 7, 499})
        marks[0][static_cast<size_t>(n)] = true;
    marks[2] = std::vector<bool>(600, true); // a damaged record longer than the theme
    marks[3] = {true};
    model->setPuzzles_win(marks);
    open();
    std::vector<std::string> counts;
    shelltest::findNode(screen, [&counts](stage::Node* n) {
        if (n->getName() == "SOLVED_COUNT") counts.push_back(n->getDisplayText());
        return false;
    });
    EXPECT_EQ(counts, (std::vector<std::string>{"4/500", "0/500", "500/500", "1/500", "0/500"}));
}

TEST_F(PuzzleSelectSceneTest, BackKeySavesAndLeavesOnceAndASecondPressDoesNothingMore) {
    open();
    shelltest::tap(screen->getThemeButtons()[4].get());
    stage::Director* director = stage::Director::getInstance();
    director->dispatchKeyReleased(stage::KeyCode::BACK);
    EXPECT_EQ(stored().getPuzzleTheme(), 5);
    // A quick second press, before the menu takes over, neither saves nor leaves again.
    model->setPuzzleTheme(2);
    director->dispatchKeyReleased(stage::KeyCode::BACK);
    EXPECT_EQ(stored().getPuzzleTheme(), 5);
    director->runFrame();
    EXPECT_NE(runningLayer<MenuScene>(), nullptr);
    EXPECT_EQ(director->getSceneStackSize(), 1u);
}

// A tap on the counter opens every page by its first number; a choice turns there and closes
// the jump, the back key closes it alone.
TEST_F(PuzzleSelectSceneTest, TheCounterOpensAPageJump) {
    open();
    shelltest::tap(screen->getPageButton());
    stage::Node* jump = screen->getChildByName("PAGE_JUMP_POPUP");
    ASSERT_NE(jump, nullptr);
    for (const char* first : {"1", "21", "241", "481"})
        EXPECT_NE(shelltest::findByText(jump, first), nullptr) << first;
    shelltest::tap(shelltest::findByText(jump, "241"));
    stage::Director::getInstance()->runFrame();
    EXPECT_EQ(screen->getChildByName("PAGE_JUMP_POPUP"), nullptr);
    EXPECT_EQ(screen->getPageLabel()->getString(), "13/25");
    EXPECT_EQ(firstNumber(), 241);

    shelltest::tap(screen->getPageButton());
    ASSERT_NE(screen->getChildByName("PAGE_JUMP_POPUP"), nullptr);
    stage::Director::getInstance()->dispatchKeyReleased(stage::KeyCode::BACK);
    stage::Director::getInstance()->runFrame();
    EXPECT_EQ(screen->getChildByName("PAGE_JUMP_POPUP"), nullptr);
    EXPECT_NE(runningLayer<PuzzleSelectScene>(), nullptr);
    EXPECT_EQ(firstNumber(), 241);
}

// The back arrow stands at the top by the title, the page arrows under the grid.
TEST_F(PuzzleSelectSceneTest, TheBackArrowIsFarFromThePageArrows) {
    open();
    stage::Node* back = image("back_btn.png");
    ASSERT_NE(back, nullptr);
    const float gridTop = button(1)->getWorldRect().getMaxY();
    const float gridBottom = button(20)->getWorldRect().getMinY();
    EXPECT_GT(back->getWorldRect().getMinY(), gridTop);
    EXPECT_LT(image("left_wood_btn.png")->getWorldRect().getMaxY(), gridBottom);
    shelltest::tap(back);
    stage::Director::getInstance()->runFrame();
    EXPECT_NE(runningLayer<MenuScene>(), nullptr);
}

// Solved without a mistake: a check; tried and not so solved: a dot of its own.
TEST_F(PuzzleSelectSceneTest, TriedPuzzlesAreMarkedApartFromSolvedOnes) {
    model->markSolved(1, 2);
    model->markTried(1, 3);
    model->markTried(1, 2); // solved stays solved
    open();
    EXPECT_EQ(checkedNumbers(), std::vector<int>({2}));
    auto dotted = [this](int number) {
        return button(number)->getChildByName("TRIED_MARK") != nullptr;
    };
    EXPECT_TRUE(dotted(3));
    EXPECT_FALSE(dotted(2));
    EXPECT_FALSE(dotted(4));
}

TEST_F(PuzzleSelectSceneTest, ADamagedThemeFallsBackToTheFirst) {
    for (int theme : {0, 6, -2}) {
        SCOPED_TRACE(theme);
        model->setPuzzleTheme(theme);
        open();
        EXPECT_EQ(model->getPuzzleTheme(), 1);
        EXPECT_EQ(themeImages()[0], "ok_btn.png");
    }
}

TEST_F(PuzzleSelectSceneTest, EverythingIsOnScreenAndNothingOverlaps) {
    model->setPuzzles_win(marksWith(1, {1, 2, 4, 8, 9, 13, 20}));
    open();
    const stage::Size visible = stage::Director::getInstance()->getVisibleSize();
    std::vector<stage::Rect> boxes;
    for (const auto& child : screen->getContentLayer()->getChildren()) {
        if (!child->isVisible()) continue;
        const stage::Rect r = child->getWorldRect();
        EXPECT_GE(r.getMinX(), 0);
        EXPECT_GE(r.getMinY(), 0);
        EXPECT_LE(r.getMaxX(), visible.width);
        EXPECT_LE(r.getMaxY(), visible.height);
        for (const stage::Rect& other : boxes)
            EXPECT_FALSE(overlap(r, other)) << child->getImageName() << child->getDisplayText();
        boxes.push_back(r);
    }
    EXPECT_TRUE(shelltest::screenshot("puzzle_select"));
}

TEST_F(PuzzleSelectSceneTest, OnATabletTheContentIsScaledToTheHeight) {
    model->setIsTablet(true);
    open();
    const float height = stage::Director::getInstance()->getVisibleSize().height;
    EXPECT_FLOAT_EQ(screen->getContentLayer()->getScale(), height / 2304);
}

} // namespace

#include "puzzledb/InterfaceTexts.h"

#include <fstream>
#include <sstream>

namespace {

// The translations of the committed language table, read straight from its source.
void loadVietnameseTexts() {
    std::ifstream table(std::string(CHESS_SOURCE_DIR) + "/tools/puzzles/language.tsv");
    std::string line;
    while (std::getline(table, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            InterfaceTexts::getInstance()->insert(line.substr(0, tab), line.substr(tab + 1));
    }
}

// A tap near the right end of a label's text.
void tapAtLabelEnd(const stage::Node* label) {
    const stage::Rect r = label->getWorldRect();
    shelltest::tapAt({r.getMaxX() - 5, r.getMidY()});
}

TEST_F(PuzzleSelectSceneTest, VietnameseThemeNamesFitOnTheScreen) {
    loadVietnameseTexts();
    model->setLanguage(LANG_VIETNAMESE);
    open();
    const float width = stage::Director::getInstance()->getVisibleSize().width;
    std::vector<float> scales;
    for (int theme = 5; theme >= 1; --theme) {
        const std::string text = model->getText("Mate In " + std::to_string(theme));
        ASSERT_NE(text, "Mate In " + std::to_string(theme));
        stage::Node* label = shelltest::findByText(screen->getContentLayer(), text);
        ASSERT_NE(label, nullptr) << text;
        EXPECT_LE(label->getWorldRect().getMaxX(), width) << text;
        // Shrunk to fit, all alike, and still touchable over the whole text.
        scales.push_back(label->getScale());
        tapAtLabelEnd(label);
        EXPECT_EQ(model->getPuzzleTheme(), theme);
    }
    EXPECT_LT(scales.front(), 1.0f);
    EXPECT_EQ(std::count(scales.begin(), scales.end(), scales.front()), 5);
    EXPECT_NE(shelltest::findByText(screen->getContentLayer(), model->getText("Choose a Puzzle")),
              nullptr);
    EXPECT_TRUE(shelltest::screenshot("puzzle_select_vietnamese"));
    model->setLanguage(LANG_ENGLISH);
}

} // namespace
