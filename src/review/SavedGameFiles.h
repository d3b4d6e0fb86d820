#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace review {

// One game file of the games/ folder, as the list of saved games shows it. Only the first game
// of a file is read, within the limits below, so that no file can make the list slow or big.
struct SavedGame {
    // Why a file shows no game.
    enum class Problem {
        None,
        Unreadable, // no game, or one the rules refuse
        TooBig,     // bigger than any game file is read (the review's read limit)
        LongTags,   // its tags are longer than the list reads
        LongGame,   // more moves than the list reads
        Variant,    // a variant the game does not play (Chess960 castling of its own)
    };
    std::string path;
    Problem problem = Problem::Unreadable;
    std::string event;        // the Event tag
    std::string white, black; // "?" when the file does not say
    std::string date;         // "2024.05.01"
    std::string result;       // "1-0", "0-1", "1/2-1/2", "*"
    std::size_t moves = 0;    // full moves
    bool reviewed = false;    // the file holds a whole review

    bool readable() const { return problem == Problem::None; }
};

// What the list keeps of a file at most: tag values are cut to TAG_BYTES (on a whole UTF-8
// character), comments to COMMENT_BYTES and NAGS NAGs a move; the tags must end within HEADER_BYTES
// of the file's start and the game within MAX_PLIES, else the file is listed with its problem.
// Files over the review's read limit are not read at all. So a file costs at most a few megabytes
// of memory and time linear in the bytes read, whatever it holds.
inline constexpr std::size_t TAG_BYTES = 256;
inline constexpr std::size_t COMMENT_BYTES = 512;
inline constexpr std::size_t NAGS = 8;
inline constexpr std::size_t HEADER_BYTES = 64 * 1024;
inline constexpr std::size_t MAX_PLIES = 5000;

// The PGN files in the folder: the game's own files first, newest first by the moment in their
// names ("2024-05-01_15-30-12_computer.pgn"), then any other file, newest first by when it was
// last written; empty when there is no such folder. Reading a file is describeSavedGame's.
std::vector<std::string> savedGameFiles(const std::string& folder);
// What the file says of its first game; problem says why it shows none.
SavedGame describeSavedGame(const std::string& path);

} // namespace review
