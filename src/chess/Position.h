#pragma once
#include "chess/Bitboard.h"
#include "chess/Move.h"
#include "chess/Result.h"
#include "chess/Types.h"
#include <array>
#include <cstdint>

namespace chess {

// What a position is made of before it is checked: the pieces on the squares, the side to move,
// castling rights, the square a pawn just passed over (or NO_SQUARE) and the two counters.
struct Setup {
    std::array<Piece, 64> board{};
    Color sideToMove = Color::White;
    std::uint8_t castling = 0;
    Square enPassant = NO_SQUARE;
    int halfmoveClock = 0;
    int fullmoveNumber = 1;

    // Every castling right has its king and rook at home.
    bool castlingFits() const;
    // No en-passant square, or one that the pawn in front of it has just passed.
    bool enPassantFits() const;
    // Drops the castling rights and the en-passant square that do not fit the pieces.
    void dropUnfitRights();
};

// A legal position of standard chess: bitboards and a square table, side to move, castling
// rights, the en-passant square, both counters and a Zobrist key. A plain value of about 160
// bytes; moves are made in place (copy first to keep the position before). Any thread.
class Position {
public:
    // The standard start position.
    Position();
    // Refuses what no legal game can reach in the ways a FEN check can tell: not one king a
    // side, a pawn on the first or last rank, more than 8 pawns or 16 pieces a side, the side
    // not to move in check, castling rights without king and rook at home, an en-passant square
    // without the pawn that just passed it.
    static Result<Position> fromSetup(const Setup& setup);
    Setup setup() const;

    Piece pieceOn(Square s) const { return board[s]; }
    Bitboard occupied() const { return byType[0]; }
    Bitboard pieces(Color c) const { return byColor[index(c)]; }
    Bitboard pieces(PieceType t) const { return byType[index(t)]; }
    Bitboard pieces(Color c, PieceType t) const { return byColor[index(c)] & byType[index(t)]; }
    Color sideToMove() const { return side; }
    std::uint8_t castlingRights() const { return castling; }
    // The square a pawn just passed over, kept only while a pawn of the side to move attacks it
    // (the FEN then names it, as Stockfish writes it); NO_SQUARE otherwise.
    Square enPassant() const { return epSquare; }
    int halfmoveClock() const { return halfmove; }
    int fullmoveNumber() const { return fullmove; }
    std::uint64_t key() const { return zobristKey; }
    Square kingSquare(Color c) const { return lsb(pieces(c, PieceType::King)); }

    // Pieces of either colour that attack s, with the given squares occupied.
    Bitboard attackersTo(Square s, Bitboard occupancy) const;
    bool isAttacked(Square s, Color by) const;
    Bitboard checkers() const;
    bool inCheck() const { return checkers() != 0; }
    // Pieces of colour c that alone stand between their king and an enemy slider.
    Bitboard pinned(Color c) const;

    // Makes a move that is legal here (from the move generator or a parsed text).
    void play(Move m);
    // Hands the move to the other side, as analysis writes a null move ("--"); only when the
    // side to move is not in check.
    void playNull();
    Position after(Move m) const {
        Position next = *this;
        next.play(m);
        return next;
    }

    bool operator==(const Position&) const = default;

    // Whether the one king of colour c stands attacked in a set-up that may not be a legal
    // position (false when c has no king or more than one).
    static bool kingAttacked(const Setup& setup, Color c);

private:
    struct Blank {};
    explicit Position(Blank) {}
    void put(Piece p, Square s);
    void remove(Square s);
    void relocate(Square from, Square to);
    void setEnPassantIfCapturable(Square passed);

    std::array<Bitboard, 7> byType{}; // [0] every piece, then by PieceType
    std::array<Bitboard, 2> byColor{};
    std::array<Piece, 64> board{};
    std::uint64_t zobristKey = 0;
    Color side = Color::White;
    std::uint8_t castling = 0;
    Square epSquare = NO_SQUARE;
    int halfmove = 0;
    int fullmove = 1;
};

} // namespace chess
