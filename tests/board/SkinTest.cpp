// The record's skin: 10 x board + pieces for a known pair, the default for anything else (an
// older record's 1, a damaged value), and the pictures each names.
#include "board/Skin.h"

#include <gtest/gtest.h>

TEST(Skin, TheRecordsNumberNamesAKnownBoardAndPieceSetOrTheDefault) {
    struct Case {
        int stored;
        board::Skin skin;
    } cases[] = {
        {22, {2, 2}},
        {23, {2, 3}},
        {32, {3, 2}},
        {43, {4, 3}},
        // Older records and values no version wrote.
        {1, {2, 2}},
        {2, {2, 2}},
        {0, {2, 2}},
        {-43, {2, 2}},
        {44, {2, 2}},
        {52, {2, 2}},
        {2147483647, {2, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board::skinOfRecord(c.stored), c.skin) << c.stored;
        EXPECT_EQ(board::skinOfRecord(board::recordOfSkin(c.skin)), c.skin) << c.stored;
    }
    EXPECT_EQ(board::boardImage({4, 3}), "board_4.png");
    EXPECT_EQ(board::boardTheme(99).id, 2) << "an unknown board is the wood one";
    EXPECT_EQ(board::boardThemes().size(), 3u);
    EXPECT_EQ(board::pieceSets().size(), 2u);
}
