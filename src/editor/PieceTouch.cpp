#include "editor/Piece.h"
#include "editor/PieceDelegate.h"
#include <cmath>

namespace {

constexpr float DEAD_ZONE = 40;
constexpr float FAR_DRAG = 150;

} // namespace

void Piece::onTouch(stage::Widget* sender, stage::TouchEventType type) {
    switch (type) {
    case stage::TouchEventType::BEGAN:
        onTouchBegan(sender);
        break;
    case stage::TouchEventType::MOVED:
        onTouchMoved(sender);
        break;
    case stage::TouchEventType::ENDED:
    case stage::TouchEventType::CANCELED:
        onTouchEnded();
        break;
    }
}

void Piece::onTouchBegan(stage::Widget* sender) {
    if (!isDrag || !button) return;
    if (delegate) moveAbled = delegate->onPieceSelected(this);
    xPiece = button->getPositionX();
    yPiece = button->getPositionY();
    if (moveAbled) {
        zorder = static_cast<int>(button->getGlobalZOrder());
        xTouch = sender->getTouchBeganPosition().x;
        yTouch = sender->getTouchBeganPosition().y;
    }
}

float Piece::liftFor(float dx, float dy) const {
    // A short nudge straight up lifts the piece a little; any other drag lifts it clear of the
    // finger.
    bool nudge =
        dy > 0 && dy < FAR_DRAG && std::fabs(dx) < 100 && (!moveStarted || touchCount <= 1);
    return nudge ? 10 : 100;
}

void Piece::onTouchMoved(stage::Widget* sender) {
    if (!moveAbled || !button) return;
    stage::Vec2 at = sender->getTouchMovePosition();
    float dx = at.x - xTouch, dy = at.y - yTouch;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d < DEAD_ZONE && !moveStarted) return;
    if (d > FAR_DRAG) touchCount = 2;
    float lift = liftFor(dx, dy);
    if (moveStarted) {
        button->setPosition(xPiece + dx, yPiece + dy + lift);
        if (delegate) delegate->onPieceMoved(this);
    } else {
        moveStarted = true;
        button->setPosition(xPiece + dx, button->getPositionY() + dy + lift);
        button->setGlobalZOrder(10000);
    }
}

void Piece::onTouchEnded() {
    if (!isDrag) {
        if (delegate) delegate->onPieceSelected(this);
        return;
    }
    if (!moveAbled) return;
    if (button) button->setGlobalZOrder(static_cast<float>(zorder));
    bool started = moveStarted;
    moveStarted = false;
    touchCount = 0;
    // Last: the delegate may delete the piece.
    if (!delegate) return;
    if (started)
        delegate->onPieceReleased(this);
    else
        delegate->onPieceTapped(this);
}
