#include "puzzle/PuzzleSelectPages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PuzzleSelectPages, OpensOnThePageAfterTheLastOpenedPuzzle) {
    struct Case {
        int lastOpened;
        int page;
    };
    // The last puzzle, and numbers a damaged record might hold, stay on a page that exists.
    const std::vector<Case> cases = {{0, 1},      {1, 1},    {19, 1},   {20, 2},   {21, 2},
                                     {479, 24},   {480, 25}, {499, 25}, {500, 25}, {501, 25},
                                     {99999, 25}, {-1, 1},   {-40, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PuzzleSelectPages::openingPage(c.lastOpened), c.page) << c.lastOpened;
}

TEST(PuzzleSelectPages, ArrowsWrapAtBothEnds) {
    EXPECT_EQ(PuzzleSelectPages::previousPage(1), 25);
    EXPECT_EQ(PuzzleSelectPages::previousPage(2), 1);
    EXPECT_EQ(PuzzleSelectPages::previousPage(25), 24);
    EXPECT_EQ(PuzzleSelectPages::nextPage(25), 1);
    EXPECT_EQ(PuzzleSelectPages::nextPage(24), 25);
    EXPECT_EQ(PuzzleSelectPages::nextPage(1), 2);
}

TEST(PuzzleSelectPages, TopRowHoldsTheLowestNumbers) {
    struct Case {
        int page, row, column, number;
    };
    const std::vector<Case> cases = {{1, 3, 0, 1},    {1, 3, 4, 5},    {1, 2, 0, 6},
                                     {1, 0, 0, 16},   {1, 0, 4, 20},   {2, 3, 0, 21},
                                     {25, 3, 0, 481}, {25, 0, 4, 500}, {13, 1, 2, 253}};
    for (const Case& c : cases)
        EXPECT_EQ(PuzzleSelectPages::numberAt(c.page, c.row, c.column), c.number)
            << c.page << " " << c.row << " " << c.column;
}

} // namespace
