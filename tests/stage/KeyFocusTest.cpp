// The keyboard focus: reading order, arrows, presses, dialogs on top, keys a widget keeps.
#include "StageFixture.h"
#include "stage/Button.h"

using namespace stage;

namespace {

struct Pressed {
    std::vector<std::string> names;
};

RefPtr<Button> button(Node* parent, const std::string& name, Rect r, Pressed& log) {
    auto b = makeRef<Button>();
    b->setName(name);
    b->setAnchorPoint({0, 0});
    b->setContentSize(r.size);
    b->setPosition(r.origin);
    b->addTouchEventListener([&log, name](Widget*, TouchEventType t) {
        if (t == TouchEventType::ENDED) log.names.push_back(name);
    });
    parent->addChild(b);
    return b;
}

KeyPress press(KeyCode code, bool shift = false) {
    KeyPress k;
    k.code = code;
    k.shift = shift;
    return k;
}

std::string focusedName(Director* d) {
    Widget* w = d->getFocusedWidget();
    return w ? w->getName() : "";
}

} // namespace

TEST_F(StageTest, TabFollowsReadingOrderAndArrowsGoToTheNearestInTheirDirection) {
    auto scene = runNewScene();
    Pressed log;
    // Two rows (the second a little uneven) and a button alone at the bottom.
    button(scene, "c", {900, 2000, 200, 100}, log);
    button(scene, "a", {100, 2000, 200, 100}, log);
    button(scene, "b", {500, 2020, 200, 100}, log);
    button(scene, "d", {100, 1500, 200, 100}, log);
    button(scene, "e", {900, 1500, 200, 100}, log);
    button(scene, "f", {500, 600, 200, 100}, log);
    auto hidden = button(scene, "hidden", {100, 100, 100, 100}, log);
    hidden->setVisible(false);
    auto disabled = button(scene, "disabled", {300, 100, 100, 100}, log);
    disabled->setEnabled(false);

    std::vector<std::string> order;
    for (int i = 0; i < 7; ++i) {
        director->dispatchKeyPressed(press(KeyCode::TAB));
        order.push_back(focusedName(director));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "a"}));
    director->dispatchKeyPressed(press(KeyCode::TAB, true));
    EXPECT_EQ(focusedName(director), "f");

    struct Step {
        KeyCode key;
        std::string to;
    } steps[] = {{KeyCode::UP, "b"},   {KeyCode::RIGHT, "c"}, {KeyCode::DOWN, "e"},
                 {KeyCode::LEFT, "d"}, {KeyCode::UP, "a"},    {KeyCode::LEFT, "a"},
                 {KeyCode::DOWN, "d"}, {KeyCode::DOWN, "f"}};
    ASSERT_EQ(focusedName(director), "f");
    for (const Step& s : steps) {
        director->dispatchKeyPressed(press(s.key));
        EXPECT_EQ(focusedName(director), s.to) << int(s.key);
    }
    EXPECT_TRUE(director->isFocusRingShown());
}

TEST_F(StageTest, ReturnAndSpacePressTheFocusedButtonAndTheirReleaseGoesNoFurther) {
    auto scene = runNewScene();
    Pressed log;
    button(scene, "one", {100, 100, 200, 200}, log);
    std::vector<KeyCode> released;
    scene->setOnKeyReleased([&](KeyCode k) { released.push_back(k); });

    // Nothing focused yet: Return presses nothing and goes on to the key listeners.
    director->dispatchKeyPressed(press(KeyCode::ENTER));
    director->dispatchKeyReleased(KeyCode::ENTER);
    EXPECT_TRUE(log.names.empty());
    EXPECT_EQ(released, std::vector<KeyCode>{KeyCode::ENTER});

    director->dispatchKeyPressed(press(KeyCode::TAB));
    for (KeyCode k : {KeyCode::ENTER, KeyCode::SPACE}) {
        director->dispatchKeyPressed(press(k));
        director->dispatchKeyReleased(k);
    }
    EXPECT_EQ(log.names, (std::vector<std::string>{"one", "one"}));
    EXPECT_EQ(released, std::vector<KeyCode>{KeyCode::ENTER});

    // Escape is not the focus's: the back key still reaches the screen.
    director->dispatchKeyPressed(press(KeyCode::BACK));
    director->dispatchKeyReleased(KeyCode::BACK);
    EXPECT_EQ(released, (std::vector<KeyCode>{KeyCode::ENTER, KeyCode::BACK}));
}

TEST_F(StageTest, ADialogOnTopKeepsTheFocusAmongItsOwnButtons) {
    auto scene = runNewScene();
    Pressed log;
    button(scene, "under", {100, 100, 200, 200}, log);
    director->dispatchKeyPressed(press(KeyCode::TAB));
    ASSERT_EQ(focusedName(director), "under");

    // A full-screen blocker that swallows touches, with one button of its own.
    auto blocker = makeRef<Widget>();
    blocker->setTouchEnabled(true);
    blocker->setAnchorPoint({0, 0});
    blocker->setContentSize({1440, 2560});
    scene->addChild(blocker, 10);
    button(blocker, "ok", {600, 1200, 200, 200}, log);

    EXPECT_EQ(focusedName(director), "") << "the button under the dialog cannot be reached";
    director->dispatchKeyPressed(press(KeyCode::TAB));
    EXPECT_EQ(focusedName(director), "ok");
    director->dispatchKeyPressed(press(KeyCode::TAB));
    EXPECT_EQ(focusedName(director), "ok");
    director->dispatchKeyPressed(press(KeyCode::ENTER));
    EXPECT_EQ(log.names, std::vector<std::string>{"ok"});
}

TEST_F(StageTest, TypedTextGoesToTheWidgetThatTakesTextAndATouchHidesTheRing) {
    auto scene = runNewScene();
    Pressed log;
    button(scene, "plain", {100, 100, 200, 200}, log);
    auto board = button(scene, "board", {100, 1000, 800, 800}, log);
    std::string typed;
    std::vector<KeyCode> keys;
    board->setTextHandler([&](const std::string& t) {
        typed += t;
        return true;
    });
    board->setKeyHandler([&](const KeyPress& k) {
        keys.push_back(k.code);
        return k.code == KeyCode::LEFT;
    });

    director->dispatchKeyPressed(press(KeyCode::TAB, true));
    ASSERT_EQ(focusedName(director), "plain");
    director->dispatchTextInput("e");
    director->dispatchTextInput("4");
    EXPECT_EQ(typed, "e4");
    EXPECT_EQ(focusedName(director), "board");
    // The focused widget sees keys first; what it leaves, the focus uses.
    director->dispatchKeyPressed(press(KeyCode::LEFT));
    EXPECT_EQ(focusedName(director), "board");
    director->dispatchKeyPressed(press(KeyCode::DOWN));
    EXPECT_EQ(focusedName(director), "plain");
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::LEFT, KeyCode::DOWN}));

    EXPECT_TRUE(director->isFocusRingShown());
    director->dispatchTouchBegan(0, {5, 5});
    director->dispatchTouchEnded(0, {5, 5});
    EXPECT_FALSE(director->isFocusRingShown());
}
