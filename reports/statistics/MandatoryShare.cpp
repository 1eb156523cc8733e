/*
 * Adds up the employees' hours by weekly-time group, turns each group's hours into a headcount
 * over the group's fund, and derives the mandatory number, its fulfilment and the levy from those.
 * ComputeZpsResults runs these steps in order, since each reads the sums of the one before, and
 * takes the per-employee hours from ZpsDisabledHours. Intermediate headcounts are cut to
 * hundredths, so the order of cutting and adding affects the result.
 */
#include "reports/statistics/MandatoryShare.h"

#include <cmath>

#include "core/text/S_NUM.h"
#include "payrolldata/constants/LegalConstants.h"

namespace pel::reports {

namespace {

std::int64_t MandatoryShareRound(double x) { return core::RoundHalfEvenToInt64(x); }

// Hours over a fund as a headcount, truncated to hundredths.
double Headcount(double hours, double fund_hundredths, int weight) {
  // The weight is applied before the cut: 1000 hours over a fund of 1976 give 0.50, but with
  // weight 3 they give 1.51, not 1.50. The fund must be above 0.
  const double scaled = static_cast<double>(MandatoryShareRound(hours * 100.0 * weight));
  return static_cast<double>(core::TruncWithTolerance(scaled / fund_hundredths * 100.0)) / 100.0;
}

}  // namespace

int ZpsWeeklyGroup(double statutory_weekly_hours) {
  // Comparing whole hundredths avoids testing doubles for equality; 38.749 still counts as 3875.
  switch (MandatoryShareRound(statutory_weekly_hours * 100.0)) {
    case 4000: return 1;
    case 3875: return 2;
    case 3750: return 3;
    case 3500: return 4;
    case 3000: return 5;
    default: return 6;
  }
}

std::array<double, 2> ZpsDisabledHours(const ZpsEmployeeFacts& e, int last_month) {
  std::array<double, 2> r{};
  for (int m = 1; m <= last_month && m <= 12; ++m) {
    const auto& month = e.months[static_cast<std::size_t>(m - 1)];
    if (month.mark == 1) r[0] += month.Total();
    if (month.mark == 2) r[1] += month.Total();
  }
  // Manual hours cover the whole period and are added once, outside the month loop.
  if (e.manual) {
    r[0] += e.manual_zp;
    r[1] += e.manual_tzp;
  }
  return r;
}

ZpsResults ComputeZpsResults(const std::vector<ZpsEmployeeFacts>& employees, int last_month,
                             const ZpsGroups& groups, std::int32_t average_wage) {
  ZpsResults r;
  last_month = last_month > 12 ? 12 : last_month;
  r.marks.reserve(employees.size());
  for (const ZpsEmployeeFacts& e : employees) {
    for (int m = 1; m <= last_month; ++m) {
      const auto& month = e.months[static_cast<std::size_t>(m - 1)];
      // The group must be 1 to 6; 0 would wrap to a huge index.
      const auto g = static_cast<std::size_t>(month.group - 1);
      for (std::size_t k = 0; k < 4; ++k) r.totals[k] += month.hours[k];
      const double t = month.Total();
      r.totals[4] += t;
      r.hours[g] += t;
      if (month.mark == 1) r.hours_zp[g] += t;
      if (month.mark == 2) r.hours_tzp[g] += t;
    }
    if (e.manual && last_month >= 1) {
      // Hand-entered hours count in the group of the period's last month.
      const auto g = static_cast<std::size_t>(e.months[static_cast<std::size_t>(last_month - 1)].group - 1);
      // Manual hours enter neither r.hours nor the first five totals, so they do not raise the
      // total headcount.
      r.hours_zp[g] += e.manual_zp;
      r.hours_tzp[g] += e.manual_tzp;
    }
    const std::array<double, 2> disabled = ZpsDisabledHours(e, last_month);
    r.totals[5] += disabled[0];
    r.totals[6] += disabled[1];
    // An employee with hours of both kinds is marked '2'.
    r.marks.push_back(disabled[1] > 0 ? '2' : disabled[0] > 0 ? '1' : '0');
  }
  for (std::size_t g = 0; g < kZpsGroupCount; ++g) {
    // A group without a fund adds no headcount, which also avoids dividing by zero.
    if (!(groups.fund[g] > 0)) continue;
    const double f = static_cast<double>(MandatoryShareRound(groups.fund[g] * 100.0));
    if (r.hours[g] > 0) {
      r.headcount[g] = Headcount(r.hours[g], f, 1);
      r.total_headcount += r.headcount[g];
    }
    if (r.hours_zp[g] > 0) r.headcount_zp[g] = Headcount(r.hours_zp[g], f, 1);
    if (r.hours_tzp[g] > 0) r.headcount_tzp[g] = Headcount(r.hours_tzp[g], f, 1);
  }
  // 25.00 itself owes nothing; the sums of hundredths are compared with a
  // tolerance so that 25 groups' hundredths adding up to 25.00 are 25.00.
  if (r.total_headcount > 25.0 + 1e-9) {
    // Four percent, cut to hundredths: 26.37 gives 105.48, then 1.05.
    r.mandatory = static_cast<double>(core::TruncWithTolerance(r.total_headcount * 4.0)) / 100.0;
    for (std::size_t g = 0; g < kZpsGroupCount; ++g) {
      if (!(groups.fund[g] > 0)) continue;
      const double f = static_cast<double>(MandatoryShareRound(groups.fund[g] * 100.0));
      // Each TZP hour counts three times.
      r.fulfilment += Headcount(r.hours_zp[g], f, 1) + Headcount(r.hours_tzp[g], f, 3);
    }
  }
  r.fulfilment = static_cast<double>(core::TruncWithTolerance(r.fulfilment * 100.0)) / 100.0;
  if (r.total_headcount > 0) r.share = r.fulfilment / (r.total_headcount * 0.01);
  // With headcount 30, mandatory 1.20 and fulfilment 0.60, the share is 2 percent, the shortfall
  // 0.60 and the multiplier 2. At an average wage of 40000, LevyRound receives about 48000.
  if (r.mandatory > r.fulfilment + 1e-9) {
    r.shortfall = r.mandatory - r.fulfilment;
    r.multiplier = 2;
    r.multiplier_text = "2";
    if (r.share >= 3.0 - 1e-9) {
      r.multiplier = 1;
      r.multiplier_text = "1";
    } else if (r.share < 1.0 - 1e-9) {
      r.multiplier = 3.5;
      r.multiplier_text = "3.5";
    }
    r.levy = payrolldata::LevyRound(static_cast<long double>(r.multiplier) *
                                    (static_cast<long double>(r.shortfall) * average_wage));
  }
  return r;
}

}  // namespace pel::reports
