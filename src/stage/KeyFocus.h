#pragma once
#include "stage/Input.h"
#include "stage/Ref.h"
#include "stage/Types.h"
#include "stage/Widget.h"

#include <string>
#include <vector>

namespace stage {

class Node;
class Renderer;

// The keyboard focus of the running scene: one focusable widget that Tab and Shift-Tab move in
// reading order and the arrows move to the nearest one in their direction, that Return and Space
// press. Only widgets a tap on their centre would reach count, so a dialog on top keeps the focus
// among its own buttons. The ring around it shows from the first key that moves it until the
// next touch. Main thread.
class KeyFocus {
public:
    // The widgets that can take the focus under `root`, in reading order.
    static std::vector<Widget*> candidates(Node* root);

    // A key went down; true when the focus or the focused widget used it.
    bool keyPressed(Node* root, const KeyPress& key);
    // Typed text for the focused widget, or else for the first one that takes text; true when
    // one took it.
    bool textInput(Node* root, const std::string& text);
    // A touch hides the ring (the pointer is in use again).
    void touched() { ringShown_ = false; }
    // The focused widget if it can still take the focus, else none.
    Widget* focused(Node* root) const;
    bool isRingShown() const { return ringShown_; }
    void focus(Widget* widget);
    void clear();
    // The scene changed: the focus starts afresh on the next one, the ring stays as it was.
    void sceneChanged() { focused_ = nullptr; }
    // The ring around the focused widget, over everything else.
    void drawRing(Renderer& renderer, Node* root, float framePixelsPerUnit) const;

private:
    bool move(Node* root, const KeyPress& key);

    RefPtr<Widget> focused_;
    bool ringShown_ = false;
};

} // namespace stage
