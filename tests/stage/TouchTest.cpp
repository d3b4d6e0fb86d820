#include "StageFixture.h"

using namespace stage;

namespace {

struct Recorder {
    std::vector<std::string> events;
    void attach(Widget* w, const std::string& name) {
        w->addTouchEventListener([this, name](Widget*, TouchEventType t) {
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            events.push_back(name + ":" + names[int(t)]);
        });
    }
};

RefPtr<Widget> box(Node* parent, Rect r, bool swallow = true) {
    auto w = makeRef<Widget>();
    w->setTouchEnabled(true);
    w->setSwallowTouches(swallow);
    w->setAnchorPoint({0, 0});
    w->setContentSize(r.size);
    w->setPosition(r.origin);
    parent->addChild(w);
    return w;
}

} // namespace

TEST_F(StageTest, TopmostWidgetUnderThePointGetsTheTouch) {
    auto scene = runNewScene();
    Recorder rec;
    auto low = box(scene, {0, 0, 400, 400});
    auto high = box(scene, {200, 200, 400, 400});
    rec.attach(low, "low");
    rec.attach(high, "high");

    struct Case {
        Vec2 point;
        std::string receiver;
    } cases[] = {{{300, 300}, "high"}, {{100, 100}, "low"}, {{500, 500}, "high"}, {{700, 700}, ""}};
    for (auto& c : cases) {
        rec.events.clear();
        director->dispatchTouchBegan(0, c.point);
        director->dispatchTouchEnded(0, c.point);
        if (c.receiver.empty())
            EXPECT_TRUE(rec.events.empty());
        else
            EXPECT_EQ(rec.events,
                      (std::vector<std::string>{c.receiver + ":began", c.receiver + ":ended"}))
                << c.point.x;
    }

    // A raised global z beats drawing order.
    low->setGlobalZOrder(5);
    rec.events.clear();
    director->dispatchTouchBegan(0, {300, 300});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"low:began"}));
}

TEST_F(StageTest, HitTestingUsesScaleAndAnchor) {
    auto scene = runNewScene();
    auto parent = Node::create();
    parent->setScale(0.5f);
    scene->addChild(parent);
    auto w = box(parent, {0, 0, 100, 100});
    w->setAnchorPoint({1, 1});
    w->setPosition(400, 400); // covers 300..400 in the parent, 150..200 in the world
    w->setScale(1);
    Recorder rec;
    rec.attach(w, "w");
    for (Vec2 p : {Vec2(175, 175), Vec2(151, 199)}) {
        director->dispatchTouchBegan(0, p);
        director->dispatchTouchCancelled(0, p);
    }
    for (Vec2 p : {Vec2(140, 175), Vec2(175, 210), Vec2(350, 350)}) {
        director->dispatchTouchBegan(0, p);
        director->dispatchTouchCancelled(0, p);
    }
    EXPECT_EQ(rec.events.size(), 4u);
}

TEST_F(StageTest, NonSwallowingWidgetSharesTheTouchWithWidgetsBelow) {
    auto scene = runNewScene();
    Recorder rec;
    auto board = box(scene, {0, 0, 1000, 1000});
    auto hit = box(scene, {0, 0, 200, 200}, false);
    auto blocker = box(scene, {500, 500, 500, 500});
    rec.attach(board, "board");
    rec.attach(hit, "hit");
    rec.attach(blocker, "blocker");

    director->dispatchTouchBegan(0, {100, 100});
    director->dispatchTouchMoved(0, {110, 110});
    director->dispatchTouchEnded(0, {110, 110});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"hit:began", "board:began", "hit:moved",
                                                    "board:moved", "hit:ended", "board:ended"}));
    rec.events.clear();
    director->dispatchTouchBegan(0, {600, 600});
    director->dispatchTouchEnded(0, {600, 600});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"blocker:began", "blocker:ended"}));
}

TEST_F(StageTest, TouchLiftedOutsideIsCancelledAndHiddenOrDisabledWidgetsAreSkipped) {
    auto scene = runNewScene();
    Recorder rec;
    auto w = box(scene, {0, 0, 100, 100});
    rec.attach(w, "w");
    director->dispatchTouchBegan(0, {50, 50});
    director->dispatchTouchMoved(0, {500, 500});
    EXPECT_FALSE(w->isHighlighted());
    director->dispatchTouchEnded(0, {500, 500});
    EXPECT_EQ(rec.events.back(), "w:cancelled");
    EXPECT_EQ(w->getTouchBeganPosition(), Vec2(50, 50));
    EXPECT_EQ(w->getTouchEndPosition(), Vec2(500, 500));

    rec.events.clear();
    w->setVisible(false);
    director->dispatchTouchBegan(0, {50, 50});
    w->setVisible(true);
    w->setEnabled(false);
    director->dispatchTouchBegan(0, {50, 50});
    w->setEnabled(true);
    w->setTouchEnabled(false);
    director->dispatchTouchBegan(0, {50, 50});
    w->setTouchEnabled(true);
    w->setOpacity(0); // fully transparent widgets still take touches
    director->dispatchTouchBegan(0, {50, 50});
    EXPECT_EQ(rec.events, (std::vector<std::string>{"w:began"}));
}

TEST_F(StageTest, WidgetRemovedInItsOwnCallbackIsSafe) {
    auto scene = runNewScene();
    int calls = 0;
    {
        auto w = box(scene, {0, 0, 100, 100});
        w->addTouchEventListener([&](Widget* sender, TouchEventType t) {
            ++calls;
            if (t == TouchEventType::BEGAN) sender->removeFromParent();
        });
    } // the scene held the only reference
    director->dispatchTouchBegan(0, {50, 50});
    director->dispatchTouchMoved(0, {60, 60});
    director->dispatchTouchEnded(0, {60, 60});
    EXPECT_EQ(calls, 1); // removed widgets get no more events
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(StageTest, ButtonZoomsWhilePressedWithoutChangingItsScale) {
    auto scene = runNewScene();
    auto b = Button::create("none.png");
    b->setPressedActionEnabled(true);
    b->setPosition(500, 500);
    scene->addChild(b);
    director->dispatchTouchBegan(0, {500, 500});
    EXPECT_FLOAT_EQ(b->getDrawAdjustment().sx, 1.1f);
    EXPECT_FLOAT_EQ(b->getScale(), 1);
    director->dispatchTouchEnded(0, {500, 500});
    EXPECT_FLOAT_EQ(b->getDrawAdjustment().sx, 1);
}

TEST_F(StageTest, BackKeyReachesRunningListenersOnly) {
    auto scene = runNewScene();
    std::vector<KeyCode> got;
    auto layer = Layer::create();
    layer->setOnKeyReleased([&](KeyCode k) { got.push_back(k); });
    scene->addChild(layer);
    auto detached = Node::create();
    detached->setOnKeyReleased([&](KeyCode k) { got.push_back(k); });
    director->dispatchKeyReleased(KeyCode::BACK);
    EXPECT_EQ(got, std::vector<KeyCode>{KeyCode::BACK});
    EXPECT_EQ(int(KeyCode::BACK), 6);
}
