#pragma once
#include "engine/SearchClock.h"

// The chess clock of the game against the computer and what the engine is told of it.

// Sets the chess clock for the time control of the game options: counting up for a fixed time
// a move or none, else each side's base time and increment; the times the user record kept for
// a game in progress come back. Main thread.
void resetClockForTimeControl();
// The two players' clock: counting down for their chosen level, the times kept for their game
// in progress back; counting up without one. Main thread.
void resetClockForTwoPlayers();
// The time control and the clocks as a search is asked for now.
engine::SearchClock searchClockNow();
