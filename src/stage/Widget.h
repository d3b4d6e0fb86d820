#pragma once
#include "stage/Input.h"
#include "stage/Node.h"

#include <functional>
#include <string>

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

    // Keyboard: a focusable widget takes the keyboard focus (Tab, arrows) and is pressed by
    // Return or Space as a tap on its centre would. Buttons are focusable by default.
    void setFocusable(bool on) { focusable_ = on; }
    bool isFocusable() const { return focusable_ && touchCallback_ != nullptr; }
    // Keys and text for the focused widget, before the focus itself uses them; true when taken.
    using KeyHandler = std::function<bool(const KeyPress&)>;
    using TextHandler = std::function<bool(const std::string&)>;
    void setKeyHandler(KeyHandler h) { keyHandler_ = std::move(h); }
    // A widget with a text handler takes typed text even while another one has the focus, and
    // takes the focus with it.
    void setTextHandler(TextHandler h) { textHandler_ = std::move(h); }
    void setFocusHandler(std::function<void(bool focused)> h) { focusHandler_ = std::move(h); }
    bool takesText() const { return textHandler_ != nullptr; }
    bool handleKey(const KeyPress& key);
    bool handleText(const std::string& text);
    void focusChanged(bool focused);
    // A tap on the centre, as Return or Space give it.
    void press();

protected:
    virtual void onHighlightChanged() {}

private:
    TouchCallback touchCallback_;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool focusable_ = false;
    KeyHandler keyHandler_;
    TextHandler textHandler_;
    std::function<void(bool)> focusHandler_;
    Vec2 beganPos_, movePos_, endPos_;
};

} // namespace stage
