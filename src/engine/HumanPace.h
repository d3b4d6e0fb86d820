#pragma once
#include <chrono>
#include <optional>

namespace engine {

// The clock of the side about to reply, when it asked for the move.
struct PaceClock {
    std::optional<int> remainingMs; // none: no count-down clock
    int incrementMs = 0;
    std::optional<int> perMoveMs; // a fixed time a move ("1 sec/move")
};

// What makes a person think longer or shorter about the reply.
struct PaceMove {
    int legalMoves = 0;
    bool takesBack = false; // the reply takes on the square just taken
    int fullmove = 1;
    int pieceWorth = 0; // both sides' pieces but kings and pawns, a queen 9, a rook 5, ...
};

// How long a person would take over the reply: at least floor for a forced move or a taking
// back (under half a second with the game's floor); longer with more moves to weigh, most in
// the early middlegame, little in the first moves; scaled to the clock, within a thirtieth of
// the remaining time and within three quarters of a fixed time a move. jitter in [0, 1).
std::chrono::milliseconds humanPause(const PaceMove& move, const PaceClock& clock,
                                     std::chrono::milliseconds floor, double jitter);

} // namespace engine
