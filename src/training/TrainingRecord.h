#pragma once
#include "training/Glicko2.h"

#include <string>
#include <vector>

// What the player's training has gathered beyond the puzzles' solved marks: the puzzle rating
// with its history, the streak, the daily puzzle's last solved day and the practice positions
// taken from reviewed games. A value; main thread.
namespace training {

// One of the player's reviewed mistakes, to be solved by a better move than the one played.
struct PracticePosition {
    std::string fen;
    // The move played (UCI), which must be refused, and the review's best move (UCI).
    std::string played;
    std::string best;
    // The mover's chances (Win%) with the best move, as the review found them.
    double bestWin = 50;
    // Where it came from: the saved game's file name and the move's number and side ("12…").
    std::string game;
    std::string moveLabel;
    bool solved = false;
    bool tried = false;
};

struct TrainingRecord {
    Glicko2Rating rating;
    // The rating (rounded) after each rated puzzle, oldest first.
    std::vector<int> history;
    // The run of the streak under way, the best ever, and the puzzle the run is on (its
    // database ID, 0 when no streak runs); runs counts every streak begun.
    int streak = 0;
    int bestStreak = 0;
    int streakPuzzle = 0;
    int streakRuns = 0;
    // The calendar day (days since 1970-01-01) whose daily puzzle was last solved; 0 for none.
    int dailySolvedDay = 0;
    std::vector<PracticePosition> practice;
};

// The history keeps this many ratings, the newest.
constexpr std::size_t kMaxHistory = 1000;
// Practice positions past this many are not added (the oldest stay).
constexpr std::size_t kMaxPractice = 500;

// The record as one JSON object.
std::string trainingToJson(const TrainingRecord& record);
// The record of a JSON object; anything missing, of the wrong type or out of range takes its
// first-run value, and text that is no JSON object gives the first-run record.
TrainingRecord trainingFromJson(const std::string& text);

} // namespace training
