#pragma once
#include <cstdint>

// The chess enums shared by the rules, the engine bridge and the scenes. Values are fixed: they
// index the FEN letters "RNBQKPrnbqkp" and the picture prefixes.

enum PIECE_TYPE : int { ROOK = 0, KNIGHT = 1, BISHOP = 2, QUEEN = 3, KING = 4, PAWN = 5 };

// Passed where a promotion kind is expected and nothing is promoted.
constexpr PIECE_TYPE NO_PROMOTION = static_cast<PIECE_TYPE>(6);

enum PIECE_COLOR : int { BLACK = 0, WHITE = 1 };

// Colour and kind in one code: white = kind, black = kind + 6, UPT_NONE = empty square.
enum UNIQUE_PIECE_TYPE : int {
    UPT_WHITE_ROOK = 0,
    UPT_WHITE_KNIGHT = 1,
    UPT_WHITE_BISHOP = 2,
    UPT_WHITE_QUEEN = 3,
    UPT_WHITE_KING = 4,
    UPT_WHITE_PAWN = 5,
    UPT_BLACK_ROOK = 6,
    UPT_BLACK_KNIGHT = 7,
    UPT_BLACK_BISHOP = 8,
    UPT_BLACK_QUEEN = 9,
    UPT_BLACK_KING = 10,
    UPT_BLACK_PAWN = 11,
    UPT_NONE = 12
};

enum HAND_POSITION : int { HAND_BOTTOM = 0, HAND_TOP = 1 };

// A square of a recorded move: grid row (y) and column (x), in this order.
struct GPosition {
    int row = 0;
    int col = 0;
    bool operator==(const GPosition&) const = default;
};

// A target square [column, row] in grid coordinates (0..7, from the bottom-left on screen).
struct Target {
    int x = 0;
    int y = 0;
    bool operator==(const Target&) const = default;
};

inline UNIQUE_PIECE_TYPE uniqueTypeOf(PIECE_TYPE type, PIECE_COLOR color) {
    return static_cast<UNIQUE_PIECE_TYPE>(color == WHITE ? type : type + 6);
}

// The FEN letters indexed by UNIQUE_PIECE_TYPE.
inline constexpr const char* FEN_PIECE_LETTERS = "RNBQKPrnbqkp";
