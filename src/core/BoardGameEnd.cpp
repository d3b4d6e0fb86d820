#include "chess/Fen.h"
#include "chess/GameEnd.h"
#include "core/Board.h"
#include "core/BoardDelegate.h"
#include "core/ChessMapping.h"
#include "core/Hand.h"
#include "core/Piece.h"

void Board::reportResult(const chess::Outcome& outcome) {
    if (delegate) delegate->onGameEnded(outcome);
    isWatching = false;
    replayCounter = 0;
    eraseSavedGame();
}

void Board::onGameOver(Hand* winner, chess::EndReason reason) {
    legalMoves.clear();
    if (gameMode == MODE_PUZZLE) updateAnswer();
    finishedHistory = moveHistory;
    reportResult(chess::Outcome::win(toChess(winner->getPieceColor()), reason));
}

void Board::onDraw(chess::EndReason reason) {
    legalMoves.clear();
    finishedHistory = moveHistory;
    reportResult(chess::Outcome::draw(reason));
}

bool Board::endsWithoutAMove(Hand* toMove) {
    if (!toMove || checkCanMove(toMove)) return false;
    Hand* other = opponentOf(toMove);
    if (isPlayerKingAttacked(toMove))
        onGameOver(other, chess::EndReason::Checkmate);
    else
        onDraw(chess::EndReason::Stalemate);
    return true;
}

void Board::onHandTimeOut(PIECE_COLOR color) {
    Hand* loser = color == WHITE ? whiteHand() : blackHand();
    if (!loser) return;
    // A fallen flag loses only against a side that could still mate.
    if (!chess::hasMatingMaterial(game.position(), ~toChess(color))) {
        onDraw(chess::EndReason::Time);
        return;
    }
    isRuleLoose = true;
    winnerHand = opponentOf(loser);
    onGameOver(winnerHand, chess::EndReason::Time);
}

bool Board::checkInsufficientMating() {
    if (gameMode == MODE_PUZZLE || !bottom) return false;
    if (!chess::insufficientMaterial(game.position())) return false;
    onDraw(chess::EndReason::InsufficientMaterial);
    return true;
}

void Board::check50MovesRule() {
    if (game.position().halfmoveClock() >= 100) onDraw(chess::EndReason::FiftyMoves);
}

void Board::checkAndSaveState() {
    lastState = chess::placementText(game.position());
    if (game.occurrences() == 3) onDraw(chess::EndReason::Repetition);
}
