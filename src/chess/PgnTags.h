#pragma once
#include "chess/Pgn.h"
#include "chess/Position.h"
#include "chess/Result.h"
#include <array>
#include <string_view>
#include <vector>

// The tags that say what a game is and where it starts.
namespace chess {

inline constexpr std::array<std::string_view, 7> SEVEN_TAGS = {"Event", "Site",  "Date",  "Round",
                                                               "White", "Black", "Result"};

bool isRosterOrSetUp(std::string_view name);

// The start the tags give: the FEN tag's position, else the standard one. Refuses, with the
// reason, a FEN that is no legal position and a variant other than chess; a Chess960 game
// only when its castling is chess's (each right's king on e1 or e8 and rook in the corner,
// also written as Shredder-FEN or X-FEN file letters), as then every move is a chess move.
// *variant (when given) says whether a refusal is for the variant.
Result<Position> startOfTags(const std::vector<PgnTag>& tags, bool* variant = nullptr);

} // namespace chess
