// A game file as Saved Games lists it: the file's first game with its count, and every game.
#include "FuzzInput.h"

#include "review/SavedGameFiles.h"

#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/game_listing_fuzz." + std::to_string(getpid()) + ".pgn";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const review::SavedGame first = review::describeSavedGame(path);
    const std::vector<review::SavedGame> games = review::describeGamesOfFile(path);
    fuzz::require(!games.empty(), "a file lists at least one row");
    fuzz::require(games.size() <= review::MAX_LISTED_GAMES, "no more games than the limit");
    fuzz::require(first.games == 0 ? !games.front().readable() : games.size() == first.games,
                  "the count is the list's");
    fuzz::require(first.readable() == games.front().readable(), "the first game reads the same");
    for (std::size_t i = 0; i < games.size(); ++i)
        fuzz::require(games[i].index == i || !games[i].readable(), "games in file order");
    return 0;
}
