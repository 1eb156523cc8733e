#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "reports/statistics/U_S_ZPS.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

class MandatoryShareRun : public pel::testsupport::statistics::StatisticsRun {
 protected:
  // The silent check of the monthly employer report with the month's
  // reports made.
  void CheckInMonth(int month, bool announced) {
    Start(month);
    ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P024", "1"));
    dialogs->clear();
    std::array<std::string, 3> texts;
    EXPECT_EQ(pel::reports::CheckMandatoryShare(texts), announced) << dialogs->texts();
    EXPECT_EQ(pel::reports::LastZpsState().announced, announced);
    EXPECT_EQ(pel::reports::LastZpsState().last_month, month);
    EXPECT_EQ(texts[0], "0");
    const bool told = dialogs->texts().find(
                          "funkce PrumernaMzdaPovPodil(chybí aktuální rok), kontaktujte naši firmu prosím") !=
                      std::string::npos;
    EXPECT_EQ(told, !announced) << dialogs->texts();
  }
};

}  // namespace

// Report 65 closed at its sort choice stops there: its message, no page,
// and the announcement that follows only a report that ran is not made.
TEST_F(MandatoryShareRun, WithoutASortChoiceNothingFollows) {
  Start();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(65, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Sestava nevytvořena");
  EXPECT_EQ(dialogs->entries()[0].message.text, "Sestava nebude vytvořena - nebylo vybráno třídění");
}

// With a sort chosen the report, the announcement and its second page run
// in turn, twice in a row alike; page 2 carries the last month's headcount.
TEST_F(MandatoryShareRun, TheReportThenTheAnnouncementsPages) {
  Start();
  (void)pel::reports::SetSortChooser([](const std::vector<std::string>&, const std::string&, const std::string&) { return 2; });
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int shown = 0;
    const auto pages = pel::testsupport::RunReportPages(65, &shown);
    EXPECT_GE(shown, 1) << dialogs->texts();
    EXPECT_TRUE(pel::reports::LastZpsState().announced) << dialogs->texts();
    EXPECT_EQ(pel::reports::LastZpsState().headcount_last_month, 2) << dialogs->texts();
  }
}

// In December the levy waits for the year's own average wage: until it is
// announced the announcement says so in the house message and is not made
// (no page 2 either), and the monthly employer report's check fails; the
// months before take the latest figure announced.
TEST_F(MandatoryShareRun, DecemberWithoutTheYearsAverageWageMakesNoAnnouncement) {
  CheckInMonth(12, false);
}
TEST_F(MandatoryShareRun, AMonthBeforeDecemberTakesTheLatestAverageWage) { CheckInMonth(6, true); }
