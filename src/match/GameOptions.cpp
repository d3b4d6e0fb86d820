/*
 * Translates a time control into milliseconds, labels and clock direction through tables indexed
 * by the level. The chosen level lives in the singleton, while the static functions answer for any
 * level and share one range check.
 */
#include "match/GameOptions.h"

#include "stage/Immortal.h"

namespace {

// Entries follow the order of GAME_LEVEL. The array bound catches a surplus entry, but a missing
// one silently becomes 0, or null among the labels.
constexpr int kBaseMinutes[GAME_LEVEL_COUNT] = {1, 3, 5, 10, 15, 10, 3, 2, 0, 0, 0, 0};
constexpr int kIncrementSeconds[GAME_LEVEL_COUNT] = {0, 0, 0, 0, 10, 5, 2, 1, 1, 2, 5, 0};
constexpr const char* kLabels[GAME_LEVEL_COUNT] = {
    "1",     "3",     "5",          "10",         "15 + 10",    "10 + 5",
    "3 + 2", "2 + 1", "1 sec/move", "2 sec/move", "5 sec/move", "Unlimited"};

// A stored level may be anything; indexing the tables must stay inside them.
bool inTable(GAME_LEVEL level) {
    return level >= 0 && level < GAME_LEVEL_COUNT;
}

} // namespace

GameOptions* GameOptions::getInstance() {
    static stage::Immortal<GameOptions> options;
    return &options.get();
}

bool GameOptions::isFixedTimeLevel() const {
    return gameLevel >= LEVEL_1_SEC_PER_MOVE && gameLevel <= LEVEL_UNLIMITED;
}

int GameOptions::baseTime() const {
    return baseTimeOf(gameLevel);
}

int GameOptions::timeIncrement() const {
    return incrementOf(gameLevel);
}

int GameOptions::baseTimeOf(GAME_LEVEL level) {
    // LEVEL_3_PLUS_2 is index 6: 3 * 60000 gives 180000 ms here, and its increment is 2 * 1000 =
    // 2000 ms.
    return inTable(level) ? kBaseMinutes[level] * 60000 : 0;
}

int GameOptions::incrementOf(GAME_LEVEL level) {
    return inTable(level) ? kIncrementSeconds[level] * 1000 : 0;
}

bool GameOptions::countsDown(GAME_LEVEL level) {
    return inTable(level) && level < LEVEL_1_SEC_PER_MOVE;
}

void GameOptions::init() {
    // Resets the level alone; strength and the two-player clock keep their values.
    gameLevel = LEVEL_UNLIMITED;
}

const char* GameOptions::levelLabel(GAME_LEVEL level) {
    return inTable(level) ? kLabels[level] : "";
}
