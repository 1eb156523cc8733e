#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "platform/clock/clock.h"

namespace pel::core {
namespace {

TYPDATUM D(int day, int month, int year) { return PackDate(day, month, year); }
TYPOBDOBI P(int month, int year) { return MakePeriod(month, year); }

TEST(TypDatum, BytesAndWordsKeepTheStoredLayout) {
  std::uint8_t bytes[kTypDatumSize] = {};
  PutTypDatum(bytes, D(15, 3, 2026));
  EXPECT_EQ(bytes[0], 15);
  EXPECT_EQ(bytes[1], 3);
  EXPECT_EQ(bytes[2], 0xEA);  // 2026 = 0x07EA, little-endian
  EXPECT_EQ(bytes[3], 0x07);
  EXPECT_EQ(GetTypDatum(bytes), D(15, 3, 2026));
  EXPECT_EQ(DateToWord(D(15, 3, 2026)), 0x07EA030Fu);
  EXPECT_EQ(WordToDate(0x07EA030Fu), D(15, 3, 2026));

  std::uint8_t pb[kTypObdobiSize] = {};
  PutTypObdobi(pb, P(12, 2025));
  EXPECT_EQ(pb[0], 12);
  EXPECT_EQ(GetTypObdobi(pb), P(12, 2025));
}

TEST(DateValidity, PartsYearsAndLeapDays) {
  struct Case { int y, m, d; bool empty_invalid; bool valid; };
  const std::vector<Case> cases = {
      {2100, 1, 1, false, false},  {2000, 2, 29, false, true},  {1900, 2, 29, false, false},
      {1901, 1, 1, false, true},   {1900, 12, 31, false, false}, {2099, 12, 31, false, true},
      {2024, 2, 29, false, true},  {2026, 2, 29, false, false}, {2026, 4, 31, false, false},
      {2026, 13, 1, false, false}, {2026, 1, 0, false, false},  {0, 0, 0, false, true},
      {0, 0, 0, true, false},      {2026, 0, 0, false, false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsValidDateParts(c.y, c.m, c.d, c.empty_invalid), c.valid)
        << c.d << "." << c.m << "." << c.y;

  TYPDATUM rec = D(1, 1, 2000);
  EXPECT_FALSE(TryPackDate(31, 2, 2026, true, rec));
  EXPECT_EQ(rec, D(1, 1, 2000));  // untouched
  EXPECT_FALSE(TryPackDate(0, 0, 0, false, rec));
  EXPECT_TRUE(TryPackDate(0, 0, 0, true, rec));
  EXPECT_TRUE(IsEmptyDate(rec));

  EXPECT_TRUE(IsValidCalendarDate(D(29, 2, 1600)));
  EXPECT_FALSE(IsValidCalendarDate(D(29, 2, 1700)));
  EXPECT_FALSE(IsValidPeriod(P(0, 0)));
  EXPECT_TRUE(IsValidPeriod(P(12, 2099)));
  EXPECT_FALSE(IsValidPeriod(P(1, 2100)));
  EXPECT_FALSE(IsValidTime(24, 0, 0));
  EXPECT_TRUE(IsValidTime(23, 59, 59));
}

TEST(DateNumbers, YmdDmyAndMonthLengths) {
  EXPECT_EQ(DateToYmdNumber(D(15, 3, 2026)), 20260315);
  std::int32_t n = -1;
  EXPECT_TRUE(DatePartsToDmyNumber(2026, 3, 15, n));
  EXPECT_EQ(n, 15032026);
  EXPECT_FALSE(DatePartsToDmyNumber(2026, 2, 30, n));

  EXPECT_EQ(DaysInMonthOfYear(2024, 2), 29);
  EXPECT_EQ(DaysInMonthOfYear(2100, 2), 28);
  EXPECT_EQ(DaysInMonthOfYear(1900, 1), 0);
  EXPECT_EQ(DaysInMonthOfYear(3000, 1), 0);
  EXPECT_EQ(DaysInMonthOfYear(2026, 13), 0);
  EXPECT_EQ(MonthDaysByRule4000(4000, 2), 28);
  EXPECT_EQ(MonthDaysByRule4000(2000, 2), 29);
  EXPECT_EQ(MaxMonthDays(2), 29);
  EXPECT_EQ(MaxMonthDays(0), 0);
  EXPECT_EQ(DayOfYearOf(2026, 12, 31), 365);
  EXPECT_EQ(DayOfYearOf(2024, 12, 31), 366);
  EXPECT_EQ(DayOfLeapYearOf(2026, 3, 1), 61);  // fixed for every year
  EXPECT_EQ(DayOfLeapYearOf(2024, 3, 1), 61);
}

TEST(DateNumbers, DaysBetweenDayMonthYearCountsInclusive) {
  struct Case { int y1, m1, d1, y2, m2, d2, days; };
  const std::vector<Case> cases = {
      {2026, 3, 5, 2026, 3, 5, 1},     {2026, 1, 30, 2026, 2, 2, 4},
      {2024, 2, 28, 2024, 3, 1, 3},    {2026, 12, 31, 2027, 1, 1, 2},
      {2023, 1, 1, 2025, 12, 31, 1096}, {2026, 5, 1, 2026, 4, 1, 0},
      {2027, 1, 1, 2026, 1, 1, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(DaysBetweenDayMonthYear(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2), c.days)
        << c.d1 << "." << c.m1 << "." << c.y1 << " - " << c.d2 << "." << c.m2 << "." << c.y2;
}

TEST(DateStepping, ValueFormsStayInsideTheValidRange) {
  struct Case { const char* what; TYPDATUM got; TYPDATUM want; };
  const std::vector<Case> cases = {
      {"DayAfter 31.12.2099", DayAfter(D(31, 12, 2099)), D(31, 12, 2099)},
      {"DayAfter 31.12.2025", DayAfter(D(31, 12, 2025)), D(1, 1, 2026)},
      {"DayAfter 28.2.2024", DayAfter(D(28, 2, 2024)), D(29, 2, 2024)},
      {"DayBefore empty", DayBefore(EmptyDate()), EmptyDate()},
      {"DayAfter empty", DayAfter(EmptyDate()), EmptyDate()},
      {"DayBefore 1.1.1901", DayBefore(D(1, 1, 1901)), D(1, 1, 1901)},
      {"DayBefore 1.3.2024", DayBefore(D(1, 3, 2024)), D(29, 2, 2024)},
      {"DayBefore 1.1.2026", DayBefore(D(1, 1, 2026)), D(31, 12, 2025)},
      {"MonthAfter 31.1.2024", MonthAfter(D(31, 1, 2024)), D(29, 2, 2024)},
      {"MonthAfter 15.12.2099", MonthAfter(D(15, 12, 2099)), D(15, 12, 2099)},
      {"AddMonths 31.1.2026 +2", AddMonthsToDate(D(31, 1, 2026), 2), D(28, 3, 2026)},
      {"YearAfter 29.2.2024", YearAfter(D(29, 2, 2024)), D(28, 2, 2025)},
      {"YearBefore 29.2.2024", YearBefore(D(29, 2, 2024)), D(28, 2, 2023)},
      {"AddYears 29.2.2024 +4", AddYearsToDate(D(29, 2, 2024), 4), D(28, 2, 2028)},
      {"YearBefore 5.5.1901", YearBefore(D(5, 5, 1901)), D(5, 5, 1901)},
      {"AddDays 30.12.2099 +5", AddDaysToDate(D(30, 12, 2099), 5), D(31, 12, 2099)},
      {"AddDays 1.1.2026 +365", AddDaysToDate(D(1, 1, 2026), 365), D(1, 1, 2027)},
      {"AddDays 31.2.2026 +1", AddDaysToDate(D(31, 2, 2026), 1), D(1, 3, 2026)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(DateStepping, PartFormsAndTheirContracts) {
  int d = 0, m = 0, y = 0;
  PrevDayParts(d, m, y);
  EXPECT_EQ(d + m + y, 0);
  NextDayParts(d, m, y);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(y, 0);

  d = 0, m = 3, y = 2026;
  EXPECT_THROW(PrevDayParts(d, m, y), RangeError);
  d = 31, m = 12, y = 2099;
  NextDayParts(d, m, y);  // the part form steps past the limit; only values stop
  EXPECT_EQ(y, 2100);
}

TEST(Periods, SteppingAndCounting) {
  EXPECT_EQ(PrevPeriod(P(1, 2026)), P(12, 2025));
  EXPECT_EQ(NextPeriod(P(12, 2025)), P(1, 2026));
  EXPECT_EQ(NextPeriod(P(0, 0)), P(0, 0));
  EXPECT_EQ(PrevPeriod(P(0, 2026)), P(0, 2026));
  EXPECT_EQ(AddPeriods(14, P(11, 2025)), P(1, 2027));
  EXPECT_EQ(SubPeriods(3, P(2, 2026)), P(11, 2025));
  EXPECT_EQ(DaysInPeriod(P(2, 2024)), 29);
}

// 01/2025 to 01/2026 is a whole year although it has fewer days than 365.25.
TEST(Periods, YearsBetweenPeriodsCountsWholeCalendarYears) {
  struct Case { TYPOBDOBI a, b; int years; };
  const std::vector<Case> cases = {
      {P(1, 2024), P(1, 2025), 1}, {P(1, 2025), P(1, 2026), 1}, {P(1, 2020), P(6, 2026), 6},
      {P(6, 2026), P(1, 2020), 6}, {P(7, 2020), P(6, 2026), 5}, {P(3, 2021), P(3, 2021), 0},
      {P(1, 2023), P(1, 2026), 3}, {P(0, 0), P(1, 2026), 0},    {P(13, 2026), P(1, 2026), 0}};
  for (const auto& c : cases)
    EXPECT_EQ(YearsBetweenPeriods(c.a, c.b), c.years)
        << int(c.a.MES) << "/" << c.a.ROK << " - " << int(c.b.MES) << "/" << c.b.ROK;
}

TEST(DateDifferences, DaysWorkdaysAndOrder) {
  EXPECT_EQ(DaysBetweenDates(D(1, 1, 2026), D(1, 1, 2025)), 365);
  EXPECT_EQ(DaysBetweenDates(D(1, 1, 2026), EmptyDate()), 0);
  EXPECT_EQ(DaysFromTo(D(1, 3, 2024), D(28, 2, 2024)), -2);
  EXPECT_EQ(DaysFromToByCompare(D(1, 3, 2024), D(28, 2, 2024)), -2);
  EXPECT_EQ(DaysFromToByCompare(D(28, 2, 2024), D(1, 3, 2024)), 2);

  EXPECT_EQ(ComparePackedDates(D(1, 1, 2026), D(31, 12, 2025)), 1);
  EXPECT_EQ(ComparePackedDates(D(1, 1, 2026), EmptyDate()), 0);
  EXPECT_EQ(ComparePackedDateTimes(D(1, 1, 2026), EmptyDate()), 1);
  EXPECT_EQ(LaterDate(EmptyDate(), D(1, 1, 2026)), D(1, 1, 2026));
  EXPECT_EQ(LaterDate(D(1, 1, 2026), EmptyDate()), D(1, 1, 2026));
  EXPECT_EQ(LaterDate(D(1, 1, 2026), D(2, 1, 2026)), D(2, 1, 2026));
  EXPECT_TRUE(IsDateInRange(D(31, 3, 2026), D(1, 3, 2026), D(31, 3, 2026), true));
  EXPECT_FALSE(IsDateInRange(D(31, 3, 2026), D(1, 3, 2026), D(31, 3, 2026), false));
  EXPECT_TRUE(IsDateInRange(D(1, 3, 2026), D(31, 3, 2026), D(15, 3, 2026), false));
  EXPECT_FALSE(IsDateInRange(D(1, 3, 2026), EmptyDate(), D(15, 3, 2026), true));
}

TEST(DateCompare, OperatorTextAndEmptyRules) {
  const TYPDATUM e = EmptyDate(), a = D(5, 3, 2026), b = D(6, 3, 2026);
  const std::vector<std::string> ops = {"<", "=", ">", "<=", ">=", "<>"};
  for (const auto& op : ops) {
    EXPECT_TRUE(CompareDates(e, a, op, 1)) << op;  // rule 1: empty first wins
    EXPECT_TRUE(CompareDates(a, e, op, 2)) << op;
    EXPECT_TRUE(CompareDates(e, e, op, 3)) << op;
    EXPECT_TRUE(CompareDates(a, e, op, 4)) << op;
  }
  struct Case { TYPDATUM x, y; const char* op; std::uint8_t rule; bool want; };
  const std::vector<Case> cases = {
      {e, a, "<", 0, true},  {e, a, ">", 0, false}, {a, b, "<", 0, true},
      {a, b, "<=", 0, true}, {b, a, ">=", 0, true}, {a, a, "=", 0, true},
      {a, b, "<>", 0, true}, {a, a, "<>", 0, false}, {a, b, "=<", 0, false},
      {a, b, "", 0, false},  {a, e, "<", 1, false}, {e, a, "<", 7, true}};
  for (const auto& c : cases)
    EXPECT_EQ(CompareDates(c.x, c.y, c.op, c.rule), c.want) << c.op << " rule " << int(c.rule);

  EXPECT_TRUE(ComparePeriods("<", 0, P(12, 2025), P(1, 2026)));
  EXPECT_TRUE(ComparePeriods(">", 1, P(0, 0), P(1, 2026)));
  EXPECT_FALSE(ComparePeriods(">", 4, P(0, 0), P(1, 2026)));  // rule 4 is for dates only
  EXPECT_TRUE(ComparePeriods("<", 0, P(0, 0), P(1, 1901)));
}

TEST(DateTimeValue, ConversionsBothWays) {
  EXPECT_DOUBLE_EQ(PackedDateToDateTime(D(30, 12, 1899)), 0.0);
  EXPECT_DOUBLE_EQ(PackedDateToDateTime(D(1, 1, 1900)), 2.0);
  EXPECT_DOUBLE_EQ(PackedDateToDateTime(D(5, 3, 2026)), 46086.0);
  EXPECT_DOUBLE_EQ(PackedDateToDateTime(D(31, 2, 2026)), 0.0);
  EXPECT_EQ(DateTimeToPackedDate(46086.75), D(5, 3, 2026));

  const TDateTime t = DateTimeFromDateAndTimeMs(D(5, 3, 2026), {14, 7, 9, 45});
  TYPDATUM d;
  TYPHODMINSEKMILI tm;
  ASSERT_TRUE(DecodeDateTimeToRecs(t, d, tm));
  EXPECT_EQ(d, D(5, 3, 2026));
  EXPECT_EQ(tm, (TYPHODMINSEKMILI{14, 7, 9, 45}));
  EXPECT_THROW((void)DateTimeFromDateAndTime(D(31, 2, 2026), {0, 0, 0}), DateConvertError);
  EXPECT_THROW((void)DateTimeFromDateAndTime(D(1, 2, 2026), {24, 0, 0}), DateConvertError);
  EXPECT_FALSE(DecodeDateTimeToRecs(1e9, d, tm));

  // Before day zero the fraction still counts forward from midnight.
  const TDateTime old = DateTimeFromDateAndTime(D(29, 12, 1899), {6, 0, 0});
  EXPECT_DOUBLE_EQ(old, -1.25);
  ASSERT_TRUE(DecodeDateTimeToRecs(old, d, tm));
  EXPECT_EQ(d, D(29, 12, 1899));
  EXPECT_EQ(tm.HOD, 6);
}

TEST(BirthNumbers, DatePartsOfTheFirstSixDigits) {
  struct Case { std::int32_t yymmdd; int y, m, d; };
  const std::vector<Case> cases = {
      {855224, 1985, 2, 24}, {45612, 2004, 6, 12},  {125262, 2012, 2, 22},
      {120222, 2012, 2, 22}, {907315, 1990, 3, 15}, {255231, 2025, 2, 31}};
  for (const auto& c : cases) {
    int y = 0, m = 0, d = 0;
    BirthNumberDateParts(c.yymmdd, y, m, d);
    EXPECT_EQ(y, c.y) << c.yymmdd;
    EXPECT_EQ(m, c.m) << c.yymmdd;
    EXPECT_EQ(d, c.d) << c.yymmdd;
  }
}

// The century follows the birth number's rule alone (00-27 the 2000s,
// 28-99 the 1900s): the same number gives the same year whatever the
// clock says, also in a year its digits have not reached yet.
TEST(BirthNumbers, CenturyIsTheNumbersOwnWhateverTheClock) {
  struct Case { std::int32_t yymmdd; int year; };
  const std::vector<Case> cases = {{270315, 2027}, {280101, 1928}, {260315, 2026},
                                   {150101, 2015}, {101, 2000},    {990101, 1999}};
  for (const int clock_year : {2014, 2026, 2030}) {
    const platform::ScopedFixedClock clock(std::chrono::sys_days{std::chrono::year{clock_year} / 6 / 15} +
                                           std::chrono::hours{12});
    for (const auto& c : cases) {
      int y = 0, m = 0, d = 0;
      BirthNumberDateParts(c.yymmdd, y, m, d);
      EXPECT_EQ(y, c.year) << c.yymmdd << " in " << clock_year;
    }
  }
}

TEST(DosStamp, PacksDateAndTime) {
  DateTimeParts r;
  r.year = 2026; r.month = 3; r.day = 5; r.hour = 14; r.minute = 7; r.second = 9;
  EXPECT_EQ(DateTimeRecToDosDateTime(r), ((46u * 512 + 3 * 32 + 5) << 16) | (14u * 2048 + 7 * 32 + 4));
}

// Today's date and the time stamp parts read the one clock, so a test that
// fixes it sees them move together, also across a year end.
TEST(Clock, TodayAndNowFollowTheSettableClock) {
  struct Case {
    int year, month, day, hour, minute, second;
  };
  const std::vector<Case> cases = {{2026, 3, 15, 10, 20, 30}, {2025, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_sec = c.second;
    local.tm_isdst = -1;
    const auto at = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(250);
    const platform::ScopedFixedClock clock(at);
    EXPECT_EQ(TodayDate(), D(c.day, c.month, c.year));
    const DateTimeParts now = NowDateTimeRec();
    EXPECT_EQ(now.year, c.year);
    EXPECT_EQ(now.hour, c.hour);
    EXPECT_EQ(now.minute, c.minute);
    EXPECT_EQ(now.second, c.second);
    EXPECT_EQ(now.millisecond, 250);
  }
}

}  // namespace
}  // namespace pel::core
