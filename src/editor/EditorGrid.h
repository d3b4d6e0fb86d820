#pragma once
#include "editor/ChessTypes.h"

#include <array>

// The editor's placement: indexed by file, then rank (file 0 = a, rank 0 = rank 1); UPT_NONE
// marks an empty square.
using EditorGrid = std::array<std::array<UNIQUE_PIECE_TYPE, 8>, 8>;

inline EditorGrid emptyEditorGrid() {
    EditorGrid grid;
    for (auto& file : grid)
        file.fill(UPT_NONE);
    return grid;
}

// A square of the editor board by file and rank, 0 to 7.
struct EditorSquare {
    int file = 0;
    int rank = 0;
    bool operator==(const EditorSquare&) const = default;
};

// Editor squares are 180 design units wide, as the board picture's.
inline constexpr float EDITOR_SQUARE_SIZE = 180;
