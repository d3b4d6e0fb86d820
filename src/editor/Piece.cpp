#include "editor/Piece.h"
#include "editor/PieceNames.h"

Piece::Piece(PIECE_TYPE type, PIECE_COLOR color)
    : type(type), uniqueType(uniqueTypeOf(type, color)), color(color) {}

Piece::~Piece() {
    // The buttons may outlive the piece inside the tree for a moment; they must not call back.
    if (gridBtn) gridBtn->addTouchEventListener(nullptr);
    if (button) button->addTouchEventListener(nullptr);
    detachButton();
}

std::unique_ptr<Piece> Piece::createWithInfo(PIECE_TYPE type, PIECE_COLOR color, int skin) {
    auto piece = createWithoutPicture(type, color, skin);
    piece->buildButtons();
    return piece;
}

std::unique_ptr<Piece> Piece::createWithoutPicture(PIECE_TYPE type, PIECE_COLOR color, int skin) {
    auto piece = std::make_unique<Piece>(type, color);
    piece->setImage(pieceImageName(type, color, skin));
    return piece;
}

void Piece::buildButtons() {
    button = stage::Button::create(image, image);
    button->setPressedActionEnabled(true);
    button->setTouchEnabled(true);
    gridBtn = stage::Button::create("grid_clear_btn.png");
    gridBtn->setAnchorPoint({0.5f, 0.0f});
    gridBtn->setPosition(button->getContentSize().width / 2, -5);
    gridBtn->setPressedActionEnabled(true);
    gridBtn->setTouchEnabled(true);
    gridBtn->setSwallowTouches(false);
    gridBtn->addTouchEventListener(
        [this](stage::Widget* sender, stage::TouchEventType type) { onTouch(sender, type); });
    button->addChild(gridBtn);
}

void Piece::disable() {
    if (gridBtn) {
        gridBtn->addTouchEventListener(nullptr);
        gridBtn->removeFromParent();
        gridBtn.reset();
    }
    if (button) {
        button->setTouchEnabled(false);
        button->setPressedActionEnabled(false);
    }
}

void Piece::removeGridBtn() {
    if (gridBtn) {
        gridBtn->addTouchEventListener(nullptr);
        gridBtn->removeFromParent();
        gridBtn.reset();
    }
    if (button)
        button->addTouchEventListener(
            [this](stage::Widget* sender, stage::TouchEventType type) { onTouch(sender, type); });
}

void Piece::detachButton() {
    if (button && button->getParent()) button->removeFromParent();
}
