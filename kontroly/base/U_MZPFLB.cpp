#include "kontroly/base/U_MZPFLB.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "platform/drives/drives.h"
#include "platform/state/process_state.h"

namespace fs = std::filesystem;

namespace pel::kontroly {
namespace {

std::int32_t To32(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw core::RangeError("value out of the 32-bit range");
  return static_cast<std::int32_t>(v);
}

std::string Part(std::string_view text, std::size_t from, std::size_t count) {
  if (from >= text.size()) return {};
  return std::string(text.substr(from, count));
}

TCisloKalendRegister g_cisla_kalend{};

}  // namespace

// ---- texts -------------------------------------------------------------------------

std::string LTRIM(std::string_view text) { return core::TrimRepeated(" ", text, true, false); }
std::string RTRIM(std::string_view text) { return core::TrimRepeated(" ", text, false, true); }
std::string LS(std::int32_t value, int width) { return core::IntToStrWidth(value, width); }

std::string RS(double value, int width, int decimals) {
  // FormatRealFixed trims its result; the field is right-aligned here and
  // never cut, as a number wider than its field must stay readable.
  std::string t = core::FormatRealFixed(0, decimals, false, value);
  const int missing = width - static_cast<int>(t.size());
  if (missing > 0) t.insert(0, static_cast<std::size_t>(missing), ' ');
  return t;
}

// The console's own zero fill: no helper of the suite moves a trailing minus
// sign to the front.  Only the ASCII blank and minus are touched, so walking
// bytes never splits a character.
std::string SZ(std::string_view text) {
  std::string s(text);
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n && i < s.size(); ++i) {
    if (s[i] == ' ') s[i] = '0';
    if (i > 0 && s[i] == '-') {
      s.erase(i, 1);
      if (s[0] == '0') s[0] = '-';
      else s.insert(s.begin(), '-');
    }
  }
  return s;
}

std::int32_t SL(std::string_view text) {
  const std::string t = SZ(RTRIM(text));
  if (t.empty()) return 0;
  try {
    int code = 0;
    const std::int32_t v = core::ValInt(t, code);
    return code == 0 ? v : 0;
  } catch (const core::RangeError&) {
    return 0;  // a number too long for the field is no number
  }
}

// ---- numbers -------------------------------------------------------------------------

// The half is added in extended precision, where the sum of a double and 0.5
// is exact, so neither the FPU's rounding mode nor a rounding of the sum back
// to a double can move a value just below a half across it.
namespace {
// ROUNDORIG of an extended value.
std::int32_t RoundExtended(long double v) {
  if (!std::isfinite(v)) throw core::RangeError("rounding of a value that is not a number");
  const long double s = v > 0 ? v + 0.5L : v - 0.5L;
  // The sum cut toward zero fits in 32 bits exactly when the sum lies in the
  // open interval below; inside it the conversion itself cuts toward zero,
  // in any rounding mode, without a call of truncl for every amount.
  if (!(s > -2147483649.0L && s < 2147483648.0L)) throw core::RangeError("value out of the 32-bit range");
  return static_cast<std::int32_t>(s);
}
}  // namespace

std::int32_t ROUNDORIG(double x) { return RoundExtended(x); }

// The constants are added in extended precision too, as the rules form them.
std::int32_t RoundTax(double x) { return RoundExtended(x + 0.49L); }
std::int32_t RoundUp(double x) { return RoundExtended(x + 0.49L); }
std::int32_t RoundPremium(double x) { return RoundExtended(x + 0.499L); }
std::int32_t RoundUpLimit(double x) { return RoundExtended(x + 0.499L); }
std::int32_t RoundEmployeeSocialPremium(double x) { return RoundExtended(x + 0.4999999L); }
std::int32_t RoundUpToTenths(double tenths) { return To32(std::int64_t{RoundExtended(tenths + 0.49L)} * 10); }

std::int32_t RL(double value, std::uint8_t decimals) {
  return ROUNDORIG(static_cast<double>(core::IntPow(10, decimals)) * value);
}

// ---- dates ------------------------------------------------------------------------------

std::int32_t DATUM(int year, int month, int day) { return core::DatePartsToYmdNumber(year, month, day); }

std::uint16_t DNY_OD_DO(int year1, int month1, int day1, int year2, int month2, int day2) {
  const int n = core::DaysBetweenDayMonthYear(year1, month1, day1, year2, month2, day2);
  return static_cast<std::uint16_t>(std::clamp(n, 0, 65535));
}

bool PRESTUPNY(int year) { return core::IsLeapYear(year); }

std::uint8_t POCETDNUVOBDOBI(int year, int month) {
  return static_cast<std::uint8_t>(core::DaysInMonthOfYear(year, month));
}

// The console steps by its month table (POCETDNUVOBDOBI), not by the calendar:
// a day that is not the month's last just counts up.
void PRIDEJDEN(std::uint8_t& day, std::uint8_t& month, std::uint16_t& year) {
  if (day == POCETDNUVOBDOBI(year, month)) {
    day = 1;
    if (month >= 12) {
      month = 1;
      ++year;
    } else {
      ++month;
    }
  } else {
    ++day;
  }
}

void PRIDEJDENIND(TYPDATUM& date) { PRIDEJDEN(date.DEN, date.MES, date.ROK); }

void PRIDEJPOCDENIND(TYPDATUM& date, std::int16_t n) {
  for (int i = 0; i < n; ++i) PRIDEJDENIND(date);
}

BirthNumberDate RODNECISLOSTR(std::string_view first_six, int processed_year) {
  BirthNumberDate r;
  const std::string month_text = Part(first_six, 2, 2);
  int month = SL(month_text);
  if (!month_text.empty() && (month_text[0] == '5' || month_text[0] == '6')) {
    r.woman = 1;
    month -= 50;
  }
  r.month = static_cast<std::uint8_t>(month);
  const int yy = SL(Part(first_six, 0, 2));
  r.year = yy + (yy > processed_year % 100 ? 1900 : 2000);
  r.day = static_cast<std::uint8_t>(SL(Part(first_six, 4, 2)));
  return r;
}

// ---- files ---------------------------------------------------------------------------------

bool EXISTS(const std::string& path) {
  const auto found = platform::find_existing_case_insensitive(path);
  std::error_code ec;
  return found && fs::is_regular_file(*found, ec);
}

std::int32_t FILELENGTH(const std::string& path) {
  const auto found = platform::find_existing_case_insensitive(path);
  if (!found) return -1;
  std::error_code ec;
  const auto size = fs::file_size(*found, ec);
  if (ec || size > static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max())) return -1;
  return static_cast<std::int32_t>(size);
}

// ---- the run's register of schedule numbers -----------------------------------------------------

TCisloKalendRegister& PR_CISLAKALEND() { return g_cisla_kalend; }
void ResetCisloKalendRegister() { g_cisla_kalend.fill(0); }

void PRIPPRIDEJNOVYKALENDARDO_PR(std::int32_t schedule_number) {
  if (schedule_number >= 100 || schedule_number <= 0) return;
  auto& reg = g_cisla_kalend;
  if (std::find(reg.begin(), reg.end(), schedule_number) != reg.end()) return;
  const auto free = std::find(reg.begin(), reg.end(), 0);
  if (free != reg.end()) *free = static_cast<std::uint8_t>(schedule_number);
}

}  // namespace pel::kontroly

namespace pel::kontroly {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the console's calendar numbers", [] { ResetCisloKalendRegister(); }, [] { return g_cisla_kalend == TCisloKalendRegister{}; });
}  // namespace
}  // namespace pel::kontroly
