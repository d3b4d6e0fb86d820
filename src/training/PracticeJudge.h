#pragma once
#include "training/TrainingRecord.h"

#include <functional>
#include <optional>
#include <string>

// Whether a move solves a practice position: the review's best move does, the move played in
// the game does not, and any other move does when it keeps the mover's chances within the
// review's inaccuracy threshold of the best (less than 5 points of Win% lost). Pure; any
// thread.
namespace training {

enum class PracticeAnswer {
    Accepted,
    Refused,
    // No engine could say what the move is worth.
    Unknown,
};

// The mover's Win% after a move (UCI) of the position; nothing when no engine answered.
using WinAfterMove = std::function<std::optional<double>(const std::string& uci)>;

PracticeAnswer judgePracticeMove(const PracticePosition& position, const std::string& uci,
                                 const WinAfterMove& winAfter);

} // namespace training
