#include "chess/MoveGen.h"
#include "chess/Uci.h"
#include "core/Board.h"
#include "core/BoardDelegate.h"
#include "core/ChessMapping.h"
#include "core/Hand.h"
#include "core/Piece.h"
#include <algorithm>

// A move is made in the game when it is decided; the move handler runs when its slide lands,
// so the scene hears of it (onPlayerMoved, sounds, engine commands, results) in the order the
// pictures arrive, and a castling is one move only when its second slide has landed.
void Board::onPieceMoveToPos(Hand* hand, Piece* piece, int fromX, int fromY, int toX, int toY) {
    auto flight = std::find_if(flights.begin(), flights.end(), [piece](const Flight& f) {
        return f.piece == piece || f.rook == piece;
    });
    std::optional<Landing> landing;
    if (flight != flights.end()) {
        if (--flight->slides > 0) {
            clearSquare(fromX, fromY);
            putOnSquare(piece, toX, toY);
            finishKingHalf(piece, fromX, fromY, toX, toY);
            return;
        }
        landing = Landing{flight->move, flight->ply};
        flights.erase(flight);
        // After a loss on time a slide still on its way is no longer a move of the game.
        if (isRuleLoose && winnerHand && *landing->ply + 1 == game.moves().size()) {
            game.takeBack();
            landing->ply.reset();
        }
    }
    if (!landing) {
        // A slide the board did not begin moves the picture only.
        clearSquare(fromX, fromY);
        putOnSquare(piece, toX, toY);
        pieceFlying = !flights.empty();
        return;
    }
    const bool quiet = !takeCaptured(landing->move, hand, opponentOf(hand));
    clearSquare(fromX, fromY);
    putOnSquare(piece, toX, toY);
    finishRealMove(hand, piece, *landing, fromX, fromY, toX, toY, quiet);
}

bool Board::takeCaptured(chess::Move move, Hand* mover, Hand* opponent) {
    chess::Square taken = move.to();
    if (move.kind() == chess::Move::EN_PASSANT)
        taken =
            static_cast<chess::Square>(move.to() - chess::forward(toChess(mover->getPieceColor())));
    const Target at = gridOf(taken);
    Piece* victim = pieceGrid[at.y][at.x];
    if (!victim || victim->getColor() != opponent->getPieceColor()) return false;
    onPieceGetCaught(at.x, at.y, opponent);
    return true;
}

void Board::finishKingHalf(Piece* piece, int fromX, int fromY, int toX, int toY) {
    lastMovePiece = piece;
    ++moveMade;
    clearSelection();
    selectedMoves.clear();
    selectedHand = nullptr;
    if (delegate) delegate->updateUndoBtn(!isWatching);
    showLastMove(fromX, fromY, toX, toY);
    if (!isWatching && replayCounter == 0) recordMove(fromX, fromY, toX, toY);
    pieceFlying = !flights.empty();
    feedback->playSound("single_move.mp3");
    if (isRuleLoose && winnerHand) onGameOver(winnerHand, chess::EndReason::Time);
}

void Board::finishRealMove(Hand* hand, Piece* piece, const Landing& landing, int fromX, int fromY,
                           int toX, int toY, bool quiet) {
    Hand* opponent = opponentOf(hand);
    // The rook's slide ends a castling.
    const bool rookHalf = isCastling && piece->getType() == ROOK;
    // Check and the opponent's moves right after this move (later moves may be on their way).
    const chess::Position& after =
        landing.ply ? game.positionAt(*landing.ply + 1) : game.position();
    lastMovePiece = piece;
    ++moveMade;
    clearSelection();
    selectedMoves.clear();
    selectedHand = nullptr;
    const bool check = after.isAttacked(after.kingSquare(toChess(opponent->getPieceColor())),
                                        toChess(hand->getPieceColor()));
    if (check) opponent->addKingAttackedFx();
    hand->handAttack(check);
    checkCanMove(opponent);
    const bool canMove = chess::hasLegalMove(after);
    if (delegate) delegate->onPlayerMoved(hand == bottom.get());
    if (delegate) delegate->updateUndoBtn(!isWatching);
    showLastMove(fromX, fromY, toX, toY);
    if (!isWatching && replayCounter == 0) recordMove(fromX, fromY, toX, toY);
    pieceFlying = !flights.empty();

    const char* moveSound = quiet ? "single_move.mp3" : "capture_piece.mp3";
    if (!landing.ply) {
        if (quiet && rookHalf)
            isCastling = false;
        else
            feedback->playSound(moveSound);
        if (winnerHand) onGameOver(winnerHand, chess::EndReason::Time);
        return;
    }
    const bool promoted = landing.move.kind() == chess::Move::PROMOTION;
    if (promoted) {
        piece->setPawnAdvance(0);
        drawInGameLostPieces();
    }
    if (rookHalf) isCastling = false;
    moveList.push_back(chess::uciText(landing.move));
    ++revision;
    if (!canMove) {
        feedback->playSound(moveSound);
        if (check)
            onGameOver(hand, chess::EndReason::Checkmate);
        else
            onDraw(chess::EndReason::Stalemate);
        return;
    }
    if (!rookHalf) feedback->playSound(moveSound);
    // A capture has asked already; a promotion alone may leave too little to mate as well.
    if (promoted && quiet) checkInsufficientMating();
    engineStepForMode(hand);
}

void Board::recordMove(int fromX, int fromY, int toX, int toY) {
    moveHistory.push_back({GPosition{fromY, fromX}, GPosition{toY, toX}});
}

std::string Board::gameCommand() const {
    std::string command =
        startsFromFen() ? "position fen " + startFen + " moves " : "position startpos moves ";
    for (const std::string& move : moveList)
        command += move + " ";
    return command;
}

void Board::engineStepForMode(Hand* mover) {
    if (gameMode == MODE_TWO_PLAYERS || gameMode == MODE_VS_COMPUTER) {
        engineLink->commandToEngine(gameCommand());
        check50MovesRule();
        checkAndSaveState();
        if (gameMode == MODE_VS_COMPUTER) {
            if (mover != engine) engineLink->engineGo();
            engineLink->commitCommands();
        }
    } else if (gameMode == MODE_PUZZLE) {
        puzzleMoveMade(mover);
    }
}

void Board::onPieceGetCaught(int x, int y, Hand* victimHand) {
    Piece* victim = pieceGrid[y][x];
    if (!victim) return;
    PIECE_COLOR color = victim->getColor();
    PIECE_TYPE type = victim->getType();
    if (lastMovePiece == victim) lastMovePiece = nullptr;
    clearSquare(x, y);
    victimHand->onPieceGetCaught(victim);
    ++lostCounts[color][type];
    sortLostMark(type, color == WHITE);
    drawInGameLostPieces();
    checkInsufficientMating();
}
