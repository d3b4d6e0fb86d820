#pragma once
#include <cstddef>
#include <optional>

namespace match {

// Within this much of level (centipawns, on its own side's score) the computer takes a draw
// once the opening is behind, and at any time when it stands at least this badly.
constexpr int DRAW_LEVEL_CP = 30;
constexpr int DRAW_WORSE_CP = -150;
// Plies of the game played before a level game counts as past its opening.
constexpr std::size_t DRAW_OPENING_PLIES = 30;

// The computer's answer to a draw offer, from the score of its latest search on its own side's
// view (engine::scoredMoveFrom's scale: a mate beyond any centipawns) and the plies played: it
// takes the draw when it stands clearly worse, or about level past the opening; it declines
// when it has not looked at the position yet.
bool computerAcceptsDraw(std::optional<int> ownScore, std::size_t pliesPlayed);

} // namespace match
