#pragma once
// Dates and periods of the payroll: the small packed records that the data
// files carry, and the free functions that validate, step, count and compare
// them and convert them to plain numbers and to date-time values.
//
// A valid date has a year 1901-2099; the empty date (all parts zero) is
// accepted wherever the caller allows it. Stepping functions never leave that
// range: a step that would, gives its argument back.

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "core/text/S_NUM.h"  // RangeError

namespace pel::core {

// ---- records -----------------------------------------------------------------

struct TYPDATUM {
  std::uint8_t DEN = 0;   // day
  std::uint8_t MES = 0;   // month
  std::uint16_t ROK = 0;  // year
  friend bool operator==(const TYPDATUM&, const TYPDATUM&) = default;
};
static_assert(sizeof(TYPDATUM) == 4);

struct TYPOBDOBI {
  std::uint8_t MES = 0;
  std::uint16_t ROK = 0;
  friend bool operator==(const TYPOBDOBI&, const TYPOBDOBI&) = default;
};

struct TYPHODMINSEK {
  std::uint8_t HOD = 0;
  std::uint8_t MIN = 0;
  std::uint8_t SEK = 0;
  friend bool operator==(const TYPHODMINSEK&, const TYPHODMINSEK&) = default;
};

struct TYPHODMINSEKMILI {
  std::uint8_t HOD = 0;
  std::uint8_t MIN = 0;
  std::uint8_t SEK = 0;
  std::uint16_t MILI = 0;
  friend bool operator==(const TYPHODMINSEKMILI&, const TYPHODMINSEKMILI&) = default;
};

// Sizes of the records in the data files (day/month/year order, little-endian).
inline constexpr std::size_t kTypDatumSize = 4;
inline constexpr std::size_t kTypObdobiSize = 3;
inline constexpr std::size_t kTypHodMinSekSize = 3;
inline constexpr std::size_t kTypHodMinSekMiliSize = 5;

[[nodiscard]] TYPDATUM GetTypDatum(const std::uint8_t* bytes);
void PutTypDatum(std::uint8_t* bytes, TYPDATUM date);
[[nodiscard]] TYPOBDOBI GetTypObdobi(const std::uint8_t* bytes);
void PutTypObdobi(std::uint8_t* bytes, TYPOBDOBI period);
[[nodiscard]] TYPHODMINSEK GetTypHodMinSek(const std::uint8_t* bytes);
void PutTypHodMinSek(std::uint8_t* bytes, TYPHODMINSEK time);

// A stored value of `Width` bytes as a record field (platform::Field),
// read and written by its own pair of functions.
template <class T, std::size_t Width, T (*Get)(const std::uint8_t*), void (*Put)(std::uint8_t*, T)>
struct TypValueCodec {
  using value_type = T;
  using arg_type = const T&;
  static constexpr std::size_t kWidth = Width;
  static T Read(const std::uint8_t* p, std::size_t) { return Get(p); }
  static void Write(std::uint8_t* p, std::size_t, const T& v) { Put(p, v); }
};
// A stored date.
using TypDatumCodec = TypValueCodec<TYPDATUM, kTypDatumSize, &GetTypDatum, &PutTypDatum>;
// A stored time of day (hour, minute, second).
using TypHodMinSekCodec = TypValueCodec<TYPHODMINSEK, kTypHodMinSekSize, &GetTypHodMinSek, &PutTypHodMinSek>;

// The one-word form in which dates travel between routines: day in the low
// byte, month above it, year in the high half.
[[nodiscard]] std::uint32_t DateToWord(TYPDATUM date);
[[nodiscard]] TYPDATUM WordToDate(std::uint32_t word);

// The platform's date-time value: days since 30.12.1899 with the time of day
// as the fraction (negative days count back, the fraction still adds time).
using TDateTime = double;

// A date or time that cannot be encoded as a date-time value.
class DateConvertError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A broken-down local time (the record of the current time and of DOS stamps).
struct DateTimeParts {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// ---- records, validity and plain numbers ---------------------------------------

[[nodiscard]] TYPDATUM PackDate(int day, int month, int year);
void UnpackDate(TYPDATUM date, int& day, int& month, int& year);
// Stores into rec only what IsValidDateParts accepts (the empty date only
// when allow_empty is set).
[[nodiscard]] bool TryPackDate(int day, int month, int year, bool allow_empty, TYPDATUM& rec);
[[nodiscard]] TYPDATUM EmptyDate();
[[nodiscard]] bool IsNullDate(TYPDATUM date);
[[nodiscard]] bool IsEmptyDate(TYPDATUM date);
[[nodiscard]] bool IsEmptyDateParts(int day, int month, int year);
[[nodiscard]] bool IsValidDateParts(int year, int month, int day, bool empty_is_invalid);
[[nodiscard]] bool IsValidPackedDate(TYPDATUM date, bool empty_is_invalid);
// Any Gregorian date of the years 1-9999.
[[nodiscard]] bool IsValidCalendarDate(TYPDATUM date);
[[nodiscard]] bool IsValidTime(int hour, int minute, int second);

// A month as one number counted from year 0, so that periods order and
// differ as plain integers.
[[nodiscard]] constexpr int MonthOrdinal(int year, int month) { return year * 12 + month; }
[[nodiscard]] TYPOBDOBI MakePeriod(int month, int year);
[[nodiscard]] TYPOBDOBI DateToPeriod(TYPDATUM date);
[[nodiscard]] bool IsEmptyPeriod(TYPOBDOBI period);
[[nodiscard]] bool IsValidPeriod(TYPOBDOBI period);

[[nodiscard]] std::int32_t DatePartsToYmdNumber(int year, int month, int day);
[[nodiscard]] std::int32_t DateToYmdNumber(TYPDATUM date);
// day*1000000 + month*10000 + year, only for a valid or empty date.
[[nodiscard]] bool DatePartsToDmyNumber(int year, int month, int day, std::int32_t& number);

[[nodiscard]] TYPDATUM TodayDate();
[[nodiscard]] std::int32_t TodayDmyNumber();

// 0 when the date is not a calendar date.
[[nodiscard]] TDateTime PackedDateToDateTime(TYPDATUM date);
// The empty date when the value cannot be decoded.
[[nodiscard]] TYPDATUM DateTimeToPackedDate(TDateTime value);
// Throw DateConvertError for a date or time that is not one.
[[nodiscard]] TDateTime DateTimeFromDateAndTime(TYPDATUM date, TYPHODMINSEK time);
[[nodiscard]] TDateTime DateTimeFromDateAndTimeMs(TYPDATUM date, TYPHODMINSEKMILI time);
[[nodiscard]] bool DecodeDateTimeToRecs(TDateTime value, TYPDATUM& date, TYPHODMINSEKMILI& time);
// The full broken-down form of a date-time; false when it cannot be decoded.
[[nodiscard]] bool DecodeDateTime(TDateTime value, DateTimeParts& parts);

// The date of birth in the first six digits YYMMDD of a birth number. Years
// 00-27 mean 20xx, 28-99 mean 19xx, as the birth number's rules have it;
// the clock has no say.
void BirthNumberDateParts(std::int32_t yymmdd, int& year, int& month, int& day);

[[nodiscard]] std::uint32_t DateTimeRecToDosDateTime(const DateTimeParts& rec);
[[nodiscard]] DateTimeParts NowDateTimeRec();
// The current local time as a date-time value (whole seconds).
[[nodiscard]] TDateTime NowDateTime();
[[nodiscard]] std::uint32_t NowDosDateTime();

// ---- month lengths and calendar counts --------------------------------------------

[[nodiscard]] bool IsLeapYear(int year);
[[nodiscard]] bool IsLeapYear4000(int year);
// 0 for a year outside 1901-2999 or a month outside 1-12.
[[nodiscard]] int DaysInMonthOfYear(int year, int month);
[[nodiscard]] int DaysInPeriod(TYPOBDOBI period);
[[nodiscard]] int MonthDaysByRule4000(int year, int month);
[[nodiscard]] int MaxMonthDays(int month);
[[nodiscard]] int DayOfYearOf(int year, int month, int day);
// February always counts 29 days, so each day of the year has a fixed number.
[[nodiscard]] int DayOfLeapYearOf(int year, int month, int day);
// Days from the first date to the second inclusive (every fourth year leap).
[[nodiscard]] int DaysBetweenDayMonthYear(int year1, int month1, int day1, int year2, int month2,
                                          int day2);

// ---- stepping -----------------------------------------------------------------------
// Part forms change the variables in place; value forms give the argument
// back when the stepped date would not be valid.

void NextDayParts(int& day, int& month, int& year);
void PrevDayParts(int& day, int& month, int& year);
void NextMonthParts(int& day, int& month, int& year);
void NextYearParts(int& day, int& month, int& year);
void PrevYearParts(int& day, int& month, int& year);
[[nodiscard]] TYPDATUM DayAfter(TYPDATUM date);
[[nodiscard]] TYPDATUM DayBefore(TYPDATUM date);
[[nodiscard]] TYPDATUM MonthAfter(TYPDATUM date);
[[nodiscard]] TYPDATUM YearAfter(TYPDATUM date);
[[nodiscard]] TYPDATUM YearBefore(TYPDATUM date);
[[nodiscard]] TYPDATUM AddDaysToDate(TYPDATUM date, int n);
[[nodiscard]] TYPDATUM AddMonthsToDate(TYPDATUM date, int n);
[[nodiscard]] TYPDATUM AddYearsToDate(TYPDATUM date, int n);
[[nodiscard]] TYPDATUM SubYearsFromDate(TYPDATUM date, int n);

// ---- periods ---------------------------------------------------------------------------

[[nodiscard]] TYPOBDOBI NextPeriod(TYPOBDOBI period);
[[nodiscard]] TYPOBDOBI PrevPeriod(TYPOBDOBI period);
[[nodiscard]] TYPOBDOBI AddPeriods(int n, TYPOBDOBI period);
[[nodiscard]] TYPOBDOBI SubPeriods(int n, TYPOBDOBI period);
// Whole calendar years between the first days of the two periods.
[[nodiscard]] int YearsBetweenPeriods(TYPOBDOBI a, TYPOBDOBI b);

// ---- differences and comparisons ---------------------------------------------------------

[[nodiscard]] int DaysBetweenDates(TYPDATUM a, TYPDATUM b);
[[nodiscard]] int DaysFromTo(TYPDATUM first, TYPDATUM second);
[[nodiscard]] int DaysFromToByCompare(TYPDATUM first, TYPDATUM second);
[[nodiscard]] int ComparePackedDates(TYPDATUM a, TYPDATUM b);
[[nodiscard]] int ComparePackedDateTimes(TYPDATUM a, TYPDATUM b);
[[nodiscard]] TYPDATUM LaterDate(TYPDATUM a, TYPDATUM b);
[[nodiscard]] bool IsDateInRange(TYPDATUM bound1, TYPDATUM bound2, TYPDATUM date, bool inclusive);

// Empty rules of the comparisons kept as data (filters, checks, reports).
enum class EmptyRule : std::uint8_t {
  None = 0,
  FirstEmpty = 1,   // true when the first value is empty
  SecondEmpty = 2,  // true when the second value is empty
  BothEmpty = 3,    // true when both are empty
  EitherEmpty = 4,  // dates only: true when either is empty
};

// The operator is "<", "=", ">", "<=", ">=" or "<>"; any other text gives false.
[[nodiscard]] bool CompareDates(TYPDATUM first, TYPDATUM second, std::string_view op,
                                std::uint8_t empty_rule);
[[nodiscard]] bool ComparePeriods(std::string_view op, std::uint8_t empty_rule, TYPOBDOBI first,
                                  TYPOBDOBI second);

// ---- shared by the date units -------------------------------------------------------

// Days since 1 January of the year 1 (proleptic Gregorian, day 1 = 1.1.0001).
[[nodiscard]] std::int64_t CivilToSerial(int year, int month, int day);
void SerialToCivil(std::int64_t serial, int& year, int& month, int& day);
// Gregorian month length for any year; 0 for a month outside 1-12.
[[nodiscard]] int GregorianMonthDays(int year, int month);

}  // namespace pel::core
