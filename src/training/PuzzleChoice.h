#pragma once
#include "puzzledb/RatedPuzzle.h"

#include <functional>
#include <optional>
#include <vector>

// Which puzzle the rated mode, the streak and the daily puzzle serve, from the database's rated
// puzzles alone. Pure functions, any thread.
namespace training {

// Whether the player has met a puzzle before (solved or tried).
using PuzzleSeen = std::function<bool(const RatedPuzzle&)>;

// The unseen puzzle whose rating is nearest `rating` (ties: the lower rating, then the lower
// ID); none when every puzzle is seen.
std::optional<RatedPuzzle> ratedChoice(const std::vector<RatedPuzzle>& puzzles, double rating,
                                       const PuzzleSeen& seen);

// The streak's puzzle after one of rating `previous` (0 at the start): rated above it, among
// the few nearest the next step up, unseen ones first; `run` varies the pick from one streak to
// the next. None when no puzzle is rated higher.
std::optional<RatedPuzzle> streakChoice(const std::vector<RatedPuzzle>& puzzles, int previous,
                                        int run, const PuzzleSeen& seen);

// The puzzle of calendar day `day` (days since 1970-01-01): the same for everyone on that day
// for the same database. None for an empty list.
std::optional<RatedPuzzle> dailyChoice(const std::vector<RatedPuzzle>& puzzles, int day);

} // namespace training
