/*
 * Lays one year's stored day kinds out as a grid of codes, with the texts, counts and date search
 * that go with it. The class fixes its codes when it is built and answers by column and row, that
 * is by day and month. The counting and write-back functions ask a callback instead, so they see
 * the codes as the caller holds them at that moment.
 */
#include "codelists/engine/YearCalendarGrid.h"

#include <charconv>
#include <cstdio>

#include "core/dates/S_CALENDAR.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::codelists {

namespace {

// Bounds only, so that codes_ is not indexed outside its days: 31 February passes here, and
// IsEditable narrows it by the month's length.
bool IsDay(int col, int row) { return col >= 1 && col < kCalendarColumns && row >= 1 && row < kCalendarRows; }

// A kind outside the three known ones becomes kDayNone, the code that WriteDayCodes passes over.
int CodeOfKind(char kind) {
  switch (kind) {
    case records::kDayWorking: return kDayWorking;
    case records::kDayWeekdayHoliday: return kDayHoliday;
    case records::kDayFree: return kDayFree;
    default: return kDayNone;
  }
}

std::string YearCalendarGridTwoDigits(int v) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", v);
  return buffer;
}

// A number in the shortest form that reads back the same, with the
// program's decimal separator.
std::string GeneralNumber(double v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  for (char& c : text)
    if (c == '.') c = core::DecimalSeparator();
  return text;
}

// The number must fill the whole text: "12a" fails because reading stops before the end, though
// out already holds 12 by then.
bool ReadNumber(std::string_view text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string DayCodeText(int code) {
  switch (code) {
    case kDayWorking: return "Pracovní";
    case kDayHoliday: return "Svátek";
    case kDayFree: return "Nepracovní";
    default: return {};
  }
}

int IsoWeekNumber(int year, int month, int day) {
  // The week of the Thursday of the date's week, counted in that Thursday's year.
  int ordinal = day;
  for (int m = 1; m < month; ++m) ordinal += core::DaysInMonthOfYear(year, m);
  const int weekday = core::DayOfWeekOf(year, month, day);  // 1 Monday .. 7 Sunday
  // 1 January 2021, a Friday, gives 1 - 5 + 4 = 0, a Thursday of the year before; the 366 days of
  // 2020 make it day 366, and (366 - 1) / 7 + 1 is week 53.
  int thursday = ordinal - weekday + 4;
  int y = year;
  if (thursday < 1) {
    --y;
    thursday += core::IsLeapYear(y) ? 366 : 365;
  } else if (thursday > (core::IsLeapYear(y) ? 366 : 365)) {
    // y is still the date's own year here: 31 December 2024, a Tuesday, gives 366 - 2 + 4 = 368,
    // less 366 is day 2, so week 1.
    thursday -= core::IsLeapYear(y) ? 366 : 365;
  }
  return (thursday - 1) / 7 + 1;
}

int DaysWithCode(const TDayCodeOf& code_of, int row, int code) {
  int n = 0;
  // Column 0 is asked as well, so code_of must not answer the counted code for the month name;
  // DayCode gives 0 there.
  for (int col = 0; col < kCalendarColumns; ++col) n += code_of(col, row) == code ? 1 : 0;
  return n;
}

int WorkingDaysOfYear(const TDayCodeOf& code_of) {
  int n = 0;
  for (int month = 1; month <= 12; ++month)
    n += DaysWithCode(code_of, month, kDayWorking) + DaysWithCode(code_of, month, kDayHoliday);
  return n;
}

std::string YearCountLabel(int working_days) {
  return "Počet prac. dnů v roce(+svátky) : " + std::to_string(working_days);
}

std::string YearAverageLabel(int working_days) {
  // Scaling by 100 around the rounding keeps two decimals: 250 days give 2083.33, then 2083, then
  // 20.83.
  const double average = core::RoundReal(0, working_days / 12.0 * 100) / 100;
  return "Prům. počet prac. dnů na měsíc : " + GeneralNumber(average);
}

std::string MonthSummaryLabel(int working_days, int holidays) {
  std::string text = "Počet prac. dnů v měsíci            : " + std::to_string(working_days);
  if (holidays != 0) text += " + " + std::to_string(holidays) + "*";
  return text;
}

void WriteDayCodes(const TDayCodeOf& code_of, records::Type_RocKal_obj& calendar) {
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day) {
      switch (code_of(day, month)) {
        case kDayWorking: calendar.SetDayKind(month, day, records::kDayWorking); break;
        case kDayHoliday: calendar.SetDayKind(month, day, records::kDayWeekdayHoliday); break;
        case kDayFree: calendar.SetDayKind(month, day, records::kDayFree); break;
        default: break;
      }
    }
}

TYearCalendarGrid::TYearCalendarGrid(const records::Type_RocKal_obj& calendar) : year_(calendar.Year()) {
  for (int month = 1; month <= 12; ++month) {
    const int length = core::DaysInMonthOfYear(year_, month);
    for (int day = 1; day <= 31; ++day) {
      // The calendar is not asked for days past the month's end; row 0 and column 0 keep the 0 of
      // the member's initialiser.
      const int code = day <= length ? CodeOfKind(calendar.DayKind(month, day)) : kDayNone;
      codes_[month][day] = code;
    }
  }
}

int TYearCalendarGrid::DayCode(int col, int row) const { return IsDay(col, row) ? codes_[row][col] : 0; }

bool TYearCalendarGrid::IsEditable(int col, int row) const {
  return IsDay(col, row) && col <= core::DaysInMonthOfYear(year_, row);
}

std::string TYearCalendarGrid::CellText(int col, int row) const {
  if (row == 0 && col == 0) return "Měsíc/Den";
  if (row == 0) return std::to_string(col);
  if (col == 0) return std::to_string(row) + "." + core::MonthNameCapital(row);
  return IsEditable(col, row) ? core::WeekdayAbbrev(year_, row, col) : std::string();
}

std::string TYearCalendarGrid::GroupCaption(int month) const {
  return " " + core::MonthNameCapital(month) + " / " + std::to_string(year_) + " ";
}

std::optional<TYearCalendarGrid::TDayInfo> TYearCalendarGrid::DayInfo(int col, int row) const {
  if (!IsEditable(col, row)) return std::nullopt;
  TDayInfo info;
  info.date = YearCalendarGridTwoDigits(col) + "." + YearCalendarGridTwoDigits(row) + "." + std::to_string(year_);
  info.day = core::TrimSpaces(core::WeekdayNamePadded(year_, row, col)) + " ( " +
             core::TrimSpaces(core::NameDayOf(col, row, year_)) + " )";
  info.week = "Týden : " + std::to_string(IsoWeekNumber(year_, row, col));
  return info;
}

TYearCalendarGrid::TFound TYearCalendarGrid::FindDate(std::string_view text) const {
  TFound found;
  std::string t = core::TrimSpaces(text);
  for (char& c : t)
    if (c == '/') c = '.';
  const auto first = t.find('.');
  // Only the first two dots divide the text. A third one stays in the year part, where ReadNumber
  // refuses it.
  const auto second = first == std::string::npos ? std::string::npos : t.find('.', first + 1);
  int day = 0, month = 0, year = 0;
  // The order matters: a missing dot is caught before substr uses its position, and month and year
  // are known to be in range before DaysInMonthOfYear is asked.
  if (second == std::string::npos || !ReadNumber(std::string_view(t).substr(0, first), day) ||
      !ReadNumber(std::string_view(t).substr(first + 1, second - first - 1), month) ||
      !ReadNumber(std::string_view(t).substr(second + 1), year) || month < 1 || month > 12 || day < 1 ||
      year < 1 || day > core::DaysInMonthOfYear(year, month)) {
    found.message = "Špatně zadané datum!!!";
    return found;
  }
  // Tested after the date itself, so 31.2. of another year is reported as a wrong date. A year
  // typed as "24" is read as the year 24 and ends here.
  if (year != year_) {
    found.message = "Špatně zadaný rok!!";
    return found;
  }
  found.col = day;
  found.row = month;
  return found;
}

std::string TYearCalendarGrid::CopyText(const std::function<bool(int col, int row)>& marked) const {
  std::string out;
  for (int row = 0; row < kCalendarRows; ++row) {
    for (int col = 0; col < kCalendarColumns; ++col) {
      if (!marked(col, row)) continue;
      const std::string raw = CellText(col, row);
      // utf8_length rather than size(), because a letter such as "ě" takes two bytes in UTF-8 and
      // would widen the padding.
      out += core::PadRightToWidth(" ", core::TrimSpaces(raw), static_cast<int>(core::utf8_length(raw)));
      out += col == kCalendarColumns - 1 ? "\r\n" : " ";
    }
  }
  return out;
}

}  // namespace pel::codelists
