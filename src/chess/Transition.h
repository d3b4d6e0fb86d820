#pragma once
#include "chess/InlineList.h"
#include "chess/Move.h"
#include "chess/Position.h"
#include "chess/Types.h"

namespace chess {

// What a move does to the pieces of its position, for a picture to follow: the pieces that
// slide (the king first and then the rook of a castling), the piece taken and its square (beside
// the target of an en-passant capture) and what a promoted pawn becomes. A plain value.
struct Transition {
    struct Slide {
        Square from;
        Square to;
        Piece piece;
        bool operator==(const Slide&) const = default;
    };

    Move move{};
    InlineList<Slide, 2> slides;
    Square capturedOn = NO_SQUARE;
    Piece captured = Piece::None;
    // The piece a promoted pawn is; Piece::None for a move without promotion.
    Piece promotion = Piece::None;
    // Played backwards (an undo): the taken piece comes back instead of going.
    bool backwards = false;

    bool isCapture() const { return captured != Piece::None; }
    // The piece that leaves the first slide's start, and the one that stands on its target.
    Piece departing() const { return backwards && promotion != Piece::None ? promotion : mover(); }
    Piece landed() const { return !backwards && promotion != Piece::None ? promotion : mover(); }
    // The piece the move was made with (a pawn for a promotion).
    Piece mover() const { return slides[0].piece; }
    bool operator==(const Transition&) const = default;
};

// The transition of a move that is legal in `before`.
Transition transitionOf(const Position& before, Move move);

// The same transition played backwards, as an undo shows it: every slide from its target back
// to its start, the taken piece back on its square, a promoted piece a pawn again.
Transition reversed(const Transition& transition);

} // namespace chess
