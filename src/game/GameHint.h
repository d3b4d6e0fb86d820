#pragma once
#include "chess/Game.h"
#include "chess/Types.h"
#include "training/PracticeEngine.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// A hint in a game against the computer, from a short search of the review's engine (never the
// opponent's): the first for a position shows the square of the piece to move, the second the
// square it goes to as well; a new position starts again. Main thread.
class GameHint {
public:
    GameHint();
    // Another engine (tests).
    explicit GameHint(std::unique_ptr<training::PracticeEngine> engine);
    ~GameHint();

    // The squares to mark for the game's position; none when the engine gave no move. `fresh`
    // tells whether this hint is the position's first (a new hint to count).
    std::vector<chess::Square> next(const chess::Game& game, bool& fresh);

private:
    std::unique_ptr<training::PracticeEngine> engine_;
    std::optional<std::size_t> ply_;
    std::optional<chess::Move> move_;
    int step_ = 0;
};
