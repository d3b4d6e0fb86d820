#pragma once
#include "chess/Game.h"
#include "chess/Pgn.h"
#include "match/GameTypes.h"

#include <string>

// Who played a game and how, for its PGN tags.
struct GamePgnInfo {
    GAME_MODE mode = MODE_TWO_PLAYERS;
    bool engineIsWhite = false;
    int engineLevel = 0;
    GAME_LEVEL timeControl = LEVEL_UNLIMITED;
    std::string date; // "2024.05.01"
    // Hints the player took (against the computer); a game with any says so in a tag.
    int hints = 0;
};

// The PGN of a game: the Seven Tag Roster (the engine named with its level), TimeControl,
// Termination, ECO and Opening once the game has reached a named opening, the moves, the result
// ("*" while it runs) and, for a finished game, why it ended as a comment after the last move.
chess::PgnGame gamePgn(const chess::Game& game, const GamePgnInfo& info, const std::string& result,
                       const std::string& endText, bool timeForfeit);
