#pragma once
#include "analysis/GameReview.h"
#include "chess/Pgn.h"
#include "chess/Result.h"

#include <cstdint>
#include <string>

namespace analysis {

// Game files bigger than this are not read: no game of ours comes near it, and a file is never
// loaded whole into memory past it.
inline constexpr std::uintmax_t MAX_GAME_FILE_BYTES = 4 * 1024 * 1024;

// The first game of the PGN file at path; refused with the reason when the file cannot be read
// or holds no readable game. Any thread.
chess::Result<chess::PgnGame> readPgnFile(const std::string& path);

// The reason saveReviewToFile gives when the file with the review would be too big to read.
inline constexpr const char* REVIEW_TOO_BIG = "the file would be too big to read with the review";

// Writes the review into the game file at path when the file still holds the reviewed game (the
// same start and moves) and stays within the read limit with it: its tags and comments stay,
// the review's commands, NAGs and accuracy tags are added. The file is replaced whole
// (replaceFile), so it is never left half written. False with the reason otherwise, the file as
// it was. Any thread.
bool saveReviewToFile(const std::string& path, const GameReview& review, std::string& reason);

} // namespace analysis
