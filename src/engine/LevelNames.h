#pragma once
#include <optional>
#include <string>
#include <string_view>

// How the engine levels of engine/EngineLevel.h are named to players, in one table: a word and a
// number ("Beginner 1" to "Beginner 3", "Level 1" to "Level 20"). The word is also the key of
// its translation, so every screen and every file names a level alike.
namespace levels {

struct LevelName {
    const char* word; // "Beginner", "Level"; empty for an unknown value
    int number;       // 1 for B1, 5 for level 5
};

LevelName nameOf(int level);
// "Beginner 1", "Level 5"; "" for an unknown value.
std::string englishName(int level);
// The same with the word looked up by translate (the interface language).
template <class Translate> std::string shownName(int level, Translate&& translate) {
    const LevelName name = nameOf(level);
    if (!*name.word) return {};
    return translate(std::string(name.word)) + " " + std::to_string(name.number);
}
// The computer's name in a PGN player tag: "Stockfish (Level 5)".
std::string engineTagName(int level);
// The level of such a name, also as older versions wrote it ("Stockfish (level -3)"); nullopt
// for any other name.
std::optional<int> fromEngineTagName(std::string_view text);

} // namespace levels
