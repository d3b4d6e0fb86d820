#pragma once

class Hand;
class Piece;

// What a hand reports to its board. Implemented by Board; main thread only.
class HandDelegate {
public:
    virtual ~HandDelegate() = default;
    virtual bool onPieceOfHandSelected(Hand* hand, Piece* piece) = 0;
    // The move handler: a piece's slide has landed.
    virtual void onPieceMoveToPos(Hand* hand, Piece* piece, int fromX, int fromY, int toX,
                                  int toY) = 0;
    virtual void onPieceStartToMove() = 0;
    virtual void onPieceOfHandMoved(Hand* hand, Piece* piece) = 0;
    virtual void onPieceOfHandReleased(Hand* hand, Piece* piece) = 0;
    // An animated placement (undo, puzzle take-back) has arrived.
    virtual void onPieceSet(Hand* hand) = 0;
};
