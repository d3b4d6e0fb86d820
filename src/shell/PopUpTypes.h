#pragma once

// Kinds of pop-up, the button that closed one, and what a confirmation's "Yes" does.
enum POPUP_TYPE : int { POPUP_DEFAULT = 1 };

enum POPUP_BUTTON_TYPE : int {
    BTN_NONE = 0,
    BTN_NEW_GAME = 2,
    BTN_RESIGN = 3,
    BTN_DRAW = 4,
    BTN_QUIT = 5,
    BTN_REVIEW = 6,
    BTN_DELETE = 7,
    BTN_LEAVE_GAME = 8,
    BTN_ANALYSIS = 9
};

enum CONFIRM_TYPE : int {
    CONFIRM_NONE = 0,
    CONFIRM_NEW_GAME = 1,
    CONFIRM_RESIGN = 2,
    CONFIRM_DRAW = 3,
    CONFIRM_QUIT = 4,
    CONFIRM_DELETE = 5,
    CONFIRM_LEAVE_GAME = 6
};

// Told which button closed a pop-up, while the pop-up is still on screen. Main thread.
class PopUpDelegate {
public:
    virtual ~PopUpDelegate() = default;
    virtual void onPopUpClose(POPUP_TYPE type, POPUP_BUTTON_TYPE button) = 0;
};
