#pragma once
#include "stage/Label.h"
#include "stage/Node.h"

#include <map>
#include <vector>

namespace board {
class BoardView;
}

// Shows a board turned round, the top side at the bottom, without changing the board's own
// squares: the picture is mirrored both ways and everything on it (pieces, marks, hints, the
// promotion chooser, captured pieces) is turned back upright in the same place, so it reads the
// right way up. Its own coordinate labels replace the board's while turned. Taps, slides and
// square look-ups go through the picture's transform and need nothing more. Main thread.
class BoardFlip {
public:
    bool isTurned() const { return turned_; }
    // Turns the board's picture round or back.
    void setTurned(board::BoardView& view, bool turned);
    // Turns the picture round again after its scale was set anew (a new layout).
    void keepTurned(board::BoardView& view);
    // Keeps what the board has added or moved since upright; call every frame while turned.
    void keepUpright(board::BoardView& view);

private:
    struct Upright {
        stage::Vec2 ownAnchor;     // the anchor the board gave the node
        stage::Vec2 appliedAnchor; // the one that keeps it in place when turned
    };
    void turnUpright(stage::Node& node);
    void restore(stage::Node& node, const Upright& upright);
    void showCoordinates(board::BoardView& view, bool turned);

    bool turned_ = false;
    stage::Node* picture_ = nullptr;
    std::map<stage::RefPtr<stage::Node>, Upright> upright_;
    std::vector<stage::RefPtr<stage::Label>> coordinates_;
};
