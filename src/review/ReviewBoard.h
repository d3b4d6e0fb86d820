#pragma once
#include "board/BoardView.h"
#include "chess/Move.h"
#include "chess/Position.h"
#include "stage/DrawNode.h"
#include "stage/Sprite.h"

#include <optional>

namespace review {

// The board of the review screen: the game's board view without input, showing a position, its
// last move and the engine's best move as an arrow. The owner places and scales the picture.
// Main thread.
class ReviewBoard {
public:
    static constexpr float SIDE = board::BoardView::SIDE;
    static constexpr float SQUARE = board::BoardView::SQUARE;

    ReviewBoard();

    stage::Sprite* picture() const { return view_.picture(); }
    // Scales the picture, its coordinates kept readable.
    void setScale(float scale);
    // White at the bottom unless turned.
    void setTurned(bool turned);
    bool isTurned() const { return view_.blackAtBottom(); }
    void show(const chess::Position& position, std::optional<chess::Move> lastMove,
              std::optional<chess::Move> bestMove);
    // The square's centre in the picture's own coordinates, as the board is turned.
    stage::Vec2 squareCentre(chess::Square square) const { return view_.centre(square); }

private:
    void showArrow(std::optional<chess::Move> move);

    board::BoardView view_;
    stage::RefPtr<stage::DrawNode> arrow_;
    bool piecesShown_ = false;
    // What is on show, so a turn can show it again.
    chess::Position position_;
    std::optional<chess::Move> lastMove_;
    std::optional<chess::Move> bestMove_;
};

} // namespace review
