#pragma once
#include "stage/Button.h"

#include <functional>
#include <string>

// The game's buttons act when a touch on them ends, or is cancelled by a lift outside them, and
// zoom while pressed. Main thread.
namespace shell {

bool isTouchDone(stage::TouchEventType type);

// A pressed-zoom button that calls `action` with itself when a touch on it is done.
stage::RefPtr<stage::Button> makeTapButton(const std::string& image,
                                           std::function<void(stage::Button*)> action);
// The same for an action that needs no button.
stage::RefPtr<stage::Button> makeTapButton(const std::string& image, std::function<void()> action);

} // namespace shell
