#pragma once
#include "chess/Position.h"
#include "chess/Result.h"

#include <string_view>

// A FEN as players paste it: spaces and line breaks around it, and the four fields of an EPD
// line (no move counters), which then read as a game's start's, 0 and 1. Pure.
chess::Result<chess::Position> readPastedFen(std::string_view text);
