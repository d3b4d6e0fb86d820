#include "editor/BoardPositionScene.h"

#include "editor/EditorSquares.h"
#include "editor/Piece.h"
#include "shell/TapButton.h"

namespace {
// Under the pieces, over the board picture.
constexpr int CATCHER_Z = 1;
constexpr stage::Color4B CHOSEN_COLOUR = {255, 214, 92, 170};
// The mark is a little larger than the piece's picture.
constexpr float CHOSEN_MARGIN = 10;
} // namespace

// On the board picture, so it moves with it and counts as part of the board.
void BoardPositionScene::addBoardTapCatcher() {
    auto catcher = shell::makeTapButton("grid_clear_btn.png", [this](stage::Button* button) {
        // A touch that wandered off its square is no tap.
        const auto began = dropSquare(button->getTouchBeganPosition(), boardBottom);
        if (began && began == dropSquare(button->getTouchEndPosition(), boardBottom))
            onBoardTapped(button->getTouchEndPosition());
    });
    catcher->setPressedActionEnabled(false);
    catcher->setAnchorPoint({0, 0});
    catcher->setPosition(0, 0);
    catcher->setScale(8 * EDITOR_SQUARE_SIZE / catcher->getContentSize().width);
    boardSprite->addChild(catcher, CATCHER_Z);
}

void BoardPositionScene::chooseKind(Piece* kind) {
    chosenKind = kind;
    if (chosenMark) chosenMark->removeFromParent();
    chosenMark = nullptr;
    if (!kind) return;
    const stage::Button* button = kind->getButton();
    const stage::Size size = button->getBoundingBox().size;
    chosenMark = stage::LayerColor::create(CHOSEN_COLOUR, size.width + 2 * CHOSEN_MARGIN,
                                           size.height + 2 * CHOSEN_MARGIN);
    const stage::Vec2 home = homePositions.at(kind);
    chosenMark->setPosition(home.x - size.width / 2 - CHOSEN_MARGIN, home.y - CHOSEN_MARGIN);
    container->addChild(chosenMark, CATCHER_Z);
}

void BoardPositionScene::onPieceTapped(Piece* piece) {
    if (closing) return;
    if (!isSmallPiece(piece)) {
        chooseKind(chosenKind == piece ? nullptr : piece);
        return;
    }
    if (!chosenKind) return;
    const EditorSquare square{piece->getX(), piece->getY()};
    piece->getButton()->setVisible(false);
    grid[square.file][square.rank] = UPT_NONE;
    // The same kind tapped again takes it off.
    if (piece->getUniqueType() != chosenKind->getUniqueType()) {
        placeNewBoardPiece(*chosenKind, square);
        grid[square.file][square.rank] = chosenKind->getUniqueType();
    }
    refreshRights();
}

void BoardPositionScene::onBoardTapped(stage::Vec2 at) {
    if (closing || !chosenKind) return;
    const auto square = dropSquare(at, boardBottom);
    if (!square || grid[square->file][square->rank] != UPT_NONE) return;
    placeNewBoardPiece(*chosenKind, *square);
    grid[square->file][square->rank] = chosenKind->getUniqueType();
    refreshRights();
}
