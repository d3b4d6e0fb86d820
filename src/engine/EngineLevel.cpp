#include "engine/EngineLevel.h"

#include <algorithm>

namespace levels {

bool isRung(int level) {
    return level >= RUNG_B1 && level <= RUNG_B4;
}

bool isKnown(int level) {
    return isRung(level) || (level >= FIRST_LEVEL && level <= LAST_LEVEL);
}

int normalized(int level) {
    return isKnown(level) ? level : std::clamp(level, FIRST_LEVEL, LAST_LEVEL);
}

int fromStored(int value) {
    return isKnown(value) ? value : FIRST_LEVEL;
}

int rungIndex(int level) {
    return std::clamp(level, RUNG_B1, RUNG_B4) - RUNG_B1;
}

std::string name(int level) {
    if (isRung(level)) return "B" + std::to_string(rungIndex(level) + 1);
    return isKnown(level) ? std::to_string(level) : std::string();
}

std::optional<int> fromName(std::string_view text) {
    for (int level = RUNG_B1; level <= LAST_LEVEL; ++level) {
        const std::string known = name(level);
        if (known.empty() || known.size() != text.size()) continue;
        if (std::equal(known.begin(), known.end(), text.begin(),
                       [](char a, char b) { return a == (b == 'b' ? 'B' : b); }))
            return level;
    }
    return std::nullopt;
}

} // namespace levels
