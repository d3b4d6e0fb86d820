#pragma once
#include "training/TrainingRecord.h"

// The player's first attempt at a puzzle, as one Glicko-2 rating period of one game against the
// puzzle's rating. Main thread.
namespace training {

// The deviation given to every puzzle's rating: it comes from a difficulty model, not from
// play, so it is taken as known to about a class of players.
constexpr double kPuzzleDeviation = 80;

// Rates the attempt (solved without a mistake, or not) and adds the new rating to the history;
// a puzzle without a rating (an older database) leaves the record as it was. True when rated.
bool rateAttempt(TrainingRecord& record, int puzzleRating, bool solved);

} // namespace training
