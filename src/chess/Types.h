#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The value types of the position model: colours, piece kinds, pieces and squares.
namespace chess {

enum class Color : std::uint8_t { White = 0, Black = 1 };

constexpr Color operator~(Color c) {
    return static_cast<Color>(static_cast<std::uint8_t>(c) ^ 1);
}
constexpr int index(Color c) {
    return static_cast<int>(c);
}

enum class PieceType : std::uint8_t { None = 0, Pawn, Knight, Bishop, Rook, Queen, King };

constexpr int index(PieceType t) {
    return static_cast<int>(t);
}

// The usual material count (pawn 1, minor 3, rook 5, queen 9); a king counts nothing.
constexpr int pieceValue(PieceType t) {
    constexpr int VALUES[] = {0, 1, 3, 3, 5, 9, 0};
    return VALUES[index(t)];
}

// Colour and kind in one byte: the kind in the low three bits, bit 3 set for black; 0 is empty.
enum class Piece : std::uint8_t { None = 0 };

constexpr Piece makePiece(Color c, PieceType t) {
    return static_cast<Piece>(index(t) | (index(c) << 3));
}
constexpr PieceType typeOf(Piece p) {
    return static_cast<PieceType>(static_cast<std::uint8_t>(p) & 7);
}
constexpr Color colorOf(Piece p) {
    return static_cast<Color>(static_cast<std::uint8_t>(p) >> 3);
}
constexpr int index(Piece p) {
    return static_cast<int>(p);
}

// The FEN letter of a piece ("PNBRQK" white, "pnbrqk" black), '.' for an empty square.
char pieceLetter(Piece p);
// The piece of a FEN letter, or nothing for any other character.
std::optional<Piece> pieceFromLetter(char c);

// a1 = 0, b1 = 1, ..., h8 = 63.
// clang-format off
enum Square : int {
    A1, B1, C1, D1, E1, F1, G1, H1,
    A2, B2, C2, D2, E2, F2, G2, H2,
    A3, B3, C3, D3, E3, F3, G3, H3,
    A4, B4, C4, D4, E4, F4, G4, H4,
    A5, B5, C5, D5, E5, F5, G5, H5,
    A6, B6, C6, D6, E6, F6, G6, H6,
    A7, B7, C7, D7, E7, F7, G7, H7,
    A8, B8, C8, D8, E8, F8, G8, H8,
    NO_SQUARE
};
// clang-format on

constexpr Square makeSquare(int file, int rank) {
    return static_cast<Square>(rank * 8 + file);
}
constexpr int fileOf(Square s) {
    return s & 7;
}
constexpr int rankOf(Square s) {
    return s >> 3;
}
constexpr bool isSquare(int s) {
    return s >= 0 && s < 64;
}
// The rank as seen from a side: 0 is its own back rank.
constexpr int relativeRank(Color c, Square s) {
    return c == Color::White ? rankOf(s) : 7 - rankOf(s);
}
// One step towards the far side of the board for that colour (+8 for white, -8 for black).
constexpr int forward(Color c) {
    return c == Color::White ? 8 : -8;
}

// "e4" for E4.
std::string squareName(Square s);
// The square of a name such as "e4"; nothing for anything else.
std::optional<Square> parseSquare(std::string_view name);

// Castling rights, one bit each.
enum CastlingRight : std::uint8_t {
    WHITE_KING_SIDE = 1,
    WHITE_QUEEN_SIDE = 2,
    BLACK_KING_SIDE = 4,
    BLACK_QUEEN_SIDE = 8,
    ALL_CASTLING = 15
};

} // namespace chess
