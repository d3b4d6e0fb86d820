#include "engine/LevelTable.h"

namespace engine {
namespace {

// Levels 1..18 at their own depth, 19 and 20 deeper; skill one below the level, 20 at full
// strength; a move's time grows by 125 ms a level.
constexpr LevelTable DESKTOP = {
    "stockfish-15",
    {{{0, 1, 125},    {1, 2, 250},    {2, 3, 375},    {3, 4, 500},    {4, 5, 625},
      {5, 6, 750},    {6, 7, 875},    {7, 8, 1000},   {8, 9, 1125},   {9, 10, 1250},
      {10, 11, 1375}, {11, 12, 1500}, {12, 13, 1625}, {13, 14, 1750}, {14, 15, 1875},
      {15, 16, 2000}, {16, 17, 2125}, {17, 18, 2250}, {18, 20, 2375}, {20, 22, 2500}}},
    // Depth grows, the obvious moves come a little more often and the mistakes get smaller.
    {{{1, 0.85, 220}, {2, 0.9, 120}, {3, 0.94, 60}}},
    4,
};

// The desktop's settings until a ladder run on this engine (bench/ladder.sh build-bench 16 --web)
// places its levels against the same anchors; only the threads differ.
constexpr LevelTable WEB = {
    "stockfish-19-lite",
    {{{0, 1, 125},    {1, 2, 250},    {2, 3, 375},    {3, 4, 500},    {4, 5, 625},
      {5, 6, 750},    {6, 7, 875},    {7, 8, 1000},   {8, 9, 1125},   {9, 10, 1250},
      {10, 11, 1375}, {11, 12, 1500}, {12, 13, 1625}, {13, 14, 1750}, {14, 15, 1875},
      {15, 16, 2000}, {16, 17, 2125}, {17, 18, 2250}, {18, 20, 2375}, {20, 22, 2500}}},
    {{{1, 0.85, 220}, {2, 0.9, 120}, {3, 0.94, 60}}},
    // The single-threaded build: no SharedArrayBuffer needed.
    1,
};

} // namespace

const LevelTable& desktopLevels() {
    return DESKTOP;
}

const LevelTable& webLevels() {
    return WEB;
}

const LevelTable* levelTableNamed(std::string_view name) {
    for (const LevelTable* table : {&DESKTOP, &WEB})
        if (table->name == name) return table;
    return nullptr;
}

} // namespace engine
