#include "engine/LevelNames.h"

#include "engine/EngineLevel.h"

#include <charconv>

namespace levels {

namespace {
constexpr std::string_view ENGINE = "Stockfish (";
constexpr std::string_view OLD_WORD = "level ";

// A whole decimal number, sign included, or nullopt.
std::optional<int> numberOf(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}
} // namespace

LevelName nameOf(int level) {
    if (isRung(level)) return {"Beginner", rungIndex(level) + 1};
    if (isKnown(level)) return {"Level", level};
    return {"", 0};
}

std::string englishName(int level) {
    return shownName(level, [](const std::string& word) { return word; });
}

std::string engineTagName(int level) {
    return std::string(ENGINE) + englishName(level) + ")";
}

std::optional<int> fromEngineTagName(std::string_view text) {
    if (!text.starts_with(ENGINE) || !text.ends_with(")")) return std::nullopt;
    const std::string_view inner = text.substr(ENGINE.size(), text.size() - ENGINE.size() - 1);
    // Versions before the names wrote the scale's own number.
    if (inner.starts_with(OLD_WORD)) {
        const std::optional<int> stored = numberOf(inner.substr(OLD_WORD.size()));
        if (stored && isKnown(*stored)) return stored;
        return std::nullopt;
    }
    for (int level = RUNG_B1; level <= LAST_LEVEL; ++level)
        if (isKnown(level) && englishName(level) == inner) return level;
    return std::nullopt;
}

} // namespace levels
