#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace review {

// One game of a game file, as the list of saved games shows it. A game is read within the limits
// below, so that no file can make the list slow or big.
struct SavedGame {
    // Why a game shows nothing.
    enum class Problem {
        None,
        Unreadable, // no game, or one the rules refuse
        TooBig,     // bigger than any game file is read (the review's read limit)
        LongTags,   // its tags are longer than the list reads
        LongGame,   // more moves than the list reads
        Variant,    // a variant the game does not play (Chess960 castling of its own)
    };
    std::string path;
    std::size_t index = 0; // the game's place in its file, 0 for the first
    // The games of the file, counted up to MAX_LISTED_GAMES (describeSavedGame only).
    std::size_t games = 1;
    Problem problem = Problem::Unreadable;
    std::string event;        // the Event tag
    std::string white, black; // "?" when the file does not say
    std::string date;         // "2024.05.01"
    std::string time;         // "15:30", "15:30 UTC"; "" when unknown
    std::string result;       // "1-0", "0-1", "1/2-1/2", "*"
    std::size_t moves = 0;    // full moves
    bool reviewed = false;    // the game holds a whole review

    bool readable() const { return problem == Problem::None; }
};

// What the list keeps of a game at most: tag values are cut to TAG_BYTES (on a whole UTF-8
// character), comments to COMMENT_BYTES and NAGS NAGs a move; the tags must end within
// HEADER_BYTES of the game's start and the game within MAX_PLIES, else the game is listed with
// its problem. Files over the review's read limit are not read at all, and no more than
// MAX_LISTED_GAMES games of a file are listed. So a file costs at most a few megabytes of memory
// and time linear in the bytes read, whatever it holds.
inline constexpr std::size_t TAG_BYTES = 256;
inline constexpr std::size_t COMMENT_BYTES = 512;
inline constexpr std::size_t NAGS = 8;
inline constexpr std::size_t HEADER_BYTES = 64 * 1024;
inline constexpr std::size_t MAX_PLIES = 5000;
inline constexpr std::size_t MAX_LISTED_GAMES = 2000;

// The PGN files in the folder: the game's own files first, newest first by the moment in their
// names ("2024-05-01_15-30-12_computer.pgn"), then any other file, newest first by when it was
// last written; empty when there is no such folder. Reading a file is describeSavedGame's.
std::vector<std::string> savedGameFiles(const std::string& folder);
// What the file says of its first game, and how many games it holds; problem says why the first
// game shows nothing.
SavedGame describeSavedGame(const std::string& path);
// Every game of the file in order, up to MAX_LISTED_GAMES; one entry with the problem when the
// file holds no game or cannot be read.
std::vector<SavedGame> describeGamesOfFile(const std::string& path);

} // namespace review
