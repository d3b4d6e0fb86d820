#include "chess/Transition.h"
#include "core/Board.h"
#include "core/ChessMapping.h"
#include "core/Hand.h"
#include "core/Piece.h"
#include "stage/Actions.h"

#include <cmath>

bool Board::onPieceOfHandSelected(Hand* hand, Piece* piece) {
    // While a piece (or a castling rook) is on its way, the map still holds the old turn.
    if (pieceFlying || isCastling) return false;
    const TargetList* targets = legalMoves.find(piece);
    if (!targets) return false;
    selectedHand = hand;
    selectedMoves = *targets;
    showHints(selectedMoves, piece, hand);
    showSelection(piece->getX(), piece->getY());
    return true;
}

void Board::onPieceOfHandMoved(Hand*, Piece*) {}

// A dragged piece dropped on one of its targets plays the move from there, as a tap on that
// target would; dropped anywhere else it slides back to its square, still chosen.
void Board::onPieceOfHandReleased(Hand* hand, Piece* piece) {
    const stage::Vec2 at = piece->getDropPoint();
    const int toX = static_cast<int>(std::floor(at.x / 180)),
              toY = static_cast<int>(std::floor(at.y / 180));
    const TargetList* targets = legalMoves.find(piece);
    const bool onTarget = !pieceFlying && targets && toX >= 0 && toX < 8 && toY >= 0 && toY < 8 &&
                          targets->contains({toX, toY});
    const bool promotes = onTarget && piece->getType() == PAWN && (toY == 0 || toY == 7);
    if (onTarget && !promotes) {
        onTargetTapped(hand, piece, toX, toY);
        return;
    }
    // The promotion chooser opens over the pawn's own square.
    slideBack(piece, promotes ? 0 : DRAG_RETURN_TIME);
    if (promotes) onTargetTapped(hand, piece, toX, toY);
}

void Board::onTargetTapped(Hand* hand, Piece* piece, int toX, int toY) {
    const TargetList* targets = legalMoves.find(piece);
    if (pieceFlying || !targets || !targets->contains({toX, toY})) return;
    if (piece->getType() == PAWN && (toY == 0 || toY == 7)) {
        pawnPromotion(hand, piece, toX, toY);
        return;
    }
    if (auto move = legalMove(piece->getX(), piece->getY(), toX, toY, NO_PROMOTION))
        beginMove(hand, piece, *move);
}

void Board::onMoveGeneratedByAI(std::string move) {
    if (!bottom) return;
    // An engine or book move becomes a move only when it is legal here.
    const std::optional<chess::Move> legal = legalMoveFromText(move);
    if (!legal) return;
    const Target from = gridOf(legal->from());
    Piece* piece = pieceGrid[from.y][from.x];
    if (!piece) return;
    Hand* hand = piece->getColor() == bottom->getPieceColor() ? bottom.get() : top.get();
    if (engine && hand != engine) return;
    beginMove(hand, piece, *legal);
}

void Board::beginMove(Hand* hand, Piece* piece, chess::Move move) {
    // One path for every move: the position model says which pieces slide where and what a
    // promoted pawn becomes.
    const chess::Transition transition = chess::transitionOf(game.position(), move);
    Piece* rook = nullptr;
    if (transition.slides.size() > 1) {
        const Target home = gridOf(transition.slides[1].from);
        rook = pieceGrid[home.y][home.x];
    }
    flights.push_back({piece, rook, move, game.moves().size(), rook ? 2 : 1});
    game.play(move);
    // A king that lands at once (no picture to slide) must already be seen as castling.
    if (rook) isCastling = true;
    const Target to = gridOf(transition.slides[0].to);
    const PIECE_TYPE becomes = transition.promotion == chess::Piece::None
                                   ? NO_PROMOTION
                                   : fromChess(chess::typeOf(transition.promotion));
    hand->moveAndPromotePawn(to.x, to.y, piece, becomes);
    if (rook) {
        const Target rookTo = gridOf(transition.slides[1].to);
        hand->moveAndPromotePawn(rookTo.x, rookTo.y, rook, NO_PROMOTION);
    }
}

void Board::movePieceBack(Piece* piece, int x, int y, bool animate) {
    if (pieceGrid[piece->getY()][piece->getX()] == piece) clearSquare(piece->getX(), piece->getY());
    putOnSquare(piece, x, y);
    Hand* owner = piece->getColor() == bottom->getPieceColor() ? bottom.get() : top.get();
    owner->setPieceAtPos(x, y, piece, animate);
}

void Board::onPieceStartToMove() {
    removeHints();
    pieceFlying = true;
    removePuzzleHint();
}

void Board::onPieceSet(Hand* hand) {
    if (gameMode == MODE_PUZZLE) {
        onPuzzlePieceBack();
    } else {
        onUndoPieceArrived(hand);
    }
}
