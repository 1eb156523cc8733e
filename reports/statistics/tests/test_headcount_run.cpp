#include <gtest/gtest.h>

#include <string>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/U_S_PocP.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

class HeadcountRun : public pel::testsupport::statistics::StatisticsRun {
 protected:
  void TearDown() override {
    (void)pel::reports::SetReportMonthRangeAsker({});
    pel::reports::SetPocPPageByDepartment(false);
    StatisticsRun::TearDown();
  }
};

}  // namespace

// Report 58 by its number: without the period's wage lists it says so and
// stops before any question; with them it asks for paging, and a period
// whose employees have no wage lists yet shows no page; a cancelled month
// range stops before the question.
TEST_F(HeadcountRun, ByItsNumberThroughItsChecksAndQuestion) {
  Start();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(58, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text, "Neexistuje soubor mzdových listů. Sestava nebude vytvořena.");

  {
    auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(pel::base::StartParams().GetWageListFilePath(false), 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
  }
  (void)pel::reports::SetReportMonthRangeAsker([](int, int&, int&) { return false; });
  EXPECT_TRUE(pel::testsupport::RunReportPages(58, &shown).empty());
  EXPECT_EQ(dialogs->texts().find("Chcete stránkovat po útvarech: "), std::string::npos) << dialogs->texts();

  (void)pel::reports::SetReportMonthRangeAsker({});
  EXPECT_TRUE(pel::testsupport::RunReportPages(58, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("Chcete stránkovat po útvarech: "), std::string::npos) << dialogs->texts();
}
