#pragma once
// Reports 101, 215 and 216 "Plán dovolených": a yearly form per department
// with a line per employee, his holiday entitlement (variant 0 in three
// parts, 1 in total) or his remaining holiday (variant 2), twelve month
// cells left for the plan and a signature cell. Variant 2 merges the months
// before the processed one into a cell with the holiday taken so far.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/RunningSums.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelholiday {

// The variant and the first month cell the layout builder reads.
struct THolidayPlanRun {
  int variant = 0;
  int first_month = 1;  // the processed month in variant 2, else 1
};
[[nodiscard]] THolidayPlanRun& HolidayPlanRun();

// The holiday figures of one employee's line, in hours and days.
struct THolidayPlanFigures {
  double this_year = 0;      // this year's entitlement, hours
  double last_year = 0;      // Y51b, hours
  double left_2020 = 0;      // Y51w, days
  double entitlement = 0;    // H of the whole entitlement
  double entitlement_days = 0;
  double remaining = 0;      // H of the whole remainder
  double remaining_days = 0;
  double taken = 0;          // T, hours taken so far
};
[[nodiscard]] THolidayPlanFigures HolidayPlanFiguresOf(master::Type_Kmen_obj& e);

// "192.00 h (24.0 d)" for hours above 0, else empty.
[[nodiscard]] std::string HoursAndDaysText(double hours, double days);

// Every employee but those of work status 20 and the agreements to
// complete a job (kind of activity 2 or 22).
[[nodiscard]] bool AcceptHolidayPlanEmployee(master::Type_Kmen_obj& e);

class PlanDovTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

 private:
  // last year, 2020, this year, entitlement, remaining, taken
  TRunningSums<6> sums_;
};

void BuildHolidayPlanLayout(std::ostream& out);

void RunHolidayPlan(int variant);
void FreeHolidayPlan();
[[nodiscard]] printtemplates::TExtKovraSes* HolidayPlanJob();

}  // namespace pel::reports::personnelholiday
