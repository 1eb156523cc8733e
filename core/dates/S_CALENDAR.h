#pragma once
// Calendar names and holidays: weekdays, Czech month and weekday names, the
// Czech public holidays with the Easter days, name days and quarters.
// Weekdays are numbered 1 = Monday to 7 = Sunday.

#include <string>
#include <string_view>

namespace pel::core {

[[nodiscard]] int WeekdayOfJan1(int year);
[[nodiscard]] int DayOfWeekOf(int year, int month, int day);
// The weekday name padded with spaces to 7 characters ("Úterý  ").
[[nodiscard]] std::string WeekdayNamePadded(int year, int month, int day);
[[nodiscard]] std::string WeekdayAbbrev(int year, int month, int day);
[[nodiscard]] std::string MonthName(int month);
[[nodiscard]] std::string MonthNameCapital(int month);
// The Czech civil name day of a date (the same in every year).
[[nodiscard]] std::string NameDayOf(int day, int month, int year);

void EasterMondayOf(int year, int& month, int& day);
[[nodiscard]] bool IsEasterMonday(int year, int month, int day);
// Years 2000-2040 by the published table, others by the computus.
[[nodiscard]] bool IsEasterMondayByTable(int year, int month, int day);
// Good Friday is a day off only since 2016.
[[nodiscard]] bool IsGoodFriday(int year, int month, int day);
[[nodiscard]] bool IsPublicHoliday(int year, int month, int day);
[[nodiscard]] bool IsHolidayOnWeekday(int year, int month, int day);

// "4-6/2026" for month 5 and the suffix "2026".
[[nodiscard]] std::string QuarterMonthsText(int month, std::string_view suffix);

}  // namespace pel::core
