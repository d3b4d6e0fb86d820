/*
 * Feeds one puzzle outcome to the rating update and appends the rounded result to the history.
 */
#include "training/RatedAttempt.h"

#include <cmath>

namespace training {

bool rateAttempt(TrainingRecord& record, int puzzleRating, bool solved) {
    if (puzzleRating <= 0) return false;
    const Glicko2Game game{static_cast<double>(puzzleRating), kPuzzleDeviation, solved ? 1.0 : 0.0};
    record.rating = glicko2Update(record.rating, {game});
    record.history.push_back(static_cast<int>(std::lround(record.rating.rating)));
    // One rating goes in per call, so removing one holds a full history at its limit.
    if (record.history.size() > kMaxHistory) record.history.erase(record.history.begin());
    return true;
}

} // namespace training
