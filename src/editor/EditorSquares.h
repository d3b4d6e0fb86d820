#pragma once
#include "editor/EditorGrid.h"
#include "stage/Types.h"

#include <optional>

// Where a piece dropped at `anchor` (its button's bottom centre, in the editor's coordinates)
// lands on a board whose lower edge is at `boardBottom` and left edge at x = 0. Each coordinate
// is truncated toward zero, so a drop less than one square left of or below the board still
// counts as file a or rank 1; nothing when the square is off the board.
std::optional<EditorSquare> dropSquare(stage::Vec2 anchor, float boardBottom);

// The bottom-centre point where a piece standing on `square` is drawn.
stage::Vec2 boardPoint(EditorSquare square, float boardBottom);
