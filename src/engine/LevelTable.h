#pragma once
#include "engine/EngineLevel.h"
#include "engine/RungMoveChoice.h"

#include <array>
#include <optional>
#include <string_view>

namespace engine {

// What the robot asks of one engine build at a level 9..20: Stockfish builds differ in strength
// at the same settings, so each engine the game runs on has its own row per level, calibrated
// so that a level means the same strength on each (bench/ladder.sh, README "Engine levels").
struct LevelSetting {
    int skill = 0;      // "Skill Level"
    int depth = 1;      // the search's depth limit
    int moveTimeMs = 0; // the search's time limit without a clock
};

// Levels 1 to this one choose among the engine's scores as the rungs do, a person's choice.
constexpr int PICKED_LEVEL_TOP = 8;

struct LevelTable {
    std::string_view name;                                  // as chess-tool's --levels names it
    std::array<LevelSetting, 20 - PICKED_LEVEL_TOP> levels; // the levels above, from 9 up
    std::array<RungStyle, levels::RUNG_COUNT> rungs;        // B1..B4
    std::array<RungStyle, PICKED_LEVEL_TOP> lowLevels;      // levels 1..PICKED_LEVEL_TOP
    int maxThreads = 4; // the levels above the low ones search on one thread per core, up to this
    // B1..B4, then levels 1..20: the rating the ladder measured on this engine (engine Elo,
    // rounded to 50), where it has measured one.
    std::array<std::optional<int>, levels::RUNG_COUNT + 20> ratings{};
};

// The measured rating of a rung or level on table, or nullopt.
std::optional<int> approximateRating(const LevelTable& table, int level);

// Debian's Stockfish 15.1, a child process of the desktop game.
const LevelTable& desktopLevels();
// stockfish.js 19 lite, single-threaded, in the web build's Web Worker.
const LevelTable& webLevels();
// The table of that name, or null.
const LevelTable* levelTableNamed(std::string_view name);

} // namespace engine
