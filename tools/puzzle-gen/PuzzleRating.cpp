#include "puzzle-gen/PuzzleRating.h"

#include <algorithm>
#include <cmath>

namespace puzzlegen {

RatingParts ratingParts(const PuzzleShape& shape, uint64_t effort, uint64_t secondEffort) {
    RatingParts parts;
    parts.length = 150 * shape.mateIn;
    double mean = 0.5 * (std::log10(static_cast<double>(std::max<uint64_t>(effort, 1))) +
                         std::log10(static_cast<double>(std::max<uint64_t>(secondEffort, 1))));
    parts.effort = static_cast<int>(std::lround(120.0 * std::max(0.0, mean - 1.0)));
    parts.key = shape.keyCheck ? 0 : shape.keyCapture || shape.keyPromotion ? 75 : 175;
    parts.material = 25 * std::min(shape.solverGivesUp, 9);
    parts.board = 5 * std::max(0, shape.pieces - 10);
    return parts;
}

int puzzleRating(const PuzzleShape& shape, uint64_t effort, uint64_t secondEffort) {
    return ratingParts(shape, effort, secondEffort).total();
}

} // namespace puzzlegen
