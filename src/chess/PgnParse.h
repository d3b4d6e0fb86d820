#pragma once
#include "chess/Pgn.h"
#include "chess/PgnCursor.h"
#include "chess/PgnLimits.h"
#include <string>

// The reader's parts, for PgnReader alone.
namespace chess {

// No move, result or tag name comes near this; a longer word is refused rather than kept.
inline constexpr std::size_t MAX_WORD = 255;

struct PgnFailure {
    std::string message;
    PgnLimit limit = PgnLimit::None;
    // Where the failing piece began, so that the reading can go on after it.
    std::size_t offset = 0;
};

// Blanks, byte-order marks and '%' escape lines.
void skipPgnBlank(PgnCursor& in);
// Adds c while the text holds fewer than limit bytes, and the rest of a character begun
// before: a cut text ends on a whole UTF-8 character.
void appendCapped(std::string& to, char c, std::size_t limit);
// The movetext of a game whose tags and start are read, up to its result or the next game's
// tags; false with the failure.
bool readMovetext(PgnCursor& in, const PgnLimits& limits, PgnGame& game, PgnFailure& failure);

} // namespace chess
