#pragma once
#include "stage/Node.h"

#include <functional>

// The back key (Escape on the desktop) is "back" on every screen: it first closes the dialog open
// on top, and only then leaves the screen. Main thread.
namespace shell {

// Calls `back` when the back key is released while the node runs, unless a dialog under `node`
// took the key and closed.
void onBackKey(stage::Node& node, std::function<void()> back);
// The same, and any other key goes to `other` while no dialog is open under `node`; the left and
// right arrows then step the screen instead of moving the keyboard focus.
void onKeys(stage::Node& node, std::function<void()> back,
            std::function<void(stage::KeyCode)> other);
// Closes the topmost dialog under `root` as its "No" or "OK" would; true when one was open.
bool closeTopPopUp(stage::Node& root);

} // namespace shell
