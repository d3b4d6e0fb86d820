#pragma once
#include <optional>
#include <string>

// Calendar days as whole numbers (days since 1970-01-01, proleptic Gregorian). Any thread.
namespace training {

// The day of a date; none for a date that does not exist.
std::optional<int> dayOf(int year, int month, int dayOfMonth);
// The day of "YYYY-MM-DD"; none for any other text or a date that does not exist.
std::optional<int> parseDay(const std::string& text);
// "YYYY-MM-DD" of a day.
std::string dayText(int day);
// Today in the local time zone; the date in CHESS_TODAY ("YYYY-MM-DD") instead when it is set
// and valid, so that tests can fix the day.
int today();

} // namespace training
