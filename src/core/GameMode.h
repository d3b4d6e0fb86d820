#pragma once
// The board's game modes are the shared game types.
#include "shell/GameTypes.h"
