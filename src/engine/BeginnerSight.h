#pragma once
#include "chess/Position.h"

#include <optional>
#include <string_view>

namespace engine {

// The board as a beginner looks at it before moving: the position and the square the opponent
// has just taken a piece on, if any.
struct BeginnerView {
    chess::Position position;
    std::optional<chess::Square> justTaken;
};

// The view after the opponent's last move (UCI text, "" when none) led to position.
BeginnerView beginnerView(const chess::Position& position, std::string_view lastMove);

// True for a move every beginner sees here: taking back on the square just taken, taking a
// piece left free (nothing takes back, or it is worth more than the taker), or taking an attacked
// queen out of every attack. Mates are for the scores to tell. False for an illegal move.
bool isObviousMove(const BeginnerView& view, std::string_view uciMove);

// True when after the move a queen of the side to move can be taken by a cheaper piece, or by
// anything while nothing defends it. False for an illegal move.
bool leavesTheQueenHanging(const BeginnerView& view, std::string_view uciMove);

} // namespace engine
