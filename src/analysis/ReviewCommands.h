#pragma once
#include "analysis/GameReview.h"
#include "chess/Position.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The review's "[%eval E]" and older "[%best SAN ...]" commands inside PGN comments.
namespace analysis {

// The "[%eval E]" command of a score; empty for a game won on the board, which has none.
std::string evalCommand(const Score& score);
// Whether the comment is one eval command and nothing else.
bool isEvalCommand(std::string_view comment);
// Whether the comment holds an eval or best command.
bool hasReviewCommand(std::string_view comment);
// The comment without its "[%eval ...]" and "[%best ...]" commands.
std::string withoutReviewCommands(std::string_view comment);

// What a position's comments say: the first readable eval, and the first best line as far as it
// is legal from `at`; a command never runs from one comment into the next.
struct CommentedEval {
    std::optional<Score> score;
    // Whether a best command was there at all, even an unreadable one.
    bool hasBest = false;
    std::vector<chess::Move> best;
};
CommentedEval readReviewCommands(const std::vector<std::string>& comments,
                                 const chess::Position& at);

} // namespace analysis
