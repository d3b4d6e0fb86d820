#pragma once
#include "stage/Node.h"

#include <string>

namespace shell {

// A short note on a dark plate, centred on (centreX, centreY) of parent, that fades by itself
// after that many seconds; a new one replaces the last. Main thread.
void showToast(stage::Node& parent, const std::string& text, float centreX, float centreY,
               float width, float seconds = 2.5f);

} // namespace shell
