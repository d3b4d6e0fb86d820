#pragma once
#include "chess/Game.h"

#include <vector>

namespace board {

// The pieces each side has taken in a game, as the board shows them beside itself: by kind, a
// kind that was just taken last (rook, knight, bishop, queen, king, pawn until then), and how far
// ahead white is in the material on the board (pawn 1, knight and bishop 3, rook 5, queen 9),
// promotions counted. A plain value.
struct TakenPieces {
    std::vector<chess::Piece> byWhite;
    std::vector<chess::Piece> byBlack;
    int whiteLead = 0;
};

TakenPieces takenPieces(const chess::Game& game);
// The same after the first `plies` moves of the game.
TakenPieces takenPieces(const chess::Game& game, std::size_t plies);

} // namespace board
