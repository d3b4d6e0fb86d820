#include "game/GamePgn.h"

#include <gtest/gtest.h>

namespace {

std::optional<std::string> tag(const chess::PgnGame& pgn, const std::string& name) {
    for (const chess::PgnTag& t : pgn.tags)
        if (t.name == name) return t.value;
    return std::nullopt;
}

} // namespace

// A game against the computer with hints says how many; one without, or a two-player game, has
// no such tag.
TEST(GamePgnHints, OnlyAGameWithHintsAgainstTheComputerSaysSo) {
    struct Case {
        GAME_MODE mode;
        int hints;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {MODE_VS_COMPUTER, 2, "2"},
        {MODE_VS_COMPUTER, 0, std::nullopt},
        {MODE_TWO_PLAYERS, 3, std::nullopt},
    };
    for (const Case& c : cases) {
        GamePgnInfo info;
        info.mode = c.mode;
        info.hints = c.hints;
        info.date = "2027.01.01";
        const chess::PgnGame pgn = gamePgn(chess::Game(), info, "*", "", false);
        EXPECT_EQ(tag(pgn, "Hints"), c.expected) << c.mode << " " << c.hints;
    }
}
