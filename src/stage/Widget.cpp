#include "stage/Widget.h"

#include "stage/Director.h"

namespace stage {

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
}

void Widget::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!on && highlighted_) {
        highlighted_ = false;
        onHighlightChanged();
    }
    Director::getInstance()->setNeedsRedraw();
}

bool Widget::hitTest(Vec2 world) const {
    Vec2 p = convertToNodeSpace(world);
    Size s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

bool Widget::acceptsTouches() const {
    return touchEnabled_ && enabled_ && isEffectivelyVisible();
}

void Widget::handleTouch(TouchEventType type, Vec2 world) {
    RefPtr<Widget> keep(this); // the callback may remove or release this widget
    bool wasHighlighted = highlighted_;
    switch (type) {
    case TouchEventType::BEGAN:
        beganPos_ = movePos_ = world;
        highlighted_ = true;
        break;
    case TouchEventType::MOVED:
        movePos_ = world;
        highlighted_ = hitTest(world);
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        endPos_ = world;
        highlighted_ = false;
        if (type == TouchEventType::ENDED && !hitTest(world)) type = TouchEventType::CANCELED;
        break;
    }
    if (highlighted_ != wasHighlighted) onHighlightChanged();
    if (touchCallback_) {
        auto cb = touchCallback_;
        cb(this, type);
    }
}

bool Widget::handleKey(const KeyPress& key) {
    if (!keyHandler_) return false;
    RefPtr<Widget> keep(this);
    auto handler = keyHandler_;
    return handler(key);
}

bool Widget::handleText(const std::string& text) {
    if (!textHandler_) return false;
    RefPtr<Widget> keep(this);
    auto handler = textHandler_;
    return handler(text);
}

void Widget::focusChanged(bool focused) {
    if (!focusHandler_) return;
    RefPtr<Widget> keep(this);
    auto handler = focusHandler_;
    handler(focused);
}

void Widget::press() {
    if (!acceptsTouches()) return;
    RefPtr<Widget> keep(this);
    Size s = getContentSize();
    Vec2 centre = convertToWorldSpace({s.width / 2, s.height / 2});
    handleTouch(TouchEventType::BEGAN, centre);
    if (isRunning()) handleTouch(TouchEventType::ENDED, centre);
}

} // namespace stage
