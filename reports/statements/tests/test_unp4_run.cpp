// Report 164 by its number: its checks before it prints, and its three
// print jobs on the company whose first quarter the console computed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statements/U_S_UNP4.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using pel::testsupport::ReportPage;

void ResetUnp4Hooks() {
  (void)pel::reports::SetReportMonthRangeAsker({});
  (void)pel::reports::SetUnp4ItemDialog({});
  pel::reports::ResetUnp4ItemSelection();
}

class Unp4Checks : public pel::testsupport::ReportRunTest {
 protected:
  void ResetHooks() override { ResetUnp4Hooks(); }

  // How often the report asks for the months in a period of `month` whose
  // wage-list file holds no employee yet.
  int MonthQuestions(int month) {
    pel::samples::RunFixture run({.month = month});
    WriteCompany(run, {pel::testsupport::NumberedEmployee(101)});
    {
      auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(pel::base::StartParams().GetWageListFilePath(false), 1);
      EXPECT_TRUE(s->WriteFileLabel('L', false));
    }
    pel::reports::RegisterReportUnits();
    int asked = 0;
    (void)pel::reports::SetReportMonthRangeAsker([&asked](int, int& from, int& to) {
      ++asked;
      from = to = 3;
      return true;
    });
    int shown = 0;
    (void)pel::testsupport::recap::RunReportRowLines(164, &shown);
    EXPECT_EQ(pel::reports::Unp4FirstMonth(), month);
    return asked;
  }
};

}  // namespace

// Without the year's wage lists the report says so and stops; with the
// file but no employee who has a wage list it says that no employee fits,
// once, and the other two parts do not run.
TEST_F(Unp4Checks, NoWageListsOrNoEmployeeStopsAfterItsWord) {
  pel::samples::RunFixture run({.month = 3});
  WriteCompany(run, {pel::testsupport::NumberedEmployee(101)});
  pel::reports::RegisterReportUnits();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::recap::RunReportRowLines(164, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text, "Neexistuje soubor mzdových listů. Sestava nebude vytvořena.");

  {
    auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(pel::base::StartParams().GetWageListFilePath(false), 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
  }
  dialogs->clear();
  EXPECT_TRUE(pel::testsupport::recap::RunReportRowLines(164, &shown).empty());
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text, "Sestavě nevyhovuje ani jeden zaměstnanec");
}

namespace {

class Unp4OnComputedQuarter : public pel::testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    QuarterCompanyTest::SetUp();
    pel::reports::RegisterReportUnits();
    dialogs->clear();
  }
  void TearDown() override {
    ResetUnp4Hooks();
    pel::reportengine::dispatch::ClearReportUnits();
    QuarterCompanyTest::TearDown();
  }
};

std::string LineStarting(const std::vector<ReportPage>& pages, const std::string& start) {
  for (const auto& p : pages)
    for (const auto& l : p)
      if (l.rfind(start, 0) == 0) return l;
  return {};
}

}  // namespace

// March alone, then the quarter: three previews, the first with its title;
// the headcount of the statement is the March employees', the quarter's
// its average.
TEST_F(Unp4OnComputedQuarter, ThreePreviewsForAMonthOrAPeriod) {
  int shown = 0;
  auto pages = pel::testsupport::recap::RunReportRowLines(164, &shown);
  EXPECT_EQ(shown, 3) << dialogs->texts();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0][0], "Podklad pro Výkaz ÚNP 4-01 za měsíc 03/2026");
  EXPECT_NE(LineStarting({pages[1]}, "A104"), "");
  ASSERT_EQ(pages[2].size(), 16u);
  // A103's wages are A104's first row, in the first and second previews.
  const auto last_figure = [](const std::string& line) { return line.substr(line.rfind(' ') + 1); };
  const std::string wages = LineStarting({pages[0]}, "Mzdy bez ostatních osobních nákladů  01  ");
  const std::string a104 = LineStarting({pages[1]}, "Mzdy bez ostatních osobních nákladů (ř.02+13)  01  ");
  ASSERT_FALSE(wages.empty());
  ASSERT_FALSE(a104.empty());
  EXPECT_EQ(last_figure(wages), last_figure(a104));
  EXPECT_NE(last_figure(wages), "0");
  const double march = pel::reports::Unp4Statement().a101[0];
  EXPECT_GT(march, 0);
  EXPECT_DOUBLE_EQ(pel::reports::Unp4Statement().a108[15][0], march) << "every employee in some row";

  (void)pel::reports::SetReportMonthRangeAsker([](int current, int& from, int& to) {
    EXPECT_EQ(current, 3);
    from = 1;
    to = 3;
    return true;
  });
  pages = pel::testsupport::recap::RunReportRowLines(164, &shown);
  EXPECT_EQ(shown, 3);
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages[0][0], "Podklad pro Výkaz ÚNP 4-01 za období 01/2026 - 03/2026");
  EXPECT_EQ(pel::reports::Unp4FirstMonth(), 1);
  EXPECT_EQ(pel::reports::Unp4LastMonth(), 3);
}

// A cancelled month range or item dialog prints none of the three parts
// and says nothing; after the cancelled range the later parts, run on
// their own, have no months to print.
TEST_F(Unp4OnComputedQuarter, ACancelPrintsNothing) {
  int shown = 0;
  (void)pel::reports::SetUnp4ItemDialog([](pel::reports::TUnp4ItemTexts&) { return false; });
  EXPECT_TRUE(pel::testsupport::recap::RunReportRowLines(164, &shown).empty());
  EXPECT_EQ(shown, 0);

  (void)pel::reports::SetUnp4ItemDialog({});
  (void)pel::reports::SetReportMonthRangeAsker([](int, int&, int&) { return false; });
  EXPECT_TRUE(pel::testsupport::recap::RunReportRowLines(164, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(pel::reports::Unp4FirstMonth(), 0);
  EXPECT_TRUE(pel::testsupport::recap::CaptureRowLines(
                  [] {
                    pel::reports::RunUnp4Report2();
                    pel::reports::ReleaseUnp4Report2();
                  },
                  &shown)
                  .empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

// In January the report takes month 1 without asking for the months; in a
// later month it asks.
TEST_F(Unp4Checks, JanuaryIsNotAskedFor) { EXPECT_EQ(MonthQuestions(1), 0); }
TEST_F(Unp4Checks, MarchIsAskedFor) { EXPECT_EQ(MonthQuestions(3), 1); }
