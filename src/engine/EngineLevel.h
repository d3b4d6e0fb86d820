#pragma once
#include <optional>
#include <string>
#include <string_view>

// The engine levels a player can choose, on one ordered int scale: the beginner rungs B1
// (weakest) to B4 as -4 to -1, then the levels 1 to 20. The rungs lie below 1 so that a reader
// that knows only 1 to 20 takes a stored rung for a value out of range and plays level 1, its
// nearest level; 0 is no level at all (an absent record member reads 0). A rung keeps its value
// when a weaker one is added below it: what a record holds keeps about its strength.
namespace levels {

constexpr int RUNG_B1 = -4;
constexpr int RUNG_B2 = -3;
constexpr int RUNG_B3 = -2;
constexpr int RUNG_B4 = -1;
constexpr int RUNG_COUNT = 4;
constexpr int FIRST_LEVEL = 1;
constexpr int LAST_LEVEL = 20;

bool isRung(int level);
// A rung or one of 1 to 20.
bool isKnown(int level);
// A known level as it is; anything else the nearest of 1 to 20.
int normalized(int level);
// What a stored value means: a known level as it is, anything else level 1.
int fromStored(int value);
// 0 for B1 to 3 for B4; the rung's place in its row.
int rungIndex(int level);
// "B1" to "B4", "1" to "20"; "" for an unknown value.
std::string name(int level);
// The level a name stands for ("B2", "b2", "7"), or nullopt.
std::optional<int> fromName(std::string_view text);

} // namespace levels
