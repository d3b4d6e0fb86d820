#pragma once
#include "chess/Game.h"
#include "match/GameTypes.h"

#include <optional>
#include <string>

// The game of a mode kept in the user record to be resumed: the side digit ("1" when the
// computer has white), then each move in UCI with a comma after it ("0e2e4,e7e5,"), and the
// start position's FEN beside it for a game from a set-up position ("" for the standard start).
// Older records have no start and resume from the standard start.
namespace resume {

// The record's text of a game; "" for a standard game with no move yet (nothing to resume).
std::string textOf(const chess::Game& game, bool computerFirst, bool setUp);
// The game a record's text and start describe: each move matched against the legal moves of
// its position, and a side to move that still has a move. Nothing for a text that is not such a
// game (a stray digit, a move that is not legal, a game over, a start that is no position).
std::optional<chess::Game> gameOf(const std::string& text, const std::string& startFen);
// The same check, as the menu asks it before it offers to resume: a standard game is kept from
// its first move on, a set-up position from the start.
bool isLive(const std::string& text, const std::string& startFen = "");
// The game of a set-up position (the editor's FEN); nothing for a FEN that is no legal position.
std::optional<chess::Game> fromSetUp(const std::string& fen);

// The stored game of a mode (against the computer or between two players), as the user record
// has it now; the record's side digit must match who has white against the computer. A stored
// game that cannot be resumed is erased. Nothing for none.
std::optional<chess::Game> read(GAME_MODE mode, bool computerFirst);
// Stores the game of the mode (puzzles keep none) and writes the user record; "" erases it.
void store(GAME_MODE mode, const std::string& text, const std::string& startFen);

} // namespace resume
