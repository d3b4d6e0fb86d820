#include "match/DrawOffer.h"

#include <gtest/gtest.h>

namespace {

// The computer takes a draw when it stands clearly worse, or about level once the opening is
// over; it declines when better, in a level opening, or before it has looked at the position.
TEST(DrawOffer, TheComputerTakesADrawOnlyWhenItIsNoBetter) {
    const struct {
        std::optional<int> score;
        std::size_t plies;
        bool accepts;
    } cases[] = {
        {std::nullopt, 40, false}, {std::nullopt, 0, false}, {-900, 1, true},    {-150, 2, true},
        {-149, 2, false},          {0, 29, false},           {0, 30, true},      {30, 30, true},
        {31, 60, false},           {300, 80, false},         {29990, 80, false}, {-29990, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(match::computerAcceptsDraw(c.score, c.plies), c.accepts)
            << (c.score ? *c.score : 99999) << " after " << c.plies << " plies";
}

} // namespace
