#pragma once
#include "engine/BeginnerSight.h"
#include "engine/UciParse.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {

// How a beginner rung or a low level picks its move from the engine's scores of its best moves.
struct RungStyle {
    int depth = 1;            // depth of the search that scores the moves
    double obviousChance = 1; // chance of playing a move every beginner sees, when there is one
    int meanLossCp = 100;     // the mean of the loss aimed at on any other move
    // Moves scored (MultiPV): every legal move at the rungs; a strong level's small mistakes
    // lie among its best few, and fewer lines cost less at its depth.
    int lines = 256;
};

// One root move and its score in centipawns for the side to move; a mate lies beyond any score.
struct ScoredMove {
    std::string move;
    int score = 0;
    bool operator==(const ScoredMove&) const = default;
};

// The first move of a scored line and its score; nullopt for a bound or a line without a move.
std::optional<ScoredMove> scoredMoveFrom(const SearchInfo& info);

// A person's choice of the candidates, legal moves of view's position. With obviousChance the
// player looks: the best scored of the moves a beginner sees (mate in one, see isObviousMove)
// that loses little, and without one no move that costs the queen while another will do. Then a
// loss is drawn, exponential with the style's mean, and the move whose loss is nearest is
// played: how many moves there are does not change how often a good one comes. Mates count
// shorter first and beyond any score. The same candidates and random state give the same
// move whatever their order; "" when there are none.
std::string chooseRungMove(const RungStyle& style, std::vector<ScoredMove> candidates,
                           const BeginnerView& view, std::mt19937_64& random);

} // namespace engine
