#include <gtest/gtest.h>

#include <string>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/frame/ReportFrame.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

class P304Run : public pel::testsupport::statistics::StatisticsRun {
 protected:
  void TearDown() override {
    (void)pel::reports::SetReportMonthRangeAsker({});
    StatisticsRun::TearDown();
  }
};

}  // namespace

// By its number in the dispatcher: without the period's wage lists it says
// so; a cancelled month range stops without a word; employees without a
// wage list in the months give no page but the job's refusal.
TEST_F(P304Run, ByItsNumberThroughItsChecks) {
  Start();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(61, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text, "Neexistuje soubor mzdových listů. Sestava nebude vytvořena.");

  {
    auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(pel::base::StartParams().GetWageListFilePath(false), 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
  }
  bool asked = false;
  (void)pel::reports::SetReportMonthRangeAsker([&asked](int current, int& from, int& to) {
    asked = true;
    EXPECT_EQ(current, 2);
    from = to = current;
    return false;
  });
  EXPECT_TRUE(pel::testsupport::RunReportPages(61, &shown).empty());
  EXPECT_TRUE(asked);
  EXPECT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();

  (void)pel::reports::SetReportMonthRangeAsker({});
  EXPECT_TRUE(pel::testsupport::RunReportPages(61, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("Pro sestavu nejsou data ... sestava nebude vytvořena !"), std::string::npos)
      << dialogs->texts();
  EXPECT_EQ(dialogs->texts().find("KZAM"), std::string::npos) << dialogs->texts();
  EXPECT_EQ(dialogs->texts().find("Chyba při spuštění sestavy"), std::string::npos) << dialogs->texts();
}
