#pragma once
#include "stage/Button.h"

// The menu's button to the day's puzzle, with a check mark once today's is solved; a tap opens
// it. Main thread.
namespace shell {

constexpr const char* DAILY_PUZZLE_NAME = "DAILY_PUZZLE_BTN";
constexpr const char* DAILY_SOLVED_NAME = "DAILY_SOLVED";

// A button of `scale` with its title at `titleSize` design units.
stage::RefPtr<stage::Button> makeDailyPuzzleButton(float scale, float titleSize);

} // namespace shell
