#pragma once
// Average earnings of an employee from the master record: the gross and
// hourly average of the averaging period, the monthly average for the
// labour-office certificates (with the minimum-wage floor), the prorated
// base wage of a part-time employee and the net-earnings estimate, which
// reuses the levy estimate of NetToGross.h. Nothing is written anywhere.
//
// The functions take the values of the master items they read; a division
// the items leave without a value (a zero full-time week, a zero statutory
// week) skips its step instead of dividing by zero.

#include <array>
#include <cstdint>

#include "core/dates/S_DATE.h"
#include "payrolldata/netgross/NetToGross.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

// The averaging items of the master record (item codes in brackets).
struct TAverageItems {
  double worked_hours = 0;       // Y35a (131)
  double bonus_hours = 0;        // Y35b (132)
  double period_gross = 0;       // Y38b (135)
  double bonus = 0;              // Y39a (137)
  double default_weekly_hours = 0;  // (28)
  double full_time_hours = 0;    // (29)
  std::uint8_t employment_type = 0;  // (19)
  std::uint8_t code47 = 0;       // (47)
  double average_now = 0;        // (136)
  double average_quarter_end = 0;  // (1675)
  double average_from_date = 0;  // (398)
  core::TYPDATUM average_from{};  // (46)
  double hours_now = 0;          // (1815)
  double hours_from_date = 0;    // (1816)
  double hours_quarter_end = 0;  // (1857)
  int year = 0;
  int month = 0;
  char state = 'I';              // P020: 'I' before, 'O' after the computation
};

[[nodiscard]] std::int32_t GrossForAverage(const TAverageItems& items);
// Two decimals.
[[nodiscard]] double AverageHourlyEarnings(const TAverageItems& items);

struct TAverageMonthly {
  std::int32_t result = 0;
  double average = 0;  // the hourly average used
  double hours = 0;    // the weekly hours used
};
// flag: no monthly average when the quarter's own average is missing.
[[nodiscard]] TAverageMonthly AverageMonthlyEarningsDetail(const TAverageItems& items, bool flag);

// What the net estimate reads beyond the levy items.
struct TNetEstimateItems {
  core::TYPDATUM day_before_end{};              // the last day of the employment, empty when none
  std::uint8_t declaration_now = 0;             // item 90
  std::uint8_t disability_now = 0;              // item 92
  std::array<std::uint8_t, 12> declaration_of_month{};  // items 404-415
  std::array<std::uint8_t, 12> disability_of_month{};   // items 107-118
  std::array<std::int32_t, 12> child_rebate_of_month{};  // the children's rebates of each month
};

struct TNetEstimate {
  std::int32_t social = 0;
  std::int32_t reserved = 0;
  std::int32_t health = 0;
  std::int32_t tax_advance = 0;
  std::int32_t taxpayer_rebate = 0;
  std::int32_t child_rebate = 0;
  std::int32_t tax_after_rebates = 0;
  std::int32_t negative_remainder = 0;
  std::int32_t net = 0;
};
[[nodiscard]] TNetEstimate EstimateNetEarnings(const TLevyEstimateItems& levy, const TNetEstimateItems& items,
                                               char state, std::int32_t gross, std::uint8_t code = 0);

// ---- the employee's side ----------------------------------------------------------------

// The period an employee's estimate is made for: the processing year and
// month (13 in a yearly run, whose levies are December's) and the state
// letter.
struct TEstimatePeriod {
  int year = 0;
  int month = 0;
  char state = 'I';
};
// The company's processing period; all zero without company parameters.
[[nodiscard]] TEstimatePeriod CurrentEstimatePeriod();

// The averaging items of the employee's master record, read from the fields
// the codes mean (hours and hourly averages in hundredths); the codes the
// master record has no field for (46, 132, 137, 398, 1815, 1816, 1857)
// stay 0.
[[nodiscard]] TAverageItems ReadAverageItems(master::Type_Kmen_obj& employee, const TEstimatePeriod& period);
// The declarations, disability kinds and children's rebates of the twelve
// months and the last day of the employment.
[[nodiscard]] TNetEstimateItems ReadNetEstimateItems(master::Type_Kmen_obj& employee, int year);

// The employee's average gross monthly earnings for labour-law purposes in
// whole crowns, with the hourly average and the weekly hours it used.
[[nodiscard]] std::int32_t AverageMonthlyGross(master::Type_Kmen_obj& employee, const TEstimatePeriod& period,
                                               double& hourly, double& weekly, bool flag);
// The insurances, the tax with its rebates and the net that the employee
// would probably have of `gross`, by the statutory values of the period's
// year (a year the table does not hold stops with StatutoryYearMissing).
[[nodiscard]] TNetEstimate ProbableNetFromGross(master::Type_Kmen_obj& employee, const TEstimatePeriod& period,
                                                std::int32_t gross);
// The average net monthly earnings of the employee in whole crowns: the
// monthly average gross (AverageMonthlyGross, `zero_without_average` its
// flag) less the insurances and the tax advance that gross would bear.
// 0 when there is no gross to speak of; negative when the insurances exceed
// the gross.
[[nodiscard]] std::int32_t NetAverageEarnings(master::Type_Kmen_obj& employee, const TEstimatePeriod& period,
                                              bool zero_without_average);

}  // namespace pel::payrolldata
