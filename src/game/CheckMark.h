#pragma once
#include "game/GameRecord.h"
#include "stage/DrawNode.h"

namespace board {
class BoardView;
}

// The red glow under a king in check, a node named "CHECK_MARK" on the board picture below the
// pieces: shown from the checking move until the check is answered. Main thread.
class CheckMark {
public:
    static constexpr const char* NODE_NAME = "CHECK_MARK";

    // Marks the king of the side to move when the record's position is check, else hides the
    // mark. Moves to a new board picture when the board was replaced.
    void show(board::BoardView& view, const GameRecord& record);
    stage::DrawNode* node() const { return mark_.get(); }

private:
    stage::RefPtr<stage::DrawNode> mark_;
};
