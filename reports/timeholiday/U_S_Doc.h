#pragma once
// Report 2 "Docházka pracovníků": the attendance sheet of the processed
// month, a row per chosen employee and a narrow column per day holding a
// two-character marker (absence, holiday, outside the employment, the
// attendance slash), with the day numbers and weekdays above and the
// legend of the markers at the end.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::records {
class TRocKalData_obj;
}

namespace pel::reports {

// The marker texts by code 0..52 (a leading blank belongs to the text);
// "  " for a code outside.
[[nodiscard]] const std::string& DayMarkerText(int code);

// What the markers of a month need to know of the month itself; days
// are indexed 1..31.
struct TAttendanceMonth {
  int year = 0;
  int month = 0;
  int days = 0;  // of the month
  std::uint8_t p124 = 0;
  bool state_out = false;
  std::array<bool, 33> weekday_holiday{};
  std::array<bool, 33> weekend{};  // Saturday or Sunday
};
// The month of `year`, its weekday holidays from the calendar (none
// without one).
[[nodiscard]] TAttendanceMonth AttendanceMonth(int year, int month, std::uint8_t p124, bool state_out,
                                               const records::TRocKalData_obj* calendar);

// One of the month's deviation records as the markers read it.
struct TAttendanceAbsence {
  int code = 0;    // "OdKod"
  int kind = 0;    // "TypPo": 5 a day absence
  int from = 0;    // "DenZa": 32 the first day, 33 the day after the previous record
  int to = 0;      // "DenKo" / "Den": 32 the last day
  int reason = 0;  // "ZvlDN"
};

struct TAttendanceEmployee {
  int category = 0;  // "Y1c"
  core::TYPDATUM start{};
  core::TYPDATUM end{};
  // The scheduled hours of days 1..31 when the employee has a schedule.
  std::optional<std::array<double, 33>> scheduled{};
  std::vector<TAttendanceAbsence> absences{};
};

// The marker codes of days 1..days (index 0 and the days after the month
// stay 0); later rules overwrite earlier ones.
using TDayMarkers = std::array<std::uint8_t, 33>;
[[nodiscard]] TDayMarkers BuildDayMarkers(const TAttendanceMonth& month, const TAttendanceEmployee& employee);

// Who enters the sheet: not cancelled, and either a work status below 8 or
// one of 20 and more with "Y10g" 2.
[[nodiscard]] bool AttendanceRowFilter(master::Type_Kmen_obj& employee);
// The figures of the employee the markers read (his deviations only in
// state OUT).
[[nodiscard]] TAttendanceEmployee AttendanceEmployee(master::Type_Kmen_obj& employee, bool state_out);

// The flags of the days after which a thicker rule divides the weeks: a
// Friday or a Sunday followed by another day of the month.
[[nodiscard]] std::array<bool, 33> AttendanceWeekBoundaries(int year, int month);

class DochTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  DochTTableIndexFilter();
  ~DochTTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  TAttendanceMonth Month;
  std::unique_ptr<records::TRocKalData_obj> Calendar;

 private:
  // The markers of the row read last, rebuilt at its first day column.
  TDayMarkers markers_{};
  int markers_row_ = -1;
  int markers_list_ = -2;
};

// The sort lines offered with more than two employees.
[[nodiscard]] const std::vector<std::string>& AttendanceSortLines();
// The sort choice for the layout: 3 and 4 start every department on a new page.
[[nodiscard]] int AttendanceSortChoice();
// The month the layout lays its day columns out for (the view's).
[[nodiscard]] std::pair<int, int> AttendanceLayoutMonth();

void BuildAttendanceLayout(std::ostream& out);
// Columns, layout and parameters of a job over a view whose month is set.
void PrepareAttendanceJob(printtemplates::TExtKovraSes& job, const DochTTableIndexFilter& view);
// The legend lines, parameters 4 onwards.
[[nodiscard]] const std::vector<std::string>& AttendanceLegend();

void RunAttendanceReport();
void FreeAttendanceReport();

}  // namespace pel::reports
