#include "shell/HardKeyLayer.h"
#include "PopUpHeadlessStage.h"
#include "stage/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes "F" for a first press and "D" for a double press.
class KeyLog : public GameDelegate {
public:
    void onFirstKeyClick() override { log += 'F'; }
    void onDoubleKey() override { log += 'D'; }
    std::string log;
};

class HardKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::startHeadlessStage();
        auto scene = stage::Scene::create();
        layer = HardKeyLayer::create();
        scene->addChild(layer);
        shelltest::showOnly(scene);
        layer->setKeyDelegate(&keys);
    }

    static void runFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            stage::Director::getInstance()->runFrame();
    }
    static void pressBack() {
        stage::Director::getInstance()->dispatchKeyReleased(stage::KeyCode::BACK);
    }

    stage::RefPtr<HardKeyLayer> layer;
    KeyLog keys;
};

TEST_F(HardKeyTest, StartsArmedWithoutPause) {
    EXPECT_FALSE(layer->getPauseAdded());
    layer->setPauseAdded(true);
    EXPECT_TRUE(layer->getPauseAdded());
    EXPECT_EQ(layer->getKeyDelegate(), &keys);
}

struct PressCase {
    const char* name;
    // Frames run before each back press after the first one.
    std::vector<int> gaps;
    std::string expected;
};

class HardKeyPressTest : public HardKeyTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(HardKeyPressTest, CountsFramesBetweenPresses) {
    const PressCase& c = GetParam();
    pressBack();
    for (int gap : c.gaps) {
        runFrames(gap);
        pressBack();
    }
    EXPECT_EQ(keys.log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, HardKeyPressTest,
    ::testing::Values(PressCase{"FirstPress", {}, "F"}, PressCase{"SecondPressAtOnce", {0}, "FD"},
                      PressCase{"SecondPressAfter30Frames", {30}, "FD"},
                      PressCase{"SecondPressAfter59Frames", {59}, "FD"},
                      PressCase{"PressAt60FramesOnlyRearms", {60}, "F"},
                      PressCase{"PressAfterRearmingIsAFirstPress", {60, 0}, "FF"},
                      PressCase{"SecondPressAfter61Frames", {61}, "FF"},
                      PressCase{"SecondPressMuchLater", {150}, "FF"},
                      PressCase{"QuickPressesKeepDoubling", {10, 10, 10}, "FDDD"},
                      PressCase{"DoublesCountFromTheFirstPress", {30, 30}, "FD"},
                      PressCase{"RearmsOnItsOwnAfterADouble", {30, 31}, "FDF"},
                      PressCase{"NewFirstPressStartsACount", {61, 30}, "FFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HardKeyTest, IgnoresOtherKeys) {
    for (stage::KeyCode key : {stage::KeyCode::ENTER, stage::KeyCode::SPACE, stage::KeyCode::OTHER,
                               stage::KeyCode::NONE})
        stage::Director::getInstance()->dispatchKeyReleased(key);
    EXPECT_EQ(keys.log, "");
    pressBack();
    EXPECT_EQ(keys.log, "F");
}

TEST_F(HardKeyTest, CountsPressesWithoutDelegate) {
    layer->setKeyDelegate(nullptr);
    pressBack();
    layer->setKeyDelegate(&keys);
    runFrames(30);
    pressBack();
    EXPECT_EQ(keys.log, "D");
}

} // namespace
