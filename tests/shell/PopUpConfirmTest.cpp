#include "PopUpHeadlessStage.h"
#include "PopUpRecordingDelegate.h"
#include "puzzledb/InterfaceTexts.h"
#include "shell/ConfirmPopUp.h"
#include "stage/Button.h"
#include "stage/Label.h"
#include "stage/Layer.h"
#include "user/UserModel.h"

#include <gtest/gtest.h>

namespace {

using shelltest::Close;
using shelltest::findByImage;
using shelltest::findByText;
using shelltest::RecordingDelegate;
using shelltest::tap;

class PopUpConfirmTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        UserModel::getInstance()->setLanguage(LANG_ENGLISH);
        scene = stage::Scene::create();
        shelltest::showOnly(scene);
    }
    void TearDown() override { UserModel::getInstance()->setLanguage(LANG_ENGLISH); }

    ConfirmPopUp* showConfirm(PopUpDelegate* delegate, CONFIRM_TYPE yesType) {
        auto popUp = ConfirmPopUp::create();
        scene->addChild(popUp, 100);
        popUp->setPopUpDelegate(delegate);
        popUp->setYesType(yesType);
        popUp->addInfo("New Match", "Do you want to start a new match?", false);
        return popUp.get();
    }

    // The Yes and No buttons, told apart by side (Yes is on the left).
    static std::pair<stage::Button*, stage::Button*> answerButtons(stage::Node* popUp) {
        std::vector<stage::Button*> found;
        for (const auto& child : popUp->getChildren())
            if (child->getName() == "YES" || child->getName() == "NO")
                found.push_back(static_cast<stage::Button*>(child.get()));
        EXPECT_EQ(found.size(), 2u);
        if (found.size() != 2) return {nullptr, nullptr};
        if (found[0]->getWorldRect().getMidX() > found[1]->getWorldRect().getMidX())
            std::swap(found[0], found[1]);
        return {found[0], found[1]};
    }

    stage::RefPtr<stage::Scene> scene;
};

struct AnswerCase {
    const char* name;
    CONFIRM_TYPE yesType;
    bool tapYes;
    int taps;
    std::vector<Close> expected;
    bool staysOpen;
};

class ConfirmAnswerTest : public PopUpConfirmTest,
                          public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConfirmAnswerTest, ReportsTheAnswerOnce) {
    const AnswerCase& c = GetParam();
    RecordingDelegate delegate;
    ConfirmPopUp* popUp = showConfirm(&delegate, c.yesType);
    delegate.popUp = popUp;
    auto [yes, no] = answerButtons(popUp);
    ASSERT_TRUE(yes && no);
    const stage::Vec2 point = shelltest::centreOf(c.tapYes ? yes : no);
    for (int i = 0; i < c.taps; ++i)
        shelltest::tapAt(point);

    EXPECT_EQ(delegate.closes, c.expected);
    for (bool shown : delegate.stillShown)
        EXPECT_TRUE(shown);
    EXPECT_EQ(scene->getChildrenCount(), c.staysOpen ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmAnswerTest,
    ::testing::Values(
        AnswerCase{"NoReportsNone", CONFIRM_NEW_GAME, false, 1, {{POPUP_DEFAULT, BTN_NONE}}, false},
        AnswerCase{
            "YesReportsNewGame", CONFIRM_NEW_GAME, true, 1, {{POPUP_DEFAULT, BTN_NEW_GAME}}, false},
        AnswerCase{"YesTappedTwiceReportsOnce",
                   CONFIRM_NEW_GAME,
                   true,
                   2,
                   {{POPUP_DEFAULT, BTN_NEW_GAME}},
                   false},
        AnswerCase{"YesWithoutTypeKeepsTheDialogOpen", CONFIRM_NONE, true, 2, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopUpConfirmTest, ClosesSilentlyWithoutDelegate) {
    ConfirmPopUp* confirm = showConfirm(nullptr, CONFIRM_NEW_GAME);
    tap(answerButtons(confirm).first);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(PopUpConfirmTest, YesWithoutTypeStopsTakingTouchesButNoStillAnswers) {
    RecordingDelegate delegate;
    ConfirmPopUp* popUp = showConfirm(&delegate, CONFIRM_NONE);
    auto [yes, no] = answerButtons(popUp);
    tap(yes);
    EXPECT_FALSE(yes->isTouchEnabled());
    tap(no);
    EXPECT_EQ(delegate.closes, (std::vector<Close>{{POPUP_DEFAULT, BTN_NONE}}));
}

TEST_F(PopUpConfirmTest, ConfirmationBlocksTouchesBelowUntilClosed) {
    int boardTaps = 0;
    auto board = stage::Button::create("rect_btn.png");
    board->setPosition(300, 300);
    board->addTouchEventListener([&](stage::Widget*, stage::TouchEventType type) {
        if (type == stage::TouchEventType::ENDED) ++boardTaps;
    });
    scene->addChild(board);
    const stage::Vec2 onBoard = shelltest::centreOf(board);
    shelltest::tapAt(onBoard);
    ASSERT_EQ(boardTaps, 1);

    ConfirmPopUp* popUp = showConfirm(nullptr, CONFIRM_NEW_GAME);
    shelltest::tapAt(onBoard);
    shelltest::tapAt({10, 10});
    shelltest::tapAt({1430, 2550});
    EXPECT_EQ(boardTaps, 1);

    tap(answerButtons(popUp).second);
    shelltest::tapAt(onBoard);
    EXPECT_EQ(boardTaps, 2);
}

TEST_F(PopUpConfirmTest, ConfirmationLaysOutTitleMessageAndAnswersInsideThePanel) {
    ConfirmPopUp* popUp = showConfirm(nullptr, CONFIRM_NEW_GAME);
    const stage::Rect panel = findByImage(popUp, "input_bar.png")->getWorldRect();
    const stage::Rect title = findByText(popUp, "New Match")->getWorldRect();
    const stage::Rect message =
        findByText(popUp, "Do you want to start a new match?")->getWorldRect();
    auto [yes, no] = answerButtons(popUp);
    EXPECT_FLOAT_EQ(title.getMaxY(), panel.getMaxY() - 20);
    EXPECT_LT(message.getMaxY(), title.getMinY());
    EXPECT_LE(message.size.width, panel.size.width * 0.9f + 1);
    EXPECT_FLOAT_EQ(yes->getWorldRect().getMaxY(), message.getMinY() - 50);
    EXPECT_FLOAT_EQ(yes->getWorldRect().getMaxX(), 1440 * 0.45f);
    EXPECT_FLOAT_EQ(no->getWorldRect().getMinX(), 1440 * 0.55f);
    EXPECT_GT(yes->getWorldRect().getMidY(), panel.getMinY());
    EXPECT_EQ(yes->getTitleText(), "Yes");
    EXPECT_EQ(no->getTitleText(), "No");
}

class ConfirmLanguageTest : public PopUpConfirmTest,
                            public ::testing::WithParamInterface<GAME_LANGUAGE> {};

// Every answer at the same size in both languages, shrunk only as far as its button needs.
TEST_P(ConfirmLanguageTest, AnswersFitTheirButtonsWithAMargin) {
    UserModel::getInstance()->setLanguage(GetParam());
    InterfaceTexts::getInstance()->insert("Yes", "Có");
    InterfaceTexts::getInstance()->insert("No", "Không");
    ConfirmPopUp* popUp = showConfirm(nullptr, CONFIRM_NEW_GAME);
    auto [yes, no] = answerButtons(popUp);
    ASSERT_TRUE(yes && no);
    for (stage::Button* button : {yes, no}) {
        const stage::Label* title = button->getTitleLabel();
        const float shown = title->getContentSize().width * title->getScaleX();
        EXPECT_LE(shown, 0.9f * button->getContentSize().width) << button->getTitleText();
        EXPECT_GT(shown, 0) << button->getTitleText();
        EXPECT_FLOAT_EQ(title->getFontSize(), 90);
        EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ConfirmLanguageTest,
                         ::testing::Values(LANG_ENGLISH, LANG_VIETNAMESE), [](const auto& info) {
                             return info.param == LANG_ENGLISH ? "English" : "Vietnamese";
                         });

TEST_F(PopUpConfirmTest, DrawsScreenshotsInBothLanguages) {
    scene->addChild(stage::LayerGradient::create({17, 5, 1, 255}, {86, 52, 13, 255}, {-1, -1}), -1);
    ConfirmPopUp* english = showConfirm(nullptr, CONFIRM_NEW_GAME);
    EXPECT_TRUE(shelltest::screenshot("confirm-popup-en"));
    english->removeFromParent();
    UserModel::getInstance()->setLanguage(LANG_VIETNAMESE);
    InterfaceTexts::getInstance()->insert("Yes", "Có");
    InterfaceTexts::getInstance()->insert("No", "Không");
    auto vietnamese = ConfirmPopUp::create();
    scene->addChild(vietnamese, 100);
    vietnamese->addInfo("Ván mới", "Bạn có muốn bắt đầu ván mới không?", false);
    EXPECT_TRUE(shelltest::screenshot("confirm-popup-vi"));
}

} // namespace
