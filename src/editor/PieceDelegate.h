#pragma once

class Piece;

// Receives a piece's touch notifications: its hand in a game, the editor scene in the editor.
// Main thread only.
class PieceDelegate {
public:
    virtual ~PieceDelegate() = default;
    // Answers whether the piece may move now.
    virtual bool onPieceSelected(Piece* piece) = 0;
    virtual void onPieceCaught(Piece* piece) = 0;
    virtual void onPieceMoved(Piece* piece) = 0;
    virtual void onPieceReleased(Piece* piece) = 0;
    // A touch on the piece ended where it began: no drag.
    virtual void onPieceTapped(Piece*) {}
};
