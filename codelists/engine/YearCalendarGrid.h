#pragma once
// The company's annual work calendar as the yearly calendar screen shows
// it, without a window: a grid of 13 rows (the day numbers, then the months)
// and 32 columns (the month names, then the days 1-31) in which every
// existing date carries a day code, 1 working day, 2 public holiday on a
// weekday, 3 free day, and every cell of a date a month does not have the
// code 4. The grid counts, summarises, finds dates, copies marked cells as
// text, and writes its codes back into the calendar record.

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

class TYearCalendarGrid {
 public:
  explicit TYearCalendarGrid(const records::Type_RocKal_obj& calendar);

  [[nodiscard]] int Year() const { return year_; }
  // Column = day (1-31), row = month (1-12); 0 outside the days and months.
  [[nodiscard]] int DayCode(int col, int row) const;
  // False (nothing changed) for a cell that is no date or a code not 1-3.
  bool SetDayCode(int col, int row, int code);
  [[nodiscard]] bool IsEditable(int col, int row) const;
  // "Měsíc/Den", the day numbers, "1.Leden" ..., the weekday abbreviations.
  [[nodiscard]] std::string CellText(int col, int row) const;

  // Cells with code 1 or 2 when the grid was built.
  [[nodiscard]] int WorkingDaysOfYear() const { return year_working_days_; }
  [[nodiscard]] int WorkingDaysInMonth(int month) const;
  [[nodiscard]] int HolidaysInMonth(int month) const;
  [[nodiscard]] std::string YearCountLabel() const;
  [[nodiscard]] std::string YearAverageLabel() const;
  [[nodiscard]] std::string MonthSummaryLabel(int month) const;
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

  // Codes 1-3 set the stored kinds; cells of code 4 leave them alone.
  void WriteInto(records::Type_RocKal_obj& calendar) const;

 private:
  int year_;
  int year_working_days_ = 0;
  int codes_[kCalendarRows][kCalendarColumns]{};
};

}  // namespace pel::codelists
