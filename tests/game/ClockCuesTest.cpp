// The turn cues beside the clocks: the running clock lit, the other dimmed, and a clock in its
// last seconds in the warning colours whichever of them runs.
#include "game/ClockCues.h"
#include "look/Look.h"
#include "shell/PopUpHeadlessStage.h"
#include "stage/Layer.h"
#include "stage/Sprite.h"

#include <gtest/gtest.h>

namespace {

class ClockCuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        layer = stage::Layer::create();
        whiteQueen = stage::Sprite::create("queen_white_2.png");
        blackQueen = stage::Sprite::create("queen_black_2.png");
        whiteTime = stage::Label::createWithTTF("0:09.4", look::FONT, 70);
        blackTime = stage::Label::createWithTTF("1:00", look::FONT, 70);
        whiteQueen->addChild(whiteTime);
        blackQueen->addChild(blackTime);
        layer->addChild(whiteQueen);
        layer->addChild(blackQueen);
        cues.attach(*layer, *whiteQueen, *whiteTime, *blackQueen, *blackTime);
    }
    stage::RefPtr<stage::Layer> layer;
    stage::RefPtr<stage::Sprite> whiteQueen, blackQueen;
    stage::RefPtr<stage::Label> whiteTime, blackTime;
    ClockCues cues;
};

TEST_F(ClockCuesTest, TheLastSecondsWarnWhetherTheClockRunsOrNot) {
    cues.show(true, std::nullopt);
    const stage::Color4B running = whiteTime->getTextColor();
    const stage::Color4B idle = blackTime->getTextColor();
    EXPECT_NE(running, idle);
    EXPECT_LT(blackTime->getOpacity(), 255) << "the idle clock is dimmed";

    cues.warn(true, false);
    const stage::Color4B runningLow = whiteTime->getTextColor();
    EXPECT_NE(runningLow, running);
    EXPECT_EQ(blackTime->getTextColor(), idle);

    // Black's turn: white's warning stays, in red on the dark ground, at full strength.
    cues.show(false, std::nullopt);
    const stage::Color4B idleLow = whiteTime->getTextColor();
    EXPECT_GT(idleLow.r, 200);
    EXPECT_LT(idleLow.g, 150);
    EXPECT_EQ(whiteTime->getOpacity(), 255);
    cues.warn(false, false);
    EXPECT_EQ(whiteTime->getTextColor(), idle);
    EXPECT_LT(whiteTime->getOpacity(), 255);
}

} // namespace
