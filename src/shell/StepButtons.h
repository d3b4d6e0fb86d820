#pragma once
#include "stage/Node.h"

#include <functional>

namespace shell {

// A move list's step buttons, |< < > >|, in one row a finger's target high from x at bottom:
// the track ends square, the single steps a little wider. step gets the plies to go: -10000,
// -1, 1 or 10000. Returns the x just past the last button. Main thread.
float addStepButtons(stage::Node& parent, float x, float bottom, float spacing,
                     const std::function<void(int)>& step);

} // namespace shell
