#include "StageFixture.h"

using namespace stage;

TEST_F(StageTest, SceneChangesTakeEffectAtTheNextFrame) {
    auto first = Scene::create();
    director->runWithScene(first);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(director->isSceneChangePending());
    frames(1);
    EXPECT_EQ(director->getRunningScene(), first.get());
    EXPECT_TRUE(first->isRunning());

    auto pushed = Scene::create();
    director->pushScene(pushed);
    EXPECT_EQ(director->getRunningScene(), first.get());
    frames(1);
    EXPECT_EQ(director->getRunningScene(), pushed.get());
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(director->getSceneStackSize(), 2u);

    auto replacement = Scene::create();
    director->replaceScene(replacement);
    frames(1);
    EXPECT_EQ(director->getSceneStackSize(), 2u);
    EXPECT_FALSE(pushed->isRunning());
    director->popScene();
    frames(1);
    EXPECT_EQ(director->getRunningScene(), first.get());
    EXPECT_FALSE(director->hasEnded());
    director->popScene(); // the last scene: the program ends
    frames(1);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

// A scene below the top that would come back on a pop never enters again.
TEST_F(StageTest, ReplacingTheWholeStackEntersOnlyTheNewScene) {
    struct Counting : Scene {
        int entered = 0;
        void onEnter() override {
            Scene::onEnter();
            ++entered;
        }
    };
    auto bottom = makeRef<Counting>();
    ASSERT_TRUE(bottom->init());
    director->runWithScene(bottom);
    director->pushScene(Scene::create());
    director->pushScene(Scene::create());
    frames(1);
    ASSERT_EQ(bottom->entered, 1);
    auto only = Scene::create();
    director->replaceAllScenes(only);
    frames(1);
    EXPECT_EQ(bottom->entered, 1);
    EXPECT_EQ(director->getSceneStackSize(), 1u);
    EXPECT_EQ(director->getRunningScene(), only.get());
    director->popScene();
    frames(1);
    EXPECT_TRUE(director->hasEnded());
}

TEST_F(StageTest, ReplacedSceneStopsItsTimersAndIsFreed) {
    int ticks = 0;
    {
        auto old = runNewScene();
        old->schedule([&](float) { ++ticks; }, 0, "t");
        director->replaceScene(Scene::create());
    }
    frames(3);
    EXPECT_EQ(ticks, 0);
}

TEST_F(StageTest, FixedWidthScreenModel) {
    struct Case {
        int w, h;
        float visibleH;
    } cases[] = {{360, 640, 2560}, {720, 960, 1920}, {720, 1560, 3120}, {1080, 1920, 2560}};
    for (auto& c : cases) {
        ASSERT_TRUE(director->initHeadless(c.w, c.h));
        Size v = director->getVisibleSize();
        EXPECT_FLOAT_EQ(v.width, 1440) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.height, c.visibleH) << c.w << "x" << c.h;
        EXPECT_EQ(director->getSafeAreaRect(), Rect(0, 0, 1440, c.visibleH));
        Vec2 d = director->frameToDesign({0, 0});
        EXPECT_FLOAT_EQ(d.y, c.visibleH); // the frame's top left is the design's top left
        Vec2 back = director->designToFrame(director->frameToDesign({10, 20}));
        EXPECT_NEAR(back.x, 10, 1e-3);
        EXPECT_NEAR(back.y, 20, 1e-3);
    }
    director->setSafeAreaRect({0, 0, 1440, 2400});
    EXPECT_FLOAT_EQ(director->getSafeAreaRect().getMaxY(), 2400);
    director->clearSafeAreaRect();
}

TEST_F(StageTest, IdleReflectsActionsSceneChangesAndBusyChecks) {
    auto scene = runNewScene();
    EXPECT_TRUE(director->isIdle());
    scene->runAction(DelayTime::create(0.1f));
    EXPECT_FALSE(director->isIdle());
    frames(6);
    EXPECT_TRUE(director->isIdle());

    bool thinking = true;
    int id = director->addBusyCheck([&] { return thinking; });
    EXPECT_FALSE(director->isIdle());
    thinking = false;
    EXPECT_TRUE(director->isIdle());
    director->removeBusyCheck(id);

    director->replaceScene(Scene::create());
    EXPECT_FALSE(director->isIdle());
    frames(1);
    EXPECT_TRUE(director->isIdle());
}

TEST_F(StageTest, FramesWhereNothingChangesDrawNothing) {
    auto scene = runNewScene();
    scene->addChild(LayerColor::create(Color4B::WHITE));
    auto label = Sprite::create();
    scene->addChild(label);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0.1f, "tick");
    frames(1);
    uint64_t drawn = director->getDrawnFrames();
    frames(60);
    EXPECT_EQ(director->getDrawnFrames(), drawn);
    EXPECT_EQ(ticks, 10);
    label->setPosition(5, 5);
    frames(1);
    EXPECT_EQ(director->getDrawnFrames(), drawn + 1);
}

TEST_F(StageTest, VirtualClockAdvancesOneFramePerFrame) {
    runNewScene();
    int64_t before = Clock::nowNanoseconds();
    frames(60);
    EXPECT_NEAR(double(Clock::nowNanoseconds() - before), 1e9, 60);
}

TEST_F(StageTest, LifecycleHooksRunWhenTheHostFiresThem) {
    std::vector<std::string> calls;
    director->setOnDidEnterBackground([&] { calls.push_back("background"); });
    director->setOnWillEnterForeground([&] { calls.push_back("foreground"); });
    director->applicationDidEnterBackground();
    director->applicationWillEnterForeground();
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground"}));
    director->setOnDidEnterBackground(nullptr);
    director->setOnWillEnterForeground(nullptr);
}

TEST_F(StageTest, OnlyActionsThatChangeSomethingCauseDrawing) {
    auto scene = runNewScene();
    auto n = Sprite::create();
    scene->addChild(n);
    int ticks = 0;
    n->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++ticks; }))));
    frames(1);
    uint64_t drawn = director->getDrawnFrames();
    frames(60);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(director->getDrawnFrames(), drawn); // waiting changes nothing on screen
    n->runAction(MoveTo::create(0.1f, {100, 100}));
    frames(12);
    EXPECT_EQ(director->getDrawnFrames(), drawn + 6);
}
