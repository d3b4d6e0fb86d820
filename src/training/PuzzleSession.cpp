/*
 * Picks the puzzle for the chosen mode and turns each attempt's outcome into ratings, marks and
 * streak counts in the user's data. setCurrent puts a puzzle on the board and opens a fresh
 * attempt; onMistake or onSolved then decides it, and next moves on by mode. Rating must come
 * before marking, because the marks are what tell a first attempt from a later one.
 */
#include "training/PuzzleSession.h"

#include "training/PuzzleChoice.h"
#include "training/RatedAttempt.h"
#include "user/UserModel.h"

#include <algorithm>
#include <cmath>

namespace training {
namespace {

constexpr int kLastNumber = 500;

} // namespace

PuzzleSession::PuzzleSession(UserModel& user, const std::vector<RatedPuzzle>& puzzles,
                             PuzzleMode mode, int day)
    : user_(user), puzzles_(puzzles), mode_(mode), day_(day) {
    auto seen = [this](const RatedPuzzle& p) {
        return user_.isSolved(p.theme, p.number) || user_.isTried(p.theme, p.number);
    };
    TrainingRecord& record = user_.getTraining();
    switch (mode_) {
    case PuzzleMode::Themes: {
        const int theme =
            user_.getPuzzleTheme() >= 1 && user_.getPuzzleTheme() <= 5 ? user_.getPuzzleTheme() : 1;
        // Any number, as stored: one outside the list shows as missing.
        const int number = user_.getPuzzle();
        // A database without ratings still plays its puzzles, unrated.
        setCurrent(find(theme, number).value_or(RatedPuzzle{theme, number, 0}));
        break;
    }
    case PuzzleMode::Rated:
        setCurrent(ratedChoice(puzzles_, record.rating.rating, seen));
        break;
    case PuzzleMode::Streak:
        if (record.streakPuzzle > 0) {
            const int id = record.streakPuzzle;
            // IDs run 500 to a theme, counted from 1: 501 is theme 2, number 1, and 1000 is theme
            // 2, number 500. Taking one off first keeps number 500 in its own theme.
            setCurrent(find((id - 1) / kLastNumber + 1, (id - 1) % kLastNumber + 1));
        }
        // A stored ID that is no longer in the list cannot be resumed, so a new run starts.
        if (!current_) serveStreak(0);
        break;
    case PuzzleMode::Daily:
        setCurrent(dailyChoice(puzzles_, day_));
        break;
    }
}

std::optional<RatedPuzzle> PuzzleSession::find(int theme, int number) const {
    for (const RatedPuzzle& p : puzzles_)
        if (p.theme == theme && p.number == number) return p;
    return std::nullopt;
}

void PuzzleSession::setCurrent(std::optional<RatedPuzzle> puzzle) {
    current_ = puzzle;
    startAttempt();
}

// streakEnded_ is left alone: replaying the puzzle that ended a run must not let the run grow
// again.
void PuzzleSession::startAttempt() {
    mistake_ = false;
    decided_ = false;
    ratingChange_ = 0;
}

int PuzzleSession::streak() const {
    return user_.getTraining().streak;
}

bool PuzzleSession::isFirstAttempt() const {
    return current_ && !user_.isSolved(current_->theme, current_->number) &&
           !user_.isTried(current_->theme, current_->number);
}

void PuzzleSession::rate(bool solved) {
    if (!isFirstAttempt()) return;
    TrainingRecord& record = user_.getTraining();
    const double before = record.rating.rating;
    // The difference is rounded, not the two ratings: 1500.4 to 1523.6 is 23.2 and shows 23, not
    // 24.
    if (rateAttempt(record, current_->rating, solved))
        ratingChange_ = static_cast<int>(std::lround(record.rating.rating - before));
}

void PuzzleSession::onMistake() {
    // Later mistakes in the same attempt change nothing more.
    if (!current_ || decided_) return;
    decided_ = true;
    mistake_ = true;
    rate(false);
    user_.markTried(current_->theme, current_->number);
    if (mode_ == PuzzleMode::Streak && !streakEnded_) {
        streakEnded_ = true;
        // With no puzzle stored, the next streak session starts a new run; record.streak keeps its
        // length until serveStreak(0) clears it.
        user_.getTraining().streakPuzzle = 0;
    }
}

void PuzzleSession::onSolved() {
    if (!current_) return;
    // Finishing the line after a mistake or hint earns no solved mark and no streak point.
    if (mistake_) return;
    if (!decided_) {
        decided_ = true;
        rate(true);
    }
    user_.markSolved(current_->theme, current_->number);
    TrainingRecord& record = user_.getTraining();
    if (mode_ == PuzzleMode::Daily) record.dailySolvedDay = day_;
    if (mode_ == PuzzleMode::Streak && !streakEnded_) {
        ++record.streak;
        record.bestStreak = std::max(record.bestStreak, record.streak);
    }
}

void PuzzleSession::serveStreak(int previousRating) {
    TrainingRecord& record = user_.getTraining();
    if (previousRating == 0) {
        // The run counter rises before the choice below, because it varies which puzzle
        // streakChoice picks.
        ++record.streakRuns;
        record.streak = 0;
        streakEnded_ = false;
    }
    auto seen = [this](const RatedPuzzle& p) {
        return user_.isSolved(p.theme, p.number) || user_.isTried(p.theme, p.number);
    };
    setCurrent(streakChoice(puzzles_, previousRating, record.streakRuns, seen));
    // At the top of the list the run is complete: it stays as the best, and a new one begins.
    record.streakPuzzle = current_ ? current_->id() : 0;
    // The inner call passes 0, so this test fails there and an empty list cannot recurse further.
    if (!current_ && previousRating != 0) serveStreak(0);
}

void PuzzleSession::next() {
    TrainingRecord& record = user_.getTraining();
    auto seen = [this](const RatedPuzzle& p) {
        return user_.isSolved(p.theme, p.number) || user_.isTried(p.theme, p.number);
    };
    switch (mode_) {
    case PuzzleMode::Themes: {
        const int theme = current_ ? current_->theme : 1;
        const int number = current_ && current_->number < kLastNumber ? current_->number + 1 : 1;
        user_.setPuzzle(number);
        setCurrent(find(theme, number).value_or(RatedPuzzle{theme, number, 0}));
        break;
    }
    case PuzzleMode::Rated:
        setCurrent(ratedChoice(puzzles_, record.rating.rating, seen));
        break;
    case PuzzleMode::Streak:
        // Moving on from an undecided puzzle also starts over, so a puzzle cannot be skipped to
        // keep the run.
        if (streakEnded_ || !current_ || !clean() || !decided_)
            serveStreak(0);
        else
            serveStreak(current_->rating);
        break;
    case PuzzleMode::Daily:
        // One a day: the same puzzle again.
        startAttempt();
        break;
    }
}

} // namespace training
