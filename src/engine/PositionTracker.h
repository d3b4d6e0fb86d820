#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One move inside the tracker: squares 0..63 (a1 = 0, h8 = 63), the promotion piece kind
// (0 when none) and what kind of move it is.
struct TrackedMove {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t promotion = 0;
    std::uint8_t flags = 0;
};

// A legal standard-chess position with castling rights, en-passant square and both counters,
// read from and written as FEN; moves are UCI strings checked against the generated legal moves.
// A plain value: copy freely; one instance is not safe to change from two threads at once.
class PositionTracker {
public:
    PositionTracker();

    void setStartPosition();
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
    bool inCheck() const;
    bool isCheckmate() const { return inCheck() && !hasLegalMove(); }
    bool isStalemate() const { return !inCheck() && !hasLegalMove(); }
    bool whiteToMove() const { return whiteToMove_; }
    int halfmoveClock() const { return halfmove_; }
    int fullmoveNumber() const { return fullmove_; }
    // The FEN letter of the piece on a square such as "e4", or '.' when empty or not a square.
    char pieceAt(std::string_view square) const;
    // Leaf count of the legal move tree to the given depth.
    std::uint64_t perft(int depth) const;

    bool operator==(const PositionTracker&) const = default;

    // Piece codes: 0 empty, colour bit 8 set for black, kind in the low bits.
    enum Kind : std::int8_t { NONE = 0, PAWN = 1, KNIGHT, BISHOP, ROOK, QUEEN, KING };
    static constexpr std::int8_t BLACK_BIT = 8;

private:
    friend class TrackerFen;
    struct Blank {};
    explicit PositionTracker(Blank) {}
    using MoveList = std::vector<TrackedMove>;

    void generatePseudoLegal(MoveList& out) const;
    void addPawnMoves(int from, MoveList& out) const;
    void addStepMoves(int from, const std::int8_t (*targets)[9], MoveList& out) const;
    void addSlideMoves(int from, int firstDir, int lastDir, MoveList& out) const;
    void addCastling(MoveList& out) const;
    void generateLegal(MoveList& out) const;
    bool attacked(int square, bool byWhite) const;
    bool ownKingAttacked() const;
    void make(const TrackedMove& move);
    bool findLegal(std::string_view uci, TrackedMove& found) const;
    bool pawnOfSideToMoveAttacks(int square) const;

    std::array<std::int8_t, 64> board_{};
    bool whiteToMove_ = true;
    std::uint8_t castling_ = 0;
    std::int8_t epSquare_ = -1;
    std::array<std::int8_t, 2> kingSquare_{}; // [0] black, [1] white
    int halfmove_ = 0;
    int fullmove_ = 1;
};

// True when text has the shape of a UCI move: [a-h][1-8][a-h][1-8][qrbn]?
bool isUciMoveText(std::string_view text);

// UCI text of a tracked move, e.g. "e7e8q".
std::string toUci(const TrackedMove& move);

} // namespace engine
