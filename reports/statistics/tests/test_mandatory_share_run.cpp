#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportdesigner/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "reports/statistics/U_S_ZPS.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/fixtures/run_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using MandatoryShareRun = pel::testsupport::statistics::StatisticsRun;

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
