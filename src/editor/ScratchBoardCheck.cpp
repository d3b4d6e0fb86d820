#include "editor/ScratchBoardCheck.h"

#include "core/Board.h"
#include "core/QuietEnvironment.h"

bool isSideNotToMoveInCheck(const std::string& fen) {
    // A quiet board: the game's own would send this position to the engine.
    auto scratch =
        Board::createWithEnvironment(MODE_TWO_PLAYERS, std::make_unique<QuietEnvironment>());
    scratch->addAllPlayerHands(true, false);
    scratch->gameFromStartFen(fen, true);
    const size_t side = fen.find(' ');
    const bool whiteToMove = side != std::string::npos && fen.compare(side + 1, 2, "w ") == 0;
    Hand* other = whiteToMove ? scratch->blackHand() : scratch->whiteHand();
    return scratch->isPlayerKingAttacked(other);
}
