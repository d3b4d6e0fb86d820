#pragma once
// The difficulty model that rates a puzzle, on the scale of players' puzzle ratings (about
// 650 for a mate in 1 anyone sees to 2,250 for a long quiet mate engines are slow to find).
// The points, added up:
// - length: 150 for each move the solver must find;
// - search effort: 120 for each factor of ten in the nodes a fresh search needs to report the
//   mate (the geometric mean of two independent engines, from 10 nodes up), so one engine's
//   quirks weigh half;
// - the key move: 0 when it gives check, 75 for a capture, 175 for a quiet move;
// - material: 25 for each point the solver gives away along the line (up to a queen);
// - a crowded board: 5 for each piece beyond 10.
#include <cstdint>

#include "puzzle-gen/PuzzleShape.h"

namespace puzzlegen {

constexpr int kRatingBase = 500;

struct RatingParts {
    int length = 0;
    int effort = 0;
    int key = 0;
    int material = 0;
    int board = 0;
    int total() const { return kRatingBase + length + effort + key + material + board; }
};

// `efforts` in nodes (0 counts as 1); the shape must be valid.
RatingParts ratingParts(const PuzzleShape& shape, uint64_t effort, uint64_t secondEffort);
int puzzleRating(const PuzzleShape& shape, uint64_t effort, uint64_t secondEffort);

} // namespace puzzlegen
