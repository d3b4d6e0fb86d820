#include "editor/BoardPositionScene.h"

#include "editor/EditorKeyboard.h"
#include "editor/Piece.h"

namespace {
// Above the pieces (PIECE_Z), so the keyboard's focus reaches the board.
constexpr int KEYBOARD_Z = 3;
} // namespace

void BoardPositionScene::addKeyboard() {
    const stage::Rect box = boardSprite->getBoundingBox();
    keyboard = std::make_unique<EditorKeyboard>(
        *container, box.origin, KEYBOARD_Z,
        [this](std::optional<UNIQUE_PIECE_TYPE> piece, EditorSquare square) {
            placeByKey(piece, square);
        });
}

void BoardPositionScene::placeByKey(std::optional<UNIQUE_PIECE_TYPE> piece, EditorSquare square) {
    if (closing) return;
    UNIQUE_PIECE_TYPE& standing = grid[square.file][square.rank];
    if (standing != UPT_NONE) {
        for (const auto& p : pieces)
            if (isSmallPiece(p.get()) && p->getX() == square.file && p->getY() == square.rank &&
                p->getButton()->isVisible())
                p->getButton()->setVisible(false);
        standing = UPT_NONE;
    }
    if (piece) {
        const size_t paletteCount = std::min<size_t>(pieces.size(), 12);
        for (size_t i = 0; i < paletteCount; ++i)
            if (pieces[i]->getUniqueType() == *piece) {
                placeNewBoardPiece(*pieces[i], square);
                standing = *piece;
                break;
            }
    }
    refreshRights();
}
