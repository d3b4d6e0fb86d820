#include "chess/Fen.h"
#include "chess/MoveGen.h"
#include "chess/Transition.h"
#include "core/Board.h"
#include "core/BoardDelegate.h"
#include "core/ChessMapping.h"
#include "core/Hand.h"
#include "core/Piece.h"
#include <cctype>
#include <cstdlib>

std::string Board::getUCIMoveFromPos(int fromX, int fromY, int toX, int toY) const {
    bool flipped = isFlipped();
    auto file = [flipped](int x) { return static_cast<char>(flipped ? 'h' - x : 'a' + x); };
    auto rank = [flipped](int y) { return static_cast<char>(flipped ? '8' - y : '1' + y); };
    return {file(fromX), rank(fromY), file(toX), rank(toY)};
}

std::optional<std::array<float, 4>> Board::getPosFromUCIMove(const std::string& move) const {
    if (move.size() < 4) return std::nullopt;
    for (int i = 0; i < 4; ++i) {
        char c = move[i];
        bool ok = i % 2 == 0 ? (c >= 'a' && c <= 'h') : (c >= '1' && c <= '8');
        if (!ok) return std::nullopt;
    }
    bool flipped = isFlipped();
    auto col = [flipped](char l) { return static_cast<float>(flipped ? 'h' - l : l - 'a'); };
    auto row = [flipped](char d) { return static_cast<float>(flipped ? '8' - d : d - '1'); };
    return std::array<float, 4>{col(move[0]), row(move[1]), col(move[2]), row(move[3])};
}

void Board::parseMoveList(std::string text) {
    moveList = movesOfSavedText(std::move(text));
    ++revision;
}

std::vector<std::string> Board::movesOfSavedText(std::string text) {
    std::vector<std::string> moves;
    std::size_t comma;
    while (text.size() >= 4 && (comma = text.find(',')) != std::string::npos) {
        moves.push_back(text.substr(0, comma));
        text.erase(0, comma + 1);
    }
    return moves;
}

// Replays the list in the position model from the start position, accepting each move only when
// it is legal there, and the list only when the side to move at its end still has a move: a
// stored game that ended in mate or stalemate is over.
bool Board::isLegalMoveList(const std::string& startFen, const std::vector<std::string>& moves) {
    chess::Game replay;
    if (!startFen.empty()) {
        const chess::Result<chess::Position> start = chess::readFen(startFen);
        if (!start) return false;
        replay = chess::Game(*start);
    }
    for (std::string move : moves) {
        if (move.size() == 5)
            move[4] = static_cast<char>(std::tolower(static_cast<unsigned char>(move[4])));
        if (!replay.playUci(move)) return false;
    }
    return chess::hasLegalMove(replay.position());
}

bool Board::loadMoveList(std::vector<std::string> moves) {
    const std::string start = startsFromFen() ? startFen : "";
    if (!isLegalMoveList(start, moves)) {
        moveList.clear();
        ++revision;
        eraseSavedGame();
        return false;
    }
    if (!start.empty()) {
        // Before its first move a set-up position starts as it did: the engine moves when it
        // has the move there.
        if (moves.empty()) return gameFromStartFen(start, false);
        setUpPositionFromFen(start);
    }
    engineLink->commandToEngine(start.empty() ? "position startpos" : "position fen " + start);
    for (std::size_t i = 0; i < moves.size(); ++i)
        loadAUCIMove(moves[i], i + 1 == moves.size());
    return true;
}

void Board::loadAUCIMove(std::string move, bool isLast) {
    if (!bottom) return;
    const std::optional<chess::Move> legal = legalMoveFromText(move);
    if (!legal) return;
    const Target from = gridOf(legal->from()), to = gridOf(legal->to());
    Piece* piece = pieceGrid[from.y][from.x];
    if (!piece) return;
    Hand* mover = piece->getColor() == bottom->getPieceColor() ? bottom.get() : top.get();
    Hand* opponent = opponentOf(mover);
    const chess::Transition transition = chess::transitionOf(game.position(), *legal);
    const bool promotes = transition.promotion != chess::Piece::None;

    game.play(*legal);
    if (promotes)
        mover->quickMoveAndPromotePawn(to.x, to.y, piece,
                                       fromChess(chess::typeOf(transition.promotion)));
    else
        mover->setPieceAtPos(to.x, to.y, piece, false);
    takeCaptured(*legal, mover, opponent);
    clearSquare(from.x, from.y);
    putOnSquare(piece, to.x, to.y);

    if (!promotes) piece->setMoveCount(piece->getMoveCount() + 1);
    if (piece->getType() == PAWN)
        piece->setPawnAdvance(std::abs(to.y - from.y) == 2 ? 2 : 9999);
    else if (promotes)
        piece->setPawnAdvance(0); // promoted: its later moves must not carry a promotion letter
    lastMovePiece = piece;
    if (transition.slides.size() > 1) {
        const Target rookFrom = gridOf(transition.slides[1].from);
        const Target rookTo = gridOf(transition.slides[1].to);
        if (Piece* rook = pieceGrid[rookFrom.y][rookFrom.x]) {
            mover->setPieceAtPos(rookTo.x, rookTo.y, rook, false);
            clearSquare(rookFrom.x, rookFrom.y);
            putOnSquare(rook, rookTo.x, rookTo.y);
        }
    }

    engineLink->commandToEngine("position fen " + engineLink->engineFen() + " moves " + move);
    checkAndSaveState();
    if (!isLast) return;
    showLastMove(from.x, from.y, to.x, to.y);
    if (delegate) delegate->onPlayerMoved(mover == bottom.get());
    if (opponent == engine && gameMode == MODE_VS_COMPUTER) {
        legalMoves.clear();
        engineLink->engineGo();
        engineLink->commitCommands();
    } else {
        checkCanMove(opponent);
    }
}
