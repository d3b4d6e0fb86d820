#pragma once
#include "chess/Outcome.h"
#include "chess/Types.h"

#include <optional>
#include <string>

// The result of a game as the player reads it: the winner in the screen's terms (a colour between
// two players, "you" or the computer against the engine) and the sentence of the result dialog
// ("Black wins by checkmate"), chosen from the game's outcome.
enum class GameWinner { White, Black, You, Computer, Draw };

// The outcome's winner as the screen names it: You or Computer when the engine plays a side.
GameWinner winnerOf(const chess::Outcome& outcome, std::optional<chess::Color> engineSide);
// The result sentence in English, the key of its translation.
const char* resultKey(GameWinner winner, chess::EndReason reason);
// The same in the user's language.
std::string resultText(GameWinner winner, chess::EndReason reason);
// The sound of the result: a cheer for a win of the player's, an alert for a loss or a draw.
const char* resultSound(GameWinner winner);
// The analytics event of the result ("White_Win", "Draw").
const char* resultEvent(GameWinner winner);
