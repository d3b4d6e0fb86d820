#pragma once
#include "puzzledb/RatedPuzzle.h"

#include <optional>
#include <vector>

class UserModel;

// One sitting at the puzzles in one mode: which puzzle is on the board, and what its outcome
// does to the record. The first attempt at any puzzle (never tried, never solved) rates the
// player; a puzzle counts as solved only when solved without a mistake or a hint. Main thread.
namespace training {

enum class PuzzleMode {
    // The five themes' lists, at the user's theme and number.
    Themes,
    // The unseen puzzle nearest the player's rating, from any theme.
    Rated,
    // Puzzles of rising rating until the first mistake.
    Streak,
    // The day's puzzle.
    Daily,
};

class PuzzleSession {
public:
    // `puzzles`: the database's rated puzzles (kept by reference, it outlives the session);
    // `day`: today, for the daily puzzle.
    PuzzleSession(UserModel& user, const std::vector<RatedPuzzle>& puzzles, PuzzleMode mode,
                  int day);

    PuzzleMode mode() const { return mode_; }
    // The puzzle on the board; none when the mode has nothing to serve (every puzzle seen, an
    // older database without ratings).
    std::optional<RatedPuzzle> current() const { return current_; }
    // A new attempt at the current puzzle begins (loaded or replayed).
    void startAttempt();
    // A wrong move, or a hint taken: the attempt is no longer clean. A first attempt is rated
    // lost and marked tried; a streak ends.
    void onMistake();
    // The last move of the line is played.
    void onSolved();
    // On to the mode's next puzzle (a new streak after one has ended); Themes: the next
    // number, 500 wrapping to 1.
    void next();

    // The rating change of this attempt's outcome (0 when it was not rated).
    int ratingChange() const { return ratingChange_; }
    // Streak: the run so far, and whether it has just ended (a mistake) or has no puzzle left.
    int streak() const;
    bool streakEnded() const { return streakEnded_; }
    bool clean() const { return !mistake_; }

private:
    bool isFirstAttempt() const;
    void rate(bool solved);
    void serveStreak(int previousRating);
    void setCurrent(std::optional<RatedPuzzle> puzzle);
    std::optional<RatedPuzzle> find(int theme, int number) const;

    UserModel& user_;
    const std::vector<RatedPuzzle>& puzzles_;
    PuzzleMode mode_;
    int day_;
    std::optional<RatedPuzzle> current_;
    bool mistake_ = false;
    bool decided_ = false;
    bool streakEnded_ = false;
    int ratingChange_ = 0;
};

} // namespace training
