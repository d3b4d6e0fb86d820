#pragma once
#include "chess/Move.h"
#include "chess/Position.h"

#include <string>

// What the game says aloud of a board, in the interface's language, for players who cannot see
// it: a move ("Knight takes e5, check"), a square, a side's pieces, the whole board. Texts come
// from the interface's translations; squares stay in algebraic names ("e5").
namespace board {

std::string spokenMove(const chess::Position& before, chess::Move move);
std::string spokenSquare(const chess::Position& position, chess::Square square);
std::string spokenPieces(const chess::Position& position, chess::Color side);
// Both sides' pieces and the side to move.
std::string spokenBoard(const chess::Position& position);
// The language tag the speech service is asked for: "vi" or "en".
std::string speechLanguage();
// Says a text aloud when speech is on (see stage::Speech).
void speak(const std::string& text, bool interrupt = false);

} // namespace board
