// A game from a set-up position (the editor's and a custom game's way in): the FEN read as the
// game reads it, then a match that starts from it.
#include "FuzzInput.h"

#include "chess/MoveGen.h"
#include "game/ResumeRecord.h"
#include "match/Match.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<chess::Game> game = resume::fromSetUp(fuzz::text(data, size));
    if (!game) return 0;
    match::Match match(std::move(*game), MODE_TWO_PLAYERS);
    match.begin();
    fuzz::require(match.isOver() || chess::hasLegalMove(match.game().position()),
                  "a game that goes on has a move");
    return 0;
}
