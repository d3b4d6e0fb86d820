#include "core/Hand.h"
#include "core/HandDelegate.h"
#include "core/Piece.h"
#include "core/PieceNames.h"
#include "stage/Actions.h"
#include "stage/Sequence.h"
#include <cmath>
#include <cstdlib>

namespace {

void moveTo(Piece* piece, int x, int y) {
    piece->setLastX(piece->getX());
    piece->setLastY(piece->getY());
    piece->setX(x);
    piece->setY(y);
}

} // namespace

void Hand::playSound(const std::string& file) const {
    if (soundPlayer) soundPlayer(file);
}

void Hand::setPiecePosition(Piece* piece, float height) {
    stage::Button* button = piece->getButton();
    if (!button) return;
    auto at = getBoardPosition(piece->getX(), piece->getY(), height);
    button->setAnchorPoint({0.5f, 0.0f});
    button->setPosition(at[0], at[1]);
}

// Slides the button linearly (a move as long as the board is high takes 0.5 s), drawn above the
// other pieces on the way; a piece without a picture lands at once.
void Hand::slideButton(Piece* piece, int toX, int toY, std::function<void()> landed) {
    stage::Button* button = piece->getButton();
    if (!button) {
        landed();
        return;
    }
    auto at = getBoardPosition(toX, toY, boardHeight);
    float dx = at[0] - button->getPositionX(), dy = at[1] - button->getPositionY();
    float duration = std::sqrt(dx * dx + dy * dy) / boardHeight * 0.5f;
    button->setLocalZOrder(2);
    button->runAction(stage::Sequence::create(stage::MoveTo::create(duration, {at[0], at[1]}),
                                              stage::CallFunc::create(std::move(landed))));
}

void Hand::setPieceAtPos(int x, int y, Piece* piece, bool animate) {
    moveTo(piece, x, y);
    if (!animate) {
        if (stage::Button* button = piece->getButton()) {
            auto at = getBoardPosition(x, y, boardHeight);
            button->setPosition(at[0], at[1]);
            button->setLocalZOrder(2);
        }
        return;
    }
    slideButton(piece, x, y, [this, piece] {
        if (piece->getButton()) piece->getButton()->setLocalZOrder(1);
        playSound("single_move.mp3");
        if (delegate) delegate->onPieceSet(this);
    });
}

void Hand::moveAndPromotePawn(int x, int y, Piece* pawn, PIECE_TYPE kind) {
    int oldX = pawn->getX(), oldY = pawn->getY();
    moveTo(pawn, x, y);
    if (!delegate) return;
    delegate->onPieceStartToMove();
    pieceMoveAnimation(pawn, boardHeight, static_cast<float>(oldX), static_cast<float>(oldY),
                       static_cast<float>(x), static_cast<float>(y), kind);
}

void Hand::quickMoveAndPromotePawn(int x, int y, Piece* pawn, PIECE_TYPE kind) {
    moveTo(pawn, x, y);
    pawn->setMoveCount(pawn->getMoveCount() + 1);
    if (stage::Button* button = pawn->getButton()) {
        auto at = getBoardPosition(x, y, boardHeight);
        button->setPosition(at[0], at[1]);
    }
    if (kind != NO_PROMOTION) promotePiece(pawn, kind);
}

void Hand::promotePiece(Piece* piece, PIECE_TYPE kind) {
    piece->changeImage(pieceImageName(kind, pieceColor, boardType));
    piece->setType(kind);
    piece->setUniqueType(uniqueTypeOf(kind, pieceColor));
}

void Hand::pieceMoveAnimation(Piece* piece, float, float fromX, float fromY, float toX, float toY,
                              PIECE_TYPE promotion) {
    if (piece->getType() == PAWN) piece->setPawnAdvance(std::fabs(toY - fromY) == 2 ? 2 : 9999);
    piece->setMoveCount(piece->getMoveCount() + 1);
    int fx = static_cast<int>(fromX), fy = static_cast<int>(fromY);
    int tx = static_cast<int>(toX), ty = static_cast<int>(toY);
    slideButton(piece, tx, ty, [this, piece, promotion, fx, fy, tx, ty] {
        if (promotion != NO_PROMOTION) promotePiece(piece, promotion);
        if (piece->getButton()) piece->getButton()->setLocalZOrder(1);
        if (delegate) delegate->onPieceMoveToPos(this, piece, fx, fy, tx, ty);
    });
}
