#pragma once
#include "chess/Game.h"
#include "chess/Types.h"
#include "training/PracticeSearch.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A hint in a game against the computer, from a short search of the review's engine (never the
// opponent's) on a worker thread: the first for a position shows the square of the piece to
// move, the second the square it goes to as well; a new position starts again. An answer for a
// position the game has left is dropped. Main thread.
class GameHint {
public:
    struct Shown {
        std::vector<chess::Square> squares; // none: no engine gave a move
        bool fresh = false;                 // the position's first hint, a new one to count
    };

    GameHint();
    // Another engine (tests).
    explicit GameHint(std::unique_ptr<training::PracticeEngine> engine);
    ~GameHint();
    GameHint(GameHint&&) noexcept;
    GameHint& operator=(GameHint&&) noexcept;

    // A tap on Hint: the move's squares at once when the position's move is known, else the
    // engine is asked (thinking() until poll() hands its answer over); nothing while it thinks.
    std::optional<Shown> next(const chess::Game& game);
    // The answer of the search under way once it came, when the game still stands where it was
    // asked.
    std::optional<Shown> poll(const chess::Game& game);
    bool thinking() const { return search_ && search_->busy(); }

private:
    bool samePosition(const chess::Game& game) const;

    std::unique_ptr<training::PracticeEngine> testEngine_;
    std::unique_ptr<training::PracticeSearch> search_;
    // The position asked about last: its ply and FEN, and the move found there.
    std::optional<std::size_t> ply_;
    std::string fen_;
    std::optional<chess::Move> move_;
};
