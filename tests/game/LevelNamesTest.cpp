#include "engine/LevelNames.h"
#include "engine/EngineLevel.h"

#include <gtest/gtest.h>

namespace {

// Every level has one name, its PGN player name reads back as the level, and the names older
// versions wrote ("level -3" for the weakest rung) are still understood.
TEST(LevelNames, NamesTagsAndOlderTagsReadBack) {
    const struct {
        int level;
        const char* name;
    } rows[] = {{levels::RUNG_B1, "Beginner 1"},
                {levels::RUNG_B3, "Beginner 3"},
                {levels::RUNG_B4, "Beginner 4"},
                {1, "Level 1"},
                {20, "Level 20"}};
    for (const auto& row : rows) {
        EXPECT_EQ(levels::englishName(row.level), row.name);
        EXPECT_EQ(levels::fromEngineTagName(levels::engineTagName(row.level)), row.level);
    }
    EXPECT_EQ(levels::engineTagName(5), "Stockfish (Level 5)");
    // The weakest rung of those versions kept its value below a weaker one: now the second.
    EXPECT_EQ(levels::fromEngineTagName("Stockfish (level -3)"), levels::RUNG_B2);
    EXPECT_EQ(levels::fromEngineTagName("Stockfish (level 12)"), 12);
    EXPECT_EQ(levels::englishName(0), "");
    EXPECT_EQ(levels::englishName(21), "");
    for (const char* text : {"", "Stockfish", "Stockfish (level 0)", "Stockfish (level 21)",
                             "Stockfish (Level 0)", "Stockfish (Beginner 5)", "Stockfish (level x)",
                             "Stockfish (level 5", "Stockfish (level )", "Player"})
        EXPECT_EQ(levels::fromEngineTagName(text), std::nullopt) << text;
}

TEST(LevelNames, TheWordIsTranslatedAndTheNumberKept) {
    const auto vietnamese = [](const std::string& word) {
        return std::string(word == "Level" ? "Cấp" : "Người mới");
    };
    EXPECT_EQ(levels::shownName(7, vietnamese), "Cấp 7");
    EXPECT_EQ(levels::shownName(levels::RUNG_B2, vietnamese), "Người mới 2");
    EXPECT_EQ(levels::shownName(0, vietnamese), "");
}

} // namespace
