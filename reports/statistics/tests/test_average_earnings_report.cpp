/*
 * Tests the average earnings report at three depths. The row rules are checked on hand-made facts
 * with a stub wage table, so they need no period or files. The printed list is rendered from
 * employees filled into a view, over which a job is then built, prepared for March 2026 and turned
 * into pages. The path from stored master fields through facts to a finished row is followed
 * separately, and the last test starts the report by its number. Sort choice and title suffix live
 * outside the fixture, so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/U_S_Pru.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::reports::TPruFacts;
using pel::reports::TPruRow;
using pel::testsupport::recap::Person;

// Work group 5 has no level in the table; its highest wage is 200 an hour,
// every other group's 100.
double Guaranteed(int group, double, bool& not_found) {
  // The out flag is written on every call, so a result from an earlier group cannot linger in the
  // caller's variable.
  not_found = group == 5;
  return not_found ? 200 : 100;
}

// The defaults give an hourly figure H of 90000 / 500 = 180, with no longer-period wage, activity
// 0 and a group that has a level. A case therefore spells out only the values it is about.
TPruFacts AverageEarningsReportFacts(double days, double next, double current, double hours = 500, std::int32_t gross = 90000,
                std::int32_t longer = 0, double fund = 0, int activity = 0, int group = 1) {
  TPruFacts f;
  f.days = days;
  f.next = next;
  f.current = current;
  f.hours = hours;
  f.gross = gross;
  f.longer = longer;
  f.longer_fund = fund;
  f.activity = activity;
  f.group = group;
  f.weekly_hours = 40;
  return f;
}

class AverageEarningsReport : public pel::testsupport::recap::RecapPeriod {
 protected:
  // The job is released before the view it was built over, and both before the period underneath
  // them is torn down.
  void TearDown() override {
    job.reset();
    view.reset();
    pel::reports::SetPruSortChoice(1);
    pel::reports::SetPruTitleSuffix("");
    RecapPeriod::TearDown();
  }
  // Replaces the view before the job. A test that renders twice must therefore drop the old job
  // first, or that job would outlive its view.
  std::vector<pel::testsupport::ReportPage> Render(const std::vector<Person>& people, int variant) {
    view = std::make_unique<pel::reports::PruTTableIndexFilter>();
    Fill(*view, people);
    job = std::make_unique<pel::reports::TPruKovraSes>(pel::reports::BuildAverageEarningsLayout, *view);
    job->Variant = variant;
    job->SetOutputFile(period.data_dir() + "pru.pts");
    // Month 3 makes this the run at the end of the first quarter, so the heading names the second
    // quarter of 2026.
    pel::reports::PreparePruJob(*job, 3, 2026);
    return pel::testsupport::RenderReportPages(*job);
  }
  // Declared ahead of the job so that default destruction, which runs in reverse order, also frees
  // the job first.
  std::unique_ptr<pel::reports::PruTTableIndexFilter> view;
  std::unique_ptr<pel::reports::TPruKovraSes> job;
};

}  // namespace

// G, H and L from the quarter's items, the marks against the stored
// average and the guaranteed wage, and the flags of a probable average.
TEST(AverageEarningsRows, FiguresMarksAndFlagsByHand) {
  struct Case {
    const char* what;
    TPruFacts facts;
    std::int64_t gross;
    std::int64_t longer;
    const char* marker;
    const char* flag;
  };
  // P appears below 21 days. The plus needs a new average above 1.2 times the old: 1.2 × 190 =
  // 228, so 228 stays P and 229 becomes P+. With a fund, the longer wage counts by its share, 6000
  // / 1000 × 500 = 3000, giving a gross of 93000; with fund 0 the whole 6000 is added. For group 5
  // and activity 0, H of 180 is under the wage of 200 and gives (!5!), while 100000 / 500 = 200
  // reaches it and leaves no mark, although the stored 250 is higher.
  const Case cases[] = {
      {"21.0 days: no flag", AverageEarningsReportFacts(21.0, 200, 190), 90000, 90000, "(    180.00)", ""},
      {"20.5 days: probable", AverageEarningsReportFacts(20.5, 200, 190), 90000, 90000, "(    180.00)", "P"},
      {"above 1.2 times the old", AverageEarningsReportFacts(20.5, 229, 190), 90000, 90000, "(    180.00)", "P+"},
      {"exactly 1.2 times", AverageEarningsReportFacts(20.5, 228, 190), 90000, 90000, "(    180.00)", "P"},
      {"no old average", AverageEarningsReportFacts(10, 150, 0), 90000, 90000, "", "P+"},
      {"stored equals H", AverageEarningsReportFacts(30, 180, 180), 90000, 90000, "", ""},
      {"the whole longer wage", AverageEarningsReportFacts(30, 150, 150, 500, 90000, 6000, 0), 96000, 96000, "", ""},
      {"the longer wage's share", AverageEarningsReportFacts(30, 150, 150, 500, 90000, 6000, 1000), 93000, 3000, "", ""},
      {"no hours", AverageEarningsReportFacts(30, 150, 150, 0, 90000, 6000, 1000), 0, 0, "", ""},
      {"group without level, H below its wage", AverageEarningsReportFacts(30, 250, 250, 500, 90000, 0, 0, 0, 5), 90000, 90000,
       "(!5!)", ""},
      {"group without level, H at or above", AverageEarningsReportFacts(30, 250, 250, 500, 100000, 0, 0, 0, 5), 100000, 100000, "", ""},
      {"no guaranteed wage for activity 1", AverageEarningsReportFacts(30, 250, 250, 500, 90000, 0, 0, 1, 5), 90000, 90000,
       "(    180.00)", ""},
  };
  for (const Case& c : cases) {
    const TPruRow r = pel::reports::EvaluatePruRow(c.facts, Guaranteed);
    EXPECT_EQ(r.quarter_gross, c.gross) << c.what;
    EXPECT_EQ(r.longer_column, c.longer) << c.what;
    EXPECT_EQ(r.marker, c.marker) << c.what;
    EXPECT_EQ(r.flag, c.flag) << c.what;
  }
}

TEST(AverageEarningsRows, HeadingOfTheComingQuarter) {
  // December rolls over into the first quarter of the following year, so both the quarter and the
  // year have to change.
  EXPECT_EQ(pel::reports::PruHeading(12, 2026, ""), "Výpočet průměrných výdělků na I. čtvrtletí 2027");
  EXPECT_EQ(pel::reports::PruHeading(3, 2026, " (převedení zaměstnanci)"),
            "Výpočet průměrných výdělků na II. čtvrtletí 2026 (převedení zaměstnanci)");
}

// The printed list: the stored averages with their flags, the heading of
// the coming quarter; sorted by department the departments head their
// employees; the notes on the marks close the report.
TEST_F(AverageEarningsReport, ThePrintedListBySort) {
  // The second employee earns the plus: 200 is above 1.2 × 150 = 180. The first does not, since
  // 180 is below 1.2 × 170 = 204.
  const std::vector<Person> people = {
      {1, {}, {{"Y38c", "170"}, {"Y38e", "180"}}},
      {2, {}, {{"Y38c", "150"}, {"Y38e", "200"}}},
  };
  auto pages = Render(people, 1);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  for (const char* text : {"Výpočet průměrných výdělků na II. čtvrtletí 2026", "Zaměstnanec 1", "Zaměstnanec 2",
                           "180.00", "170.00", "P+", "P O Z O R !!!", "Průměr pro pracovně právní účely"})
    EXPECT_TRUE(pel::testsupport::PageHas(pages[0], text)) << text << ::testing::PrintToString(pages);
  EXPECT_FALSE(pel::testsupport::PageHas(pages[0], "Útvar")) << ::testing::PrintToString(pages);

  // Both are dropped by hand, job first, because Render would otherwise destroy the old view while
  // the old job still existed.
  job.reset();
  view.reset();
  pel::reports::SetPruSortChoice(3);
  pages = Render(people, 2);
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Útvar")) << ::testing::PrintToString(pages);
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Zaměstnanec 2")) << ::testing::PrintToString(pages);
}

// The quarter's items come from their fields of the master record: the
// hours and the fund in hundredths, the days whole, the crowns whole; the
// days decide the flag of a probable average.
TEST_F(AverageEarningsReport, QuarterItemsFromTheMasterRecord) {
  namespace km = pel::master::kmen;
  // The two day counts sit on either side of the limit of 21. Old and new average are both 150, so
  // no plus can enter the flag.
  const struct {
    const char* days;
    std::int16_t stored_days;
    const char* flag;
  } cases[] = {{"20", 20, "P"}, {"21", 21, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days);
    view = std::make_unique<pel::reports::PruTTableIndexFilter>();
    Fill(*view, {{1, {}, {{"Y35a", "500.25"}, {"Y35b", "1000.5"}, {"Y38a", c.days}, {"Y38b", "90000"},
                          {"Y39a", "6000"}, {"Y38c", "150"}, {"Y38e", "150"}}}});
    pel::master::Type_Kmen_obj& e = *view->EOLKmen->RecordAt(0, -1);
    // The stored integers are checked before the facts, so a wrong scale shows up at the step that
    // caused it: 500.25 hours are held as 50025 and must come back as 500.25.
    EXPECT_EQ(e.m().i32(km::HODCTVRTLETI), 50025);
    EXPECT_EQ(e.m().i32(km::FONDPD_Q), 100050);
    EXPECT_EQ(e.m().i16(km::DNYCTVRTLETI), c.stored_days);
    EXPECT_EQ(e.m().i32(km::HRUBAMZDACTVRTLETI), 90000);
    EXPECT_EQ(e.m().i32(km::HRUBAMZDAIQ), 6000);
    const TPruFacts f = pel::reports::PruFactsOf(e);
    EXPECT_DOUBLE_EQ(f.hours, 500.25);
    EXPECT_DOUBLE_EQ(f.longer_fund, 1000.5);
    EXPECT_DOUBLE_EQ(f.days, c.stored_days);
    EXPECT_EQ(f.gross, 90000);
    EXPECT_EQ(f.longer, 6000);
    // 6000 / 1000.5 × 500.25 = 3000 of the longer period.
    const TPruRow r = pel::reports::EvaluatePruRow(f, Guaranteed);
    EXPECT_EQ(r.longer_column, 3000);
    // The quarter's own 90000 plus the 3000 share of the longer period.
    EXPECT_EQ(r.quarter_gross, 93000);
    EXPECT_EQ(r.flag, c.flag);
  }
}

using AverageEarningsRun = pel::testsupport::statistics::StatisticsRun;

// Report 53 by its number outside the end of a quarter says when it is made.
TEST_F(AverageEarningsRun, OnlyAtTheEndOfAQuarter) {
  // Starts in the default month 2, which does not close a quarter.
  Start();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(53, &shown).empty());
  EXPECT_EQ(shown, 0);
  // Asserted rather than expected, because the next check reads the first entry and needs it to
  // exist.
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text, "Výpočet průměrných výdělků se tvoří v měsících 3, 6, 9, 12");
}
