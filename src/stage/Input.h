#pragma once

namespace stage {

// Phases of one touch as widgets see it.
enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

// Key codes. BACK is the platform back key and the desktop Escape key. CHARACTER is a letter or
// digit key, named by KeyPress::character (for shortcuts with Ctrl or Alt; typed text arrives
// separately as text input).
enum class KeyCode : int {
    NONE = 0,
    BACK = 6,
    ENTER = 35,
    SPACE = 59,
    TAB = 60,
    UP = 61,
    DOWN = 62,
    LEFT = 63,
    RIGHT = 64,
    BACKSPACE = 65,
    DELETE = 66,
    HOME = 67,
    END = 68,
    CHARACTER = 69,
    OTHER = 1000,
};

// One key going down (or repeating while held).
struct KeyPress {
    KeyCode code = KeyCode::NONE;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    // 'a'..'z' or '0'..'9' for CHARACTER, else 0.
    char character = 0;
};

} // namespace stage
