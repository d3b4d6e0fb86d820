/*
 * Checks the conversion between date texts and day numbers counted from 1970-01-01, and the
 * environment variable that fixes the current day.
 */
#include "training/CalendarDay.h"

#include <cstdlib>
#include <gtest/gtest.h>

using training::dayText;
using training::parseDay;

TEST(CalendarDay, ReadsAndWritesDates) {
    struct Case {
        const char* text;
        std::optional<int> day;
    };
    // An empty optional marks a text that must be refused: 2027 is no leap year, so its 29
    // February fails while that of 2000 passes.
    const Case cases[] = {
        {"1970-01-01", 0},  {"2027-01-01", 20819}, {"2000-02-29", 11016}, {"1969-12-31", -1},
        {"2027-02-29", {}}, {"2027-13-01", {}},    {"2027-1-01", {}},     {"2027/01/01", {}},
        {"", {}},           {"2027-01-01x", {}},   {"abcd-ef-gh", {}},    {"0000-01-01", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDay(c.text), c.day) << c.text;
        if (c.day) {
            EXPECT_EQ(dayText(*c.day), c.text);
        }
    }
}

TEST(CalendarDay, TodayCanBeFixedForTests) {
    ::setenv("CHESS_TODAY", "2027-01-02", 1);
    EXPECT_EQ(training::today(), 20820);
    // A damaged value is ignored: the real day, which is past 2020.
    ::setenv("CHESS_TODAY", "tomorrow", 1);
    EXPECT_GT(training::today(), 18262);
    ::unsetenv("CHESS_TODAY");
}
