#include "game/SelectGameScene.h"
#include "board/BoardView.h"

#include "engine/AIRobot.h"
#include "engine/EngineLevel.h"
#include "engine/LevelTable.h"
#include "game/GameScene.h"
#include "host/PluginHelper.h"
#include "match/ChessClock.h"
#include "match/GameOptions.h"
#include "puzzledb/SQLiteHelper.h"
#include "shell/PopUpHeadlessStage.h"
#include "stage/Director.h"
#include "stage/Sprite.h"
#include "user/LevelText.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const CUSTOM_FEN = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";

bool overlap(const stage::Rect& a, const stage::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

class SelectGameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        model = UserModel::getInstance();
        model->setLanguage(LANG_ENGLISH);
        model->setIsTablet(false);
        model->setIsAIFirst(false);
        model->setCustomFen("");
        GameOptions::getInstance()->setGameLevel(LEVEL_UNLIMITED);
        GameOptions::getInstance()->setStrength(1);
    }

    SelectGameScene* open() {
        auto scene = SelectGameScene::createScene();
        shelltest::showOnly(scene);
        screen = dynamic_cast<SelectGameScene*>(scene->getChildren().front().get());
        return screen;
    }

    // The mark's bottom-right corner lies inside the button: it is drawn on that button.
    static bool marks(const stage::Sprite* mark, const stage::Node* button) {
        return mark->isVisible() && button->getBoundingBox().containsPoint(mark->getPosition());
    }

    // The level whose button centre is nearest the mark's corner: the built screen places the
    // mark a little past the button's corner.
    static int markedLevel(const stage::Sprite* mark,
                           const std::vector<stage::RefPtr<stage::Button>>& buttons) {
        int best = 0;
        float bestDistance = 1e9f;
        for (size_t i = 0; i < buttons.size(); ++i) {
            const stage::Rect r = buttons[i]->getBoundingBox();
            const float dx = r.getMidX() - mark->getPositionX();
            const float dy = r.getMidY() - mark->getPositionY();
            if (dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = static_cast<int>(i) + 1;
            }
        }
        return mark->isVisible() ? best : 0;
    }

    // The pieces of the preview, by the image each one shows, bottom rank first.
    std::string bottomLeftPieceImage() const {
        stage::Node* sprite = screen->getPreviewBoard()->picture();
        stage::Node* lowest = nullptr;
        for (const auto& child : sprite->getChildren()) {
            if (child->getImageName().find("king") == std::string::npos) continue;
            if (!lowest || child->getPositionY() < lowest->getPositionY()) lowest = child.get();
        }
        return lowest ? lowest->getImageName() : "";
    }

    UserModel* model = nullptr;
    SelectGameScene* screen = nullptr;
};

TEST_F(SelectGameSceneTest, EachTimeButtonSetsItsControlAndCarriesTheMark) {
    struct Case {
        size_t button;
        GAME_LEVEL level;
        std::string label;
    };
    const std::vector<Case> cases = {
        {0, LEVEL_UNLIMITED, "Unlimited"},
        {1, LEVEL_1_MIN, "1"},
        {2, LEVEL_3_MIN, "3"},
        {3, LEVEL_5_MIN, "5"},
        {4, LEVEL_10_MIN, "10"},
        {5, LEVEL_15_PLUS_10, "15 + 10"},
        {6, LEVEL_10_PLUS_5, "10 + 5"},
        {7, LEVEL_3_PLUS_2, "3 + 2"},
        {8, LEVEL_2_PLUS_1, "2 + 1"},
        {9, LEVEL_1_SEC_PER_MOVE, "1 sec/move"},
        {10, LEVEL_2_SEC_PER_MOVE, "2 sec/move"},
        {11, LEVEL_5_SEC_PER_MOVE, "5 sec/move"},
    };
    open();
    const auto& buttons = screen->getTimeButtons();
    ASSERT_EQ(buttons.size(), cases.size());
    EXPECT_TRUE(marks(screen->getTimeMark(), buttons[0].get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_NE(shelltest::findByText(buttons[c.button].get(), model->getText(c.label)), nullptr);
        shelltest::tap(buttons[c.button].get());
        EXPECT_EQ(GameOptions::getInstance()->getGameLevel(), c.level);
        EXPECT_TRUE(marks(screen->getTimeMark(), buttons[c.button].get()));
        for (size_t other = 0; other < buttons.size(); ++other)
            if (other != c.button) {
                EXPECT_FALSE(marks(screen->getTimeMark(), buttons[other].get())) << other;
            }
    }
}

TEST_F(SelectGameSceneTest, TimeButtonResetsTheClockForThatControl) {
    open();
    shelltest::tap(screen->getTimeButtons()[7].get()); // 3 + 2
    ChessClock* clock = ChessClock::getInstance();
    EXPECT_FALSE(clock->getFixedTime());
    EXPECT_EQ(clock->getWhiteInitialTime(), 180000);
    EXPECT_EQ(clock->getBlackIncrement(), 2000);
    shelltest::tap(screen->getTimeButtons()[9].get()); // 1 sec/move
    EXPECT_TRUE(clock->getFixedTime());
}

TEST_F(SelectGameSceneTest, TheScreenOpensWithTheStoredChoicesMarked) {
    GameOptions::getInstance()->setGameLevel(LEVEL_10_PLUS_5);
    GameOptions::getInstance()->setStrength(14);
    model->setIsAIFirst(true);
    open();
    EXPECT_TRUE(marks(screen->getTimeMark(), screen->getTimeButtons()[6].get()));
    EXPECT_EQ(markedLevel(screen->getLevelMark(), screen->getLevelButtons()), 14);
    EXPECT_TRUE(marks(screen->getPositionMark(), screen->getStandardButton()));
    stage::Node* black = shelltest::findByImage(screen->getUiLayer(), "queen_black_2.png");
    ASSERT_NE(black, nullptr);
    EXPECT_TRUE(marks(screen->getSideMark(), black->getParent()));
}

TEST_F(SelectGameSceneTest, EachLevelButtonSetsTheStrengthAndCarriesTheMark) {
    open();
    const auto& buttons = screen->getLevelButtons();
    ASSERT_EQ(buttons.size(), 20u);
    for (int n = 20; n >= 1; --n) {
        SCOPED_TRACE(n);
        stage::Button* button = buttons[static_cast<size_t>(n - 1)].get();
        EXPECT_NE(shelltest::findByText(button, std::to_string(n)), nullptr);
        shelltest::tap(button);
        EXPECT_EQ(GameOptions::getInstance()->getStrength(), n);
        EXPECT_TRUE(marks(screen->getLevelMark(), button));
        EXPECT_EQ(markedLevel(screen->getLevelMark(), buttons), n);
    }
    // The second row lies below the first, the same column at the same x.
    EXPECT_LT(buttons[10]->getPositionY(), buttons[0]->getPositionY());
    EXPECT_FLOAT_EQ(buttons[10]->getPositionX(), buttons[0]->getPositionX());
}

// The beginner rungs: their own row between the title and level 1, carrying the one level mark.
TEST_F(SelectGameSceneTest, TheRungRowLiesAboveTheLevelsAndItsButtonsCarryTheMark) {
    open();
    const auto& rungs = screen->getRungButtons();
    const auto& levels = screen->getLevelButtons();
    ASSERT_EQ(rungs.size(), 4u);
    const char* names[] = {"B1", "B2", "B3", "B4"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        stage::Button* button = rungs[static_cast<size_t>(i)].get();
        EXPECT_NE(shelltest::findByText(button, names[i]), nullptr);
        EXPECT_FLOAT_EQ(button->getPositionX(), levels[static_cast<size_t>(i)]->getPositionX());
        EXPECT_GT(button->getWorldRect().getMinY(), levels[0]->getWorldRect().getMaxY());
        shelltest::tap(button);
        EXPECT_EQ(GameOptions::getInstance()->getStrength(), levels::RUNG_B1 + i);
        EXPECT_TRUE(marks(screen->getLevelMark(), button));
    }
    shelltest::tap(levels[0].get());
    EXPECT_EQ(GameOptions::getInstance()->getStrength(), 1);
    EXPECT_TRUE(marks(screen->getLevelMark(), levels[0].get()));
}

// The caption says what the rungs are, in the player's language, beside them and on screen.
TEST_F(SelectGameSceneTest, TheRungCaptionSpeaksBothLanguages) {
    const std::string english = "Beginner – easier than level 1";
    // What the loading screen does before any screen speaks Vietnamese.
    SQLiteHelper::getInstance()->getLanguageData();
    for (GAME_LANGUAGE language : {LANG_ENGLISH, LANG_VIETNAMESE}) {
        model->setLanguage(language);
        open();
        const std::string text = model->getText(english);
        EXPECT_EQ(text == english, language == LANG_ENGLISH) << text;
        stage::Node* caption = shelltest::findByText(screen->getUiLayer(), text);
        ASSERT_NE(caption, nullptr) << text;
        const stage::Rect box = caption->getWorldRect();
        EXPECT_LE(box.getMaxX(), stage::Director::getInstance()->getVisibleSize().width);
        for (const auto& button : screen->getRungButtons())
            EXPECT_FALSE(overlap(box, button->getWorldRect()));
        for (const auto& button : screen->getLevelButtons())
            EXPECT_FALSE(overlap(box, button->getWorldRect()));
    }
    model->setLanguage(LANG_ENGLISH);
}

// The chosen rung's or level's name and measured rating show beside the title, on screen and
// clear of the buttons, in either language; a level the ladder has not measured shows its name.
TEST_F(SelectGameSceneTest, TheChosenLevelsMeasuredRatingShowsBesideTheTitle) {
    open();
    stage::Label* rating = screen->getLevelRating();
    ASSERT_NE(rating, nullptr);
    const engine::LevelTable& table = AIRobot::getInstance()->getLevelTable();
    const auto shown = [&](int level) {
        const std::optional<int> measured = engine::approximateRating(table, level);
        const std::string name = levelText(level);
        return measured ? name + " ≈ " + std::to_string(*measured) : name;
    };
    const auto& rungs = screen->getRungButtons();
    const auto& levels = screen->getLevelButtons();
    shelltest::tap(rungs[1].get());
    EXPECT_EQ(rating->getString(), shown(levels::RUNG_B2));
    EXPECT_NE(rating->getString(), "");
    const stage::Rect box = rating->getWorldRect();
    EXPECT_LE(box.getMaxX(), stage::Director::getInstance()->getVisibleSize().width);
    for (const auto& button : rungs)
        EXPECT_FALSE(overlap(box, button->getWorldRect()));
    for (const auto& button : levels)
        EXPECT_FALSE(overlap(box, button->getWorldRect()));
    shelltest::tap(levels[3].get());
    EXPECT_EQ(rating->getString(), shown(4));
    EXPECT_NE(rating->getString(), "");
    shelltest::tap(levels[14].get());
    EXPECT_EQ(rating->getString(), shown(15));
    EXPECT_EQ(rating->getString().find("≈"), std::string::npos);
    // What the loading screen does before any screen speaks Vietnamese.
    SQLiteHelper::getInstance()->getLanguageData();
    model->setLanguage(LANG_VIETNAMESE);
    open();
    shelltest::tap(screen->getRungButtons()[1].get());
    EXPECT_EQ(screen->getLevelRating()->getString(), shown(levels::RUNG_B2));
    EXPECT_NE(screen->getLevelRating()->getString().find("2 ≈ "), std::string::npos);
    EXPECT_EQ(screen->getLevelRating()->getString().find("Beginner"), std::string::npos);
    model->setLanguage(LANG_ENGLISH);
}

// A rung read back from the stored record is the one the screen marks.
TEST_F(SelectGameSceneTest, ARungFromTheStoredRecordIsMarked) {
    GameOptions::getInstance()->setStrength(levels::RUNG_B3);
    model->commitSetting();
    GameOptions::getInstance()->setStrength(12);
    model->loadSetting();
    open();
    // The built screen sets the mark a little past a button's corner: the nearest button counts.
    std::vector<stage::RefPtr<stage::Button>> buttons = screen->getRungButtons();
    buttons.insert(buttons.end(), screen->getLevelButtons().begin(),
                   screen->getLevelButtons().end());
    EXPECT_EQ(markedLevel(screen->getLevelMark(), buttons), 3); // the third button, B3
}

TEST_F(SelectGameSceneTest, SideButtonsChooseWhoMovesFirstAndTurnThePreview) {
    open();
    EXPECT_EQ(bottomLeftPieceImage().find("white") != std::string::npos, true)
        << bottomLeftPieceImage();
    stage::Node* black = shelltest::findByImage(screen->getUiLayer(), "queen_black_2.png");
    ASSERT_NE(black, nullptr);
    shelltest::tap(black->getParent());
    EXPECT_TRUE(model->getIsAIFirst());
    EXPECT_TRUE(marks(screen->getSideMark(), black->getParent()));
    EXPECT_NE(bottomLeftPieceImage().find("black"), std::string::npos) << bottomLeftPieceImage();

    stage::Node* white = shelltest::findByImage(screen->getUiLayer(), "queen_white_2.png");
    shelltest::tap(white->getParent());
    EXPECT_FALSE(model->getIsAIFirst());
    EXPECT_TRUE(marks(screen->getSideMark(), white->getParent()));
    EXPECT_NE(bottomLeftPieceImage().find("white"), std::string::npos);
}

TEST_F(SelectGameSceneTest, ACustomPositionShowsOnThePreviewAndStandardClearsIt) {
    open();
    const size_t standardPieces = screen->getPreviewBoard()->picture()->getChildrenCount();
    model->setCustomFen(CUSTOM_FEN);
    // Coming back from the position editor rebuilds the preview.
    screen->onEnter();
    EXPECT_EQ(screen->getSetUpBoardLabel()->getString(), model->getText("Customized"));
    EXPECT_LT(screen->getPreviewBoard()->picture()->getChildrenCount(), standardPieces);

    shelltest::tap(screen->getStandardButton());
    EXPECT_EQ(model->getCustomFen(), "");
    EXPECT_EQ(screen->getSetUpBoardLabel()->getString(), model->getText("Set Up Board"));
    EXPECT_TRUE(marks(screen->getPositionMark(), screen->getStandardButton()));
    EXPECT_EQ(screen->getPreviewBoard()->picture()->getChildrenCount(), standardPieces);
}

TEST_F(SelectGameSceneTest, RebuildingThePreviewLeavesOnlyOneBoardAndCover) {
    open();
    for (int i = 0; i < 3; ++i)
        screen->updatePreviewBoard();
    int previews = 0;
    for (const auto& child : screen->getUiLayer()->getChildren())
        if (child->getName() == "PREVIEW_BOARD") ++previews;
    EXPECT_EQ(previews, 2); // the board picture and the clear button over it
}

TEST_F(SelectGameSceneTest, SetUpBoardAndThePreviewMoveThePositionMark) {
    open();
    shelltest::tap(screen->getSetUpBoardButton());
    EXPECT_TRUE(marks(screen->getPositionMark(), screen->getSetUpBoardButton()));
    shelltest::tap(screen->getStandardButton());
    EXPECT_TRUE(marks(screen->getPositionMark(), screen->getStandardButton()));
    shelltest::tap(screen->getPreviewBoard()->picture());
    EXPECT_TRUE(marks(screen->getPositionMark(), screen->getSetUpBoardButton()));
}

TEST_F(SelectGameSceneTest, OpeningTheScreenClearsAndStoresTheSavedClockTimes) {
    model->setWhiteRemainingTime(42000);
    model->setBlackRemainingTime(-5000);
    model->commitSetting();
    open();
    EXPECT_EQ(model->getWhiteRemainingTime(), 0);
    model->setWhiteRemainingTime(7);
    model->loadSetting();
    EXPECT_EQ(model->getWhiteRemainingTime(), 0);
    EXPECT_EQ(model->getBlackRemainingTime(), 0);
}

TEST_F(SelectGameSceneTest, PlayLeavesTheChoicesInTheOptionsAndUserModel) {
    open();
    shelltest::tap(screen->getTimeButtons()[2].get());
    shelltest::tap(screen->getLevelButtons()[4].get());
    shelltest::tap(shelltest::findByImage(screen->getUiLayer(), "queen_black_2.png")->getParent());
    stage::Node* play = shelltest::findByText(screen->getUiLayer(), model->getText("Play"));
    ASSERT_NE(play, nullptr);
    shelltest::tap(play->getParent());
    EXPECT_EQ(GameOptions::getInstance()->getGameLevel(), LEVEL_3_MIN);
    EXPECT_EQ(GameOptions::getInstance()->getStrength(), 5);
    EXPECT_TRUE(model->getIsAIFirst());
    EXPECT_EQ(model->getCustomFen(), "");
}

TEST_F(SelectGameSceneTest, NothingOverlapsOrLeavesTheScreen) {
    open();
    const stage::Size visible = stage::Director::getInstance()->getVisibleSize();
    std::vector<stage::Rect> boxes;
    for (const auto& child : screen->getUiLayer()->getChildren()) {
        if (!dynamic_cast<stage::Button*>(child.get()) || child->getName() == "PREVIEW_BOARD")
            continue;
        const stage::Rect r = child->getWorldRect();
        EXPECT_GE(r.getMinX(), 0);
        EXPECT_GE(r.getMinY(), 0);
        EXPECT_LE(r.getMaxX(), visible.width);
        EXPECT_LE(r.getMaxY(), visible.height);
        for (const stage::Rect& other : boxes)
            EXPECT_FALSE(overlap(r, other));
        boxes.push_back(r);
    }
    const stage::Rect preview = screen->getPreviewBoard()->picture()->getWorldRect();
    EXPECT_LE(preview.getMaxX(), visible.width);
    for (const stage::Rect& other : boxes)
        EXPECT_FALSE(overlap(preview, other));
    EXPECT_TRUE(shelltest::screenshot("select_game"));
}

} // namespace

namespace {

// A damaged stored record must still give a screen with a preview, never a crash.
TEST_F(SelectGameSceneTest, ADamagedCustomFenStillShowsAPreview) {
    for (const char* fen : {"xxxx", "9/ppppppppp/8/8/8/8/8/8 w - - 0 1", "////////", "8/8 w"}) {
        SCOPED_TRACE(fen);
        model->setCustomFen(fen);
        open();
        ASSERT_NE(screen->getPreviewBoard(), nullptr);
        EXPECT_EQ(screen->getSetUpBoardLabel()->getString(), model->getText("Customized"));
    }
}

TEST_F(SelectGameSceneTest, OnATabletTheScreenIsScaledToTheHeight) {
    model->setIsTablet(true);
    open();
    const float height = stage::Director::getInstance()->getVisibleSize().height;
    EXPECT_FLOAT_EQ(screen->getUiLayer()->getScale(), height / 2560);
    model->setIsTablet(false);
}

// The game's creation resumes a game or starts the engine, so a second tap must not make another.
TEST_F(SelectGameSceneTest, PlayOpensOneGameHoweverOftenItIsTapped) {
    model->setGameMode(MODE_VS_COMPUTER);
    open();
    PluginHelper::getInstance()->clearCalls();
    stage::Node* play = shelltest::findByText(screen->getUiLayer(), model->getText("Play"));
    ASSERT_NE(play, nullptr);
    shelltest::tap(play->getParent());
    shelltest::tap(play->getParent());
    stage::Director::getInstance()->runFrame();
    const auto events = PluginHelper::getInstance()->getFireBaseEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "start_game"), 1);
    stage::Scene* running = stage::Director::getInstance()->getRunningScene();
    EXPECT_NE(dynamic_cast<GameScene*>(running->getChildren().front().get()), nullptr);
}

} // namespace
