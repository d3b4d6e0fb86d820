#include "StageFixture.h"

using namespace stage;

TEST_F(StageTest, SequenceRunsStepsOnTheVirtualClock) {
    auto scene = runNewScene();
    auto n = Node::create();
    scene->addChild(n);
    std::vector<uint64_t> calledAt;
    auto mark = [&] { calledAt.push_back(director->getTotalFrames()); };
    uint64_t start = director->getTotalFrames();
    n->runAction(Sequence::create(MoveTo::create(0.5f, {300, 0}), CallFunc::create(mark),
                                  DelayTime::create(0.25f), CallFunc::create(mark)));
    frames(15);
    EXPECT_FLOAT_EQ(n->getPositionX(), 150); // linear, halfway
    frames(14);
    EXPECT_TRUE(calledAt.empty());
    frames(1);
    EXPECT_FLOAT_EQ(n->getPositionX(), 300);
    frames(15);
    ASSERT_EQ(calledAt.size(), 2u);
    EXPECT_EQ(calledAt[0] - start, 30u); // 0.5 s
    EXPECT_EQ(calledAt[1] - start, 45u); // 0.75 s
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(StageTest, RepeatForeverKeepsItsPeriodAndIsNotFinite) {
    auto scene = runNewScene();
    auto n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++ticks; }))));
    frames(60);
    EXPECT_EQ(ticks, 5);
    frames(600);
    EXPECT_EQ(ticks, 55);
    EXPECT_EQ(director->getRunningFiniteActionCount(), 0u);
    n->runAction(DelayTime::create(1));
    EXPECT_EQ(director->getRunningFiniteActionCount(), 1u);
}

TEST_F(StageTest, StopByTagStopsOnlyThatAction) {
    auto scene = runNewScene();
    auto n = Node::create();
    scene->addChild(n);
    auto move = MoveTo::create(1, {600, 0});
    move->setTag(7);
    n->runAction(move);
    auto scale = ScaleTo::create(1, 3);
    scale->setTag(8);
    n->runAction(scale);
    frames(30);
    n->stopActionByTag(7);
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 300);
    EXPECT_FLOAT_EQ(n->getScale(), 3);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
}

TEST_F(StageTest, CallbackMayRemoveItsNodeOrStopItsActions) {
    auto scene = runNewScene();
    bool after = false;
    {
        auto fx = Sprite::create("fx.png");
        scene->addChild(fx);
        Sprite* raw = fx;
        fx->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([raw] {
                                           raw->stopAllActions();
                                           raw->removeFromParent();
                                       }),
                                       CallFunc::create([&] { after = true; })));
    }
    frames(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(after);

    auto n = Node::create();
    scene->addChild(n);
    n->runAction(Sequence::create(CallFunc::create([&] { n->removeFromParent(); }),
                                  CallFunc::create([&] { after = true; })));
    frames(1);
    EXPECT_FALSE(after); // leaving the tree stopped the sequence
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(StageTest, ActionsWaitWhileTheNodeIsOutsideTheRunningScene) {
    auto scene = runNewScene();
    auto n = Node::create();
    n->runAction(MoveTo::create(0.5f, {100, 0}));
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
}

TEST_F(StageTest, FadeOutEndsTransparent) {
    auto scene = runNewScene();
    auto n = Node::create();
    scene->addChild(n);
    n->runAction(FadeOut::create(0.5f));
    frames(15);
    EXPECT_NEAR(n->getOpacity(), 128, 1);
    frames(15);
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(StageTest, AnimateShowsEachFrameAndTheCacheKeepsTheAnimation) {
    for (int i = 0; i < 3; ++i)
        writePng("fx_" + std::to_string(i) + ".png", 10 + i, 10, Color4B::WHITE);
    auto scene = runNewScene();
    auto* cache = AnimationCache::getInstance();
    ASSERT_EQ(cache->getAnimation("fx_"), nullptr);
    cache->addAnimation(Animation::createWithFiles({"fx_0.png", "fx_1.png", "fx_2.png"}, 0.1f),
                        "fx_");
    Animation* anim = cache->getAnimation("fx_");
    ASSERT_NE(anim, nullptr);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);

    auto s = Sprite::create("fx_0.png");
    scene->addChild(s);
    s->runAction(Animate::create(anim));
    std::vector<std::string> shown;
    for (int f = 0; f < 20; ++f) {
        director->runFrame();
        if (shown.empty() || shown.back() != s->getImageName()) shown.push_back(s->getImageName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"fx_0.png", "fx_1.png", "fx_2.png"}));
    EXPECT_FLOAT_EQ(s->getContentSize().width, 12);
    cache->removeAnimation("fx_");
}
