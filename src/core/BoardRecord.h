#pragma once
#include "user/GameTypes.h"
#include <string>

// What the user record keeps for a board: the side setting, the saved games and the custom start
// waiting for the next game. Main thread only.
class BoardRecord {
public:
    virtual ~BoardRecord() = default;
    // The user setting that the computer moves first.
    virtual bool isAIFirst() = 0;
    // The game mode the user chose last.
    virtual GAME_MODE storedGameMode() = 0;
    // The saved-game text of that mode ("" when none; puzzles keep none).
    virtual std::string savedGame(GAME_MODE mode) = 0;
    // The start position (FEN) of that mode's saved game; "" for the standard start.
    virtual std::string savedStart(GAME_MODE mode) = 0;
    // Stores the saved-game text and its start FEN ("" for the standard start) of that mode
    // (puzzles: nothing) and writes the user record.
    virtual void storeSavedGame(GAME_MODE mode, const std::string& text,
                                const std::string& startFen) = 0;
    // The custom start position waiting for the next game, gone once taken ("" when none).
    virtual std::string takeCustomStart() = 0;
};
