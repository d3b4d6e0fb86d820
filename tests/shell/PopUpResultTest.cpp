#include "PopUpHeadlessStage.h"
#include "PopUpRecordingDelegate.h"
#include "shell/GameFinishPopUp.h"
#include "stage/Layer.h"

#include <gtest/gtest.h>

namespace {

using shelltest::findByImage;
using shelltest::findByText;
using shelltest::RecordingDelegate;
using shelltest::tap;

class PopUpResultTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        scene = stage::Scene::create();
        shelltest::showOnly(scene);
    }

    GameFinishPopUp* showResult(PopUpDelegate* delegate, const std::string& text) {
        auto popUp = GameFinishPopUp::create();
        scene->addChild(popUp, GameFinishPopUp::Z_ORDER, GameFinishPopUp::NODE_NAME);
        popUp->setPopUpDelegate(delegate);
        popUp->addInfo(text, false, false, false);
        return popUp.get();
    }

    stage::RefPtr<stage::Scene> scene;
};

TEST_F(PopUpResultTest, ResultOkReportsNoButtonWhileStillShownThenLeaves) {
    RecordingDelegate delegate;
    GameFinishPopUp* popUp = showResult(&delegate, "You Win!");
    delegate.popUp = popUp;
    ASSERT_EQ(scene->getChildByName("GAME_FINISH_POPUP"), popUp);
    EXPECT_EQ(popUp->getLocalZOrder(), 99);

    stage::Node* ok = findByText(popUp, "OK");
    ASSERT_NE(ok, nullptr);
    tap(ok);

    ASSERT_EQ(delegate.closes.size(), 1u);
    EXPECT_EQ(delegate.closes[0], std::make_pair(POPUP_DEFAULT, BTN_NONE));
    EXPECT_TRUE(delegate.stillShown[0]);
    EXPECT_EQ(scene->getChildByName("GAME_FINISH_POPUP"), nullptr);
}

TEST_F(PopUpResultTest, ResultMessageSitsInsideThePanelAboveTheOkButton) {
    // The longest result sentences, in both languages, wrap inside the panel.
    for (const char* text : {"Computer Win!", "Draw: time is up, but no mate is possible",
                             "Hòa: hết giờ nhưng không thể chiếu hết"}) {
        SCOPED_TRACE(text);
        GameFinishPopUp* popUp = showResult(nullptr, text);
        stage::Node* panel = findByImage(popUp, "input_bar.png");
        stage::Node* message = findByText(popUp, text);
        stage::Node* ok = findByText(popUp, "OK");
        ASSERT_TRUE(panel && message && ok);
        const stage::Rect panelBox = panel->getWorldRect();
        const stage::Rect messageBox = message->getWorldRect();
        const stage::Rect okBox = ok->getWorldRect();
        EXPECT_LE(messageBox.getMaxY(), panelBox.getMaxY() - 10);
        EXPECT_GE(messageBox.getMinX(), panelBox.getMinX());
        EXPECT_LE(messageBox.getMaxX(), panelBox.getMaxX());
        EXPECT_GT(okBox.getMinY(), panelBox.getMinY());
        EXPECT_LE(okBox.getMaxY(), messageBox.getMinY());
        EXPECT_NEAR(messageBox.getMidX(), 720, 1);
        EXPECT_NEAR(okBox.getMidX(), 720, 1);
        popUp->removeFromParent();
    }
}

TEST_F(PopUpResultTest, ClosesSilentlyWithoutDelegate) {
    GameFinishPopUp* result = showResult(nullptr, "Draw!");
    tap(findByText(result, "OK"));
    EXPECT_EQ(scene->getChildByName("GAME_FINISH_POPUP"), nullptr);
}

TEST_F(PopUpResultTest, DelegateMayRemoveThePopUpItself) {
    RecordingDelegate delegate;
    GameFinishPopUp* popUp = showResult(&delegate, "You Win!");
    delegate.onClose = [this] { scene->removeChildByName("GAME_FINISH_POPUP"); };
    tap(findByText(popUp, "OK"));
    EXPECT_EQ(delegate.closes.size(), 1u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(PopUpResultTest, DrawsAScreenshot) {
    auto background = stage::LayerGradient::create({17, 5, 1, 255}, {86, 52, 13, 255}, {-1, -1});
    scene->addChild(background, -1);
    showResult(nullptr, "You Win!");
    EXPECT_TRUE(shelltest::screenshot("result-popup"));
}

} // namespace
