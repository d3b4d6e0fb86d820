#include "engine/EngineLevel.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineLevel, NamesReadBackAndUnknownTextIsNoLevel) {
    const struct {
        int level;
        const char* name;
    } rows[] = {{levels::RUNG_B1, "B1"},
                {levels::RUNG_B2, "B2"},
                {levels::RUNG_B3, "B3"},
                {levels::RUNG_B4, "B4"},
                {1, "1"},
                {20, "20"}};
    for (const auto& row : rows) {
        EXPECT_EQ(levels::name(row.level), row.name);
        EXPECT_EQ(levels::fromName(row.name), row.level);
    }
    EXPECT_EQ(levels::fromName("b2"), levels::RUNG_B2);
    for (const char* text : {"", "B0", "B5", "0", "21", "-1", "01", "B", "1B", "bb"})
        EXPECT_EQ(levels::fromName(text), std::nullopt) << text;
    EXPECT_EQ(levels::name(0), "");
    EXPECT_EQ(levels::name(21), "");
}

// Stored values: the rungs and 1..20 as they are, anything else (0 is an absent member) level 1;
// the game's own requests keep a rung and take the nearest level otherwise.
TEST(EngineLevel, StoredAndRequestedValuesBecomeKnownLevels) {
    const struct {
        int value, stored, requested;
    } rows[] = {{-4, -4, -4}, {-1, -1, -1}, {1, 1, 1},   {20, 20, 20},        {0, 1, 1},
                {-5, 1, 1},   {21, 1, 20},  {-99, 1, 1}, {2147483647, 1, 20}, {7, 7, 7}};
    for (const auto& row : rows) {
        EXPECT_EQ(levels::fromStored(row.value), row.stored) << row.value;
        EXPECT_EQ(levels::normalized(row.value), row.requested) << row.value;
        EXPECT_TRUE(levels::isKnown(levels::normalized(row.value)));
    }
    EXPECT_TRUE(levels::isRung(levels::RUNG_B2));
    EXPECT_FALSE(levels::isRung(0));
    EXPECT_FALSE(levels::isRung(1));
}

} // namespace
