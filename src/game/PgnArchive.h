#pragma once
#include "user/GameTypes.h"

#include <string>

// The games/ folder under the data folder: one PGN file per game, named after the moment of its
// first write ("2024-05-01_15-30-12_computer.pgn"). The file of each mode's game in progress is
// remembered for the run and in the key-value store, so a resumed game goes on writing its own
// file, and a store that cannot be written still leaves one file per game. Main thread.
class PgnArchive {
public:
    explicit PgnArchive(GAME_MODE mode);

    // The folder, ending in '/'.
    static std::string folder();
    // The full path of the mode's current game file; "" before its first write.
    std::string currentFile() const;
    // The next write starts a new file: a new game has begun.
    void startNewGame();
    // Writes the text as the mode's current game, in a new file when there is none; false (and
    // the file as it was) when it cannot be written.
    bool write(const std::string& pgnText);
    // "2024.05.01": the day the current file was begun, or today before the first write.
    std::string gameDate() const;

private:
    std::string storeKey() const;
    std::string newFileName() const;

    GAME_MODE mode;
};
