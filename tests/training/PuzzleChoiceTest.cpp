/*
 * Tests three ways of picking from one list of rated puzzles: nearest to a rating, one step up in
 * a streak, and by the day. The choices get what they need as arguments, including a predicate
 * that tells which puzzles were seen, so each test can vary one input and keep the rest.
 */
#include "training/PuzzleChoice.h"

#include <gtest/gtest.h>
#include <set>

using training::dailyChoice;
using training::ratedChoice;
using training::streakChoice;

namespace {

// Each entry is theme, number and rating. The expected ids follow 500 x (theme - 1) + number, so
// {4, 1} is 1501.
const std::vector<RatedPuzzle> kPuzzles = {
    {1, 1, 700},  {1, 2, 760},  {2, 1, 900},  {2, 2, 1010}, {3, 1, 1200},
    {3, 2, 1210}, {4, 1, 1500}, {4, 2, 1520}, {5, 1, 1700}, {5, 2, 2100},
};

auto none = [](const RatedPuzzle&) { return false; };

} // namespace

TEST(RatedChoice, ServesTheUnseenPuzzleNearestTheRating) {
    struct Case {
        double rating;
        std::set<int> seen;
        int expectedId;
    };
    // For 1515 the puzzle at 1520 is 5 away and the one at 1500 is 15 away, hence 1502.
    const Case cases[] = {
        {1500, {}, 1501},
        {1515, {}, 1502},
        {1500, {1501, 1502}, 2001}, // 1700 is nearer 1500 than 1210
        {100, {}, 1},
        {3000, {}, 2002},
        {1205, {}, 1001}, // a tie goes to the lower rating
    };
    for (const Case& c : cases) {
        auto seen = [&](const RatedPuzzle& p) { return c.seen.count(p.id()) > 0; };
        auto choice = ratedChoice(kPuzzles, c.rating, seen);
        ASSERT_TRUE(choice) << c.rating;
        EXPECT_EQ(choice->id(), c.expectedId) << c.rating;
    }
    EXPECT_FALSE(ratedChoice(kPuzzles, 1500, [](const RatedPuzzle&) { return true; }));
}

TEST(StreakChoice, ClimbsUntilNothingIsRatedHigher) {
    for (int run = 0; run < 6; ++run) {
        int previous = 0, steps = 0;
        // The loop ends only because each choice is rated above the last; an equal rating could
        // repeat forever.
        while (auto next = streakChoice(kPuzzles, previous, run, none)) {
            EXPECT_GT(next->rating, previous);
            previous = next->rating;
            ++steps;
        }
        EXPECT_EQ(previous, 2100) << run;
        EXPECT_GE(steps, 1);
    }
}

TEST(StreakChoice, PrefersUnseenPuzzlesNearTheStep) {
    // 1010 is the next rating above 900, so the choice has to pass over it.
    auto seen = [](const RatedPuzzle& p) { return p.rating == 1010; };
    for (int run = 0; run < 10; ++run) {
        auto next = streakChoice(kPuzzles, 900, run, seen);
        ASSERT_TRUE(next);
        EXPECT_NE(next->rating, 1010);
        EXPECT_GT(next->rating, 900);
    }
}

TEST(DailyChoice, DependsOnTheDayAlone) {
    std::vector<RatedPuzzle> reversed(kPuzzles.rbegin(), kPuzzles.rend());
    std::set<int> picked;
    for (int day = 20000; day < 20030; ++day) {
        // The same day must give the same puzzle whatever the order of the list.
        auto a = dailyChoice(kPuzzles, day), b = dailyChoice(reversed, day);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->id(), b->id()) << day;
        picked.insert(a->id());
    }
    // A month of days spreads over the list rather than sticking to a few puzzles.
    EXPECT_GE(picked.size(), 7u);
    EXPECT_FALSE(dailyChoice({}, 20000));
}
