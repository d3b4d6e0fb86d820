#pragma once
#include "chess/Position.h"
#include "chess/Uci.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's position as the bridge follows it: a legal position read from and written as
// FEN; moves are UCI strings checked against the generated legal moves. The rules are the
// position model's. A plain value: copy freely; one instance is not safe to change from two
// threads at once.
class PositionTracker {
public:
    PositionTracker() = default;

    void setStartPosition() { position_ = chess::Position(); }
    void setPosition(const chess::Position& position) { position_ = position; }
    // False, and the position unchanged, when the FEN is malformed or not a legal position.
    bool setFen(std::string_view fen);
    // False, and the position unchanged, when the move is not legal here.
    bool applyMove(std::string_view uci);
    // Applies all the moves or, when one is illegal, none of them; returns the index of the
    // first illegal move, or -1 when all were applied.
    int applyMoves(const std::vector<std::string>& uciMoves);

    // All six fields; the en-passant square is written only when a pawn of the side to move
    // attacks it, as Stockfish 15.1 does.
    std::string fen() const;
    std::vector<std::string> legalMoves() const;
    bool isLegalMove(std::string_view uci) const;
    bool hasLegalMove() const;
    bool inCheck() const { return position_.inCheck(); }
    bool isCheckmate() const { return inCheck() && !hasLegalMove(); }
    bool isStalemate() const { return !inCheck() && !hasLegalMove(); }
    bool whiteToMove() const { return position_.sideToMove() == chess::Color::White; }
    int halfmoveClock() const { return position_.halfmoveClock(); }
    int fullmoveNumber() const { return position_.fullmoveNumber(); }
    // The FEN letter of the piece on a square such as "e4", or '.' when empty or not a square.
    char pieceAt(std::string_view square) const;
    // Leaf count of the legal move tree to the given depth.
    std::uint64_t perft(int depth) const;
    const chess::Position& position() const { return position_; }

    bool operator==(const PositionTracker&) const = default;

private:
    chess::Position position_;
};

// True when text has the shape of a UCI move: [a-h][1-8][a-h][1-8][qrbn]?
using chess::isUciMoveText;

} // namespace engine
