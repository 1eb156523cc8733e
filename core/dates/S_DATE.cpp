/*
 * Validates, steps, counts and compares the packed date and period records, and converts them to
 * and from file bytes, plain numbers and floating-point date-time values. Most day arithmetic goes
 * through one serial day number, produced by CivilToSerial and turned back by SerialToCivil.
 * Value-form stepping unpacks a record, runs a step on its parts and packs the result only if it
 * is valid, and the functions that add several months or years repeat such single steps. Two
 * ranges of validity exist side by side: 1901-2099 for packing and stepping, and 1-9999 for
 * differences and date-time conversion. The current date and time come from a single clock reader.
 */
#include "core/dates/S_DATE.h"

#include <time.h>

#include <cmath>
#include <cstdlib>
#include <chrono>
#include <utility>
#include "platform/bytes/field.h"

#include "platform/clock/clock.h"

namespace pel::core {

namespace {

// Lengths of a common year, indexed by month - 1; each function that reads them adds its own leap
// rule for February.
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// 30.12.1899, day zero of the date-time value, counted from 1.1.0001 = 1.
constexpr std::int64_t kDateDelta = 693594;
// Serial day 1 less kDateDelta: 1 - 693594 = -693593.
constexpr double kMinDateTime = -693593.0;         // 1.1.0001 00:00
constexpr double kMaxDateTimeExclusive = 2958466.0;  // 1.1.10000 00:00
constexpr std::int64_t kMsPerDay = 86400000;

// Takes every fourth year as leap, which agrees with the Gregorian calendar from 1901 to 2099 but
// not in 1900 or 2100. The month must already be 1-12, since it is used as an index unchecked.
int MonthLengthEveryFourth(int year, int month) {
  if (month == 2 && year % 4 == 0) return 29;
  return kMonthLengths[month - 1];
}

bool AllZero(int day, int month, int year) { return day == 0 && month == 0 && year == 0; }

// Stepping back needs a day, month and year; half-empty parts are a caller's
// mistake that must not turn into a plausible date.
void RequireSteppable(int day, int month, int year) {
  if (day == 0 || month == 0 || year == 0)
    throw RangeError("Date step back from an incomplete date");
}

// Runs a step on a copy of the parts and gives the original date back unless the result is a valid
// date. DayAfter of 31.12.2099 reaches 1.1.2100, which TryPackDate refuses, so 31.12.2099 is
// returned; Repeat takes that unchanged value as its signal to stop.
template <typename StepParts>
TYPDATUM StepValue(TYPDATUM date, StepParts step) {
  int d = date.DEN, m = date.MES, y = date.ROK;
  if (AllZero(d, m, y)) {
    // The empty date never steps into a valid one.
    return date;
  }
  // Half-empty dates are returned before the step runs, so the RangeError of RequireSteppable can
  // reach callers only through the part forms.
  if (d == 0 || m == 0 || y == 0) return date;
  step(d, m, y);
  TYPDATUM out = date;
  if (!TryPackDate(d, m, y, false, out)) return date;
  return out;
}

int PeriodIndex(TYPOBDOBI p) { return MonthOrdinal(p.ROK, p.MES); }

bool CompareOrdered(long long a, long long b, std::string_view op) {
  if (op == "<") return a < b;
  if (op == "=") return a == b;
  if (op == ">") return a > b;
  if (op == "<=") return a <= b;
  if (op == ">=") return a >= b;
  if (op == "<>") return a != b;
  return false;
}

// The year (and the milliseconds) of the stored forms: a 16-bit number of the
// records' codec.
using Word16 = ::platform::LeCodec<std::uint16_t>;
constexpr std::size_t kWord = Word16::kWidth;

}  // namespace

// ---- records -------------------------------------------------------------------

TYPDATUM GetTypDatum(const std::uint8_t* b) { return {b[0], b[1], Word16::Read(b + 2, kWord)}; }
// Fields are written one by one to keep the byte order fixed: 31.12.2024 is stored as 1F 0C E8 07.
void PutTypDatum(std::uint8_t* b, TYPDATUM d) {
  b[0] = d.DEN;
  b[1] = d.MES;
  Word16::Write(b + 2, kWord, d.ROK);
}
// The stored period has 3 bytes with the year at offset 1, while the struct in memory is padded
// for its 16-bit year, so the two cannot be copied over each other as blocks.
TYPOBDOBI GetTypObdobi(const std::uint8_t* b) { return {b[0], Word16::Read(b + 1, kWord)}; }
void PutTypObdobi(std::uint8_t* b, TYPOBDOBI p) {
  b[0] = p.MES;
  Word16::Write(b + 1, kWord, p.ROK);
}
TYPHODMINSEK GetTypHodMinSek(const std::uint8_t* b) { return {b[0], b[1], b[2]}; }
void PutTypHodMinSek(std::uint8_t* b, TYPHODMINSEK t) {
  b[0] = t.HOD;
  b[1] = t.MIN;
  b[2] = t.SEK;
}

// With the year highest and the day lowest, these words also sort in date order as unsigned
// numbers. 31.12.2024 becomes 0x07E80C1F.
std::uint32_t DateToWord(TYPDATUM d) {
  return std::uint32_t(d.DEN) | (std::uint32_t(d.MES) << 8) | (std::uint32_t(d.ROK) << 16);
}
TYPDATUM WordToDate(std::uint32_t w) {
  return {static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>((w >> 8) & 0xFF),
          static_cast<std::uint16_t>(w >> 16)};
}

// ---- shared calendar arithmetic ---------------------------------------------------

std::int64_t CivilToSerial(int year, int month, int day) {
  // Days from 1.1.1970 by the era method, then shifted so 1.1.0001 is day 1.
  const std::int64_t y = std::int64_t(year) - (month <= 2 ? 1 : 0);
  // Subtracting 399 first makes the division round down for negative years, where plain integer
  // division would round toward zero.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Months are counted from March, so the leap day comes last in the shifted year and needs no
  // special case. January and February belong to the year before, which is why y was reduced for
  // them.
  const std::int64_t mp = (month + 9) % 12;
  // (153 * mp + 2) / 5 is the number of days before the month: 0 for March, 31 for April, 61 for
  // May. The day is not checked, so 32 March gives the serial of 1 April.
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years or 146097 days, and 719468 is the day count of 1.1.1970 from the start of
  // era 0, which makes that date 0 here and 719163 in the returned serial.
  const std::int64_t days1970 = era * 146097 + doe - 719468;
  return days1970 + 719163;
}

void SerialToCivil(std::int64_t serial, int& year, int& month, int& day) {
  const std::int64_t z = serial - 719163 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // The corrections take out the leap days so that dividing by 365 gives the year of the era. The
  // last one matters on the final day: 146096 - 100 + 4 - 1 = 145999 still gives year 399, where
  // 146000 would give 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  // mp 10 and 11 are January and February, which belong to the next civil year, hence the 1 added
  // to the year below.
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int GregorianMonthDays(int year, int month) {
  // A length of 0 makes the day tests of the validity functions fail for a bad month.
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kMonthLengths[month - 1];
}

// ---- records, validity and plain numbers ---------------------------------------------

TYPDATUM PackDate(int day, int month, int year) {
  // The casts cut values that do not fit, so a day of 257 would be stored as 1. Unchecked parts
  // should go through TryPackDate instead.
  return {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month),
          static_cast<std::uint16_t>(year)};
}

void UnpackDate(TYPDATUM date, int& day, int& month, int& year) {
  day = date.DEN;
  month = date.MES;
  year = date.ROK;
}

bool TryPackDate(int day, int month, int year, bool allow_empty, TYPDATUM& rec) {
  // On refusal rec keeps its previous content. The flag is inverted because the two functions
  // state the empty-date rule in opposite senses.
  if (!IsValidDateParts(year, month, day, !allow_empty)) return false;
  rec = PackDate(day, month, year);
  return true;
}

TYPDATUM EmptyDate() { return {}; }
bool IsNullDate(TYPDATUM d) { return IsEmptyDate(d); }
bool IsEmptyDate(TYPDATUM d) { return d.DEN == 0 && d.MES == 0 && d.ROK == 0; }
bool IsEmptyDateParts(int day, int month, int year) { return AllZero(day, month, year); }

bool IsValidDateParts(int year, int month, int day, bool empty_is_invalid) {
  if (AllZero(day, month, year)) return !empty_is_invalid;
  if (year < 1901 || year > 2099) return false;
  if (month < 1 || month > 12) return false;
  return day >= 1 && day <= DaysInMonthOfYear(year, month);
}

bool IsValidPackedDate(TYPDATUM d, bool empty_is_invalid) {
  return IsValidDateParts(d.ROK, d.MES, d.DEN, empty_is_invalid);
}

// Wider than IsValidDateParts: 1.1.1900 passes here but cannot be packed by TryPackDate. The empty
// date fails on its year.
bool IsValidCalendarDate(TYPDATUM d) {
  if (d.ROK < 1 || d.ROK > 9999) return false;
  if (d.MES < 1 || d.MES > 12) return false;
  return d.DEN >= 1 && d.DEN <= GregorianMonthDays(d.ROK, d.MES);
}

bool IsValidTime(int hour, int minute, int second) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

TYPOBDOBI MakePeriod(int month, int year) {
  return {static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}
TYPOBDOBI DateToPeriod(TYPDATUM d) { return {d.MES, d.ROK}; }
bool IsEmptyPeriod(TYPOBDOBI p) { return p.MES == 0 && p.ROK == 0; }
// Day 1 completes the period to a date. It also keeps an empty period from counting as an empty
// date, so that period is invalid despite the false flag.
bool IsValidPeriod(TYPOBDOBI p) { return IsValidDateParts(p.ROK, p.MES, 1, false); }

std::int32_t DatePartsToYmdNumber(int year, int month, int day) {
  return year * 10000 + month * 100 + day;
}
std::int32_t DateToYmdNumber(TYPDATUM d) { return DatePartsToYmdNumber(d.ROK, d.MES, d.DEN); }

bool DatePartsToDmyNumber(int year, int month, int day, std::int32_t& number) {
  if (!IsValidDateParts(year, month, day, false)) return false;
  // 31.12.2024 becomes 31122024 and the empty date 0. With the day in front these numbers do not
  // sort by date; DatePartsToYmdNumber gives ones that do.
  number = day * 1000000 + month * 10000 + year;
  return true;
}

TYPDATUM TodayDate() {
  const DateTimeParts now = NowDateTimeRec();
  return PackDate(now.day, now.month, now.year);
}

TDateTime NowDateTime() {
  // One reading supplies both date and time; two readings could fall on different sides of
  // midnight.
  const DateTimeParts now = NowDateTimeRec();
  return DateTimeFromDateAndTime(PackDate(now.day, now.month, now.year),
                                 TYPHODMINSEK{static_cast<std::uint8_t>(now.hour), static_cast<std::uint8_t>(now.minute),
                                              static_cast<std::uint8_t>(now.second)});
}

std::int32_t TodayDmyNumber() {
  const TYPDATUM t = TodayDate();
  // Stays 0 when the current date is outside the range that DatePartsToDmyNumber accepts.
  std::int32_t n = 0;
  (void)DatePartsToDmyNumber(t.ROK, t.MES, t.DEN, n);
  return n;
}

TDateTime PackedDateToDateTime(TYPDATUM d) {
  // The 0.0 for an invalid date is also the value of 30.12.1899, so callers who must tell them
  // apart have to check the date first.
  if (!IsValidCalendarDate(d)) return 0.0;
  return double(CivilToSerial(d.ROK, d.MES, d.DEN) - kDateDelta);
}

bool DecodeDateTime(TDateTime value, DateTimeParts& parts) {
  // Checked before the conversion to an integer, which is undefined for infinities, NaN and values
  // too large for the type.
  if (!std::isfinite(value) || value < kMinDateTime || value >= kMaxDateTimeExclusive)
    return false;
  // Whole milliseconds first, so 23:59:59.9996 belongs to the next day.
  const auto ms = static_cast<std::int64_t>(std::nearbyint(value * double(kMsPerDay)));
  const std::int64_t days = ms / kMsPerDay;  // truncates toward zero
  // The fraction adds time even on negative days, so the remainder is taken from the absolute
  // value. -1.25 decodes to 29.12.1899 06:00: the day part is -1 and the quarter day counts
  // forward from midnight.
  const std::int64_t time = std::llabs(ms) % kMsPerDay;
  const std::int64_t serial = kDateDelta + days;
  // Rounding to milliseconds can lift a value just under the upper limit to 1.1.10000, so the
  // range is tested again on the serial. Up to this point parts has not been touched.
  if (serial < 1 || serial > CivilToSerial(9999, 12, 31)) return false;
  SerialToCivil(serial, parts.year, parts.month, parts.day);
  parts.hour = int(time / 3600000);
  parts.minute = int(time / 60000 % 60);
  parts.second = int(time / 1000 % 60);
  parts.millisecond = int(time % 1000);
  return true;
}

TYPDATUM DateTimeToPackedDate(TDateTime value) {
  DateTimeParts p;
  if (!DecodeDateTime(value, p)) return {};
  return PackDate(p.day, p.month, p.year);
}

TDateTime DateTimeFromDateAndTimeMs(TYPDATUM date, TYPHODMINSEKMILI time) {
  if (!IsValidCalendarDate(date)) throw DateConvertError("Invalid date");
  // The fields are unsigned, so only the upper limits need a test.
  if (time.HOD > 23 || time.MIN > 59 || time.SEK > 59 || time.MILI > 999)
    throw DateConvertError("Invalid time");
  const double day = PackedDateToDateTime(date);
  const double frac =
      double(time.HOD * 3600000LL + time.MIN * 60000LL + time.SEK * 1000LL + time.MILI) /
      double(kMsPerDay);
  // Before day zero the fraction still means time after midnight.
  return day < 0 ? day - frac : day + frac;
}

TDateTime DateTimeFromDateAndTime(TYPDATUM date, TYPHODMINSEK time) {
  return DateTimeFromDateAndTimeMs(date, {time.HOD, time.MIN, time.SEK, 0});
}

bool DecodeDateTimeToRecs(TDateTime value, TYPDATUM& date, TYPHODMINSEKMILI& time) {
  DateTimeParts p;
  if (!DecodeDateTime(value, p)) return false;
  date = PackDate(p.day, p.month, p.year);
  time = {static_cast<std::uint8_t>(p.hour), static_cast<std::uint8_t>(p.minute),
          static_cast<std::uint8_t>(p.second), static_cast<std::uint16_t>(p.millisecond)};
  return true;
}

void BirthNumberDateParts(std::int32_t yymmdd, int& year, int& month, int& day) {
  day = yymmdd % 100;
  bool substitute = false;
  // A day raised by 40 marks a substitute number, so 52 stands for the 12th.
  if (day >= 41) {
    day -= 40;
    substitute = true;
  }
  month = (yymmdd / 100) % 100;
  // The 50 must come off before the 20: month 72 goes to 22 and then to 2, while taking 20 from 53
  // first would leave 33. In 855312 the month 53 becomes 3, which gives 12.3.1985. The resulting
  // date is not validated here.
  if (month > 50) month -= 50;
  if (month > 20 && !substitute) month -= 20;
  // The century is the number's own, whatever day the machine thinks it
  // is: the same birth number gives the same person in every run.
  const int yy = yymmdd / 10000;
  year = yy > 27 ? 1900 + yy : 2000 + yy;
}

// Packs the date into the high 16 bits and the time into the low 16. Only 5 bits remain for the
// seconds, so they are halved and an odd second is lost. 31.12.2024 13:45:31 gives 0x599F for the
// date and 0x6DAF for the time.
std::uint32_t DateTimeRecToDosDateTime(const DateTimeParts& r) {
  const std::uint32_t date =
      std::uint32_t((r.year - 1980) * 512 + r.month * 32 + r.day) & 0xFFFFu;
  const std::uint32_t time =
      std::uint32_t(r.hour * 2048 + r.minute * 32 + r.second / 2) & 0xFFFFu;
  return (date << 16) | time;
}

DateTimeParts NowDateTimeRec() {
  const auto since_epoch = platform::wall_clock_now().time_since_epoch();
  // Rounding down keeps the millisecond remainder within 0-999 even for a clock set before 1970.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(since_epoch);
  const time_t now = static_cast<time_t>(seconds.count());
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch - seconds).count();
  tm local{};
  localtime_r(&now, &local);
  DateTimeParts p;
  p.year = local.tm_year + 1900;
  p.month = local.tm_mon + 1;
  p.day = local.tm_mday;
  p.hour = local.tm_hour;
  p.minute = local.tm_min;
  // Without this limit a second of 60 would make NowDateTime throw, because
  // DateTimeFromDateAndTimeMs accepts at most 59.
  p.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
  p.millisecond = static_cast<int>(milliseconds);
  return p;
}

std::uint32_t NowDosDateTime() { return DateTimeRecToDosDateTime(NowDateTimeRec()); }

// ---- month lengths and calendar counts ------------------------------------------------

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
// Differs from IsLeapYear only in multiples of 4000, which count as common years here.
bool IsLeapYear4000(int year) { return IsLeapYear(year) && year % 4000 != 0; }

int DaysInMonthOfYear(int year, int month) {
  if (year < 1901 || year > 2999) return 0;
  return GregorianMonthDays(year, month);
}

int DaysInPeriod(TYPOBDOBI p) { return DaysInMonthOfYear(p.ROK, p.MES); }

int MonthDaysByRule4000(int year, int month) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear4000(year)) return 29;
  return kMonthLengths[month - 1];
}

int MaxMonthDays(int month) {
  if (month < 1 || month > 12) return 0;
  return month == 2 ? 29 : kMonthLengths[month - 1];
}

// The number of the day within its year, starting at 1: 1 March is day 61 in 2024 and day 60 in
// 2023. The parts are not validated.
int DayOfYearOf(int year, int month, int day) {
  int n = day;
  for (int m = 1; m < month && m <= 12; ++m) n += MonthDaysByRule4000(year, m);
  return n;
}

int DayOfLeapYearOf(int /*year*/, int month, int day) {
  int n = day;
  // February counts 29 days whatever the year, so 1 March is day 61 even in a common year and the
  // tables indexed by this number stay aligned.
  for (int m = 1; m < month && m <= 12; ++m) n += MaxMonthDays(m);
  return n;
}

int DaysBetweenDayMonthYear(int y1, int m1, int d1, int y2, int m2, int d2) {
  if (m1 < 1 || m1 > 12 || m2 < 1 || m2 > 12) return 0;
  if (y1 == y2) {
    if (m1 == m2) return d2 - d1 + 1;
    if (m2 < m1) return 0;
    // Rest of the first month including its first day, then the full months between, then the days
    // of the last month. From 30.1.2024 to 2.3.2024 that is 2 + 29 + 2 = 33.
    int n = MonthLengthEveryFourth(y1, m1) - d1 + 1;
    for (int m = m1 + 1; m < m2; ++m) n += MonthLengthEveryFourth(y1, m);
    return n + d2;
  }
  if (y2 < y1) return 0;
  // Across years the count adds the rest of the first year, the full years between and the start
  // of the last year: 31.12.2023 to 1.1.2024 is 1 + 1 = 2 days.
  int n = MonthLengthEveryFourth(y1, m1) - d1 + 1;
  for (int m = m1 + 1; m <= 12; ++m) n += MonthLengthEveryFourth(y1, m);
  for (int y = y1 + 1; y < y2; ++y) n += (y % 4 == 0) ? 366 : 365;
  for (int m = 1; m < m2; ++m) n += MonthLengthEveryFourth(y2, m);
  return n + d2;
}

// ---- stepping ---------------------------------------------------------------------------

void NextDayParts(int& day, int& month, int& year) {
  // The empty date becomes day 1 with month and year still zero. The value form DayAfter does not
  // get here, since StepValue returns empty dates first.
  if (AllZero(day, month, year)) {
    day = 1;
    return;
  }
  if (day < GregorianMonthDays(year, month)) {
    ++day;
    return;
  }
  day = 1;
  if (month < 12) {
    ++month;
  } else {
    month = 1;
    ++year;
  }
}

void PrevDayParts(int& day, int& month, int& year) {
  if (AllZero(day, month, year)) return;
  // Comes after the test for the empty date, which is left as it is; only partly filled dates
  // throw.
  RequireSteppable(day, month, year);
  if (day > 1) {
    --day;
  } else if (month > 1) {
    --month;
    day = GregorianMonthDays(year, month);
  } else {
    --year;
    month = 12;
    day = 31;
  }
}

void NextMonthParts(int& day, int& month, int& year) {
  if (AllZero(day, month, year)) {
    month = 1;
    return;
  }
  if (month < 12) {
    ++month;
  } else {
    month = 1;
    ++year;
  }
  // Shortens the day to the end of the new month: 31.1.2024 becomes 29.2.2024.
  if (day > GregorianMonthDays(year, month)) day = GregorianMonthDays(year, month);
}

void NextYearParts(int& day, int& month, int& year) {
  if (AllZero(day, month, year)) {
    year = 1;
    return;
  }
  ++year;
  // The year after a leap year has no 29 February.
  if (month == 2 && day == 29) day = 28;
}

void PrevYearParts(int& day, int& month, int& year) {
  if (AllZero(day, month, year)) return;
  RequireSteppable(day, month, year);
  --year;
  if (month == 2 && day == 29) day = 28;
}

TYPDATUM DayAfter(TYPDATUM d) { return StepValue(d, NextDayParts); }
TYPDATUM DayBefore(TYPDATUM d) { return StepValue(d, PrevDayParts); }
TYPDATUM MonthAfter(TYPDATUM d) { return StepValue(d, NextMonthParts); }
TYPDATUM YearAfter(TYPDATUM d) { return StepValue(d, NextYearParts); }
TYPDATUM YearBefore(TYPDATUM d) { return StepValue(d, PrevYearParts); }

namespace {
// Applies a single step n times; zero or a negative n returns the date unchanged.
TYPDATUM Repeat(TYPDATUM d, int n, TYPDATUM (*step)(TYPDATUM)) {
  for (int i = 0; i < n; ++i) {
    const TYPDATUM next = step(d);
    if (next == d) break;  // stuck at a limit of the valid range
    d = next;
  }
  return d;
}
}  // namespace

TYPDATUM AddDaysToDate(TYPDATUM d, int n) {
  // Dates outside the valid range take the slow path, because single steps may leave them
  // unchanged or bring them into range, as 31.12.1900 steps to 1.1.1901. A negative n does not
  // step back.
  if (n <= 0 || !IsValidPackedDate(d, true)) return Repeat(d, n, DayAfter);
  // Straight arithmetic gives the same result as n single steps, which
  // stop at 31.12.2099.
  const std::int64_t last = CivilToSerial(2099, 12, 31);
  std::int64_t s = CivilToSerial(d.ROK, d.MES, d.DEN) + n;
  // 30.12.2099 plus 5 days gives 31.12.2099, just as the repeated steps would.
  if (s > last) s = last;
  int y = 0, m = 0, dd = 0;
  SerialToCivil(s, y, m, dd);
  return PackDate(dd, m, y);
}
// A day shortened on the way is not restored: 31.1.2024 plus 2 months passes through 29.2. and
// ends on 29.3.2024.
TYPDATUM AddMonthsToDate(TYPDATUM d, int n) { return Repeat(d, n, MonthAfter); }
// Likewise 29.2.2024 plus 4 years gives 28.2.2028, because the first step already drops the 29th.
TYPDATUM AddYearsToDate(TYPDATUM d, int n) { return Repeat(d, n, YearAfter); }
TYPDATUM SubYearsFromDate(TYPDATUM d, int n) { return Repeat(d, n, YearBefore); }

// ---- periods ------------------------------------------------------------------------------

TYPOBDOBI NextPeriod(TYPOBDOBI p) {
  // A period without a month has no successor and is returned unchanged. Unlike dates, periods are
  // not held to the years 1901-2099.
  if (p.MES == 0) return p;
  if (p.MES >= 12) return {1, static_cast<std::uint16_t>(p.ROK + 1)};
  return {static_cast<std::uint8_t>(p.MES + 1), p.ROK};
}

TYPOBDOBI PrevPeriod(TYPOBDOBI p) {
  if (p.MES == 0) return p;
  if (p.MES == 1) return {12, static_cast<std::uint16_t>(p.ROK - 1)};
  return {static_cast<std::uint8_t>(p.MES - 1), p.ROK};
}

TYPOBDOBI AddPeriods(int n, TYPOBDOBI p) {
  for (int i = 0; i < n; ++i) p = NextPeriod(p);
  return p;
}
TYPOBDOBI SubPeriods(int n, TYPOBDOBI p) {
  for (int i = 0; i < n; ++i) p = PrevPeriod(p);
  return p;
}

int YearsBetweenPeriods(TYPOBDOBI a, TYPOBDOBI b) {
  if (!IsValidCalendarDate({1, a.MES, a.ROK}) || !IsValidCalendarDate({1, b.MES, b.ROK}))
    return 0;
  if (PeriodIndex(b) < PeriodIndex(a)) std::swap(a, b);
  // Whole calendar years: 01/2025 to 01/2026 is one year, though it has
  // fewer days than an average year.
  int years = int(b.ROK) - int(a.ROK);
  // The last year is not complete until the month comes round again: 11/2024 to 02/2026 is 2 - 1 =
  // 1 year.
  if (b.MES < a.MES) --years;
  return years;
}

// ---- differences and comparisons -------------------------------------------------------------

int DaysFromTo(TYPDATUM first, TYPDATUM second) {
  // Signed and without counting the first day: 28.2.2024 to 1.3.2024 is 2. An invalid date also
  // gives 0, the same as two equal dates.
  if (!IsValidCalendarDate(first) || !IsValidCalendarDate(second)) return 0;
  return int(CivilToSerial(second.ROK, second.MES, second.DEN) -
             CivilToSerial(first.ROK, first.MES, first.DEN));
}

int DaysBetweenDates(TYPDATUM a, TYPDATUM b) { return std::abs(DaysFromTo(a, b)); }

int DaysFromToByCompare(TYPDATUM first, TYPDATUM second) {
  const int n = DaysBetweenDates(first, second);
  // The sign is taken from the year-month-day order: negative when the second date is the earlier
  // one.
  return CompareDates(second, first, "<", 0) ? -n : n;
}

int ComparePackedDates(TYPDATUM a, TYPDATUM b) {
  // 0 means either equal or not comparable, so callers that need the difference must validate
  // first.
  if (!IsValidCalendarDate(a) || !IsValidCalendarDate(b)) return 0;
  const auto sa = CivilToSerial(a.ROK, a.MES, a.DEN), sb = CivilToSerial(b.ROK, b.MES, b.DEN);
  return sa < sb ? -1 : (sa > sb ? 1 : 0);
}

// Unlike ComparePackedDates, an invalid or empty date counts as 30.12.1899 here and therefore
// sorts before any valid date from 1901 on.
int ComparePackedDateTimes(TYPDATUM a, TYPDATUM b) {
  const double x = PackedDateToDateTime(a), y = PackedDateToDateTime(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

TYPDATUM LaterDate(TYPDATUM a, TYPDATUM b) {
  // A date with year 0 gives way to the other one. Equal dates return a, and when both have year 0
  // the result is b.
  if (a.ROK != 0 && (b.ROK == 0 || ComparePackedDates(a, b) >= 0)) return a;
  return b;
}

bool IsDateInRange(TYPDATUM bound1, TYPDATUM bound2, TYPDATUM date, bool inclusive) {
  if (!IsValidCalendarDate(bound1) || !IsValidCalendarDate(bound2) ||
      !IsValidCalendarDate(date))
    return false;
  // The bounds may come in either order.
  if (ComparePackedDates(bound1, bound2) > 0) std::swap(bound1, bound2);
  const int lo = ComparePackedDates(bound1, date), hi = ComparePackedDates(date, bound2);
  return inclusive ? (lo <= 0 && hi <= 0) : (lo < 0 && hi < 0);
}

bool CompareDates(TYPDATUM first, TYPDATUM second, std::string_view op,
                  std::uint8_t empty_rule) {
  const bool e1 = IsEmptyDate(first), e2 = IsEmptyDate(second);
  // A matching empty rule returns true before the operator is looked at. Otherwise the comparison
  // runs as usual, with an empty date counting as 0.
  switch (empty_rule) {
    case 1: if (e1) return true; break;
    case 2: if (e2) return true; break;
    case 3: if (e1 && e2) return true; break;
    case 4: if (e1 || e2) return true; break;
    default: break;
  }
  // Ordered as their zero-filled year-month-day texts; the empty date is lowest.
  return CompareOrdered(DateToYmdNumber(first), DateToYmdNumber(second), op);
}

bool ComparePeriods(std::string_view op, std::uint8_t empty_rule, TYPOBDOBI first,
                    TYPOBDOBI second) {
  const bool e1 = IsEmptyPeriod(first), e2 = IsEmptyPeriod(second);
  switch (empty_rule) {
    case 1: if (e1) return true; break;
    case 2: if (e2) return true; break;
    case 3: if (e1 && e2) return true; break;
    default: break;
  }
  // 12/2024 becomes 202412, so periods order by year first and an empty period is lowest.
  return CompareOrdered(static_cast<long long>(first.ROK) * 100 + first.MES,
                        static_cast<long long>(second.ROK) * 100 + second.MES, op);
}

}  // namespace pel::core
