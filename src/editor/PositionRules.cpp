#include "editor/PositionRules.h"

#include <algorithm>

namespace {

int countOf(const PieceCounts& counts, PIECE_TYPE type) {
    const auto found = counts.find(type);
    return found == counts.end() ? 0 : found->second;
}

// Pieces beyond the starting set of a kind can only come from promotions.
int promotedAbove(const PieceCounts& counts, PIECE_TYPE type, int startCount) {
    return std::max(countOf(counts, type) - startCount, 0);
}

bool isPawn(UNIQUE_PIECE_TYPE code) {
    return code == UPT_WHITE_PAWN || code == UPT_BLACK_PAWN;
}

bool hasPawnOnBackRank(const EditorGrid& grid) {
    return std::any_of(grid.begin(), grid.end(),
                       [](const auto& file) { return isPawn(file[0]) || isPawn(file[7]); });
}

} // namespace

bool isHandValid(const PieceCounts& counts) {
    if (countOf(counts, KING) != 1) return false;
    const int fromPawns = countOf(counts, PAWN) + promotedAbove(counts, QUEEN, 1) +
                          promotedAbove(counts, ROOK, 2) + promotedAbove(counts, KNIGHT, 2) +
                          promotedAbove(counts, BISHOP, 2);
    return fromPawns < 9;
}

bool isValidPosition(const EditorGrid& grid) {
    if (hasPawnOnBackRank(grid)) return false;
    PieceCounts white, black;
    for (PIECE_TYPE type : {ROOK, KNIGHT, BISHOP, QUEEN, KING, PAWN})
        white[type] = black[type] = 0;
    for (const auto& file : grid)
        for (UNIQUE_PIECE_TYPE code : file) {
            if (code >= UPT_WHITE_ROOK && code <= UPT_WHITE_PAWN)
                ++white[static_cast<PIECE_TYPE>(code)];
            else if (code >= UPT_BLACK_ROOK && code <= UPT_BLACK_PAWN)
                ++black[static_cast<PIECE_TYPE>(code - 6)];
        }
    return isHandValid(white) && isHandValid(black);
}

std::string makeFEN(const EditorGrid& grid, const std::string& sideToMove,
                    const std::string& castling, const std::string& enPassant, int halfmoveClock,
                    int fullmoveNumber) {
    std::string fen;
    for (int rank = 7; rank >= 0; --rank) {
        int run = 0;
        for (int file = 0; file < 8; ++file) {
            const UNIQUE_PIECE_TYPE code = grid[file][rank];
            if (code < UPT_WHITE_ROOK || code >= UPT_NONE) {
                ++run;
                continue;
            }
            if (run > 0) fen += std::to_string(run);
            run = 0;
            fen += FEN_PIECE_LETTERS[code];
        }
        if (run > 0) fen += std::to_string(run);
        if (rank > 0) fen += '/';
    }
    return fen + " " + sideToMove + " " + castling + " " + enPassant + " " +
           std::to_string(halfmoveClock) + " " + std::to_string(fullmoveNumber);
}
