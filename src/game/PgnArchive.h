#pragma once
#include "game/CurrentGameFiles.h"
#include "match/GameTypes.h"

#include <memory>
#include <string>

// The games/ folder under the data folder: one PGN file per game, named after the moment of its
// first write ("2024-05-01_15-30-12_computer.pgn"). The file of each mode's game in progress is
// remembered for the run and in the key-value store, so a resumed game goes on writing its own
// file, and a store that cannot be written still leaves one file per game. The files are written
// by the file writer's thread, never on the main thread. Main thread.
class PgnArchive {
public:
    explicit PgnArchive(GAME_MODE mode);

    // The folder, ending in '/'.
    static std::string folder();
    // The full path of the mode's current game file; "" before its first write. The file itself
    // may still wait in the file writer's queue.
    std::string currentFile() const;
    // The next write starts a new file: a new game has begun.
    void startNewGame();
    // Queues the text as the mode's current game, in a new file when there is none; false when
    // nothing is written in the data folder this run. A write that fails on disk leaves the file
    // as it was, and the file writer tells why.
    bool write(const std::string& pgnText);
    // "2024.05.01": the day the current file was begun, or today before the first write.
    std::string gameDate() const;

private:
    std::string storeKey() const;
    const CurrentGameFiles::Entry& entry() const;
    std::shared_ptr<stage::WrittenFile> newFile() const;

    GAME_MODE mode;
};
