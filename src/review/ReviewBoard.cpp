#include "review/ReviewBoard.h"

#include "review/ArrowShape.h"

namespace review {

namespace {
constexpr stage::Color4F ARROW{0.1f, 0.45f, 0.95f, 0.8f};
constexpr float ARROW_SHAFT = 0.22f * ReviewBoard::SQUARE;
constexpr float ARROW_HEAD_LENGTH = 0.5f * ReviewBoard::SQUARE;
constexpr float ARROW_HEAD_WIDTH = 0.6f * ReviewBoard::SQUARE;
// The last drawing, over the pieces and the coordinates.
constexpr int ARROW_Z = board::BoardView::COORDINATE_Z + 1;
} // namespace

ReviewBoard::ReviewBoard() {
    arrow_ = stage::DrawNode::create();
    view_.picture()->addChild(arrow_, ARROW_Z);
}

void ReviewBoard::setScale(float scale) {
    view_.picture()->setScale(scale);
    view_.setShownScale(scale);
}

void ReviewBoard::setTurned(bool turned) {
    if (turned == isTurned()) return;
    view_.setBlackAtBottom(turned);
    show(position_, lastMove_, bestMove_);
}

void ReviewBoard::show(const chess::Position& position, std::optional<chess::Move> lastMove,
                       std::optional<chess::Move> bestMove) {
    // The same position again (a review's progress): the pieces stay as they are.
    const bool samePieces = piecesShown_ && position == position_;
    position_ = position;
    lastMove_ = lastMove;
    bestMove_ = bestMove;
    view_.markLastMove(lastMove);
    if (!samePieces) view_.show(position);
    piecesShown_ = true;
    showArrow(bestMove);
}

void ReviewBoard::showArrow(std::optional<chess::Move> move) {
    arrow_->clear();
    if (!move) return;
    arrow_->drawTriangles(arrowTriangles(squareCentre(move->from()), squareCentre(move->to()),
                                         ARROW_SHAFT, ARROW_HEAD_LENGTH, ARROW_HEAD_WIDTH),
                          ARROW);
}

} // namespace review
