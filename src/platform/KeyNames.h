#pragma once
#include "stage/Input.h"

#include <optional>
#include <string>

namespace platform {

// A key as scripts name it: "tab", "shift-tab", "enter", "space", "up", "down", "left",
// "right", "backspace", "delete", "home", "end", "escape", or a letter or digit after "ctrl-" or
// "alt-" ("ctrl-b"). Nothing for any other name.
std::optional<stage::KeyPress> keyPressNamed(const std::string& name);

} // namespace platform
