/*
 * Pins the calendar functions to known dates: weekdays, Czech names, name days, Easter Mondays,
 * public holidays and quarter texts. Weekdays and Easter are also checked by a second route, a
 * running day count and a fixed table, so an error in one shows up against the other. The tests
 * share no data and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dates/S_CALENDAR.h"
#include "core/dates/S_DATE.h"
#include "core/text/utf8.h"

namespace pel::core {
namespace {

TEST(Calendar, WeekdaysAndNames) {
  // Weekdays count from 1 for Monday. 1901 and 2099 are the ends of the range, and 29 February
  // 2000 exists only through the 400-year leap rule.
  EXPECT_EQ(DayOfWeekOf(2024, 1, 1), 1);
  EXPECT_EQ(DayOfWeekOf(2026, 3, 5), 4);
  EXPECT_EQ(DayOfWeekOf(1901, 1, 1), 2);
  EXPECT_EQ(DayOfWeekOf(2099, 12, 31), 4);
  EXPECT_EQ(DayOfWeekOf(2000, 2, 29), 2);
  EXPECT_EQ(WeekdayAbbrev(2026, 3, 5), "Čt");
  EXPECT_EQ(WeekdayAbbrev(2026, 3, 3), "Út");
  // The width of seven is in characters, not bytes: a five-letter name gets two blanks, a
  // seven-letter one none.
  EXPECT_EQ(WeekdayNamePadded(2026, 3, 3), "Úterý  ");
  EXPECT_EQ(WeekdayNamePadded(2026, 3, 2), "Pondělí");
  EXPECT_EQ(utf8_length(WeekdayNamePadded(2026, 3, 8)), 7u);
  EXPECT_EQ(MonthName(7), "červenec");
  EXPECT_EQ(MonthNameCapital(10), "Říjen");
  EXPECT_EQ(MonthName(0), "");

  // The weekday agrees with plain day counting over the whole valid range.
  for (int y = 1901; y <= 2099; y += 7) {
    // Serials 1 and 8 both give 1. The seven-year steps visit 29 years, 1901 to 2097, with leap
    // years among them.
    const int want = int((CivilToSerial(y, 6, 15) - 1) % 7) + 1;  // 1.1.0001 was a Monday
    EXPECT_EQ(DayOfWeekOf(y, 6, 15), want) << y;
  }
}

TEST(Calendar, NameDays) {
  struct Case { int d, m, y; const char* name; };
  // 1 March is asked in a leap and in a common year, since its name must not move when 29 February
  // exists.
  const std::vector<Case> cases = {
      {29, 2, 2024, "Horymír"}, {1, 3, 2024, "Bedřich"}, {1, 3, 2026, "Bedřich"},
      {1, 1, 2026, "Nový rok"}, {6, 1, 2026, "Tři králové"}, {14, 3, 2026, "Rút / Matylda"},
      {16, 3, 2026, "Elena/Herbert"}, {1, 5, 2026, "Svátek práce"},
      {8, 5, 2026, "Statní svátek"}, {5, 7, 2026, "Státní svátek - Cyril a Metoděj"},
      {6, 7, 2026, "Státní svátek - Mistr Jan Hus"}, {10, 7, 2026, "Libuše / Amálie"},
      {9, 10, 2026, "Štefan / Sára"}, {28, 10, 2026, "Státní svátek"},
      {2, 11, 2026, "Památka zesnulých"}, {24, 12, 2026, "Adam a Eva / Štědrý den"},
      {25, 12, 2026, "1.svátek vánoční"}, {26, 12, 2026, "Štěpán / 2.svátek vánoční"},
      {31, 12, 2026, "Silvestr"}, {19, 3, 2026, "Josef"}, {28, 9, 2026, "Václav"},
      {30, 11, 2026, "Ondřej"}, {31, 1, 2026, "Marika"}, {30, 4, 2026, "Blahoslav"}};
  for (const auto& c : cases) EXPECT_EQ(NameDayOf(c.d, c.m, c.y), c.name) << c.d << "." << c.m;
  EXPECT_EQ(NameDayOf(30, 2, 2024), "");
  // Only the presence of a name is checked here, in a leap year so that 29 February is a real day.
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= MaxMonthDays(m); ++d) EXPECT_FALSE(NameDayOf(d, m, 2024).empty());
}

TEST(Calendar, EasterTableAgreesWithTheComputus) {
  const std::vector<std::pair<int, int>> table = {
      {24, 4}, {16, 4}, {1, 4},  {21, 4}, {12, 4}, {28, 3}, {17, 4}, {9, 4},  {24, 3},
      {13, 4}, {5, 4},  {25, 4}, {9, 4},  {1, 4},  {21, 4}, {6, 4},  {28, 3}, {17, 4},
      {2, 4},  {22, 4}, {13, 4}, {5, 4},  {18, 4}, {10, 4}, {1, 4},  {21, 4}, {6, 4},
      {29, 3}, {17, 4}, {2, 4},  {22, 4}, {14, 4}, {29, 3}, {18, 4}, {10, 4}, {26, 3},
      {14, 4}, {6, 4},  {26, 4}, {11, 4}, {2, 4}};
  for (int year = 2000; year <= 2040; ++year) {
    // The table holds the day first, while EasterMondayOf gives the month first. Index 0 is the
    // year 2000, with Monday 24 April.
    const auto [day, month] = table[year - 2000];
    int m = 0, d = 0;
    EasterMondayOf(year, m, d);
    EXPECT_EQ(m, month) << year;
    EXPECT_EQ(d, day) << year;
    EXPECT_TRUE(IsEasterMondayByTable(year, month, day)) << year;
    EXPECT_EQ(DayOfWeekOf(year, m, d), 1) << year;
  }
  // Beyond the table the computus with its exceptions decides.
  int m = 0, d = 0;
  // The plain computus gives Sunday 25 April for 2049; the exception moves it back a week, so the
  // Monday is the 19th.
  EasterMondayOf(2049, m, d);  // Sunday 18 April (the d = 28, e = 6 exception)
  EXPECT_EQ(m, 4);
  EXPECT_EQ(d, 19);
  EasterMondayOf(1981, m, d);  // Sunday 19 April (26 April exception)
  EXPECT_EQ(m, 4);
  EXPECT_EQ(d, 20);
  // The Monday falls in the month after the Sunday, so the added day must carry over the month's
  // end.
  EasterMondayOf(2086, m, d);  // Sunday 31 March
  EXPECT_EQ(m, 4);
  EXPECT_EQ(d, 1);
}

TEST(Calendar, PublicHolidays) {
  struct Case { int y, m, d; bool holiday; };
  // Good Friday counts in 2016 but not yet in 2015. 26 April 2049 would be Easter Monday without
  // the computus exception.
  const std::vector<Case> cases = {
      {2026, 4, 6, true},   {2026, 4, 3, true},   {2015, 4, 3, false},  {2016, 3, 25, true},
      {2049, 4, 19, true},  {2049, 4, 26, false}, {2049, 4, 16, true},  {2026, 1, 1, true},
      {2026, 5, 8, true},   {2026, 7, 5, true},   {2026, 9, 28, true},  {2026, 11, 17, true},
      {2026, 12, 24, true}, {2026, 12, 27, false}, {2026, 2, 14, false}, {2026, 6, 1, false},
      {2026, 8, 15, false}, {2026, 4, 7, false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsPublicHoliday(c.y, c.m, c.d), c.holiday) << c.d << "." << c.m << "." << c.y;
  // 28 October is a holiday in both years, so only the weekday makes the difference.
  EXPECT_FALSE(IsHolidayOnWeekday(2023, 10, 28));  // Saturday
  EXPECT_TRUE(IsHolidayOnWeekday(2026, 10, 28));   // Wednesday
}

TEST(Calendar, Quarters) {
  struct Case { int month; const char* months; };
  // Month 0 is taken as the first quarter, while 13 gives a range of zeros.
  const std::vector<Case> cases = {
      {0, "1-3/2026"},   {1, "1-3/2026"},    {5, "4-6/2026"},
      {9, "7-9/2026"},   {12, "10-12/2026"}, {13, "0-0/2026"}};
  for (const auto& c : cases) {
    EXPECT_EQ(QuarterMonthsText(c.month, "2026"), c.months) << c.month;
  }
}

}  // namespace
}  // namespace pel::core
