#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/netgross/AverageEarnings.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/main/test_dirs.h"

namespace pel::payrolldata {
namespace {

TAverageItems AverageEarningsItems(int month, char state) {
  TAverageItems it;
  it.year = 2026;
  it.month = month;
  it.state = state;
  it.default_weekly_hours = 40;
  it.full_time_hours = 40;
  return it;
}

TEST(AverageEarningsTest, GrossAndHourlyAverageOfThePeriod) {
  const struct {
    double worked, bonus_hours, gross, bonus;
    std::int32_t expected;
    double hourly;
  } cases[] = {
      {0, 100, 30000, 6000, 0, 0.0},           // no hours worked: no average
      {160, 0, 32000, 6000, 38000, 237.5},     // no spreading hours: the whole bonus
      {160, 480, 32000, 6000, 34000, 212.5},   // a third of the bonus
      {3, 0, 1000, 0, 1000, 333.33},
  };
  for (const auto& c : cases) {
    TAverageItems it = AverageEarningsItems(5, 'I');
    it.worked_hours = c.worked;
    it.bonus_hours = c.bonus_hours;
    it.period_gross = c.gross;
    it.bonus = c.bonus;
    EXPECT_EQ(GrossForAverage(it), c.expected) << c.worked << "/" << c.bonus_hours;
    EXPECT_NEAR(AverageHourlyEarnings(it), c.hourly, 1e-6) << c.worked << "/" << c.bonus_hours;
  }
}

TEST(AverageEarningsTest, MonthlyAverageByQuarterAndFloor) {
  const struct {
    const char* name;
    int month;
    char state;
    std::uint8_t type;
    double now, quarter_end, from_date, hours_now, hours_quarter, hours_from, full_time;
    core::TYPDATUM from;
    std::int32_t expected;
  } cases[] = {
      {"200.00 an hour, 40 hours", 5, 'I', 0, 200, 0, 0, 40, 0, 0, 40, {}, 34784},
      {"quarter end takes the next quarter's average", 6, 'O', 0, 200, 250, 0, 40, 30, 0, 40, {}, 32610},
      {"quarter end without it recomputes", 6, 'O', 0, 999, 0, 0, 40, 30, 0, 40, {}, 34784},
      {"quarter start from the first day", 7, 'I', 0, 200, 0, 180, 40, 0, 20, 40, core::PackDate(1, 7, 2026), 15653},
      {"quarter start from another day", 7, 'I', 0, 200, 0, 180, 40, 0, 20, 40, core::PackDate(2, 7, 2026), 34784},
      {"raised to the minimum wage", 5, 'I', 0, 50, 0, 0, 40, 0, 0, 40, {}, 22400},
      {"an agreement is not raised", 5, 'I', 2, 50, 0, 0, 40, 0, 0, 40, {}, 8696},
      {"no full-time week: no floor", 5, 'I', 0, 50, 0, 0, 40, 0, 0, 0, {}, 8696},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAverageItems it = AverageEarningsItems(c.month, c.state);
    it.employment_type = c.type;
    it.average_now = c.now;
    it.average_quarter_end = c.quarter_end;
    it.average_from_date = c.from_date;
    it.average_from = c.from;
    it.hours_now = c.hours_now;
    it.hours_quarter_end = c.hours_quarter;
    it.hours_from_date = c.hours_from;
    it.full_time_hours = c.full_time;
    it.worked_hours = 160;
    it.period_gross = 32000;
    EXPECT_EQ(AverageMonthlyEarningsDetail(it, false).result, c.expected);
  }
  // Without hours in the record nothing is averaged.
  TAverageItems none = AverageEarningsItems(5, 'I');
  none.default_weekly_hours = 0;
  none.average_now = 200;
  EXPECT_EQ(AverageMonthlyEarningsDetail(none, false).result, 0);
}

TEST(AverageEarningsTest, NetEstimateUsesTheRebatesOfTheRightMonth) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  TLevyEstimateItems levy;
  levy.social_participation = 1;
  levy.health_mode = 1;
  levy.year = 2026;
  levy.month = 3;
  TNetEstimateItems items;
  items.child_rebate_of_month.fill(2320);

  // Without a declaration a small income is withheld, from 4500 on advanced.
  EXPECT_EQ(EstimateNetEarnings(levy, items, 'I', 4499).tax_advance, 674);
  EXPECT_EQ(EstimateNetEarnings(levy, items, 'I', 4500).tax_advance, 675);

  // The current state's declaration; the child rebate leaves a remainder.
  levy.declaration = 1;
  items.declaration_now = 1;
  TNetEstimate n = EstimateNetEarnings(levy, items, 'I', 30000);
  EXPECT_EQ(n.tax_advance, 4500);
  EXPECT_EQ(n.taxpayer_rebate, 2570);
  EXPECT_EQ(n.child_rebate, 2320);
  EXPECT_EQ(n.negative_remainder, -390);
  EXPECT_EQ(n.tax_after_rebates, 0);
  EXPECT_EQ(n.net, 30000 - 2130 - 1350);

  // After the computation the month's own items count.
  n = EstimateNetEarnings(levy, items, 'O', 30000);
  EXPECT_EQ(n.taxpayer_rebate, 0);

  // An employment that ended in February takes February's items.
  items.day_before_end = core::PackDate(15, 2, 2026);
  items.declaration_of_month[1] = 6;
  items.disability_of_month[1] = 2;
  items.child_rebate_of_month[1] = 0;
  n = EstimateNetEarnings(levy, items, 'I', 30000);
  EXPECT_EQ(n.taxpayer_rebate, 2570);
  EXPECT_EQ(n.child_rebate, 0);
  EXPECT_EQ(n.tax_after_rebates, 4500 - 2570 - 210);
}

TEST(AverageEarningsTest, NetEstimateOfAYearWithoutValuesIsTold) {
  // The withholding limit and the credits are the year's: a year the table
  // does not hold is told, and the estimate stops rather than go on with
  // another year's values.
  auto recording = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* rec = recording.get();
  platform::ScopedDialogHost host(std::move(recording));
  TLevyEstimateItems levy;
  levy.year = core::statutory::kYearWithoutStatutoryValues;
  levy.month = 3;
  levy.declaration = 1;
  TNetEstimateItems items;
  items.declaration_now = 1;
  items.disability_now = 1;
  EXPECT_THROW((void)EstimateNetEarnings(levy, items, 'I', 30000), core::statutory::StatutoryYearMissing);
  ASSERT_EQ(rec->entries().size(), 1u) << rec->texts();
  EXPECT_EQ(rec->entries()[0].message.caption, "Interní chyba");
  EXPECT_NE(rec->entries()[0].message.text.find("(chybí aktuální rok)"), std::string::npos) << rec->texts();
  // The year known, the same estimate runs without a word.
  levy.year = 2026;
  const TNetEstimate known = EstimateNetEarnings(levy, items, 'I', 30000);
  EXPECT_EQ(rec->entries().size(), 1u) << rec->texts();
  EXPECT_GT(known.net, 0);
}

// The employee's side reads the fields in their scales: hours and hourly
// averages in hundredths, the declaration and disability kind of each month
// by the month's own element; and the average and the net it gives.
TEST(AverageEarningsTest, TheEmployeesItemsAndTheirEstimate) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  namespace km = master::kmen;
  master::KmenImage image;
  auto m = image.m();
  m.set_i32(km::HODCTVRTLETI, 48050);
  m.set_i32(km::HRUBAMZDACTVRTLETI, 90000);
  m.set_i16(km::SKUTUVAZEK, 3750);
  m.set_i16(km::ZAKONUVAZEK, 4000);
  m.set_i32(km::PRUMZP, 18750);
  m.set_i32(km::PRUMZPNASLQ, 20000);
  m.set_u8(km::PRACPOMER, 0);
  m.set_u8(km::SRAZITPOJISTNESOC, 1);
  m.set_u8(km::SRAZITZDRAVPOJ, 1);
  m.set_u8(km::UPLATNENISLEVY, 1);
  m.set_u8(km::SLEVAINVAL, 2);
  m.set_u8(km::SLEVAMES, 6, 3);
  m.set_u8(km::INVALIDITA, 5, 3);
  auto employee = master::Type_Kmen_obj::CreateForLoad();
  employee->SetRecord(image, false);

  const TAverageItems a = ReadAverageItems(*employee, {2026, 3, 'O'});
  EXPECT_DOUBLE_EQ(a.worked_hours, 480.5);
  EXPECT_DOUBLE_EQ(a.period_gross, 90000);
  EXPECT_DOUBLE_EQ(a.default_weekly_hours, 37.5);
  EXPECT_DOUBLE_EQ(a.full_time_hours, 40);
  EXPECT_DOUBLE_EQ(a.average_now, 187.5);
  EXPECT_DOUBLE_EQ(a.average_quarter_end, 200);
  EXPECT_EQ(a.state, 'O');

  const TNetEstimateItems n = ReadNetEstimateItems(*employee, 2026);
  EXPECT_EQ(n.declaration_now, 1);
  EXPECT_EQ(n.disability_now, 2);
  EXPECT_EQ(n.declaration_of_month[2], 6);
  EXPECT_EQ(n.disability_of_month[2], 5);
  EXPECT_EQ(n.declaration_of_month[1], 0);
  EXPECT_EQ(n.disability_of_month[3], 0);

  // March after its computation takes the quarter's end: 200 × 37.5 ×
  // 4.348 = 32610; in May before it the valid 187.50: 30572.
  double hourly = 0, weekly = 0;
  EXPECT_EQ(AverageMonthlyGross(*employee, {2026, 3, 'O'}, hourly, weekly, false), 32610);
  EXPECT_DOUBLE_EQ(hourly, 200);
  EXPECT_DOUBLE_EQ(weekly, 37.5);
  EXPECT_EQ(AverageMonthlyGross(*employee, {2026, 5, 'I'}, hourly, weekly, false), 30572);
  EXPECT_DOUBLE_EQ(hourly, 187.5);

  // March's own declaration 6 and disability kind 5 after the computation:
  // 32700 × 15 % = 4905 less 2570 and 1765 leaves 570.
  const TNetEstimate march = ProbableNetFromGross(*employee, {2026, 3, 'O'}, 32610);
  EXPECT_EQ(march.taxpayer_rebate, 2570);
  EXPECT_EQ(march.tax_after_rebates, 4905 - 2570 - 1765);
  // A yearly run levies as December, whose items are empty.
  const TNetEstimate year = ProbableNetFromGross(*employee, {2026, 13, 'O'}, 32610);
  EXPECT_EQ(year.taxpayer_rebate, 0);
  EXPECT_EQ(year.tax_after_rebates, 4905);
  records::FreeDfdFiles();
}

}  // namespace
}  // namespace pel::payrolldata

namespace pel::payrolldata {
namespace {

// The average net monthly earnings of an employee of 2026 (full-time week
// 40 hours, minimum wage 22400, employee's insurance 7.1 % and 4.5 %
// rounded up, tax advance 15 % of the gross rounded up to hundreds,
// withholding 15 % rounded down, taxpayer rebate 2570, disability kind 2
// 210, a further child 2320).
struct NetCase {
  const char* what;
  int month;
  char state;
  std::int16_t weekly = 4000;    // item 28, hundredths
  std::uint8_t kind = 0;         // item 19
  std::uint8_t status = 0;       // item 47
  std::int32_t average = 0;      // item 136, hundredths
  std::int32_t quarter = 0;      // item 1675, hundredths
  std::int32_t hours = 0;        // item 131, hundredths
  std::int32_t earnings = 0;     // item 135
  std::uint8_t health_mode = 1;
  std::uint8_t declaration_now = 0, disability_now = 0, declaration_of_month = 0, children = 0;
  bool zero_without_average = false;
  std::int32_t want;
};

TEST(NetAverageEarningsOfTheEmployee, HandWorkedCases) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  const NetCase cases[] = {
      // March after the computation: the quarter's 200.00; 200 × 40 × 4.348
      // = 34784; 2470 + 1566 insurance, 34800 × 15 % = 5220 tax, no
      // declaration for March: 34784 - 2470 - 1566 - 5220.
      {"quarter end, O", 3, 'O', 4000, 0, 0, 15000, 20000, 0, 0, 1, 0, 0, 0, 0, false, 25528},
      // March before it: item 136, 150 × 40 × 4.348 = 26088; 1853 + 1174;
      // 26100 × 15 % = 3915 - 2570 - 210 = 1135: 26088 - 1853 - 1174 - 1135.
      {"quarter end, I", 3, 'I', 4000, 0, 0, 15000, 20000, 0, 0, 1, 1, 2, 0, 0, false, 21926},
      // Work status 20 in March after the computation: item 136 again;
      // 26088 - 1853 - 1174 - 3915.
      {"ended, O", 3, 'O', 4000, 0, 20, 15000, 20000, 0, 0, 1, 0, 0, 0, 0, false, 19146},
      // June, no quarter average: 90000 / 500 h = 180.00; 180 × 40 × 4.348
      // = 31305.6 → 31306; 2223 + 1409; June's declaration: 31400 × 15 % =
      // 4710 - 2570 = 2140, a further child 2320 takes it to 0.
      {"running average", 6, 'O', 4000, 0, 0, 0, 0, 50000, 90000, 1, 0, 0, 1, 1, false, 27674},
      // No average at all, with the flag: 0.
      {"no average, flag", 6, 'O', 4000, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, true, 0},
      // Without the flag the floor stands: 22400; 1591 + 1008 + 3360.
      {"no average, floor", 6, 'O', 4000, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, false, 16441},
      // May: item 136 of 50.00 gives 8696, below the floor 22400.
      {"minimum wage floor", 5, 'I', 4000, 0, 0, 5000, 0, 0, 0, 1, 0, 0, 0, 0, false, 16441},
      // A DPP has no floor: 8696, below the DPP insurance limit, withheld
      // 15 % = 1304.4 → 1304.
      {"DPP without floor", 5, 'I', 4000, 2, 0, 5000, 0, 0, 0, 1, 0, 0, 0, 0, false, 7392},
      {"seasonal DPP without floor", 5, 'I', 4000, 22, 0, 5000, 0, 0, 0, 1, 0, 0, 0, 0, false, 7392},
      // No weekly hours: 0.
      {"no weekly hours", 5, 'I', 0, 0, 0, 15000, 0, 0, 0, 1, 0, 0, 0, 0, false, 0},
      // Two hours a week at 100.00: 870, floor 2 × 22400 / 40 = 1120;
      // social 80, health on the minimum base 13.5 % × 21280 + 4.5 % × 1120
      // = 2923.2 → 2924, withheld 168: 1120 - 80 - 2924 - 168.
      {"insurance above the gross", 5, 'I', 200, 0, 0, 10000, 0, 0, 0, 2, 0, 0, 0, 0, false, -2052},
  };
  namespace km = master::kmen;
  for (const NetCase& c : cases) {
    master::KmenImage image;
    auto m = image.m();
    m.set_i16(km::SKUTUVAZEK, c.weekly);
    m.set_i16(km::ZAKONUVAZEK, 4000);
    m.set_u8(km::PRACPOMER, c.kind);
    m.set_u8(km::PRACSTAV, c.status);
    m.set_i32(km::PRUMZP, c.average);
    m.set_i32(km::PRUMZPNASLQ, c.quarter);
    m.set_i32(km::HODCTVRTLETI, c.hours);
    m.set_i32(km::HRUBAMZDACTVRTLETI, c.earnings);
    m.set_u8(km::SRAZITPOJISTNESOC, 1);
    m.set_u8(km::SRAZITZDRAVPOJ, c.health_mode);
    m.set_u8(km::UPLATNENISLEVY, c.declaration_now);
    m.set_u8(km::SLEVAINVAL, c.disability_now);
    m.set_u8(km::SLEVAMES, c.declaration_of_month, c.month);
    m.set_u8(master::kmen_items::FurtherChildren, c.children);
    auto employee = master::Type_Kmen_obj::CreateForLoad();
    employee->SetRecord(image, false);
    EXPECT_EQ(NetAverageEarnings(*employee, {2026, c.month, c.state}, c.zero_without_average), c.want) << c.what;
  }
  records::FreeDfdFiles();
}

}  // namespace
}  // namespace pel::payrolldata
