#pragma once
// The base library of the computation console: the text, number, date and
// file operations its units share.  The rules are fixed details on which the
// data files and the computation rely (how numbers are written into
// fixed-width fields and read back, how money is rounded, how dates are packed
// into numbers and how days are counted).
//
// Texts are UTF-8; widths count characters.  Where the suite has a helper of
// the same rule, the console's name is a thin call onto it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"

namespace pel::kontroly {

using core::TYPDATUM;

// ---- texts ---------------------------------------------------------------------

// Texts of the console are short strings: at most 255 characters.
inline constexpr int kShortStringMax = 255;

[[nodiscard]] std::string LTRIM(std::string_view text);
[[nodiscard]] std::string RTRIM(std::string_view text);
// Decimal, right-aligned with blanks to at least the width (never cut).
[[nodiscard]] std::string LS(std::int32_t value, int width);
// Fixed point with exactly that many decimals ("." as separator), right-aligned
// to at least the width.
[[nodiscard]] std::string RS(double value, int width, int decimals);
// Zero fill of a fixed-width number field: blanks become "0", a minus sign
// after the first position moves to the front.
[[nodiscard]] std::string SZ(std::string_view text);
// Reading of a number field: trailing blanks dropped, SZ, then a signed
// decimal; a text that is not a number, and the empty text, give 0.
[[nodiscard]] std::int32_t SL(std::string_view text);

// ---- numbers -------------------------------------------------------------------

// Rounding half away from zero to a 32-bit integer: x + 0.5 (x - 0.5 for
// x <= 0) formed in extended precision, then truncated, so a value just below
// a half (0.49999999999999994) stays below; core::RangeError outside.
[[nodiscard]] std::int32_t ROUNDORIG(double x);

// The rounding rules of the computation, each with the constant its rule
// adds before ROUNDORIG:
// the advance tax rounds up from 0.51 of a crown (x + 0.49);
[[nodiscard]] std::int32_t RoundTax(double x);
// a value to be rounded up, from 0.51 of its unit (x + 0.49): compensations,
// contributions, shares of a base, the protected amount of deductions,
// hourly rates of a shorter week, averages and weekly hours;
[[nodiscard]] std::int32_t RoundUp(double x);
// health premiums and the employer's social premium (x + 0.499);
[[nodiscard]] std::int32_t RoundPremium(double x);
// the employee's social premium and its discounts (x + 0.4999999);
[[nodiscard]] std::int32_t RoundEmployeeSocialPremium(double x);
// limits and hours rounded up from 0.501 (x + 0.499): the limits of the
// employer's premium discount, hours of holiday;
[[nodiscard]] std::int32_t RoundUpLimit(double x);
// a value in tenths rounded up from 0.51 and given back in hundredths: the
// hourly guaranteed wage goes up to whole ten hellers (ROUNDORIG(x + 0.49) * 10).
[[nodiscard]] std::int32_t RoundUpToTenths(double tenths);
// ROUNDORIG(10^decimals * value): hundredths for 2 decimals.
[[nodiscard]] std::int32_t RL(double value, std::uint8_t decimals);

// ---- dates ---------------------------------------------------------------------

// YYYYMMDD.
[[nodiscard]] std::int32_t DATUM(int year, int month, int day);
// Days from the first date to the second, both included; every year divisible
// by 4 counts as a leap year here.  0 when the second date lies before the
// first month.
[[nodiscard]] std::uint16_t DNY_OD_DO(int year1, int month1, int day1, int year2, int month2, int day2);
[[nodiscard]] bool PRESTUPNY(int year);
// Days of the month; 0 for a year outside 1901-2999 or a month outside 1-12.
[[nodiscard]] std::uint8_t POCETDNUVOBDOBI(int year, int month);
void PRIDEJDEN(std::uint8_t& day, std::uint8_t& month, std::uint16_t& year);
void PRIDEJDENIND(TYPDATUM& date);
void PRIDEJPOCDENIND(TYPDATUM& date, std::int16_t n);

struct BirthNumberDate {
  std::int32_t year = 0;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t woman = 0;
};
// The first six digits of a birth number against the processed year (a
// two-digit year above the processed year's last two digits is 19xx).
[[nodiscard]] BirthNumberDate RODNECISLOSTR(std::string_view first_six, int processed_year);

// ---- files ---------------------------------------------------------------------

[[nodiscard]] bool EXISTS(const std::string& path);
// Size in bytes; -1 when the file cannot be opened.
[[nodiscard]] std::int32_t FILELENGTH(const std::string& path);

// ---- the run's register of schedule numbers ----------------------------------------

// The schedule numbers below 100 that the run registered (99 slots, 0 = free).
using TCisloKalendRegister = std::array<std::uint8_t, 99>;
[[nodiscard]] TCisloKalendRegister& PR_CISLAKALEND();
void ResetCisloKalendRegister();
void PRIPPRIDEJNOVYKALENDARDO_PR(std::int32_t schedule_number);

}  // namespace pel::kontroly
