#include "chess/Transition.h"

namespace chess {

Transition transitionOf(const Position& before, Move move) {
    Transition t;
    t.move = move;
    const Piece mover = before.pieceOn(move.from());
    t.slides.push_back({move.from(), move.to(), mover});
    switch (move.kind()) {
    case Move::CASTLING: {
        // The rook of the king's side comes from the h-file to the f-file, the other from the
        // a-file to the d-file.
        const bool kingSide = move.to() > move.from();
        const int rank = rankOf(move.from());
        const Square rookFrom = makeSquare(kingSide ? 7 : 0, rank);
        const Square rookTo = makeSquare(kingSide ? 5 : 3, rank);
        t.slides.push_back({rookFrom, rookTo, before.pieceOn(rookFrom)});
        break;
    }
    case Move::EN_PASSANT:
        t.capturedOn = static_cast<Square>(move.to() - forward(colorOf(mover)));
        t.captured = before.pieceOn(t.capturedOn);
        break;
    case Move::PROMOTION:
        t.promotion = makePiece(colorOf(mover), move.promotion());
        [[fallthrough]];
    case Move::NORMAL:
        if (before.pieceOn(move.to()) != Piece::None) {
            t.capturedOn = move.to();
            t.captured = before.pieceOn(move.to());
        }
        break;
    }
    return t;
}

Transition reversed(const Transition& transition) {
    Transition back = transition;
    back.backwards = !transition.backwards;
    back.slides.clear();
    for (const Transition::Slide& slide : transition.slides)
        back.slides.push_back({slide.to, slide.from, slide.piece});
    return back;
}

} // namespace chess
