#pragma once
#include "analysis/GameReview.h"
#include "chess/Pgn.h"
#include "training/TrainingRecord.h"

#include <string>
#include <vector>

// The player's marked mistakes (?) and blunders (??) of reviewed games as positions to solve.
// Main thread.
namespace training {

// Which sides of a game are the player's, from its tags: the "Player" side of a game against
// the computer, both sides of a two-player game, none of a game from elsewhere.
struct PlayerSides {
    bool white = false;
    bool black = false;
};
PlayerSides playerSidesOf(const chess::PgnGame& pgn);

// Each mistake or blunder of the sides' moves whose position has a best move: the position
// before it, the move played, the best move and the mover's chances with it. `game` names the
// source (its file).
std::vector<PracticePosition> practiceFromReview(const analysis::GameReview& review,
                                                 PlayerSides sides, const std::string& game);

// Adds the positions the record lacks (the same FEN and move played count as one), keeping
// what it has and its solved marks; never past kMaxPractice. How many were added.
std::size_t addPractice(TrainingRecord& record, const std::vector<PracticePosition>& positions);

} // namespace training
