// A stored game's text, as the menu checks it and the game screen resumes it.
#include "FuzzInput.h"

#include "game/ResumeRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string stored = fuzz::text(data, size);
    const bool live = resume::isLive(stored);
    const std::optional<chess::Game> game = resume::gameOf(stored, "");
    fuzz::require(!live || game, "a live stored game resumes");
    // What resumes is written back as it was read, but for a promotion letter's case.
    if (game && !game->moves().empty())
        fuzz::require(resume::gameOf(resume::textOf(*game, stored[0] == '1', false), "")->moves() ==
                          game->moves(),
                      "a resumed game stores the same moves");
    return 0;
}
