#pragma once
// Until the shared game types land, the board's game modes are defined here.
#if __has_include("shell/GameTypes.h")
#include "shell/GameTypes.h"
#else
enum GAME_MODE : int { MODE_VS_COMPUTER = 0, MODE_TWO_PLAYERS = 1, MODE_PUZZLE = 2 };
#endif
