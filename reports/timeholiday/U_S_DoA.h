#pragma once
// Report 172 "Rezerva na dovolenou": the holiday each chosen employee has
// not used at a reference date, valued with his average hourly earnings,
// with the employer's social and health levies on that value and the
// company's totals. Reads the master records and the department list.

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "reports/timeholiday/HolidayOverview.h"
#include "reports/timeholiday/U_S_Dov.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::doa {

// The run's variants: remainders at or below zero kept and printed, and the
// year's end (31 December, the entitlement as stored).
struct TReserveVariant {
  bool overdrawn = false;
  bool year_end = false;
};
[[nodiscard]] TReserveVariant VariantOf(int action_parameter, int month, bool state_out);
// The reference date "DD.MM.YYYY".
[[nodiscard]] std::string ReserveReferenceDate(TReserveVariant v, bool state_out, int year, int month);

// 2020 days left in hours: half days when above 0, taken as they are below.
[[nodiscard]] double Reserve2020Hours(const THolidayFacts& f);
// The unused hours; 0 when not above 0 unless over-drawn ones count.
[[nodiscard]] double ReserveRemainingHours(const THolidayFacts& f, bool overdrawn);
// The next quarter's average after the computation of a quarter's last
// month (the current one when it is 0), else the current one.
[[nodiscard]] double ReserveAverage(double current, double next, bool state_out, int month);

struct TReserveMoney {
  double reserve = 0;  // whole crowns
  double social = 0;   // unrounded
  double health = 0;
  double sum = 0;
};
// social_rate as the levy's share of the reserve (0.248).
[[nodiscard]] TReserveMoney ReserveMoney(double remaining_hours, double average, double social_rate);

[[nodiscard]] bool ReserveRowFilter(master::Type_Kmen_obj& e);

class DovTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  DovTTableIndexFilter();
  ~DovTTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // The employee's figures as the reserve counts them: the entitlement of
  // the reference date unless at the year's end.
  [[nodiscard]] THolidayFacts FactsOf(master::Type_Kmen_obj& e);

  TReserveVariant Variant;
  bool StateOut = false;
  int Month = 0;
  double SocialRate = 0;
  bool DepartmentNames = false;  // "P325"
  // The entitlement recomputation of the employee's master record (none in
  // tests over stored figures).
  std::function<bool(master::Type_Kmen_obj& e, double& entitlement)> Recompute;
  std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments;

  // taken, remaining, reserve, social, health, sum up to a row of `list`,
  // built when a reading starts at row 0.
  [[nodiscard]] const std::array<double, 6>& TotalsAt(int row, int list);

 private:
  [[nodiscard]] std::array<double, 6> RowValues(master::Type_Kmen_obj& e);
  std::vector<std::array<double, 6>> totals_;
  int totals_list_ = -2;
  int last_row_ = -1;
  master::Type_Kmen_obj* facts_of_ = nullptr;
  THolidayFacts facts_;
};

void BuildHolidayReserveLayout(std::ostream& out);
// What the layout builder takes of the job being prepared.
[[nodiscard]] std::string HolidayReserveLayoutDate();
[[nodiscard]] bool HolidayReserveLayoutDepartmentNames();
void PrepareHolidayReserveJob(printtemplates::TExtKovraSes& job, const DovTTableIndexFilter& view, int year);

// The employee selection list; without it every listed employee prints.
THolidayOverviewChooser SetHolidayReserveChooser(THolidayOverviewChooser chooser);

void RunHolidayReserve();
void FreeHolidayReserve();

}  // namespace pel::reports::doa
