#pragma once
#include "chess/Move.h"
#include "chess/Position.h"
#include "chess/Result.h"
#include <string>
#include <string_view>

// Standard algebraic notation ("Nbd7", "exd6", "e8=Q+", "O-O-O#"), as PGN writes moves.
namespace chess {

// The SAN of a legal move here, with "+" for check and "#" for mate.
std::string sanText(const Position& pos, Move m);
// The legal move the text names here. Accepts what PGN files hold: "O-O" or "0-0", a promotion
// with or without "=", any "+", "#", "!" or "?" after the move, more disambiguation than needed.
// Refuses, with the reason, a text that names no legal move or more than one.
Result<Move> parseSan(const Position& pos, std::string_view text);
// True when the text is written as a SAN move, legal here or not.
bool isSanMoveText(std::string_view text);

} // namespace chess
