/*
 * Tests report 140, the wages of one quarter split into components, from single cells up to a run
 * by number. The view tests build employees with wage items for given months, set Quarter, then
 * read cells by numeric code or print the same data. The run tests put a function in place of the
 * quarter dialog and check when it is asked and what its answer does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/frame/ReportSelection.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reports/wages/U_S_SakQ.h"
#include "reports/wages/tests/paid_wages_fixture.h"
#include "testsupport/reports/ReportPages.h"

using namespace pel;

namespace paid_wages_by_component_test {

using pel::testsupport::PageHas;
using testsupport::paidwages::Employee;
using testsupport::paidwages::Figures;
using testsupport::paidwages::Item;
using PaidWagesByComponent = testsupport::paidwages::PaidWagesPeriod<reports::sakq::TTPlusWTableIndexFilter>;

// The second quarter, reported in May: June's sheet adds nothing yet.
// A (department 1): April base pay 1 000, reward 200, compensation 86 of
// 50, evaluation 300, other payment 40 and item 71 of 999, which is no
// component; May base pay (19) 100 and compensation (55) 10. B (department
// 2): April base pay (12) 500.
const std::vector<Employee> kPaidWagesByComponentTwo = {
    {1, 1, {4, 5, 6},
     {Item(10, 1000, 4), Item(35, 200, 4), Item(86, 50, 4), Item(17, 300, 4), Item(20, 40, 4), Item(71, 999, 4),
      Item(19, 100, 5), Item(55, 10, 5), Item(10, 5000, 6)}},
    {2, 1, {4}, {Item(12, 500, 4)}},
};

// The thousands of a code pick the level: 60 the employee, 61 the department, 62 the category, 63
// the organisation. Below that, 001 to 012 hold base pay, reward and compensation for each month
// and then the quarter, and 101 to 112 evaluation, other payment and gross wage in the same steps.
// April's gross is 1000 + 200 + 50 + 300 + 40 = 1590 without item 71; the quarter's is 1590 + 110
// = 1700.
TEST_F(PaidWagesByComponent, ComponentsOfTheMonthsAndTheQuarterOnBothLines) {
  Build(kPaidWagesByComponentTwo, 5);
  view->Quarter = 2;
  struct Case {
    int row, code;
    const char* text;
  };
  // Code 86 is both a compensation and a part of the gross wage.
  const std::vector<Case> cases = {
      {0, 60001, "1000"}, {0, 60002, "200"},  {0, 60003, "50"},   {0, 60101, "300"},  {0, 60102, "40"},
      {0, 60103, "1590"}, {0, 60004, "100"},  {0, 60006, "10"},   {0, 60106, "110"},  {0, 60007, "0"},
      {0, 60109, "0"},    {0, 60010, "1100"}, {0, 60011, "200"},  {0, 60012, "60"},   {0, 60110, "300"},
      {0, 60111, "40"},   {0, 60112, "1700"}, {1, 60001, "500"},  {1, 60103, "500"},  {1, 61001, "500"},
      {1, 61112, "500"},  {0, 61112, "1700"}, {1, 62001, "1500"}, {1, 62103, "2090"}, {1, 63112, "2200"},
      {1, 63010, "1600"},
  };
  // Reading row 0 again after row 1 must not add its amounts to the sums a second time.
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) EXPECT_EQ(Cell(c.row, c.code), c.text) << c.row << " " << c.code;
}

TEST(PaidWagesQuarterCaptions, MonthsAndSumOfEachQuarter) {
  struct Case {
    int quarter;
    const char *first, *last, *sum;
  };
  for (const Case& c : {Case{1, "Leden", "Březen", "Suma I. Q"}, Case{2, "Duben", "Červen", "Suma II. Q"},
                        Case{3, "Červenec", "Září", "Suma III. Q"}, Case{4, "Říjen", "Prosinec", "Suma IV. Q"}}) {
    const reports::TQuarterCaptions q = reports::QuarterCaptions(c.quarter);
    EXPECT_STREQ(q.months[0], c.first);
    EXPECT_STREQ(q.months[2], c.last);
    EXPECT_STREQ(q.sum, c.sum);
  }
}

TEST_F(PaidWagesByComponent, TheOrganisationsLinesEqualTheEmployeesLines) {
  Build(kPaidWagesByComponentTwo, 5);
  view->Quarter = 2;
  job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPaidWagesByComponentLayout, *view);
  job->SetOutputFile(period.data_dir() + "sakq.pts");
  reports::PreparePaidWagesByComponentJob(*job, 2026, 2);
  const auto pages = testsupport::RenderReportPages(*job);
  const std::string all = ::testing::PrintToString(pages);
  // One department a page.
  ASSERT_EQ(pages.size(), 2u) << all;
  for (const char* text : {"Přehled vyplacených mezd za 2. čtvrtletí roku 2026", "Duben", "Květen", "Červen",
                           "Suma II. Q"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
  const testsupport::ReportPage& last = pages[1];
  std::size_t at = 0;
  while (at < last.size() && last[at].find("Celkem organiza") == std::string::npos) ++at;
  // Fails both when the caption is not found and when no line follows it, since the figures are
  // read from the line below.
  ASSERT_LT(at + 1, last.size()) << all;
  // Evaluation, other payment and gross wage for each month and then the quarter: April's gross is
  // 1590 + 500 = 2090, the quarter's 2090 + 110 = 2200.
  EXPECT_EQ(Figures(last[at + 1]), (std::vector<long long>{300, 40, 2090, 0, 0, 110, 0, 0, 0, 300, 40, 2200})) << all;
}

// Report 140 run by its number: the quarter is asked only from April.
class PaidWagesByComponentRun : public testsupport::statistics::StatisticsRun {
 protected:
  // A test's dialog function may capture its local variables by reference, so it is dropped
  // together with the base fixture's hooks.
  void ResetHooks() override {
    (void)reports::SetReportQuarterDialog({});
    StatisticsRun::ResetHooks();
  }
};

TEST_F(PaidWagesByComponentRun, TheQuarterOfTheFirstThreeMonthsIsTakenWithoutADialog) {
  struct Case {
    int month, answer;
    bool asked;
    const char* title;
  };
  // In months 1 and 3 the dialog would answer 4, so a title naming quarter 1 shows that no answer
  // was used. In month 12 the answer 3 wins over the month's own quarter.
  for (const Case& c : {Case{1, 4, false, "za 1. čtvrtletí roku"}, Case{3, 4, false, "za 1. čtvrtletí roku"},
                        Case{5, 2, true, "za 2. čtvrtletí roku"}, Case{12, 3, true, "za 3. čtvrtletí roku"}}) {
    SCOPED_TRACE(c.month);
    Sheets(c.month, {{1, {{"M_MesMzd", 1000, 1}}, {}}}, 1, c.month);
    // Keeps the month passed on each call, so a repeated call would show as well as a missing one.
    std::vector<int> asked;
    (void)reports::SetReportQuarterDialog([&asked, &c](int month) {
      asked.push_back(month);
      return c.answer;
    });
    const auto pages = testsupport::RunReportPages(140);
    EXPECT_EQ(asked, c.asked ? std::vector<int>{c.month} : std::vector<int>{});
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(PageHas(pages[0], c.title)) << ::testing::PrintToString(pages);
  }
}

// An answer of 0 means cancelled. Month 6 lies past the first quarter, so the quarter has to be
// asked for, and the run then ends without a message.
TEST_F(PaidWagesByComponentRun, StornoInTheQuarterDialogBuildsNothingAndSaysNothing) {
  Sheets(6, {{1, {{"M_MesMzd", 1000, 1}}, {}}}, 1, 6);
  (void)reports::SetReportQuarterDialog([](int) { return 0; });
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(140, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

}  // namespace paid_wages_by_component_test
