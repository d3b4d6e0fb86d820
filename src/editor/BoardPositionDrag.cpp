#include "editor/BoardPositionScene.h"

#include "board/Skin.h"
#include "editor/EditorSquares.h"
#include "editor/Piece.h"

namespace {
constexpr int PIECE_Z = 2;
} // namespace

bool BoardPositionScene::isSmallPiece(const Piece* piece) {
    return piece->getX() >= 0 && piece->getY() >= 0;
}

bool BoardPositionScene::onPieceSelected(Piece*) {
    return true;
}

void BoardPositionScene::onPieceCaught(Piece*) {}

void BoardPositionScene::onPieceMoved(Piece*) {}

void BoardPositionScene::onPieceReleased(Piece* piece) {
    const bool onBoard = isSmallPiece(piece);
    if (onBoard) grid[piece->getX()][piece->getY()] = UPT_NONE;
    const auto square = dropSquare(piece->getButton()->getPosition(), boardBottom);
    // A drop never replaces the piece standing there.
    if (!square || grid[square->file][square->rank] != UPT_NONE) {
        if (onBoard)
            piece->getButton()->setVisible(false);
        else
            returnHome(piece);
        refreshRights();
        return;
    }
    grid[square->file][square->rank] = piece->getUniqueType();
    if (onBoard) {
        piece->getButton()->setPosition(boardPoint(*square, boardBottom));
        piece->setX(square->file);
        piece->setY(square->rank);
    } else {
        placeNewBoardPiece(*piece, *square);
        returnHome(piece);
    }
    refreshRights();
}

void BoardPositionScene::preparePiece(Piece& piece, stage::Vec2 at, float scale) {
    piece.removeGridBtn();
    piece.setDelegate(this);
    piece.setMoveAbled(true);
    piece.setIsDrag(true);
    piece.setUniqueType(uniqueTypeOf(piece.getType(), piece.getColor()));
    stage::Button* button = piece.getButton();
    // The keyboard places pieces by letter on the board instead.
    button->setFocusable(false);
    button->setAnchorPoint({0.5f, 0});
    button->setPosition(at);
    button->setScale(scale);
    container->addChild(stage::RefPtr<stage::Node>(button), PIECE_Z);
}

void BoardPositionScene::placeNewBoardPiece(const Piece& paletteKind, EditorSquare square) {
    auto piece = Piece::createWithInfo(paletteKind.getType(), paletteKind.getColor(),
                                       board::chosenSkin().pieces);
    preparePiece(*piece, boardPoint(square, boardBottom), pieceScale);
    piece->setX(square.file);
    piece->setY(square.rank);
    pieces.push_back(std::move(piece));
}

void BoardPositionScene::returnHome(Piece* piece) {
    const auto home = homePositions.find(piece);
    if (home != homePositions.end()) piece->getButton()->setPosition(home->second);
}
