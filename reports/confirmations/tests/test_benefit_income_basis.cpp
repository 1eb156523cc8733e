// Report 67: who is listed, the employment within the period and the
// columns of the variants, and the run by number.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/confirmations/U_S_SDav.h"
#include "reports/frame/ReportUnits.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::reports::SDavTTableIndexFilter;
using pel::testsupport::PageHas;

// Tests report 67 at three levels: the rendered page, single row items read from the view by key,
// and a run by report number. Render fills a view with three fixed employees, sets the kind and
// months of 2026 and lays a job over that view. Both stay in the fixture, so a test can look
// behind the page text at the job's row table or the view's rows. The column test reads a view
// without any job, and the last test goes through the registered report units instead.
class BenefitIncomeBasis : public pel::testsupport::recap::RecapPeriod {
 protected:
  // The job goes first because it was built on a plain pointer to the view. Both are gone before
  // the base TearDown runs, not later in the fixture's destructor.
  void TearDown() override {
    job.reset();
    view.reset();
    pel::reportengine::dispatch::ClearReportUnits();
    RecapPeriod::TearDown();
  }
  std::vector<pel::testsupport::ReportPage> Render(int kind, int first, int last) {
    view = std::make_unique<SDavTTableIndexFilter>();
    // Each amount is item, value, month. The names on the page follow the position here, so the
    // second entry is Zaměstnanec 2. Y10abc holds the day after the last one employed: 01.01.2026
    // means an end on December 31.
    Fill(*view, {// incomes in February and March
                 {1, {{"M_NahrNPVZakVysi", 1200, 2}, {"M_OdmenaUcnu", 3000, 3}}, {{"Y3abc", "15.02.2026"}}},
                 // nothing in the period
                 {1, {}, {{"Y3abc", "01.01.2010"}}},
                 // left in December, paid later
                 {2, {{"M_ZaklDanSluzAuTO", 800, 2}}, {{"Y3abc", "01.01.2010"}, {"Y10abc", "01.01.2026"}}}});
    view->SetPeriod(kind, first, last, 2026);
    view->ResetAliases();
    job = std::make_unique<pel::reports::SDavKovraSes>(pel::reports::BuildBenefitIncomeBasisLayout, view.get(), false);
    job->SetOutputFile(period.data_dir() + "podklad.pts");
    pel::reports::PrepareBenefitIncomeBasisJob(*job, *view);
    return pel::testsupport::RenderReportPages(*job);
  }
  std::unique_ptr<SDavTTableIndexFilter> view;
  std::unique_ptr<pel::reports::SDavKovraSes> job;
};

}  // namespace

TEST_F(BenefitIncomeBasis, EmployeesWithIncomesUnderTheirDepartments) {
  const auto pages = Render(5, 1, 3);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_NE(job->RowTable(), nullptr);
  EXPECT_EQ(job->RowTable()->Count(), 2);  // the one without incomes is left out
  const auto& page = pages[0];
  EXPECT_TRUE(PageHas(page, "Podklad pro potvrzení o příjmech k žádosti o dávky")) << ::testing::PrintToString(page);
  EXPECT_TRUE(PageHas(page, "státní sociální podpory za rok 2026"));
  EXPECT_TRUE(PageHas(page, "Zaměstnanec 1"));
  EXPECT_FALSE(PageHas(page, "Zaměstnanec 2"));
  EXPECT_TRUE(PageHas(page, "Zaměstnanec 3"));
  // The captured page overlaps the last columns; the row keeps the text.
  EXPECT_TRUE(PageHas(page, "- 31.03.2026")) << ::testing::PrintToString(page);
  // The start on February 15 lies inside the quarter and is kept; without a leaving date the range
  // closes on March 31, the quarter's last day.
  EXPECT_EQ(job->RowTable()->GetCellText(0, 9), "15.02.2026 - 31.03.2026");
  EXPECT_TRUE(PageHas(page, "po ukončení PP"));
  EXPECT_TRUE(PageHas(page, "( ap )"));
  EXPECT_TRUE(PageHas(page, "1 200"));
  EXPECT_TRUE(PageHas(page, "3 000"));
}

TEST_F(BenefitIncomeBasis, TheMonthLeavesOutThePremiumsAndTheCar) {
  const auto pages = Render(6, 2, 2);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "pomoci v hmotné nouzi za měsíc  02/2026")) << ::testing::PrintToString(pages[0]);
  EXPECT_FALSE(PageHas(pages[0], "( ap )"));
  // The third employee's 800 does fall in February, so it is kind 6 that keeps it off the page,
  // not the month range.
  EXPECT_FALSE(PageHas(pages[0], "800"));
  // February: from the start on the 15th to the month's end.
  EXPECT_TRUE(PageHas(pages[0], "15.02.2026 - 28.02.2026"));
  std::string text;
  double value = 0;
  // Row 2 is the third employee: the view numbers all three people, including the one without
  // incomes.
  ASSERT_TRUE(view->GetRowItemByKey(2, "Od", -1, value, text));
  EXPECT_EQ(text, "  - po ukončení PP");
}

// Each column adds its month amount over the first quarter; the apprentice
// alone (category 9) prints no net income, which the total still counts.
TEST_F(BenefitIncomeBasis, ColumnsAreTheSumsOfTheMonthsOfThePeriod) {
  // Over the quarter the insurance is 2130 + 1350 + 900 = 4380, and the net income is 30000 +
  // 20000 - 4380 = 45620.
  const std::vector<pel::testsupport::recap::Value> sheet = {
      {"M_MesMzd", 30000, 1}, {"S_SocPoj", 2130, 1},        {"S_ZdrPoj", 1350, 1},         {"M_MesMzd", 20000, 3},
      {"S_ZdrPoj", 900, 3},   {"M_NahrNPVZakVysi", 500, 2}, {"M_OdmenaUcnu", 3000, 3}, {"M_ZaklDanSluzAuTO", 800, 3}};
  view = std::make_unique<SDavTTableIndexFilter>();
  Fill(*view, {{1, sheet, {{"Y3abc", "01.01.2010"}}}, {1, sheet, {{"Y3abc", "01.01.2010"}, {"Y1c", "9"}}}});
  view->SetPeriod(1, 1, 3, 2026);
  struct Column {
    const char* key;
    const char* employee;
    const char* apprentice;
  };
  for (int row = 0; row < 2; ++row)
    for (const Column& c : {Column{"Prijem", "45620", ""}, Column{"NahrPN", "500", "500"},
                            Column{"Ucen", "3000", "3000"}, Column{"Pojisteni", "4380", "4380"},
                            Column{"Auto", "800", "800"}}) {
      SCOPED_TRACE(c.key);
      // Both outputs start with junk, so a call that leaves one untouched fails. These columns
      // give their amount as text and set value to 0; the total further down does the reverse.
      std::string text = "x";
      double value = 1;
      ASSERT_TRUE(view->GetRowItemByKey(row, c.key, -1, value, text));
      EXPECT_EQ(text, row == 0 ? c.employee : c.apprentice) << row;
      EXPECT_EQ(value, 0);
    }
  for (int row = 0; row < 2; ++row) {
    std::string text = "x";
    double value = 0;
    ASSERT_TRUE(view->GetRowItemByKey(row, "Celkem", -1, value, text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(value, 45620 + 500 + 3000 + 4380 + 800) << row;
  }
}

TEST_F(BenefitIncomeBasis, ByNumberWithoutIncomesItSaysThereAreNoData) {
  pel::reports::RegisterReportUnits();
  pel::base::StartParams().SetActionParameter(2);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    dialogs->clear();
    int shown = 0;
    EXPECT_TRUE(pel::testsupport::RunReportPages(67, &shown).empty());
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(dialogs->saw("Pro sestavu nejsou data ... sestava nebude vytvořena !")) << dialogs->texts();
  }
  // Reached even when a check above fails, because EXPECT does not leave the test.
  pel::base::StartParams().SetActionParameter(0);
}
