#pragma once
// The company's annual work calendar as the yearly calendar screen lays
// it out, without a window: a grid of 13 rows (the day numbers, then the
// months) and 32 columns (the month names, then the days 1-31) in which
// every existing date carries a day code, 1 working day, 2 public holiday on
// a weekday, 3 free day, and every cell of a date a month does not have the
// code 4. The layout gives the cells' texts and the codes the stored kinds
// make, finds dates and copies marked cells as text; the screen's grid keeps
// the codes while the user edits them, and the counts, labels and the
// write-back below read them from there.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/calendar/RocKal.h"

namespace pel::codelists {

inline constexpr int kCalendarRows = 13;
inline constexpr int kCalendarColumns = 32;
inline constexpr int kDayWorking = 1;
inline constexpr int kDayHoliday = 2;
inline constexpr int kDayFree = 3;
inline constexpr int kDayNone = 4;

// The choice texts of the day codes 1-3 ("Pracovní", "Svátek",
// "Nepracovní"); empty for other codes.
[[nodiscard]] std::string DayCodeText(int code);
// The ISO 8601 week number of a date.
[[nodiscard]] int IsoWeekNumber(int year, int month, int day);

// The day code of a cell (column = day, row = month) as the screen holds it.
using TDayCodeOf = std::function<int(int col, int row)>;

// Cells of a row with the given code, over all 32 columns.
[[nodiscard]] int DaysWithCode(const TDayCodeOf& code_of, int row, int code);
// Cells of the twelve months with code 1 or 2.
[[nodiscard]] int WorkingDaysOfYear(const TDayCodeOf& code_of);
[[nodiscard]] std::string YearCountLabel(int working_days);
[[nodiscard]] std::string YearAverageLabel(int working_days);
[[nodiscard]] std::string MonthSummaryLabel(int working_days, int holidays);
// Codes 1-3 set the stored kinds; cells of code 4 leave them alone.
void WriteDayCodes(const TDayCodeOf& code_of, records::Type_RocKal_obj& calendar);

class TYearCalendarGrid {
 public:
  explicit TYearCalendarGrid(const records::Type_RocKal_obj& calendar);

  [[nodiscard]] int Year() const { return year_; }
  // The code the stored kind gives: column = day (1-31), row = month
  // (1-12); 0 outside the days and months.
  [[nodiscard]] int DayCode(int col, int row) const;
  [[nodiscard]] bool IsEditable(int col, int row) const;
  // "Měsíc/Den", the day numbers, "1.Leden" ..., the weekday abbreviations.
  [[nodiscard]] std::string CellText(int col, int row) const;

  [[nodiscard]] std::string GroupCaption(int month) const;

  // The date, weekday with name day, and week of an editable cell.
  struct TDayInfo {
    std::string date;  // "dd.mm.yyyy"
    std::string day;   // "Pondělí ( Jana )"
    std::string week;  // "Týden : 7"
  };
  [[nodiscard]] std::optional<TDayInfo> DayInfo(int col, int row) const;

  // The cell of a typed date "dd.mm.yyyy" (or with "/"); the message of a
  // text that is no date or a date of another year.
  struct TFound {
    int col = 0;
    int row = 0;
    std::string message;  // empty when found
  };
  [[nodiscard]] TFound FindDate(std::string_view text) const;

  // Every marked cell's trimmed text padded to its untrimmed length, then
  // CR LF after the last column and a blank otherwise.
  [[nodiscard]] std::string CopyText(const std::function<bool(int col, int row)>& marked) const;

 private:
  int year_;
  int codes_[kCalendarRows][kCalendarColumns]{};
};

}  // namespace pel::codelists
