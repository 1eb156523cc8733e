#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/U_S_EvD.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::reports::EvOdprDTTableIndexFilter;
using pel::testsupport::recap::Person;

class WorkedTimeReport : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }

  EvOdprDTTableIndexFilter& Build(const std::vector<Person>& people, int first, int last) {
    view = std::make_unique<EvOdprDTTableIndexFilter>();
    Fill(*view, people);
    view->FirstMonth = first;
    view->LastMonth = last;
    return *view;
  }

  std::string Text(int row, const std::string& key) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByKey(row, key, -1, value, text)) << key;
    return text;
  }

  std::unique_ptr<EvOdprDTTableIndexFilter> view;
  std::unique_ptr<pel::printtemplates::TExtKovraSes> job;
};

// February and March of three employees: the first paid by the month (kind
// of wage 0), whose paid holiday counts among the holiday hours; the
// second of kind 1, whose paid holiday counts among the obstacles; the
// third without actual working time in March, whose obstacles of that month
// count nothing.
const std::vector<Person> kStaff = {
    {1,
     {{"pd_PocetOdprDnu", 20, 2}, {"pd_PocetOdprDnu", 21, 3}, {"h_HodCelkem", 16000, 2}, {"h_HodCelkem", 16800, 3},
      {"h_Prescas1", 200, 3}, {"h_SvatekPresc2", 100, 3}, {"h_SvatekSmena", 800, 3}, {"h_SvatekPlac", 800, 3},
      {"h_ZFPDskutecny", 16800, 3}, {"pd_DovolenaDny", 15, 2}, {"h_Dovolena", 1200, 2}, {"KD_Nemoc", 5, 3},
      {"pd_Nemoc", 3, 3}, {"h_Nemoc", 2400, 3}, {"h_Prostoje", 400, 3}}},
    {1,
     {{"KD_MzdSoust_HrBrig", 1, 3}, {"h_SvatekSmena", 800, 3}, {"h_SvatekPlac", 800, 3},
      {"h_ZFPDskutecny", 16000, 3}, {"pd_SvatekPlac", 1, 3}, {"pd_Absence", 2, 3}, {"h_Absence", 1600, 3}}},
    {2, {{"h_ZFPDskutecny", 0, 3}, {"h_Prostoje", 800, 3}, {"pd_Prostoje", 1, 3}, {"h_HodCelkem", 800, 2}}},
};

using WorkedTimeRun = pel::testsupport::statistics::StatisticsRun;

}  // namespace

TEST_F(WorkedTimeReport, QuantitiesOfTheRangeByEmployee) {
  Build(kStaff, 2, 3);
  struct Case {
    int row;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {0, "_PocetOdprDnu", "41"}, {0, "_HodCelkem", "328.00"}, {0, "_PripPrescHod", "3.00"},
      {0, "_PripSvatek", "16.00"}, {0, "_DovolenaDny", "1.5"},  {0, "_DovolenaHod", "12.00"},
      {0, "_KalDnyNem", "5"},     {0, "_PracDnyNem", "3"},     {0, "_HodNem", "24.00"},
      {0, "_PrekazkyDny", "0.0"}, {0, "_PrekazkyHod", "4.00"},
      // Kind of wage 1: the paid holiday is an obstacle.
      {1, "_PripSvatek", "8.00"}, {1, "_PrekazkyHod", "24.00"}, {1, "_PrekazkyDny", "3.0"},
      // No actual working time: no obstacles.
      {2, "_PrekazkyHod", "0.00"}, {2, "_PrekazkyDny", "0.0"}, {2, "_HodCelkem", "8.00"},
      {2, "_Utvar", "2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.row, c.key), c.text) << c.row << " " << c.key;
  // A one-month range reads that month alone.
  view->FirstMonth = 3;
  EXPECT_EQ(Text(0, "_PocetOdprDnu"), "21");
}

// The department's sums restart with a new department while the company's
// keep growing; read again, in any order and as often as the engine asks,
// a row's sums stay what they are.
TEST_F(WorkedTimeReport, RunningSumsByRowWhateverTheReadingOrder) {
  Build(kStaff, 2, 3);
  struct Case {
    int row;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {0, "_SumaUtvarHodCelkem", "328.00"},   {1, "_SumaUtvarHodCelkem", "328.00"},
      {2, "_SumaUtvarHodCelkem", "8.00"},     {0, "_SumaCelkemHodCelkem", "328.00"},
      {2, "_SumaCelkemHodCelkem", "336.00"},  {1, "_SumaUtvarPrekazkyHod", "28.00"},
      {2, "_SumaUtvarPrekazkyHod", "0.00"},   {2, "_SumaCelkemPripSvatek", "24.00"},
      {2, "_SumaCelkemPocetOdprDnu", "41"},   {1, "_SumaUtvarDovolenaDny", "1.5"},
  };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (const Case& c : cases) EXPECT_EQ(Text(c.row, c.key), c.text) << c.row << " " << c.key;
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it)
      EXPECT_EQ(Text(it->row, it->key), it->text) << it->row << " " << it->key;
  }
}

TEST(WorkedTimeReportNames, ColumnsAndPeriodText) {
  EXPECT_EQ(pel::reports::EvDDepartmentSumColumns()[0], "_SumaUtvarPocetOdprDnu");
  EXPECT_EQ(pel::reports::EvDCompanySumColumns()[10], "_SumaCelkemPrekazkyHod");
  EXPECT_EQ(pel::reports::EvDPeriodText(1, 1, 2026), "Evidence odpracované doby za období 01/2026");
  EXPECT_EQ(pel::reports::EvDPeriodText(2, 3, 2026), "Evidence odpracované doby za období 02-03/2026");
}

// The printed report: employees under their department's header, its sums
// in the footer, the company's at the end.
TEST_F(WorkedTimeReport, ThePrintedPageWithDepartmentAndCompanyTotals) {
  Build(kStaff, 2, 3);
  job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildEvDLayout, *view);
  job->SetOutputFile(period.data_dir() + "evd.pts");
  pel::reports::PrepareEvDJob(*job, *view, 2026);
  const auto pages = pel::testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  for (const char* text : {"Evidence odpracované doby za období 02-03/2026", "Příjmení a jméno", "Zaměstnanec 3",
                           "Součet za útv", "Organizace celkem       41  336.00    3.00  24.00  1.5  12.00   5   3   24.00 3.0  28.00"})
    EXPECT_TRUE(pel::testsupport::PageHas(pages[0], text)) << text << ::testing::PrintToString(pages);
}

// Report 30 by its number: closed at its sort choice it says so and stops.
TEST_F(WorkedTimeRun, ByItsNumberStopsWithoutASortChoice) {
  Start();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(30, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text, "Sestava nebude vytvořena - nebylo vybráno třídění");
}
