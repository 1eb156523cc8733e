#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/statistics/MandatoryShare.h"

namespace {

using pel::reports::ComputeZpsResults;
using pel::reports::ZpsEmployeeFacts;
using pel::reports::ZpsGroups;

// 20 working days at 40 hours a week: a fund of 160 hours a month.
ZpsGroups FortyHourGroups(int months) {
  ZpsGroups g;
  for (std::size_t i = 0; i < g.fund.size(); ++i) g.fund[i] = 20.0 * months * g.weekly[i] / 5.0;
  return g;
}

ZpsEmployeeFacts MandatoryShareEmployee(double worked, int months, std::uint8_t mark = 0, int group = 1) {
  ZpsEmployeeFacts e;
  for (int m = 0; m < months; ++m) {
    e.months[static_cast<std::size_t>(m)].hours = {worked, 0, 0, 0};
    e.months[static_cast<std::size_t>(m)].group = group;
    e.months[static_cast<std::size_t>(m)].mark = mark;
  }
  return e;
}

std::vector<ZpsEmployeeFacts> Company(int plain, int zp, int tzp, double hours = 160, int months = 1) {
  std::vector<ZpsEmployeeFacts> v;
  for (int i = 0; i < plain; ++i) v.push_back(MandatoryShareEmployee(hours, months));
  for (int i = 0; i < zp; ++i) v.push_back(MandatoryShareEmployee(hours, months, 1));
  for (int i = 0; i < tzp; ++i) v.push_back(MandatoryShareEmployee(hours, months, 2));
  return v;
}

// 99 full-time employees and one half-time ZP employee.
std::vector<ZpsEmployeeFacts> HalfTimeZp() {
  auto v = Company(99, 0, 0);
  v.push_back(MandatoryShareEmployee(80, 1, 1));
  return v;
}

}  // namespace

// The law's steps by hand, one company a row: headcounts in hundredths, 4 %
// of them owed, a TZP employee counting three times, the multiplier by the
// share (3 or more: 1; below 1: 3.5; else 2) and the levy rounded after
// adding 0.499, at an average wage of 48 171.
TEST(MandatoryShare, HeadcountsShareMultiplierAndLevy) {
  struct Case {
    const char* what;
    std::vector<ZpsEmployeeFacts> staff;
    double headcount, mandatory, fulfilment;
    const char* multiplier;
    std::int64_t levy;
  };
  const std::vector<Case> cases = {
      {"50 without disabilities", Company(50, 0, 0), 50.00, 2.00, 0.00, "3.5", 337197},
      {"25.00 owes nothing", Company(25, 0, 0), 25.00, 0.00, 0.00, "0", 0},
      // 3.5 * 1.04 * 48171 = 175342.44: the added 0.499 takes it up
      {"26 employees", Company(26, 0, 0), 26.00, 1.04, 0.00, "3.5", 175343},
      {"a TZP employee counts three times", Company(49, 0, 1), 50.00, 2.00, 3.00, "0", 0},
      {"share exactly 3 gives 1", Company(97, 3, 0), 100.00, 4.00, 3.00, "1", 48171},
      {"share exactly 1 gives 2", Company(99, 1, 0), 100.00, 4.00, 1.00, "2", 289026},
      {"share below 1 gives 3.5", HalfTimeZp(), 99.50, 3.98, 0.50, "3.5", 586723},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = ComputeZpsResults(c.staff, 1, FortyHourGroups(1), 48171);
    EXPECT_NEAR(r.total_headcount, c.headcount, 1e-9);
    EXPECT_NEAR(r.mandatory, c.mandatory, 1e-9);
    EXPECT_NEAR(r.fulfilment, c.fulfilment, 1e-9);
    EXPECT_EQ(r.multiplier_text, c.multiplier);
    EXPECT_EQ(r.levy, c.levy);
  }
}

// Group headcounts are cut, never rounded, to hundredths; a group without a
// fund counts for nobody; the ZP and TZP headcounts do not add to the total.
TEST(MandatoryShare, HeadcountsAreTruncatedAndAGroupWithoutFundIsLost) {
  std::vector<ZpsEmployeeFacts> staff = {MandatoryShareEmployee(100, 1), MandatoryShareEmployee(160, 1, 1), MandatoryShareEmployee(80, 1, 0, 6)};
  ZpsGroups g = FortyHourGroups(1);
  g.fund[5] = 0;  // the company's own weekly time left at 0
  const auto r = ComputeZpsResults(staff, 1, g, 48171);
  EXPECT_NEAR(r.headcount[0], 1.62, 1e-9);  // 260 / 160 = 1.625
  EXPECT_NEAR(r.headcount_zp[0], 1.00, 1e-9);
  EXPECT_NEAR(r.headcount[5], 0.0, 1e-9);
  EXPECT_NEAR(r.total_headcount, 1.62, 1e-9);
  EXPECT_NEAR(r.totals[4], 340, 1e-9);  // the hours still reach the totals
  EXPECT_EQ(r.marks, "010");
}

// Only the months up to the period's last count; hand-entered hours count
// even without any disability month, in the group of the last month, and
// make the employee's mark.
TEST(MandatoryShare, MonthsUpToTheLastAndHandEnteredHours) {
  ZpsEmployeeFacts e = MandatoryShareEmployee(160, 3);
  e.months[2].group = 2;
  e.manual = true;
  e.manual_tzp = 31;
  ZpsEmployeeFacts zp_in_march = MandatoryShareEmployee(160, 3);
  zp_in_march.months[2].mark = 1;
  const auto r = ComputeZpsResults({e, zp_in_march}, 2, FortyHourGroups(2), 48171);
  EXPECT_NEAR(r.totals[4], 640, 1e-9);
  EXPECT_NEAR(r.hours_tzp[0], 31, 1e-9);  // February's group: March is past the period
  EXPECT_NEAR(r.totals[6], 31, 1e-9);
  EXPECT_NEAR(r.totals[5], 0, 1e-9);
  EXPECT_EQ(r.marks, "20");
  const auto disabled = pel::reports::ZpsDisabledHours(zp_in_march, 3);
  EXPECT_NEAR(disabled[0], 160, 1e-9);
}

TEST(MandatoryShare, WeeklyGroupsByTheMonthsStatutoryHours) {
  const std::pair<double, int> cases[] = {{40, 1},   {38.75, 2}, {37.5, 3}, {35, 4},
                                          {30, 5},   {20, 6},    {0, 6},    {39.999999, 1}};
  for (const auto& [hours, group] : cases) EXPECT_EQ(pel::reports::ZpsWeeklyGroup(hours), group) << hours;
}
