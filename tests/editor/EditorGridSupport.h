#pragma once
// Editor grids written as FEN placements, so a test case reads as the position it stands for.
#include "editor/EditorGrid.h"

#include <string>

namespace editortest {

inline UNIQUE_PIECE_TYPE codeOfLetter(char letter) {
    const std::string letters = FEN_PIECE_LETTERS;
    const size_t at = letters.find(letter);
    return at == std::string::npos ? UPT_NONE : static_cast<UNIQUE_PIECE_TYPE>(at);
}

// "4k3/8/8/8/8/8/8/4K3" -> grid; ranks from 8 down, as in FEN.
inline EditorGrid gridFromPlacement(const std::string& placement) {
    EditorGrid grid = emptyEditorGrid();
    int rank = 7, file = 0;
    for (char c : placement) {
        if (c == '/') {
            --rank;
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
        } else if (rank >= 0 && file < 8) {
            grid[file++][rank] = codeOfLetter(c);
        }
    }
    return grid;
}

} // namespace editortest
