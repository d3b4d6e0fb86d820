#pragma once
#include "engine/RungMoveChoice.h"

#include <array>
#include <string_view>

namespace engine {

// What the robot asks of one engine build at a level 1..20: Stockfish builds differ in strength
// at the same settings, so each engine the game runs on has its own row per level, calibrated
// so that a level means the same strength on each (bench/ladder.sh, README "Engine levels").
struct LevelSetting {
    int skill = 0;      // "Skill Level"
    int depth = 1;      // the search's depth limit
    int moveTimeMs = 0; // the search's time limit without a clock
};

struct LevelTable {
    std::string_view name;               // as chess-tool's --levels names it
    std::array<LevelSetting, 20> levels; // index level - 1
    std::array<RungStyle, 3> rungs;      // B1..B3
    int maxThreads = 4; // the levels above the low ones search on one thread per core, up to this
};

// Debian's Stockfish 15.1, a child process of the desktop game.
const LevelTable& desktopLevels();
// stockfish.js 19 lite, single-threaded, in the web build's Web Worker.
const LevelTable& webLevels();
// The table of that name, or null.
const LevelTable* levelTableNamed(std::string_view name);

} // namespace engine
