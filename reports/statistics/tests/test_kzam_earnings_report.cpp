#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/U_S_PrK1.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::reports::KzamRows;
using pel::reports::TKzamTables;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

class KzamEarningsReport : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  pel::reports::PrKZAMTTableIndexFilter& Build(const std::vector<Person>& people, int variant, int first, int last) {
    view = std::make_unique<pel::reports::PrKZAMTTableIndexFilter>();
    Fill(*view, people);
    view->Variant = variant;
    view->FirstMonth = first;
    view->LastMonth = last;
    view->Accumulate();
    return *view;
  }
  std::unique_ptr<pel::reports::PrKZAMTTableIndexFilter> view;
  std::unique_ptr<pel::reports::PrKZAMTKovraSes> job;
};

// A month of an employee in a department under a code.
std::vector<Value> KzamEarningsReportMonth(int month, int department, int code, std::vector<Value> values) {
  values.push_back({"u_UtvarMes", department, month});
  values.push_back({"u_KZAM", code, month});
  values.push_back({"KD_ZFPDskutecny", 20, month});
  for (Value& v : values) v.month = month;
  return values;
}

std::vector<Value> Join(std::vector<Value> a, const std::vector<Value>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// The averages by hand: a full week of 40 hours makes a monthly fund of 174,
// 200000 over 1000.00 hours an average of 34800; the converted headcount is
// averaged over the months, the average per head is the wages over the
// head-months.
TEST(KzamEarningsRows, AveragesOfBothMeasures) {
  EXPECT_EQ(pel::reports::KzamMonthlyFund(40), 174);
  TKzamTables t;
  t.groups.resize(1);
  t.Add(0, 2000, 200000, 1000);
  auto rows = KzamRows(t, 3, 3, 174);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][2], "  200000");
  EXPECT_EQ(rows[0][3], "1000.00");
  EXPECT_EQ(rows[0][4], "34800");
  EXPECT_EQ(rows[0][10], "34800");

  TKzamTables h;
  h.groups.resize(2);
  h.Add(0, 5000, 90000, 3.0);
  h.Add(0, 1000, 30000, 1.5);
  h.Add(1, 1000, 0, 0);  // nothing: no row
  rows = KzamRows(h, 1, 3, 174);
  ASSERT_EQ(rows.size(), 2u);
  // Codes ascend within their group.
  EXPECT_EQ(rows[0][1], "1000");
  EXPECT_EQ(rows[1][1], "5000");
  EXPECT_EQ(rows[1][3], "1.00");
  EXPECT_EQ(rows[1][4], "30000");
  EXPECT_EQ(rows[0][3], "0.50");
  EXPECT_EQ(rows[0][4], "20000");
  EXPECT_EQ(rows[1][6], "1.50");
  EXPECT_EQ(rows[1][7], "26667");
  EXPECT_EQ(rows[1][8], "120000");
  // Another variant collects nothing to average.
  EXPECT_EQ(KzamRows(h, 2, 3, 174)[0][4], "0");
  EXPECT_EQ(pel::reports::KzamPeriodText(1, 3, 2026), " za období 01. - 03.2026");
  EXPECT_EQ(pel::reports::KzamPeriodText(3, 3, 2026), " za období 03/2026");
}

// Employee-months by their month's department and code: the narrower fund
// and the hours in variant 3, a month of an agreement counts nothing, a
// month without a code is left out.
TEST_F(KzamEarningsReport, EmployeeMonthsByTheMonthsDepartmentAndCode) {
  const std::vector<Person> people = {
      {1, Join(KzamEarningsReportMonth(2, 1, 3000, {{"M_MesMzd", 30000}, {"M_NahrSickDays", 700}, {"h_HodCelkem", 16000}}),
               KzamEarningsReportMonth(3, 2, 3000, {{"M_MesMzd", 31000}, {"h_HodCelkem", 16800}}))},
      {1, KzamEarningsReportMonth(3, 1, 3000, {{"KD_DruhCinnosti", 2}, {"M_MesMzd", 5000}, {"h_HodCelkem", 1000}})},
      {1, {{"M_MesMzd", 9000, 3}, {"u_UtvarMes", 1, 3}}},
  };
  Build(people, 3, 2, 3);
  const auto& t = view->Tables;
  ASSERT_EQ(t.groups.size(), 2u);
  ASSERT_EQ(t.groups[0].codes, (std::vector<std::int32_t>{3000}));
  EXPECT_EQ(t.groups[0].wages[0], 30000);  // sick days' pay is not in the narrower fund
  EXPECT_EQ(t.groups[0].second[0], 160);
  EXPECT_EQ(t.groups[1].wages[0], 31000);
  EXPECT_EQ(t.grand_wages, 61000);
  EXPECT_EQ(t.grand_second, 328);
  // Variant 1: the wider fund, the converted headcount of the months.
  std::vector<Person> heads = people;
  heads[0].sheet.push_back({"pd_PrepStav", 100, 2});
  Build(heads, 1, 2, 3);
  EXPECT_EQ(view->Tables.groups[0].wages[0], 30700);
  EXPECT_EQ(view->Tables.groups[0].second[0], 1.0);
}

// A company of more departments than a byte can number keeps every
// department apart.
TEST_F(KzamEarningsReport, EveryDepartmentBeyondTheByteRange) {
  std::vector<Person> people;
  for (int d = 1; d <= 300; ++d) people.push_back({d, KzamEarningsReportMonth(3, d, 2000, {{"M_MesMzd", 1000}, {"pd_PrepStav", 100}})});
  Build(people, 1, 3, 3);
  ASSERT_EQ(view->Tables.groups.size(), 300u);
  const auto rows = KzamRows(view->Tables, 1, 1, 174);
  ASSERT_EQ(rows.size(), 300u);
  EXPECT_EQ(rows.back()[0], "   300  ");
  EXPECT_EQ(rows.back()[5], "1000");
  EXPECT_EQ(rows.back()[8], "300000");
  EXPECT_EQ(rows.back()[9], "300.00");
}

// The printed report by department: the codes under their department with
// its total, the organisation's at the end, the measure's heading.
TEST_F(KzamEarningsReport, ThePrintedPageByDepartment) {
  Build({{1, KzamEarningsReportMonth(3, 7, 2000, {{"M_MesMzd", 40000}, {"pd_PrepStav", 100}})},
         {1, KzamEarningsReportMonth(3, 8, 3000, {{"M_MesMzd", 20000}, {"pd_PrepStav", 50}})}},
        1, 3, 3);
  job = std::make_unique<pel::reports::PrKZAMTKovraSes>(pel::reports::BuildKzamEarningsLayout, *view);
  job->SetOutputFile(period.data_dir() + "kzam.pts");
  ASSERT_TRUE(pel::reports::PrepareKzamJob(*job, 2026));
  const auto pages = pel::testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  for (const char* text : {"Přehled o průměrných příjmech dle KZAM", " za období 03/2026", "Přepočtené stavy",
                           "Útvar :    7", "Útvar :    8", "Celkem útvar                      20 000             0.50           40 000",
                           "Organizace celkem                 60 000             1.50           40 000"})
    EXPECT_TRUE(pel::testsupport::PageHas(pages[0], text)) << text << ::testing::PrintToString(pages);
}

using KzamEarningsRun = pel::testsupport::statistics::StatisticsRun;

// Report 64 by its number without the period's wage lists says so.
TEST_F(KzamEarningsRun, WithoutWageListsNothingIsAsked) {
  Start();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(64, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text, "Neexistuje soubor mzdových listů. Sestava nebude vytvořena.");
}
