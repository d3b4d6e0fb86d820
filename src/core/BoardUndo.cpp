#include "chess/Fen.h"
#include "core/Board.h"
#include "core/ChessMapping.h"
#include "core/Hand.h"
#include "core/Piece.h"

void Board::stopRobot() {
    if (gameMode == MODE_VS_COMPUTER && engineLink->engineIsThinking())
        engineLink->stopEngineSearch();
}

void Board::undoMove() {
    if (pieceFlying || undoStep >= 0 || moveList.empty()) return;
    // A game that undo reopens is a live game again: a fallen flag no longer decides it.
    isRuleLoose = false;
    winnerHand = nullptr;
    removeHints();
    clearSelection();
    // One ply when the last move was the user's (the engine may be thinking about it, or the
    // move ended the game): the user moves again. Otherwise the engine's reply goes too.
    bool oneStep = gameMode == MODE_TWO_PLAYERS;
    if (!oneStep) {
        const chess::Color lastMover = ~game.position().sideToMove();
        oneStep = engineLink->engineIsThinking() || game.moves().empty() || !engine ||
                  fromChess(lastMover) != engine->getPieceColor();
    }
    undoStep = oneStep ? 1 : 0;
    stepBack();
}

void Board::stepBackToStart() {
    undoStep = -1;
    // A custom start is read again, which also asks the engine when it has the move there.
    if (startsFromFen()) {
        gameFromStartFen(startFen, false);
        return;
    }
    if (gameMode == MODE_VS_COMPUTER && engine && engine->getPieceColor() == WHITE &&
        !engineLink->engineIsThinking()) {
        engineLink->commandToEngine("ucinewgame");
        engineLink->engineGo();
        engineLink->commitCommands();
    }
}

void Board::relocatePiece(Piece* piece, int x, int y) {
    if (pieceGrid[piece->getY()][piece->getX()] == piece) clearSquare(piece->getX(), piece->getY());
    putOnSquare(piece, x, y);
    piece->setLastX(piece->getX());
    piece->setLastY(piece->getY());
    piece->setX(x);
    piece->setY(y);
}

void Board::stepBack() {
    if (moveList.empty()) {
        stepBackToStart();
        return;
    }
    if (engineLink->engineIsThinking()) engineLink->stopEngineSearch();
    if (game.moves().empty()) {
        undoStep = -1;
        return;
    }
    const chess::Move move = game.moves().back();
    const Target from = gridOf(move.from()), to = gridOf(move.to());
    Piece* piece = pieceGrid[to.y][to.x];
    if (!piece) {
        undoStep = -1;
        return;
    }
    moveList.pop_back();
    ++revision;
    game.takeBack();
    Hand* owner = piece->getColor() == bottom->getPieceColor() ? bottom.get() : top.get();
    std::vector<std::pair<Piece*, Target>> slides{{piece, from}};
    relocatePiece(piece, from.x, from.y);
    hideLastMove();
    if (move.kind() == chess::Move::CASTLING) {
        const bool kingSide = move.to() > move.from();
        const Target rookAt = gridOf(static_cast<chess::Square>(move.to() + (kingSide ? -1 : 1)));
        const Target home = gridOf(static_cast<chess::Square>(move.to() + (kingSide ? 1 : -2)));
        if (Piece* rook = pieceGrid[rookAt.y][rookAt.x]) {
            relocatePiece(rook, home.x, home.y);
            slides.push_back({rook, home});
        }
    }
    std::string command =
        startsFromFen() ? "position fen " + startFen + " moves " : "position startpos moves ";
    for (const std::string& m : moveList)
        command += m + " ";
    if (moveList.empty() && !startsFromFen()) command = "position startpos";
    engineLink->commandToEngine(command);
    // What a slide cannot bring back (a captured piece, a promoted pawn) comes from the position.
    lastMovePiece = nullptr;
    legalMoves.clear();
    const chess::Setup restored = game.position().setup();
    restorePieces(restored);
    markRightsOnPieces(restored, false);
    lastState = chess::placementText(game.position());
    if (owner != engine) checkCanMove(owner);
    // Last: a piece without a picture lands at once and may continue the undo from here.
    pendingUndoArrivals = static_cast<int>(slides.size());
    for (const auto& [moved, square] : slides)
        owner->setPieceAtPos(square.x, square.y, moved, true);
}

void Board::onUndoPieceArrived(Hand*) {
    if (undoStep < 0) return;
    if (--pendingUndoArrivals > 0) return; // the castled rook or king is still on its way
    feedback->pushClock();
    if (undoStep == 0) {
        undoStep = 1;
        stepBack();
        return;
    }
    undoStep = -1;
    if (moveList.empty()) {
        if (startsFromFen()) gameFromStartFen(startFen, false);
        return;
    }
    if (!game.moves().empty()) {
        const chess::Move last = game.moves().back();
        const Target from = gridOf(last.from()), to = gridOf(last.to());
        showLastMove(from.x, from.y, to.x, to.y);
    }
}
