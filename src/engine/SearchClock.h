#pragma once

namespace engine {

// The game's time control and clocks as a search is asked for, a plain value: no limit at all
// ("Unlimited"), a fixed time a move ("1 sec/move"), or both sides' count-down clocks with their
// increments, in milliseconds.
struct SearchClock {
    enum class Kind { Unlimited, PerMove, CountDown };
    Kind kind = Kind::Unlimited;
    int perMoveMs = 0;
    int whiteMs = 0;
    int blackMs = 0;
    int whiteIncrementMs = 0;
    int blackIncrementMs = 0;
};

} // namespace engine
