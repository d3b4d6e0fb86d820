#pragma once
#include <string>

// The scene that shows a board (game or puzzle). Main thread only.
class BoardDelegate {
public:
    virtual ~BoardDelegate() = default;
    // The game has ended; message is the English result text, eventName the analytics event.
    virtual void onPlayerWin(std::string message, std::string eventName) = 0;
    virtual void onPlayerMoved(bool bottomSideMoved) = 0;
    virtual void updateUndoBtn(bool enabled) = 0;
    virtual void updateHintBtn(bool) {}
};
