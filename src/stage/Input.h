#pragma once

namespace stage {

// Phases of one touch as widgets see it.
enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

// Key codes of key-release events. BACK is the platform back key and the desktop Escape key.
enum class KeyCode : int {
    NONE = 0,
    BACK = 6,
    ENTER = 35,
    SPACE = 59,
    LEFT = 26,
    RIGHT = 27,
    OTHER = 1000,
};

} // namespace stage
