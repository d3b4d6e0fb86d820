#include "engine/HumanPace.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A forced reply comes within this much of the floor.
constexpr double QUICK_SPREAD_MS = 150;
// A position's thought on a 10-minute clock: a base and a share per legal move.
constexpr double BASE_MS = 500;
constexpr double PER_MOVE_MS = 55;
constexpr int MOST_MOVES_WEIGHED = 60;
constexpr double REFERENCE_CLOCK_MS = 600000;
// Increments count as this many moves' worth of clock.
constexpr int INCREMENT_MOVES = 40;
constexpr int SHARE_OF_REMAINING = 30;
// Both sides' pieces at the start are worth 62: under 20 is an endgame.
constexpr int ENDGAME_WORTH = 20;
constexpr int MIDDLEGAME_WORTH = 40;

double phaseFactor(const PaceMove& move) {
    if (move.fullmove <= 4) return 0.35; // moves everyone knows
    if (move.fullmove <= 8) return 0.7;
    if (move.pieceWorth < ENDGAME_WORTH) return 0.8;
    if (move.fullmove <= 25 && move.pieceWorth >= MIDDLEGAME_WORTH) return 1.25;
    return 1.0;
}

double clockFactor(const PaceClock& clock) {
    if (!clock.remainingMs) return 1;
    const double budget = *clock.remainingMs + INCREMENT_MOVES * clock.incrementMs;
    return std::clamp(std::sqrt(budget / REFERENCE_CLOCK_MS), 0.3, 1.5);
}

double thoughtMs(const PaceMove& move, const PaceClock& clock, double floorMs, double jitter) {
    if (move.legalMoves <= 1 || move.takesBack) return floorMs + QUICK_SPREAD_MS * jitter;
    const double weighed = std::min(move.legalMoves, MOST_MOVES_WEIGHED);
    const double thought = (BASE_MS + PER_MOVE_MS * weighed) * phaseFactor(move) *
                           clockFactor(clock) * (0.6 + 0.8 * jitter);
    return std::max(floorMs, thought);
}
} // namespace

std::chrono::milliseconds humanPause(const PaceMove& move, const PaceClock& clock,
                                     std::chrono::milliseconds floor, double jitter) {
    double pause = thoughtMs(move, clock, static_cast<double>(floor.count()), jitter);
    // The pause never costs the game on time.
    if (clock.remainingMs)
        pause = std::min(pause,
                         static_cast<double>(std::max(0, *clock.remainingMs)) / SHARE_OF_REMAINING);
    if (clock.perMoveMs) pause = std::min(pause, *clock.perMoveMs * 0.75);
    return std::chrono::milliseconds(static_cast<long long>(std::max(0.0, pause)));
}

} // namespace engine
