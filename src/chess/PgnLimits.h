#pragma once
#include <cstddef>
#include <limits>

namespace chess {

// Bounds on what a PGN reading takes in, so that no text can make it slow or big. A game that
// passes one is refused with the reason; the cut limits keep less of a game instead (for a
// listing, never for a game that is written again).
struct PgnLimits {
    static constexpr std::size_t NONE = std::numeric_limits<std::size_t>::max();
    // Variations inside variations; real annotations stay far below.
    std::size_t depth = 200;
    // Moves of a game, its variations' included.
    std::size_t moves = 100'000;
    // The tags end within this many bytes of the game's start.
    std::size_t headerBytes = NONE;
    // Main-line moves.
    std::size_t plies = NONE;
    // Cut limits: bytes kept of a tag value (on a whole UTF-8 character), of the comments on one
    // move, and NAGs kept on one move.
    std::size_t tagValue = NONE;
    std::size_t comment = NONE;
    std::size_t nags = NONE;
};

} // namespace chess
