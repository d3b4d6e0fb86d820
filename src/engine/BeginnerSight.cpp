/*
 * Judges moves by what a beginner notices, without any search. beginnerView adds to a position the
 * square of the last capture; the two judging functions then parse a UCI move against that view,
 * play it on a copy and compare attacks and piece values before and after. After the move the
 * opponent is to move, so after.sideToMove() names the side that could take back.
 */
#include "engine/BeginnerSight.h"

#include "chess/Uci.h"

namespace engine {

namespace {
// A king as the taker is worth more than anything it takes: it never counts as a trade up.
int worth(chess::PieceType type) {
    return type == chess::PieceType::King ? 100 : chess::pieceValue(type);
}

bool anyAttacked(const chess::Position& position, chess::Bitboard pieces, chess::Color by) {
    // Clears the lowest set bit each round, so an empty set ends at once with false.
    for (; pieces; pieces &= pieces - 1)
        if (position.isAttacked(chess::lsb(pieces), by)) return true;
    return false;
}

bool takesAFreePiece(const chess::Position& before, const chess::Position& after, chess::Move m) {
    const chess::Piece taken = before.pieceOn(m.to());
    // The pawn taken en passant does not stand on the target square, so this comes before the test
    // for an empty target.
    if (m.kind() == chess::Move::EN_PASSANT) return !after.isAttacked(m.to(), after.sideToMove());
    if (taken == chess::Piece::None || m.kind() == chess::Move::CASTLING) return false;
    if (worth(chess::typeOf(taken)) > worth(chess::typeOf(before.pieceOn(m.from())))) return true;
    return !after.isAttacked(m.to(), after.sideToMove());
}

// The cheapest piece of colour by that attacks square; 0 when none does.
int cheapestAttacker(const chess::Position& position, chess::Square square, chess::Color by) {
    // 0 stands for no attacker yet; the first one found replaces it whatever its worth.
    int cheapest = 0;
    for (chess::Bitboard b =
             position.attackersTo(square, position.occupied()) & position.pieces(by);
         b; b &= b - 1) {
        const int w = worth(chess::typeOf(position.pieceOn(chess::lsb(b))));
        if (cheapest == 0 || w < cheapest) cheapest = w;
    }
    return cheapest;
}

bool savesTheQueen(const chess::Position& before, const chess::Position& after) {
    const chess::Color us = before.sideToMove();
    const chess::Bitboard queens = before.pieces(us, chess::PieceType::Queen);
    // Nothing to save without a queen, or when no queen was attacked before the move.
    if (!queens || !anyAttacked(before, queens, ~us)) return false;
    const chess::Bitboard kept = after.pieces(us, chess::PieceType::Queen);
    // Every queen must end unattacked, whether it moved away or its attacker was blocked or taken.
    // A promotion to a queen raises the count and does not qualify.
    return chess::popcount(kept) == chess::popcount(queens) && !anyAttacked(after, kept, ~us);
}
} // namespace

BeginnerView beginnerView(const chess::Position& position, std::string_view lastMove) {
    BeginnerView view{position, std::nullopt};
    if (lastMove.size() < 4 || !chess::isUciMoveText(lastMove)) return view;
    const auto square = [](std::string_view text) {
        return chess::makeSquare(text[0] - 'a', text[1] - '1');
    };
    const chess::Square from = square(lastMove.substr(0, 2));
    const chess::Square to = square(lastMove.substr(2, 2));
    const chess::Piece mover = position.pieceOn(to);
    // The piece on the target must belong to the side that has just moved; otherwise lastMove does
    // not fit this position and no capture is recorded.
    if (mover == chess::Piece::None || chess::colorOf(mover) == position.sideToMove()) return view;
    // Only a capture or a pawn's step starts the fifty-move count again; a pawn takes sideways.
    const bool pawn = chess::typeOf(mover) == chess::PieceType::Pawn;
    if (pawn ? chess::fileOf(from) != chess::fileOf(to) : position.halfmoveClock() == 0)
        view.justTaken = to;
    return view;
}

bool leavesTheQueenHanging(const BeginnerView& view, std::string_view uciMove) {
    const chess::Result<chess::Move> parsed = chess::parseUci(view.position, uciMove);
    if (!parsed) return false;
    const chess::Position after = view.position.after(parsed.value());
    const chess::Color us = view.position.sideToMove();
    const int queen = chess::pieceValue(chess::PieceType::Queen);
    for (chess::Bitboard b = after.pieces(us, chess::PieceType::Queen); b; b &= b - 1) {
        const chess::Square square = chess::lsb(b);
        const int attacker = cheapestAttacker(after, square, ~us);
        // A cheaper attacker wins material even against a defended queen. An enemy queen or king
        // counts only when nothing of ours covers the square.
        if (attacker != 0 && (attacker < queen || cheapestAttacker(after, square, us) == 0))
            return true;
    }
    return false;
}

bool isObviousMove(const BeginnerView& view, std::string_view uciMove) {
    const chess::Result<chess::Move> parsed = chess::parseUci(view.position, uciMove);
    if (!parsed) return false;
    const chess::Move m = parsed.value();
    const chess::Position after = view.position.after(m);
    const bool capture =
        view.position.pieceOn(m.to()) != chess::Piece::None && m.kind() != chess::Move::CASTLING;
    // Taking back is obvious even when it loses material, so it is tested before any values.
    if (capture && view.justTaken == m.to()) return true;
    return takesAFreePiece(view.position, after, m) || savesTheQueen(view.position, after);
}

} // namespace engine
