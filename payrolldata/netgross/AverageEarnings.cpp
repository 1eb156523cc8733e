/*
 * Works out an employee's average earnings from the averaging period, hourly first and then
 * monthly, and estimates the net that would remain of the monthly gross. Control runs down from
 * NetAverageEarnings: the Read functions copy the master record into plain structs,
 * AverageMonthlyEarningsDetail turns them into a gross, and EstimateNetEarnings takes insurance,
 * tax and rebates off it. The calculating functions see only those structs and the statutory
 * values, so they can be run without an employee object. Results in crowns are 32-bit, and an
 * amount that does not fit throws RangeError.
 */
#include "payrolldata/netgross/AverageEarnings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/constants/LegalConstants.h"

namespace pel::payrolldata {

namespace {

// Nearest integer, ties to even; outside 32 bits the action ends.
std::int32_t Round32(long double v) {
  // This test must come first: NaN compares false with both limits below and would reach the cast.
  if (!std::isfinite(static_cast<double>(v)))
    throw core::RangeError("Neplatná částka průměrného výdělku");
  const long double r = std::nearbyint(v);
  // The rounded value is tested, so 2147483647.4 still passes while 2147483647.5 rounds up to the
  // even 2147483648 and throws.
  if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
    throw core::RangeError("Přetečení částky průměrného výdělku");
  return static_cast<std::int32_t>(r);
}

std::int32_t Checked(std::int64_t v) { return Round32(static_cast<long double>(v)); }

bool IsQuarterEnd(int month) { return month == 3 || month == 6 || month == 9 || month == 12; }
bool IsQuarterStart(int month) { return month == 1 || month == 4 || month == 7 || month == 10; }

}  // namespace

// A bonus earned over a longer period counts only for the hours worked in this one. With gross
// 90000, bonus 12000 over 600 hours and 480 hours worked, 12000 / 600 * 480 = 9600 is added,
// giving 99600. Without bonus hours the bonus is added whole.
std::int32_t GrossForAverage(const TAverageItems& it) {
  if (it.worked_hours <= 0) return 0;
  if (it.bonus_hours > 0)
    return Round32(static_cast<long double>(it.period_gross) +
                   static_cast<long double>(it.bonus) / it.bonus_hours * it.worked_hours);
  return Round32(static_cast<long double>(it.period_gross) + it.bonus);
}

double AverageHourlyEarnings(const TAverageItems& it) {
  // The gross is already rounded to whole crowns here; 99600 over 480 hours gives 207.50. Without
  // worked hours the average is 0, which callers treat as missing.
  const double x = it.worked_hours > 0 ? GrossForAverage(it) / it.worked_hours : 0.0;
  return core::RoundReal(2, x);
}

TAverageMonthly AverageMonthlyEarningsDetail(const TAverageItems& it, bool flag) {
  TAverageMonthly out;
  const std::int32_t minimum = ZakMinMzdaMes(it.year);
  if (it.default_weekly_hours <= 0) return out;

  // Records where the average came from, so that the weekly hours are taken from the same source:
  // 1 quarter end, 0 current, -1 valid from a date.
  int kind = 0;
  double a = 0;
  if (IsQuarterEnd(it.month) && it.state == 'O' && it.code47 < 20) {
    a = it.average_quarter_end;
    kind = 1;
    // A missing quarter-end average is replaced by one computed from the averaging period; only if
    // that is 0 too does the flag end with an empty result.
    if (a == 0) {
      a = AverageHourlyEarnings(it);
      kind = 0;
    }
    if (flag && a == 0) return out;
  } else {
    a = it.average_now;
  }
  // An average that takes effect exactly on the first day of the processed month, such as 1 April
  // for April, replaces the current one. The date is validated before it is converted for the
  // comparison.
  if (IsQuarterStart(it.month) && it.state == 'I' && it.code47 < 20 && it.average_from_date > 0 &&
      core::IsValidPackedDate(it.average_from, true) &&
      core::DateToYmdNumber(it.average_from) == core::DatePartsToYmdNumber(it.year, it.month, 1)) {
    a = it.average_from_date;
    kind = -1;
  }
  // Last resort when no stored average was found: compute it from the averaging period.
  if (a == 0 && it.worked_hours > 0) {
    a = AverageHourlyEarnings(it);
    kind = 0;
  }
  double h = kind == -1 ? it.hours_from_date : kind == 0 ? it.hours_now : it.hours_quarter_end;
  // The default is positive here because of the early exit above, so h cannot stay 0.
  if (h == 0) h = it.default_weekly_hours;
  std::int32_t result = 0;
  // Weekly hours become monthly by the factor: 200 an hour at 40 hours gives 200 * 40 * 4.348 =
  // 34784.
  if (h != 0) result = Round32(static_cast<long double>(a) * h * 4.348L);
  // The floor needs the full-time week; without one there is none to apply.
  if (it.employment_type != 2 && it.employment_type != 22 && it.full_time_hours != 0) {
    // The minimum wage is scaled to the hours used: with a minimum of 20000, 20 hours of a 40-hour
    // week give a floor of 10000.
    const std::int32_t floor = Round32(static_cast<long double>(h) * minimum / it.full_time_hours);
    result = std::max(result, floor);
  }
  out.result = result;
  out.average = a;
  out.hours = h;
  return out;
}

TNetEstimate EstimateNetEarnings(const TLevyEstimateItems& levy, const TNetEstimateItems& items, char state,
                                 std::int32_t gross, std::uint8_t code) {
  TNetEstimate n;
  const TInsuranceEstimate ins = EstimateEmployeeInsurance(levy, gross, code);
  n.social = ins.social;
  n.health = ins.health;
  n.reserved = ins.reserved;

  bool withholding = false;
  // Two limits can each lead to withholding, the second for types 2 and 22 only; with a
  // declaration neither is looked at.
  if (!HasTaxDeclaration(levy.declaration))
    withholding = gross < HraniceSrazkoveDane(levy.year, levy.month) || ((levy.type == 2 || levy.type == 22) && gross < HraniceSP_DPP(levy.year));
  n.tax_advance = MonthlyTaxAdvance(gross, withholding, levy.year);

  int month = levy.month;
  bool current = false;
  int ed = 0, em = 0, ey = 0;
  core::UnpackDate(items.day_before_end, ed, em, ey);
  // While the employment lasts, state 'I' uses the current items and any other state those stored
  // for the levy month. If it ended earlier, the month of its last day decides: for a May levy and
  // an end on 31 March, 202405 > 202403 selects March.
  if (ey == 0 || levy.year * 100 + levy.month <= ey * 100 + em) {
    current = state == 'I';
  } else {
    month = em;
  }
  const auto of_month = [&](const std::array<std::uint8_t, 12>& a) {
    return month >= 1 && month <= 12 ? a[static_cast<std::size_t>(month - 1)] : std::uint8_t{0};
  };
  const std::uint8_t declaration = current ? items.declaration_now : of_month(items.declaration_of_month);
  const std::int32_t cap = declaration == 1 || declaration == 6 ? TaxpayerCredit(levy.year) : 0;
  n.taxpayer_rebate = std::min(n.tax_advance, cap);
  std::int64_t r = static_cast<std::int64_t>(n.tax_advance) - n.taxpayer_rebate;

  const std::uint8_t disability = current ? items.disability_now : of_month(items.disability_of_month);
  // This cap is the whole advance, not what the taxpayer credit left of it, so the difference can
  // fall below zero and is cut to 0 in the next step.
  const std::int32_t dis =
      disability >= 1 && disability <= 5 ? std::min(n.tax_advance, DisabilityCredit(levy.year, disability)) : 0;
  r = std::max<std::int64_t>(r - dis, 0);

  const int child_month = month == 0 ? levy.month : month;
  n.child_rebate = child_month >= 1 && child_month <= 12
                       ? items.child_rebate_of_month[static_cast<std::size_t>(child_month - 1)]
                       : 0;
  r -= n.child_rebate;
  // An excess of child rebate is only recorded and does not raise the net: 100 of tax less a
  // rebate of 1500 stores -1400 and leaves tax 0.
  if (r < 0) {
    n.negative_remainder = Checked(r);
    r = 0;
  }
  n.tax_after_rebates = Checked(r);
  n.net = Checked(static_cast<std::int64_t>(gross) - n.social - n.reserved - n.health - r);
  return n;
}

TEstimatePeriod CurrentEstimatePeriod() {
  TEstimatePeriod period;
  // Without company parameters the defaults stand: year and month 0, state 'I'.
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    period.year = p->GetYear();
    period.month = p->GetMonth();
    period.state = p->PeriodStateLetter();
  }
  return period;
}

TAverageItems ReadAverageItems(master::Type_Kmen_obj& e, const TEstimatePeriod& period) {
  namespace ki = master::kmen_items;
  const master::FieldBytes m = e.m();
  TAverageItems it;
  // The bonus of a longer period and its hours (codes 132, 137) have no
  // field in the master record: they stay 0.
  it.worked_hours = m.i32(ki::AveragingPeriodHours) / 100.0;
  it.period_gross = m.i32(ki::AveragingPeriodGross);
  it.default_weekly_hours = m.i16(ki::ActualWeeklyHours) / 100.0;
  it.full_time_hours = m.i16(ki::LegalWeeklyHours) / 100.0;
  it.employment_type = static_cast<std::uint8_t>(e.ItemIntegerByCodeFirst(19));
  it.code47 = static_cast<std::uint8_t>(e.ItemIntegerByCodeFirst(47));
  it.average_now = m.i32(ki::AverageHourlyEarnings) / 100.0;
  it.average_quarter_end = m.i32(ki::AverageHourlyEarningsOfQuarterEnd) / 100.0;
  it.year = period.year;
  it.month = period.month;
  it.state = period.state;
  return it;
}

TNetEstimateItems ReadNetEstimateItems(master::Type_Kmen_obj& e, int year) {
  namespace ki = master::kmen_items;
  const master::FieldBytes m = e.m();
  TNetEstimateItems it;
  (void)e.DayBeforeEndDate(true, it.day_before_end);
  it.declaration_now = m.u8(ki::TaxpayerDeclaration);
  it.disability_now = m.u8(ki::DisabilityRebate);
  // Slot 0 holds January, the same month - 1 indexing that EstimateNetEarnings uses to read these
  // arrays.
  for (int month = 1; month <= 12; ++month) {
    const auto i = static_cast<std::size_t>(month - 1);
    it.declaration_of_month[i] = m.u8(master::kmen::SLEVAMES, month);
    it.disability_of_month[i] = m.u8(master::kmen::INVALIDITA, month);
    it.child_rebate_of_month[i] = ChildTaxRebateOfMonth(e, month, year);
  }
  return it;
}

std::int32_t AverageMonthlyGross(master::Type_Kmen_obj& e, const TEstimatePeriod& period, double& hourly,
                                 double& weekly, bool flag) {
  const TAverageMonthly a = AverageMonthlyEarningsDetail(ReadAverageItems(e, period), flag);
  hourly = a.average;
  weekly = a.hours;
  return a.result;
}

TNetEstimate ProbableNetFromGross(master::Type_Kmen_obj& e, const TEstimatePeriod& period, std::int32_t gross) {
  // A yearly run levies as December does.
  const int month = std::clamp(period.month, 1, 12);
  const TLevyEstimateItems levy = ReadLevyEstimateItems(e, period.year, month);
  return EstimateNetEarnings(levy, ReadNetEstimateItems(e, period.year), period.state, gross, 0);
}

std::int32_t NetAverageEarnings(master::Type_Kmen_obj& e, const TEstimatePeriod& period, bool zero_without_average) {
  double hourly = 0, weekly = 0;
  const std::int32_t gross = AverageMonthlyGross(e, period, hourly, weekly, zero_without_average);
  // No gross (no weekly hours, or no average with the flag) is no earnings:
  // the minimum health base must not turn it into a negative net.
  if (gross == 0) return 0;
  return ProbableNetFromGross(e, period, gross).net;
}

}  // namespace pel::payrolldata
