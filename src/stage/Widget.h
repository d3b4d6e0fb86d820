#pragma once
#include "stage/Input.h"
#include "stage/Node.h"

#include <functional>

namespace stage {

// A node that takes touches. The topmost touch-enabled widget under a touch gets it first; a
// swallowing widget (the default) keeps it, a non-swallowing one lets widgets below take it too.
// ENDED is reported when the touch lifts inside the widget, CANCELED when outside. Positions
// are world (design) coordinates. Callbacks run on the main thread; the widget may remove or
// release itself inside its callback.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;

    Widget();

    void addTouchEventListener(TouchCallback cb) { touchCallback_ = std::move(cb); }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // True while a touch that began on the widget is inside it.
    bool isHighlighted() const { return highlighted_; }

    Vec2 getTouchBeganPosition() const { return beganPos_; }
    Vec2 getTouchMovePosition() const { return movePos_; }
    Vec2 getTouchEndPosition() const { return endPos_; }

    // Whether a world point falls on the widget's content box.
    virtual bool hitTest(Vec2 world) const;
    // Can this widget take a new touch at all (enabled, touch on, visible, running)?
    bool acceptsTouches() const;

    // Called by the touch dispatcher.
    void handleTouch(TouchEventType type, Vec2 world);

protected:
    virtual void onHighlightChanged() {}

private:
    TouchCallback touchCallback_;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    Vec2 beganPos_, movePos_, endPos_;
};

} // namespace stage
