#pragma once
// Report 220 "Rozvrhy zaměstnanců": the planned working time of the chosen
// employees for every day of the processing month, a block per employee
// (number, name, schedule) over a grid of day cells with the planned hours
// and the day's marks (holiday, night, shift). The signature variant, for
// handing the schedule to the employee, has no page numbers and ends with
// the place and date, the stamp and the signature lines; it is taken
// without asking for one or two employees.

#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::records {
class Type_RocKal_obj;
class TRocKalData_obj;
}  // namespace pel::records

namespace pel::reports {

// The cell of day 1-31: the planned hours with two decimals, "S" after a
// public holiday (indicator 3) or "N" after a night (5), and a shift 2-9
// after "_" (directly after "S" or "N"); empty without a schedule, without
// hours or for indicator 4.
[[nodiscard]] std::string ScheduleDayCell(const payrolldata::Type_RozvrhPD_obj* schedule, int day);

// The days 1-31 the layout marks: a thick separator after a Friday or a
// Sunday, bold dates on a weekend or on a public holiday on a working day
// (by the calendar, when there is one). The month's last day is never
// marked.
struct TScheduleDayFlags {
  std::array<bool, 32> block_end{};
  std::array<bool, 32> weekend{};
  std::array<bool, 32> holiday{};
};
[[nodiscard]] TScheduleDayFlags ScheduleDayFlags(int year, int month, const records::Type_RocKal_obj* calendar);

// The schedules' own view; the attendance sheet has a namesake of its own.
namespace planroz {
class DochTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  DochTTableIndexFilter();
  ~DochTTableIndexFilter() override;
  int Year = 0;
  int Month = 1;
  bool Signature = false;
  std::unique_ptr<records::TRocKalData_obj> Calendar;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};
}  // namespace planroz

// The place-and-date line of the signature variant from "P405" (the place)
// and "P406" (fill in today's date).
[[nodiscard]] std::string SchedulePlaceAndDate(const std::string& place, bool dated);

// Lines of the sort question for more than two employees (line 5 is the
// signature variant), and the master-list sort number of a line (0: closed).
[[nodiscard]] const std::vector<std::string>& ScheduleSortLines();
[[nodiscard]] int ScheduleSortOfLine(int line);

// What the layout builder reads: the days of the month, the variant (0-5)
// and the day flags.
struct TScheduleLayout {
  int days = 31;
  int variant = 0;
  TScheduleDayFlags flags;
  std::string stamp;  // the stamp picture of the signature variant, if any
};
void SetScheduleLayout(TScheduleLayout layout);
[[nodiscard]] const TScheduleLayout& ScheduleLayout();
void BuildSchedulesLayout(std::ostream& out);
// The columns (5 and three a day), layout and header parameters.
void PrepareSchedulesJob(printtemplates::TExtKovraSes& job, planroz::DochTTableIndexFilter& view, int variant);

// The employee test: not cancelled, processing category at most 2, a work
// status below 8, or of 20 and more with "Y10g" 2.
[[nodiscard]] bool ScheduleEmployee(master::Type_Kmen_obj& e);

void RunSchedules();
void FreeSchedules();

}  // namespace pel::reports
