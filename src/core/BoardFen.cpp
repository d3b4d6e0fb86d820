#include "chess/Fen.h"
#include "core/Board.h"
#include "core/ChessMapping.h"
#include "core/Hand.h"
#include "core/Piece.h"
#include "core/PieceNames.h"

namespace {

// Squares in FEN order, rank 8 down to rank 1, files a to h: pieces are made in this order.
template <class F> void forEachSquareInFenOrder(F f) {
    for (int rank = 7; rank >= 0; --rank)
        for (int file = 0; file < 8; ++file)
            f(chess::makeSquare(file, rank));
}

} // namespace

void Board::removePieceForFen(int x, int y) {
    Piece* piece = pieceGrid[y][x];
    if (!piece) return;
    clearSquare(x, y);
    if (lastMovePiece == piece) lastMovePiece = nullptr;
    Hand* owner = piece->getColor() == WHITE ? whiteHand() : blackHand();
    owner->onPieceGetCaught(piece);
}

void Board::placeNewPieceFromFen(PIECE_COLOR color, PIECE_TYPE type, int x, int y) {
    Hand* hand = color == WHITE ? whiteHand() : blackHand();
    Piece* piece = hand->addNewPieceWhileUndo(type, x, y);
    hand->setPiecePosition(piece, getBoardHeight());
    attachPieceButton(piece);
    putOnSquare(piece, x, y);
}

void Board::placePieces(const chess::Setup& setup) {
    // Every square is replaced, so all pieces start with moveCount 0 and pawnAdvance 0.
    forEachSquareInFenOrder([&](chess::Square s) {
        const Target at = gridOf(s);
        removePieceForFen(at.x, at.y);
        const chess::Piece p = setup.board[s];
        if (p != chess::Piece::None)
            placeNewPieceFromFen(fromChess(chess::colorOf(p)), fromChess(chess::typeOf(p)), at.x,
                                 at.y);
    });
}

void Board::restorePieceAt(chess::Piece p, int x, int y) {
    const PIECE_COLOR color = fromChess(chess::colorOf(p));
    const PIECE_TYPE type = fromChess(chess::typeOf(p));
    Piece* there = pieceGrid[y][x];
    if (there && there->getColor() == color && there->getType() == type) return;
    if (there && there->getColor() == color && type == PAWN) {
        // A promotion taken back.
        Hand* hand = color == WHITE ? whiteHand() : blackHand();
        there->setType(PAWN);
        there->setUniqueType(uniqueTypeOf(PAWN, color));
        there->changeImage(pieceImageName(PAWN, color, hand->getBoardType()));
        codeGrid[y][x] = there->getUniqueType();
        return;
    }
    // A captured piece comes back; whatever stands there slid back wrongly and gives way.
    removePieceForFen(x, y);
    placeNewPieceFromFen(color, type, x, y);
    int& lost = lostCounts[color][type];
    if (lost > 0) --lost;
    drawInGameLostPieces();
}

void Board::restorePieces(const chess::Setup& setup) {
    forEachSquareInFenOrder([&](chess::Square s) {
        const Target at = gridOf(s);
        if (setup.board[s] != chess::Piece::None)
            restorePieceAt(setup.board[s], at.x, at.y);
        else
            removePieceForFen(at.x, at.y);
    });
}

void Board::markRightsOnPieces(const chess::Setup& setup, bool othersMoved) {
    if (othersMoved)
        for (Hand* hand : {bottom.get(), top.get()})
            for (const auto& piece : hand->getPiece_list())
                if (piece->getType() == KING || piece->getType() == ROOK) piece->setMoveCount(1);
    struct Home {
        std::uint8_t right;
        chess::Square king, rook;
    };
    constexpr Home homes[] = {{chess::WHITE_KING_SIDE, chess::E1, chess::H1},
                              {chess::WHITE_QUEEN_SIDE, chess::E1, chess::A1},
                              {chess::BLACK_KING_SIDE, chess::E8, chess::H8},
                              {chess::BLACK_QUEEN_SIDE, chess::E8, chess::A8}};
    auto pieceOn = [this](chess::Square s) {
        const Target at = gridOf(s);
        return pieceGrid[at.y][at.x];
    };
    for (const Home& home : homes) {
        if (!(setup.castling & home.right)) continue;
        if (Piece* king = pieceOn(home.king)) king->setMoveCount(0);
        if (Piece* rook = pieceOn(home.rook)) rook->setMoveCount(0);
    }
    if (setup.enPassant == chess::NO_SQUARE) return;
    const auto pushed =
        static_cast<chess::Square>(setup.enPassant - chess::forward(setup.sideToMove));
    if (Piece* pawn = pieceOn(pushed)) {
        pawn->setPawnAdvance(2);
        lastMovePiece = pawn;
    }
}

void Board::startGameFrom(const chess::Position& position) {
    game = chess::Game(position);
    flights.clear();
}

Hand* Board::setUpPositionFromFen(const std::string& fen) {
    const auto setup = chess::readFenLeniently(fen);
    if (!setup) return nullptr;
    const auto position = chess::Position::fromSetup(*setup);
    if (!position) return nullptr;
    lastMovePiece = nullptr;
    if (!bottom) createHands(!isFlipped());
    legalMoves.clear();
    placePieces(*setup);
    startGameFrom(*position);
    markRightsOnPieces(*setup, true);
    return handOfColor(setup->sideToMove);
}

bool Board::gameFromStartFen(std::string fen, bool placementOnly) {
    const auto setup = chess::readFenLeniently(fen);
    if (!setup) return false;
    auto position = chess::Position::fromSetup(*setup);
    if (!position && !placementOnly) return false;
    lastMovePiece = nullptr;
    // The engine hears the position as the model writes it, never the text as it came.
    if (position) engineLink->commandToEngine("position fen " + chess::writeFen(*position));
    if (!bottom) createHands(!isFlipped());
    // The pieces the map names are replaced; the side to move gets a fresh map afterwards.
    legalMoves.clear();
    placePieces(*setup);
    if (position) startGameFrom(*position);
    if (placementOnly) return true;
    if (gameMode != MODE_PUZZLE && checkInsufficientMating()) return true;
    markRightsOnPieces(*setup, true);
    Hand* toMove = handOfColor(setup->sideToMove);
    if (gameMode != MODE_TWO_PLAYERS && gameMode != MODE_VS_COMPUTER) return true;
    if (endsWithoutAMove(toMove)) return true;
    if (gameMode == MODE_VS_COMPUTER && toMove == engine) {
        // The user's pieces wait for the engine's move.
        legalMoves.clear();
        engineLink->engineGo();
        engineLink->commitCommands();
    }
    return true;
}

void Board::gameFromFen(std::string fen) {
    lastMovePiece = nullptr;
    if (!bottom) return;
    legalMoves.clear();
    const auto setup = chess::readFenLeniently(fen);
    if (!setup) return;
    restorePieces(*setup);
    markRightsOnPieces(*setup, false);
    // The board now shows this position; the game follows it unless it already stands there.
    auto position = chess::Position::fromSetup(*setup);
    if (position && position->key() != game.position().key()) startGameFrom(*position);
}

bool Board::takeCustomStart() {
    const auto setup = chess::readFenLeniently(record->takeCustomStart());
    if (!setup) return false;
    const auto position = chess::Position::fromSetup(*setup);
    if (!position) return false;
    // Every later engine command names the start as the model writes it.
    startFen = chess::writeFen(*position);
    ++revision;
    return gameFromStartFen(startFen, false);
}
