#pragma once
#include "chess/Outcome.h"

// The scene that shows a board (game or puzzle). Main thread only.
class BoardDelegate {
public:
    virtual ~BoardDelegate() = default;
    // The game has ended: who won (or a draw) and why; the screen chooses what to say.
    virtual void onGameEnded(const chess::Outcome& outcome) = 0;
    virtual void onPlayerMoved(bool bottomSideMoved) = 0;
    virtual void updateUndoBtn(bool enabled) = 0;
    virtual void updateHintBtn(bool) {}
};
