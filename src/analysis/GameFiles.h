#pragma once
#include <optional>
#include <string>

// The games/ folder of the data folder, where the game keeps every game it writes, and the
// names it gives its own files there.
namespace analysis {

// The folder, ending in '/'; "" when there is no data folder.
std::string gamesFolder();

// "2024-05-01_15-30-12": now, in local time, as the game's own file names begin.
std::string momentName();

// A name the game gives a file of its own: the moment of the game's first write, what wrote it
// ("computer", "two-players", "review", "pasted": a text the player pasted, "analysis": the
// analysis board's) and, for more begun in one second, a number:
// "2024-05-01_15-30-12_computer.pgn", "2024-05-01_15-30-12_review_2.pgn".
struct OwnGameName {
    std::string moment;
    std::string writer; // "computer", "two-players", "review", "pasted" or "analysis"
    int number = 1;
};
std::optional<OwnGameName> ownGameName(const std::string& fileName);

// A file the game wrote itself: one of its own names, in the games folder.
bool isOwnGameFile(const std::string& path);

} // namespace analysis
