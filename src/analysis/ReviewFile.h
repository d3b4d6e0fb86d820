#pragma once
#include "analysis/GameReview.h"
#include "chess/Pgn.h"
#include "chess/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace analysis {

// Game files bigger than this are not read: no game of ours comes near it, and a file is never
// loaded whole into memory past it.
inline constexpr std::uintmax_t MAX_GAME_FILE_BYTES = 4 * 1024 * 1024;

// The game of the PGN file at path at that place (0 the first); refused with the reason when
// the file cannot be read or that game is not readable. Any thread.
chess::Result<chess::PgnGame> readPgnFile(const std::string& path, std::size_t index = 0);
// The text of the PGN file at path, within the read limit. Any thread.
chess::Result<std::string> readGameFileText(const std::string& path);

// The reason saveReviewToFile gives when the file with the review would be too big to read.
inline constexpr const char* REVIEW_TOO_BIG = "the file would be too big to read with the review";

// The file of the games folder that the review of this game from elsewhere went into (the same
// players, date, event, start and moves); "" when there is none. Any thread.
std::string findReviewCopy(const chess::PgnGame& game);

// Writes the review of the game in the file at path where it belongs, when the file still holds
// the reviewed game (the same start and moves, among any games of the file) and the review keeps
// it within the read limit:
// - a file the game wrote itself (isOwnGameFile) that holds that one game is replaced whole
//   (replaceFile) with the review in it, its tags and comments kept;
// - any other file is never written: the game with its review goes into the game's review copy
//   (findReviewCopy), or a new file of its own in the games folder
//   ("2024-05-01_15-30-12_review.pgn"), the file at path left byte for byte.
// True with *savedTo the file written; false with the reason otherwise, every file as it was.
// Any thread.
bool saveReviewToFile(const std::string& path, const GameReview& review, std::string& reason,
                      std::string* savedTo = nullptr);

} // namespace analysis
