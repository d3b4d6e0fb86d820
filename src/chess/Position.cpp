#include "chess/Position.h"
#include "chess/Zobrist.h"
#include <algorithm>

namespace chess {

namespace {

using zobrist::KEYS;

// Castling rights kept by a move from or to each square.
constexpr std::array<std::uint8_t, 64> buildRightsKept() {
    std::array<std::uint8_t, 64> kept{};
    for (auto& k : kept)
        k = ALL_CASTLING;
    kept[A1] = ALL_CASTLING & ~WHITE_QUEEN_SIDE;
    kept[H1] = ALL_CASTLING & ~WHITE_KING_SIDE;
    kept[E1] = ALL_CASTLING & ~(WHITE_KING_SIDE | WHITE_QUEEN_SIDE);
    kept[A8] = ALL_CASTLING & ~BLACK_QUEEN_SIDE;
    kept[H8] = ALL_CASTLING & ~BLACK_KING_SIDE;
    kept[E8] = ALL_CASTLING & ~(BLACK_KING_SIDE | BLACK_QUEEN_SIDE);
    return kept;
}
constexpr std::array<std::uint8_t, 64> RIGHTS_KEPT = buildRightsKept();

bool isPieceCode(Piece p) {
    return typeOf(p) != PieceType::None && (index(p) & ~15) == 0;
}

Setup startSetup() {
    Setup s;
    constexpr PieceType back[8] = {PieceType::Rook,   PieceType::Knight, PieceType::Bishop,
                                   PieceType::Queen,  PieceType::King,   PieceType::Bishop,
                                   PieceType::Knight, PieceType::Rook};
    for (int f = 0; f < 8; ++f) {
        s.board[makeSquare(f, 0)] = makePiece(Color::White, back[f]);
        s.board[makeSquare(f, 1)] = makePiece(Color::White, PieceType::Pawn);
        s.board[makeSquare(f, 6)] = makePiece(Color::Black, PieceType::Pawn);
        s.board[makeSquare(f, 7)] = makePiece(Color::Black, back[f]);
    }
    s.castling = ALL_CASTLING;
    return s;
}

const Position& startPosition() {
    static const Position start = *Position::fromSetup(startSetup());
    return start;
}

// Why the pieces of a set-up cannot stand so, or "" when they can.
std::string placementFault(const Setup& s) {
    int kings[2] = {0, 0}, pawns[2] = {0, 0}, men[2] = {0, 0};
    for (int sq = 0; sq < 64; ++sq) {
        const Piece p = s.board[sq];
        if (p == Piece::None) continue;
        if (!isPieceCode(p)) return "unknown piece code";
        const int c = index(colorOf(p));
        ++men[c];
        if (typeOf(p) == PieceType::King) ++kings[c];
        if (typeOf(p) == PieceType::Pawn) {
            if (rankOf(static_cast<Square>(sq)) == 0 || rankOf(static_cast<Square>(sq)) == 7)
                return "a pawn on the first or last rank";
            ++pawns[c];
        }
    }
    for (int c = 0; c < 2; ++c) {
        const char* side = c == 0 ? "white" : "black";
        if (kings[c] != 1) return std::string("not exactly one ") + side + " king";
        if (pawns[c] > 8) return std::string("more than 8 ") + side + " pawns";
        if (men[c] > 16) return std::string("more than 16 ") + side + " pieces";
    }
    return "";
}

struct CastlingNeed {
    CastlingRight right;
    Square king, rook;
    Color color;
};
constexpr CastlingNeed CASTLING_NEEDS[4] = {{WHITE_KING_SIDE, E1, H1, Color::White},
                                            {WHITE_QUEEN_SIDE, E1, A1, Color::White},
                                            {BLACK_KING_SIDE, E8, H8, Color::Black},
                                            {BLACK_QUEEN_SIDE, E8, A8, Color::Black}};

bool needFits(const Setup& s, const CastlingNeed& n) {
    return s.board[n.king] == makePiece(n.color, PieceType::King) &&
           s.board[n.rook] == makePiece(n.color, PieceType::Rook);
}

} // namespace

bool Setup::castlingFits() const {
    if (castling & ~ALL_CASTLING) return false;
    for (const CastlingNeed& n : CASTLING_NEEDS)
        if ((castling & n.right) && !needFits(*this, n)) return false;
    return true;
}

bool Setup::enPassantFits() const {
    if (enPassant == NO_SQUARE) return true;
    if (!isSquare(enPassant) || relativeRank(sideToMove, enPassant) != 5) return false;
    // The pawn that just moved two squares stands in front of the square, its start is empty.
    const int back = forward(sideToMove);
    return board[enPassant - back] == makePiece(~sideToMove, PieceType::Pawn) &&
           board[enPassant] == Piece::None && board[enPassant + back] == Piece::None;
}

void Setup::dropUnfitRights() {
    castling &= ALL_CASTLING;
    for (const CastlingNeed& n : CASTLING_NEEDS)
        if ((castling & n.right) && !needFits(*this, n))
            castling = static_cast<std::uint8_t>(castling & ~n.right);
    if (!enPassantFits()) enPassant = NO_SQUARE;
}

Position::Position() : Position(startPosition()) {}

Result<Position> Position::fromSetup(const Setup& s) {
    initTables();
    if (const std::string fault = placementFault(s); !fault.empty())
        return Result<Position>::fail(fault);
    if (!s.castlingFits()) return Result<Position>::fail("castling rights without king and rook");
    if (!s.enPassantFits())
        return Result<Position>::fail("an en-passant square no pawn has just passed");
    if (s.halfmoveClock < 0 || s.fullmoveNumber < 0)
        return Result<Position>::fail("a negative move counter");
    Position p{Blank{}};
    for (int sq = 0; sq < 64; ++sq)
        if (s.board[sq] != Piece::None) p.put(s.board[sq], static_cast<Square>(sq));
    p.side = s.sideToMove;
    if (p.side == Color::Black) p.zobristKey ^= KEYS.blackToMove;
    p.castling = s.castling;
    p.zobristKey ^= KEYS.castling[p.castling];
    p.halfmove = s.halfmoveClock;
    p.fullmove = std::max(s.fullmoveNumber, 1);
    if (s.enPassant != NO_SQUARE) p.setEnPassantIfCapturable(s.enPassant);
    if (p.isAttacked(p.kingSquare(~p.side), p.side))
        return Result<Position>::fail("the side not to move is in check");
    return Result<Position>::ok(p);
}

bool Position::kingAttacked(const Setup& s, Color c) {
    initTables();
    Position p{Blank{}};
    for (int sq = 0; sq < 64; ++sq)
        if (isPieceCode(s.board[sq])) p.put(s.board[sq], static_cast<Square>(sq));
    const Bitboard king = p.pieces(c, PieceType::King);
    return king && !moreThanOne(king) && p.isAttacked(lsb(king), ~c);
}

Setup Position::setup() const {
    Setup s;
    s.board = board;
    s.sideToMove = side;
    s.castling = castling;
    s.enPassant = epSquare;
    s.halfmoveClock = halfmove;
    s.fullmoveNumber = fullmove;
    return s;
}

void Position::put(Piece p, Square s) {
    const Bitboard b = bit(s);
    board[s] = p;
    byType[0] |= b;
    byType[index(typeOf(p))] |= b;
    byColor[index(colorOf(p))] |= b;
    zobristKey ^= KEYS.piece[index(p)][s];
}

void Position::remove(Square s) {
    const Piece p = board[s];
    const Bitboard b = bit(s);
    byType[0] ^= b;
    byType[index(typeOf(p))] ^= b;
    byColor[index(colorOf(p))] ^= b;
    board[s] = Piece::None;
    zobristKey ^= KEYS.piece[index(p)][s];
}

void Position::relocate(Square from, Square to) {
    const Piece p = board[from];
    const Bitboard both = bit(from) | bit(to);
    byType[0] ^= both;
    byType[index(typeOf(p))] ^= both;
    byColor[index(colorOf(p))] ^= both;
    board[from] = Piece::None;
    board[to] = p;
    zobristKey ^= KEYS.piece[index(p)][from] ^ KEYS.piece[index(p)][to];
}

void Position::setEnPassantIfCapturable(Square passed) {
    if (pawnAttacks(~side, passed) & pieces(side, PieceType::Pawn)) {
        epSquare = passed;
        zobristKey ^= KEYS.enPassant[fileOf(passed)];
    }
}

Bitboard Position::attackersTo(Square s, Bitboard occupancy) const {
    const Bitboard rooks = byType[index(PieceType::Rook)] | byType[index(PieceType::Queen)];
    const Bitboard bishops = byType[index(PieceType::Bishop)] | byType[index(PieceType::Queen)];
    return (pawnAttacks(Color::Black, s) & pieces(Color::White, PieceType::Pawn)) |
           (pawnAttacks(Color::White, s) & pieces(Color::Black, PieceType::Pawn)) |
           (knightAttacks(s) & byType[index(PieceType::Knight)]) |
           (kingAttacks(s) & byType[index(PieceType::King)]) | (rookAttacks(s, occupancy) & rooks) |
           (bishopAttacks(s, occupancy) & bishops);
}

bool Position::isAttacked(Square s, Color by) const {
    return (attackersTo(s, occupied()) & pieces(by)) != 0;
}

Bitboard Position::checkers() const {
    return attackersTo(kingSquare(side), occupied()) & pieces(~side);
}

Bitboard Position::pinned(Color c) const {
    const Square king = kingSquare(c);
    const Bitboard queens = pieces(~c, PieceType::Queen);
    Bitboard snipers = ((rookAttacks(king, 0) & (pieces(~c, PieceType::Rook) | queens)) |
                        (bishopAttacks(king, 0) & (pieces(~c, PieceType::Bishop) | queens)));
    Bitboard result = 0;
    while (snipers) {
        const Bitboard inBetween = between(king, popLsb(snipers)) & occupied();
        if (inBetween && !moreThanOne(inBetween) && (inBetween & pieces(c))) result |= inBetween;
    }
    return result;
}

void Position::play(Move m) {
    const Color us = side;
    const Square from = m.from(), to = m.to();
    const Piece mover = board[from];
    bool resetsClock = typeOf(mover) == PieceType::Pawn;
    if (epSquare != NO_SQUARE) {
        zobristKey ^= KEYS.enPassant[fileOf(epSquare)];
        epSquare = NO_SQUARE;
    }
    if (m.kind() == Move::CASTLING) {
        const bool kingSide = to > from;
        relocate(from, to);
        relocate(static_cast<Square>(kingSide ? to + 1 : to - 2),
                 static_cast<Square>(kingSide ? to - 1 : to + 1));
    } else {
        if (m.kind() == Move::EN_PASSANT) {
            remove(static_cast<Square>(to - forward(us)));
            resetsClock = true;
        } else if (board[to] != Piece::None) {
            remove(to);
            resetsClock = true;
        }
        relocate(from, to);
        if (m.kind() == Move::PROMOTION) {
            remove(to);
            put(makePiece(us, m.promotion()), to);
        }
    }
    const std::uint8_t rights = castling & RIGHTS_KEPT[from] & RIGHTS_KEPT[to];
    if (rights != castling) {
        zobristKey ^= KEYS.castling[castling] ^ KEYS.castling[rights];
        castling = rights;
    }
    halfmove = resetsClock ? 0 : halfmove + 1;
    if (us == Color::Black) ++fullmove;
    side = ~us;
    zobristKey ^= KEYS.blackToMove;
    if (typeOf(mover) == PieceType::Pawn && (to - from == 16 || from - to == 16))
        setEnPassantIfCapturable(static_cast<Square>(from + forward(us)));
}

void Position::playNull() {
    if (epSquare != NO_SQUARE) {
        zobristKey ^= KEYS.enPassant[fileOf(epSquare)];
        epSquare = NO_SQUARE;
    }
    ++halfmove;
    if (side == Color::Black) ++fullmove;
    side = ~side;
    zobristKey ^= KEYS.blackToMove;
}

} // namespace chess
