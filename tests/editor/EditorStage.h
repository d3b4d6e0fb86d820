#pragma once
// The editor on a headless stage, pushed over an opener as the setup screen pushes it, with
// helpers that drag pieces as a finger would.
#include "editor/BoardPositionScene.h"
#include "editor/EditorGridSupport.h"
#include "editor/EditorSquares.h"
#include "editor/Piece.h"
#include "shell/PopUpHeadlessStage.h"
#include "stage/Director.h"
#include "user/UserModel.h"

namespace editortest {

// Pushes a new editor over `opener` (already shown) and returns its layer.
inline BoardPositionScene* pushEditor() {
    auto scene = BoardPositionScene::createScene();
    auto* editor = dynamic_cast<BoardPositionScene*>(scene->getChildren().front().get());
    stage::Director::getInstance()->pushScene(scene);
    stage::Director::getInstance()->runFrame();
    return editor;
}

inline Piece* palettePiece(const BoardPositionScene& editor, PIECE_TYPE type, PIECE_COLOR color) {
    for (const auto& piece : editor.getPieces())
        if (!BoardPositionScene::isSmallPiece(piece.get()) && piece->getType() == type &&
            piece->getColor() == color)
            return piece.get();
    return nullptr;
}

// The visible board piece on a square, or null.
inline Piece* boardPieceAt(const BoardPositionScene& editor, EditorSquare square) {
    for (const auto& piece : editor.getPieces())
        if (BoardPositionScene::isSmallPiece(piece.get()) && piece->getButton()->isVisible() &&
            piece->getX() == square.file && piece->getY() == square.rank)
            return piece.get();
    return nullptr;
}

// A finger takes the piece by its image and drags it until its button's anchor (bottom centre)
// stands at `target`, then lifts. The first step goes far so the lift is the full 100 from then
// on.
inline void dragButtonTo(Piece* piece, stage::Vec2 target) {
    stage::Director* director = stage::Director::getInstance();
    const stage::Vec2 start = shelltest::centreOf(piece->getButton());
    const stage::Vec2 from = piece->getButton()->getPosition();
    const stage::Vec2 finger = start + (target - from) - stage::Vec2(0, 100);
    director->dispatchTouchBegan(0, start);
    director->dispatchTouchMoved(0, start - stage::Vec2(0, 400));
    director->dispatchTouchMoved(0, finger);
    director->dispatchTouchEnded(0, finger);
}

inline void dragTo(const BoardPositionScene& editor, Piece* piece, EditorSquare square) {
    dragButtonTo(piece, boardPoint(square, editor.getBoardBottom()));
}

// Drags a new piece of that kind from the palette onto the square.
inline void place(const BoardPositionScene& editor, char fenLetter, EditorSquare square) {
    const UNIQUE_PIECE_TYPE code = codeOfLetter(fenLetter);
    const PIECE_COLOR color = code < UPT_BLACK_ROOK ? WHITE : BLACK;
    const PIECE_TYPE type = static_cast<PIECE_TYPE>(color == WHITE ? code : code - 6);
    dragTo(editor, palettePiece(editor, type, color), square);
}

// Drags pieces from the palette to build a FEN placement.
inline void placeAll(const BoardPositionScene& editor, const std::string& placement) {
    const EditorGrid wanted = gridFromPlacement(placement);
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank)
            if (wanted[file][rank] != UPT_NONE)
                place(editor, FEN_PIECE_LETTERS[wanted[file][rank]], {file, rank});
}

} // namespace editortest
