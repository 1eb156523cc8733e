/*
 * Checks the levies per cost centre from a single premium up to the printed page. The first tests
 * take the two pure steps, the health premium and the split of the social base, and the next ones
 * feed employees to BuildCostCentreTables with a levy function of their own, mostly a plain tenth,
 * so that the sums can be done by hand. The last ones fill a view, render the layouts of reports
 * 57 and 109 and run both by number. The rule behind most figures is that the company levy is
 * rounded once over the whole base, and the last centre gets what the centres before it leave.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "payrolldata/constants/LegalConstants.h"
#include "printtemplates/KovraSes.h"
#include "reports/levybases/CostCentreLevies.h"
#include "reports/levybases/U_S_Utv.h"
#include "reports/levybases/tests/levybases_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"

namespace {

using namespace pel;
using namespace pel::reports::levybases;

// The rates are checked first because the table is worked out from them: when they fail, the fault
// lies in the constants of the year and not in the rounding.
TEST(LevyHealthPremium, TheWholePremiumAndTheEmployeesPartRoundUpAboveAThousandth) {
  const double total = payrolldata::ProcZPCelkem(2026), employee = payrolldata::ProcZPPrac(2026);
  EXPECT_NEAR(total, 0.135, 1e-12);
  EXPECT_NEAR(employee, 0.045, 1e-12);
  struct Case {
    std::int64_t a, o, w, total, employee, employer;
  };
  // The total and the employee's part are rounded up, and the employer gets the difference. For
  // 20001 that is 2700.135 to 2701 and 900.045 to 901, leaving 1800; rounding the employer's own
  // 1800.09 would give 1801 and break the sum. A whole result such as 2700 must stay as it is even
  // if the multiplication leaves a tiny binary residue.
  for (const Case& c : {Case{20000, 0, 0, 2700, 900, 1800}, Case{20001, 0, 0, 2701, 901, 1800},
                        Case{10001, 0, 0, 1351, 451, 900}, Case{30000, 0, 0, 4050, 1350, 2700},
                        // The employee pays the whole premium of his part.
                        Case{10000, 0, 10000, 1350, 1350, 0}, Case{0, 0, 0, 0, 0, 0}}) {
    const THealthPremium p = HealthPremiumOf(c.a, c.o, c.w, total, employee);
    EXPECT_EQ(p.total, c.total) << c.a;
    EXPECT_EQ(p.employee, c.employee) << c.a;
    EXPECT_EQ(p.employer, c.employer) << c.a;
  }
}

// Shows the order in which the conditions win. Without insurance all parts are zero; rescue takes
// the whole base and ignores the high-risk amount; otherwise the high-risk amount is taken off the
// base and the rest, not below zero, is normal. The discount changes no amount, it only moves it
// to the matching discount field.
TEST(LevySocialParts, HighRiskRescueAndDiscountSplitTheBase) {
  struct Case {
    std::int64_t b, r;
    bool insured, rescue, discounted;
    TSocialParts parts;
  };
  // The arguments go in pairs, the plain part and then its discounted one: normal, rescue, high
  // risk.
  const auto parts = [](std::int64_t n, std::int64_t nd, std::int64_t rs, std::int64_t rsd, std::int64_t h,
                        std::int64_t hd) {
    TSocialParts p;
    p.normal = n, p.normal_discount = nd, p.rescue = rs, p.rescue_discount = rsd, p.high_risk = h,
    p.high_risk_discount = hd;
    return p;
  };
  for (const Case& c : {Case{20000, 5000, true, false, false, parts(15000, 0, 0, 0, 5000, 0)},
                        // A high-risk amount above the base: all of it high risk, more than b.
                        Case{20000, 25000, true, false, false, parts(0, 0, 0, 0, 25000, 0)},
                        Case{20000, 5000, true, false, true, parts(0, 15000, 0, 0, 0, 5000)},
                        Case{20000, 5000, true, true, false, parts(0, 0, 20000, 0, 0, 0)},
                        Case{20000, 0, true, true, true, parts(0, 0, 0, 20000, 0, 0)},
                        Case{20000, 5000, false, false, false, parts(0, 0, 0, 0, 0, 0)}}) {
    TCostCentreEmployee e;
    e.social_base = c.b, e.high_risk = c.r, e.insured = c.insured, e.rescue = c.rescue, e.discounted = c.discounted;
    const TSocialParts p = SocialPartsOf(e);
    SCOPED_TRACE(std::to_string(c.b) + "/" + std::to_string(c.r));
    EXPECT_EQ(p.normal, c.parts.normal);
    EXPECT_EQ(p.normal_discount, c.parts.normal_discount);
    EXPECT_EQ(p.rescue, c.parts.rescue);
    EXPECT_EQ(p.rescue_discount, c.parts.rescue_discount);
    EXPECT_EQ(p.high_risk, c.parts.high_risk);
    EXPECT_EQ(p.high_risk_discount, c.parts.high_risk_discount);
  }
}

// An insured employee of a centre with a social base (and no health base
// unless told).
TCostCentreEmployee CostCentreLeviesInsured(std::int32_t centre, std::int64_t base, std::int64_t health = 0, bool blue = false) {
  // The centre is set both as text and as a number, and the two must agree. A health amount of 0
  // means that there is no health base at all, so the flag follows from it.
  TCostCentreEmployee e;
  e.centre = std::to_string(centre);
  e.centre_number = centre;
  e.social_base = base;
  e.insured = true;
  // At this rate 10000 gives 710 exactly, while 10001 gives 710.071 and 10004 gives 710.284, both
  // rounded up to 711 in the expected figures.
  e.employee_rate = 0.071;
  e.health_base = health;
  e.has_health_base = health != 0;
  e.blue_collar = blue;
  return e;
}

// A tenth of the normal base, rounded as the levies are: 10 004 gives
// 1000.4 before the rounding.
std::int64_t TenthLevy(const TSocialParts& p) { return payrolldata::LevyRound(p.Sum() / 10.0L); }

// Takes the employer's social levy of the rows in table order. `last` is the index of the last row
// and not a count, so the loop includes it; at -1 the list is empty.
std::vector<std::int64_t> Employer(const TCentreTable& t) {
  std::vector<std::int64_t> out;
  for (int i = 0; i <= t.last; ++i) out.push_back(t.entries[static_cast<std::size_t>(i)].social_employer);
  return out;
}

// Two bases of 10004 make a levy of 2000.8 for the company, rounded to 2001. The first centre
// rounds its 1000.4 up to 1001, and the second gets 2001 - 1001 = 1000. With three centres it is
// 3001.2, so 3002, and 1000 is left again.
TEST(CostCentreLevyTable, TheLastCentreTakesTheRoundingDifferenceOfTheCompanyLevy) {
  struct Case {
    std::vector<std::int64_t> bases;  // one centre each
    std::vector<std::int64_t> employer;
    std::int64_t company;
  };
  for (const Case& c : {Case{{10004, 10004}, {1001, 1000}, 2001}, Case{{10004, 10004, 10004}, {1001, 1001, 1000}, 3002},
                        Case{{10000}, {1000}, 1000}}) {
    std::vector<TCostCentreEmployee> employees;
    // Numbering starts at 1, because centre 0 stands for the amounts that are not printed.
    for (std::size_t i = 0; i < c.bases.size(); ++i)
      employees.push_back(CostCentreLeviesInsured(static_cast<std::int32_t>(i + 1), c.bases[i]));
    const TCentreTables t = BuildCostCentreTables(employees, TCostCentreReport::kAll57, TenthLevy);
    EXPECT_EQ(Employer(t[0]), c.employer);
    EXPECT_EQ(t[0].totals.social_employer, c.company);
  }
}

TEST(CostCentreLevyTable, WithTheStatutoryRatesOfTheMonth) {
  // 4 050 at the employer's 24.8 % is 1 004.4 per centre, 2 008.8 together.
  const core::TYPOBDOBI period = core::MakePeriod(3, 2026);
  // Adapts the levy of the payroll constants to the table builder. It takes the three plain parts
  // first and the three discounted ones after them, not in pairs. All six have the same type, so a
  // swapped pair would compile without a word. The casts narrow 64 to 32 bits, which the small
  // bases here fit into.
  const TSocialLevy levy = [period](const TSocialParts& p) -> std::int64_t {
    return payrolldata::EmployerSocialLevy(static_cast<std::int32_t>(p.normal), static_cast<std::int32_t>(p.rescue),
                                           static_cast<std::int32_t>(p.high_risk),
                                           static_cast<std::int32_t>(p.normal_discount),
                                           static_cast<std::int32_t>(p.rescue_discount),
                                           static_cast<std::int32_t>(p.high_risk_discount), period);
  };
  const TCentreTables t = BuildCostCentreTables({CostCentreLeviesInsured(1, 4050), CostCentreLeviesInsured(2, 4050)}, TCostCentreReport::kAll57, levy);
  // The second centre would round to 1005 as well; it shows 1004 because only 2009 - 1005 is left.
  EXPECT_EQ(Employer(t[0]), (std::vector<std::int64_t>{1005, 1004}));
  EXPECT_EQ(t[0].totals.social_employer, 2009);
}

TEST(CostCentreLevyTable, CentresEmployeesAndTotals) {
  // Centre 5: two employees, the second not insured (his premium and
  // discount count in report 57, his health amounts in both); centre 0:
  // not printed, in the totals; centre 7: an employee with health only.
  TCostCentreEmployee uninsured = CostCentreLeviesInsured(5, 10001, 20000);
  uninsured.insured = false;
  uninsured.pensioner_discount = 100;
  uninsured.health_employer = 1800;
  uninsured.health_employee = 900;
  TCostCentreEmployee first = CostCentreLeviesInsured(5, 10000, 10000);
  first.health_employer = 900;
  first.health_employee = 450;
  // The employees stand in the order of their centres. The health-only one of centre 7 shows that
  // a centre needs no social base to get a row.
  const std::vector<TCostCentreEmployee> employees = {CostCentreLeviesInsured(0, 1000), first, uninsured, CostCentreLeviesInsured(7, 0, 5000)};
  const TCentreTables t = BuildCostCentreTables(employees, TCostCentreReport::kAll57, TenthLevy);
  const TCentreTable& all = t[0];
  // Index 2 is centre 7. Centre 0 keeps row 0 although it is not printed, which is why centre 5 is
  // read from row 1.
  ASSERT_EQ(all.last, 2);
  const TCentreEntry& five = all.entries[1];
  EXPECT_EQ(five.centre, 5);
  // The 10001 of the uninsured employee stays out of the base although the next line counts his
  // premium.
  EXPECT_EQ(five.social_base, 10000);
  EXPECT_EQ(five.social_employee, 710 + 711 - 100);
  EXPECT_EQ(five.health_base, 30000);
  EXPECT_EQ(five.health_employer, 2700);
  EXPECT_EQ(five.health_employee, 1350);
  EXPECT_EQ(five.employer_total, five.social_employer + 2700);
  EXPECT_EQ(all.totals.social_base, 11000);  // b of the insured only
  // 10000 and 20000 of centre 5 with 5000 of centre 7; the uninsured employee's amount is
  // included.
  EXPECT_EQ(all.totals.health_base, 35000);
  // Report 109 counts no premium on a base that is not insured.
  const TCentreTables split = BuildCostCentreTables(employees, TCostCentreReport::kSplit109, TenthLevy);
  // The 711 of the uninsured employee is gone, but his discount of 100 is still taken off.
  EXPECT_EQ(split[0].entries[1].social_employee, 710 - 100);
}

// Centre 9 has neither a social nor a health base, so it gets no row. The difference must then
// fall to centre 2, or the rows would add up to 2002 against a company levy of 2001.
TEST(CostCentreLevyTable, ALastCentreWithoutBasesGivesItsShareToTheCentreBefore) {
  TCostCentreEmployee empty = CostCentreLeviesInsured(9, 0);
  empty.pensioner_discount = 50;
  const TCentreTables t =
      BuildCostCentreTables({CostCentreLeviesInsured(1, 10004), CostCentreLeviesInsured(2, 10004), empty}, TCostCentreReport::kAll57, TenthLevy);
  EXPECT_EQ(t[0].last, 1);
  EXPECT_EQ(Employer(t[0]), (std::vector<std::int64_t>{1001, 1000}));
  // The total of the employer has to follow the corrected levy: 1000, not the 1001 that the centre
  // would round to alone.
  EXPECT_EQ(t[0].entries[1].employer_total, 1000);
  // Its employee amounts stay in the company totals only (710.284 of
  // premium rounds up to 711).
  EXPECT_EQ(t[0].totals.social_employee, 711 + 711 - 50);
}

// In report 57 the remainder may go below zero: 2001 - 1001 - 1001 = -1 lands on the third centre.
// The tables of report 109 must not show that, so there the last row is only required to be zero
// or more.
TEST(CostCentreLevyTable, ANegativeRemainderOfTheLastCentre) {
  // 1000.1 twice rounds up to 1001 each; the company's 2000.3 to 2001.
  const std::vector<TCostCentreEmployee> employees = {CostCentreLeviesInsured(1, 10001), CostCentreLeviesInsured(2, 10001), CostCentreLeviesInsured(3, 1)};
  EXPECT_EQ(Employer(BuildCostCentreTables(employees, TCostCentreReport::kAll57, TenthLevy)[0]),
            (std::vector<std::int64_t>{1001, 1001, -1}));
  const TCentreTables split = BuildCostCentreTables(employees, TCostCentreReport::kSplit109, TenthLevy);
  // Row 2 is read in all three tables although the employees are all of one collar, so the tables
  // must keep the same rows even where a group has nobody.
  for (int g = 0; g < 3; ++g) EXPECT_GE(split[static_cast<std::size_t>(g)].entries[2].social_employer, 0) << g;
}

// Rounding the groups on their own would not add up: centre 1 has 10004 in each, which gives 1001
// twice, 2002 together, while its joint base of 20008 gives 2001.
TEST(CostCentreLevyTable, BlueAndWhiteCollarTablesAddUpToAll) {
  const std::vector<TCostCentreEmployee> employees = {CostCentreLeviesInsured(1, 10004, 0, true), CostCentreLeviesInsured(1, 10004, 0, false),
                                                      CostCentreLeviesInsured(2, 10004, 0, true), CostCentreLeviesInsured(2, 5, 0, false)};
  const TCentreTables t = BuildCostCentreTables(employees, TCostCentreReport::kSplit109, TenthLevy);
  for (int i = 0; i <= t[0].last; ++i) {
    // One index is used for all three tables, so row i has to mean the same centre in each.
    const auto at = [&](int g) -> const TCentreEntry& {
      return t[static_cast<std::size_t>(g)].entries[static_cast<std::size_t>(i)];
    };
    SCOPED_TRACE(i);
    EXPECT_EQ(at(1).social_employer + at(2).social_employer, at(0).social_employer);
    EXPECT_EQ(at(1).social_base + at(2).social_base, at(0).social_base);
  }
  EXPECT_EQ(t[1].totals.social_employer + t[2].totals.social_employer, t[0].totals.social_employer);
  // The whole base is 30017, and its tenth, 3001.7, is rounded once to 3002.
  EXPECT_EQ(t[0].totals.social_employer, TenthLevy([] {
              TSocialParts p;
              p.normal = 3 * 10004 + 5;
              return p;
            }()));
}

TEST(CostCentreLevyTable, MoreThanTwoHundredFiftySixCentres) {
  // The table grows with the centres: no centre is dropped past 256.
  std::vector<TCostCentreEmployee> employees;
  for (int c = 1; c <= 300; ++c) employees.push_back(CostCentreLeviesInsured(c, 10000));
  const TCentreTables t = BuildCostCentreTables(employees, TCostCentreReport::kAll57, TenthLevy);
  // `last` counts from 0, so 300 centres end at 299. Each has exactly 1000, and the sum shows that
  // the rows past 256 carry their amounts too.
  EXPECT_EQ(t[0].last, 299);
  std::int64_t sum = 0;
  for (int i = 0; i <= t[0].last; ++i) sum += t[0].entries[static_cast<std::size_t>(i)].social_employer;
  EXPECT_EQ(sum, t[0].totals.social_employer);
  EXPECT_EQ(sum, 300000);
}

// Each base fits into 32 signed bits (at most 2 147 483 647), but the 4 000 000 000 of the centre
// does not. The levy function returns 0, so the error has to come from adding up and not from the
// levy.
TEST(CostCentreLevyTable, SumsBeyondThirtyTwoBitsRaiseInsteadOfWrapping) {
  const std::vector<TCostCentreEmployee> employees = {CostCentreLeviesInsured(1, 2'000'000'000), CostCentreLeviesInsured(1, 2'000'000'000)};
  EXPECT_THROW((void)BuildCostCentreTables(employees, TCostCentreReport::kAll57,
                                           [](const TSocialParts&) -> std::int64_t { return 0; }),
               core::RangeError);
}

// Takes employees through the view and the layout to text lines. A test calls Build and then
// Render, since the job is made on the view that Build leaves here.
class CostCentreView : public testsupport::levybases::LevyPeriod {
 protected:
  // The job was created on the view, so it goes first, and both go before the base class takes
  // down the period.
  void TearDown() override {
    job.reset();
    view.reset();
    LevyPeriod::TearDown();
  }
  // Month and year are set before the employees are filled in, and the centre table is built last,
  // from the filled view. The fixture owns the view; another call replaces it and ends the
  // returned reference.
  TUtvTableIndexFilter& Build(TCostCentreReport report, const std::vector<testsupport::recap::Person>& people) {
    view = std::make_unique<TUtvTableIndexFilter>(report);
    view->Month = 3;
    view->Year = 2026;
    Fill(*view, people);
    view->BuildCostCentreTable();
    return *view;
  }
  // The report chooses only the layout here. It must be the one given to Build, because the table
  // was already made for that report.
  std::vector<testsupport::ReportPage> Render(TCostCentreReport report) {
    job = printtemplates::TExtKovraSes::CreateWithFilter(
        report == TCostCentreReport::kAll57 ? BuildCostCentreLayout57 : BuildCostCentreLayout109, *view);
    job->SetOutputFile(period.data_dir() + "utv.pts");
    PrepareCostCentreJob(*job, *view);
    return testsupport::recap::RenderRowLines(*job);
  }
  std::unique_ptr<TUtvTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// The withheld premium is cut off by the integer division: 10001 * 45 / 1000 is 450, not the 451
// of the rounded premium.
testsupport::recap::Person CostCentreLeviesEmployee(const char* centre, std::int32_t base, std::int32_t health, const char* occupation) {
  return {1,
          {{"M_ZaklPojSoc", base}, {"KD_JePojisten", 1}, {"M_ZaklPojZdrav", health}, {"M_SrazZPzamnec", health * 45 / 1000},
           {"S_ZdrPoj", health * 45 / 1000}},
          {{"Y59b", centre}, {"Y65c", "111"}, {"Y65a", "1"}, {"Y6a", occupation}}};
}

TEST_F(CostCentreView, ThePrintedCentresAddUpToTheCompanyLine) {
  Build(TCostCentreReport::kAll57, {CostCentreLeviesEmployee("10", 4050, 20000, "0"), CostCentreLeviesEmployee("10", 4050, 10001, "0"),
                                    CostCentreLeviesEmployee("20", 4050, 30000, "0")});
  const auto pages = Render(TCostCentreReport::kAll57);
  ASSERT_EQ(pages.size(), 1u);
  const std::string all = testsupport::levybases::Joined(pages);
  std::vector<long long> sum(8, 0), total;
  int centres = 0;
  // Lines are told apart by their figures: a centre has nine, its number and eight amounts, and
  // the company line has eight. That is why the sums skip f[0]. If the company line is missing,
  // `total` stays empty and the comparison fails.
  for (const std::string& line : pages[0]) {
    const std::vector<long long> f = testsupport::recap::TrailingFigures(line);
    if (line.starts_with("Celkem") && f.size() == 8) total = f;
    else if (f.size() == 9) {
      ++centres;
      for (std::size_t i = 0; i < 8; ++i) sum[i] += f[i + 1];
    }
  }
  EXPECT_EQ(centres, 2) << all;
  EXPECT_EQ(total, sum) << all;
  // 8 100 at 24.8 %: 2 008.8 for the company, 2 009 after the rounding.
  ASSERT_EQ(total.size(), 8u) << all;
  EXPECT_EQ(total[0], 12150);
  // The employer's health premium per employee. For 10001 it is 900, that is 1351 less 451.
  EXPECT_EQ(total[4], 1800 + 900 + 2700);
  for (const char* text : {"Sociální a zdravotní pojištění", "- dle nákladových středisek za období 03/2026",
                           "Nákladové", "Sociální pojištění", "Zdravotní pojištění", "Celkem pojištění"})
    EXPECT_NE(all.find(text), std::string::npos) << text << all;
}

// The occupation codes sit on both sides of the limit: 59999 goes to the "TH" line and 60000 to
// the "D" line.
TEST_F(CostCentreView, ThreeLinesPerCentreByOccupation) {
  Build(TCostCentreReport::kSplit109,
        {CostCentreLeviesEmployee("10", 10000, 10000, "59999"), CostCentreLeviesEmployee("10", 20000, 20000, "60000")});
  const auto pages = Render(TCostCentreReport::kSplit109);
  ASSERT_EQ(pages.size(), 1u);
  const std::string all = testsupport::levybases::Joined(pages);
  std::vector<std::vector<long long>> lines;
  for (const std::string& line : pages[0])
    if (line.starts_with("10")) lines.push_back(testsupport::recap::TrailingFigures(line));
  // The count protects the indexes below. In the first line the centre number is figure 0 and the
  // base figure 1; in the others the mark separates the number from the amounts, so the base is
  // figure 0.
  ASSERT_EQ(lines.size(), 3u) << all;
  // All, "D " (the code 60000 and above), "TH".
  // The social base first after the centre (and its mark).
  EXPECT_EQ(lines[0][1], 30000);
  EXPECT_EQ(lines[1][0], 20000);
  EXPECT_EQ(lines[2][0], 10000);
  EXPECT_NE(all.find("10  D"), std::string::npos) << all;
  EXPECT_NE(all.find("10  TH"), std::string::npos) << all;
  EXPECT_NE(all.find("Celkem  D"), std::string::npos) << all;
}

using CostCentreRun = testsupport::statistics::StatisticsRun;

// Two centres with 4050 each, as in the test of the statutory rates, but with the centre taken
// from the employee record and the whole report run by number.
TEST_F(CostCentreRun, ByNumberPrintsTheCentresOfTheMonth) {
  Sheets(3,
         {{1, {{"M_ZaklPojSoc", 4050}, {"KD_JePojisten", 1}}, {{master::kmen::STREDZUCT, 10}}},
          {1, {{"M_ZaklPojSoc", 4050}, {"KD_JePojisten", 1}}, {{master::kmen::STREDZUCT, 20}}}},
         3, 3);
  for (int number : {57, 109}) {
    SCOPED_TRACE(number);
    int shown = 0;
    const auto pages = testsupport::recap::RunReportRowLines(number, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
    const std::string all = testsupport::levybases::Joined(pages);
    // The amounts are printed in groups of three. 2 009 is the levy rounded once for the company;
    // two centres rounded separately would make 2 010.
    EXPECT_NE(all.find("2 009"), std::string::npos) << all;
    EXPECT_NE(all.find("8 100"), std::string::npos) << all;
  }
}

}  // namespace
