#include "engine/LevelTable.h"

namespace engine {
namespace {

// Levels 9..18 at their own depth, 19 and 20 deeper; skill one below the level, 20 at full
// strength; a move's time grows by 125 ms a level.
constexpr std::array<LevelSetting, 12> STOCKFISH_LEVELS = {{{8, 9, 1125},
                                                            {9, 10, 1250},
                                                            {10, 11, 1375},
                                                            {11, 12, 1500},
                                                            {12, 13, 1625},
                                                            {13, 14, 1750},
                                                            {14, 15, 1875},
                                                            {15, 16, 2000},
                                                            {16, 17, 2125},
                                                            {17, 18, 2250},
                                                            {18, 20, 2375},
                                                            {20, 22, 2500}}};

// Each step about 150 Elo on the ladder (README "Engine levels"). The mean loss aimed at is the
// main knob: it shrinks by about a quarter a step; the obvious moves come a little more often,
// and every second or third step the search goes one move deeper.
constexpr std::array<RungStyle, levels::RUNG_COUNT> RUNGS = {{
    {1, 0.80, 340},
    {1, 0.84, 290},
    {1, 0.87, 222},
    {1, 0.89, 180},
}};
constexpr std::array<RungStyle, PICKED_LEVEL_TOP> LOW_LEVELS = {{
    {1, 0.90, 150},
    {2, 0.90, 168},
    {2, 0.92, 145},
    {2, 0.93, 110},
    {3, 0.94, 93},
    {3, 0.95, 55},
    {4, 0.96, 40},
    {4, 0.97, 28},
}};

// The ladder's calibration of this table (README "Engine levels"): B1..B4, levels 1..9.
constexpr std::array<std::optional<int>, levels::RUNG_COUNT + 20> MEASURED = {
    0, 50, 200, 300, 450, 500, 550, 750, 850, 1000, 1150, 1200, 2350};

constexpr LevelTable DESKTOP = {"stockfish-15", STOCKFISH_LEVELS, RUNGS, LOW_LEVELS, 4, MEASURED};

// The desktop's settings until a ladder run on this engine (bench/ladder.sh build-bench 16 --web)
// places its levels against the same anchors, and so no measured ratings yet; only the threads
// differ: the single-threaded build needs no SharedArrayBuffer.
constexpr LevelTable WEB = {"stockfish-19-lite", STOCKFISH_LEVELS, RUNGS, LOW_LEVELS, 1};

} // namespace

const LevelTable& desktopLevels() {
    return DESKTOP;
}

const LevelTable& webLevels() {
    return WEB;
}

std::optional<int> approximateRating(const LevelTable& table, int level) {
    if (!levels::isKnown(level)) return std::nullopt;
    const int index = levels::isRung(level) ? levels::rungIndex(level)
                                            : levels::RUNG_COUNT + level - levels::FIRST_LEVEL;
    return table.ratings.at(static_cast<std::size_t>(index));
}

const LevelTable* levelTableNamed(std::string_view name) {
    for (const LevelTable* table : {&DESKTOP, &WEB})
        if (table->name == name) return table;
    return nullptr;
}

} // namespace engine
