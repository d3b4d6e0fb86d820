#include "LadderHabits.h"

#include "chess/MoveGen.h"

namespace ladder {

namespace {
int worth(chess::PieceType type) {
    constexpr int WORTH[] = {0, 1, 3, 3, 5, 9, 1000};
    return WORTH[chess::index(type)];
}

// The cheapest piece of colour by attacking s; 0 when none does.
int cheapestAttacker(const chess::Position& position, chess::Square s, chess::Color by) {
    int cheapest = 0;
    for (chess::Bitboard b = position.attackersTo(s, position.occupied()) & position.pieces(by); b;
         b &= b - 1) {
        const int w = worth(chess::typeOf(position.pieceOn(chess::lsb(b))));
        if (cheapest == 0 || w < cheapest) cheapest = w;
    }
    return cheapest;
}

// A piece (not a pawn or king) that the other side can take for nothing or for less.
bool hanging(const chess::Position& position, chess::Square s) {
    const chess::Piece piece = position.pieceOn(s);
    const chess::PieceType type = chess::typeOf(piece);
    if (type == chess::PieceType::Pawn || type == chess::PieceType::King) return false;
    const chess::Color owner = chess::colorOf(piece);
    const int attacker = cheapestAttacker(position, s, ~owner);
    if (attacker == 0) return false;
    return attacker < worth(type) || cheapestAttacker(position, s, owner) == 0;
}

bool anyHanging(const chess::Position& position, chess::Color owner, chess::PieceType only) {
    chess::Bitboard b = position.pieces(owner);
    if (only != chess::PieceType::None) b &= position.pieces(only);
    for (; b; b &= b - 1)
        if (hanging(position, chess::lsb(b))) return true;
    return false;
}

bool mates(const chess::Position& position, chess::Move m) {
    const chess::Position after = position.after(m);
    return after.inCheck() && !chess::hasLegalMove(after);
}

bool takesHanging(const chess::Position& position, chess::Move m) {
    return position.pieceOn(m.to()) != chess::Piece::None && m.kind() != chess::Move::CASTLING &&
           hanging(position, m.to());
}
} // namespace

void Habits::add(const Habits& o) {
    moves += o.moves;
    freeChances += o.freeChances;
    freeTaken += o.freeTaken;
    recaptureChances += o.recaptureChances;
    recaptured += o.recaptured;
    savingChances += o.savingChances;
    saved += o.saved;
    mateChances += o.mateChances;
    mated += o.mated;
    queenHung += o.queenHung;
    sides += o.sides;
    castledBy15 += o.castledBy15;
}

void noteMove(Habits& habits, const chess::Position& before, std::optional<chess::Square> justTaken,
              chess::Move played) {
    const chess::Color us = before.sideToMove();
    const chess::MoveList legal = chess::legalMoves(before);
    bool mateThere = false, freeThere = false, recaptureThere = false;
    for (const chess::Move m : legal) {
        mateThere = mateThere || mates(before, m);
        freeThere = freeThere || takesHanging(before, m);
        recaptureThere = recaptureThere || (justTaken && m.to() == *justTaken);
    }
    const chess::Position after = before.after(played);
    ++habits.moves;
    habits.mateChances += mateThere;
    habits.mated += mateThere && mates(before, played);
    habits.freeChances += freeThere;
    habits.freeTaken += freeThere && takesHanging(before, played);
    habits.recaptureChances += recaptureThere;
    habits.recaptured += recaptureThere && played.to() == *justTaken;
    if (anyHanging(before, us, chess::PieceType::None)) {
        ++habits.savingChances;
        habits.saved += !anyHanging(after, us, chess::PieceType::None);
    }
    habits.queenHung += anyHanging(after, us, chess::PieceType::Queen);
}

} // namespace ladder
