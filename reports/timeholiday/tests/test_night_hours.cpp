#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "base/files/CompanyPeriod.h"
#include "params/company/TParam.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reports/timeholiday/U_S_Noc.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

// Cell positions of a line.
constexpr std::size_t kNightHoursOsCis = 2, kNightHoursJmeno = 3, kNightHoursCode = 4, kNightHoursMonth1 = 5, kNightHoursTotal = 17, kNightHoursDept = 18, kNightHoursOrg = 46;

std::string TrimNightHours(const std::string& s) { return core::TrimSpaces(s); }

class NightHours : public testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  reports::NocHodTTableIndexFilter& Build(const std::vector<Person>& people) {
    view = std::make_unique<reports::NocHodTTableIndexFilter>();
    Fill(*view, people);
    view->FirstMonth = 1;
    view->LastMonth = 3;
    return *view;
  }
  std::unique_ptr<reports::NocHodTTableIndexFilter> view;
  std::unique_ptr<reports::NocHodTKovraSes> job;
};

// Department 1: night hours only (8 h in January, none in February, 4 h in
// March), then both items in February; department 2: hours only after the
// processing month, then night hours only.
const std::vector<Person> kNightHoursPeople = {
    {1, {{"h_HodNoc", 800, 1}, {"h_HodNoc", 400, 3}}, {{"Y1a", "11"}}},
    {1, {{"h_Hod4Smena", 1000, 2}, {"h_HodNoc", 250, 2}}, {{"Y1a", "12"}}},
    {2, {{"h_HodNoc", 700, 5}}, {{"Y1a", "21"}}},
    {2, {{"h_HodNoc", 100, 1}}, {{"Y1a", "22"}}},
};

}  // namespace

TEST(NightHoursPeriod, TitleOfTheMonths) {
  struct Case {
    int first, last, year;
    const char* text;
  };
  for (const Case& c : {Case{1, 3, 2026, "01 - 03 / 2026"}, Case{1, 12, 2025, "01 - 12 / 2025"},
                        Case{1, 1, 2026, "01 - 01 / 2026"}})
    EXPECT_EQ(reports::NightHoursPeriodText(c.first, c.last, c.year), c.text);
}

TEST_F(NightHours, LinesPerItemWithTheRunningSums) {
  const auto rows = reports::HourKindLines(Build(kNightHoursPeople), -1, reports::NightHoursReport());
  ASSERT_EQ(rows.size(), 4u);  // 11 one line, 12 two, 21 none, 22 one
  for (const auto& row : rows) ASSERT_EQ(row.size(), 74u);

  // Night hours only: one line, with the number and name on it.
  EXPECT_EQ(rows[0][kNightHoursOsCis], "11");
  EXPECT_FALSE(rows[0][kNightHoursJmeno].empty());
  EXPECT_EQ(rows[0][kNightHoursCode], "H35");
  EXPECT_EQ(rows[0][kNightHoursMonth1], "8.00");
  EXPECT_EQ(rows[0][kNightHoursMonth1 + 1], "0.00");  // a month of the period without hours
  EXPECT_EQ(rows[0][kNightHoursMonth1 + 2], "4.00");
  for (std::size_t m = 3; m < 12; ++m) EXPECT_EQ(rows[0][kNightHoursMonth1 + m], "") << m + 1;  // after the period
  EXPECT_EQ(TrimNightHours(rows[0][kNightHoursTotal]), "12.00");
  // No four-shift hours in the department yet: fourteen empty cells.
  for (std::size_t c = kNightHoursDept; c < kNightHoursDept + 14; ++c) EXPECT_EQ(rows[0][c], "") << c;
  EXPECT_EQ(rows[0][kNightHoursDept + 14], "H35");
  EXPECT_EQ(TrimNightHours(rows[0][kNightHoursDept + 14 + 13]), "12.00");

  // Both items: the second line has no number or name.
  EXPECT_EQ(rows[1][kNightHoursOsCis], "12");
  EXPECT_EQ(rows[1][kNightHoursCode], "H34");
  EXPECT_EQ(rows[1][kNightHoursMonth1 + 1], "10.00");
  EXPECT_EQ(TrimNightHours(rows[1][kNightHoursTotal]), "10.00");
  EXPECT_EQ(rows[2][kNightHoursOsCis], "");
  EXPECT_EQ(rows[2][kNightHoursJmeno], "");
  EXPECT_EQ(rows[2][kNightHoursCode], "H35");
  // The department's running sums after 12's night hours.
  EXPECT_EQ(TrimNightHours(rows[2][kNightHoursDept + 1]), "0.00");        // four-shift, January
  EXPECT_EQ(TrimNightHours(rows[2][kNightHoursDept + 2]), "10.00");       // four-shift, February
  EXPECT_EQ(TrimNightHours(rows[2][kNightHoursDept + 14 + 2]), "2.50");   // night, February
  EXPECT_EQ(TrimNightHours(rows[2][kNightHoursDept + 14 + 13]), "14.50"); // night, period
  EXPECT_EQ(rows[2][kNightHoursDept + 14 + 4], "");             // April is outside the period

  // A new department restarts its sums; the organisation's go on.
  EXPECT_EQ(rows[3][kNightHoursOsCis], "22");
  for (std::size_t c = kNightHoursDept; c < kNightHoursDept + 14; ++c) EXPECT_EQ(rows[3][c], "") << c;
  EXPECT_EQ(TrimNightHours(rows[3][kNightHoursDept + 14 + 13]), "1.00");
  EXPECT_EQ(rows[3][kNightHoursOrg], "H34");
  EXPECT_EQ(TrimNightHours(rows[3][kNightHoursOrg + 13]), "10.00");
  EXPECT_EQ(TrimNightHours(rows[3][kNightHoursOrg + 14 + 1]), "9.00");
  EXPECT_EQ(TrimNightHours(rows[3][kNightHoursOrg + 14 + 13]), "15.50");
}

TEST_F(NightHours, ThePrintedPagesWithDepartmentFootersAndTheTotal) {
  for (bool paging : {false, true}) {
    SCOPED_TRACE(paging);
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("PL112", paging ? "A" : "N"));
    job = std::make_unique<reports::NocHodTKovraSes>(reports::BuildNightHoursLayout, Build(kNightHoursPeople));
    job->SetOutputFile(period.data_dir() + "noc.pts");
    ASSERT_TRUE(reports::PrepareNightHoursJob(*job, 2026));
    const auto pages = testsupport::RenderReportPages(*job);
    ASSERT_EQ(pages.size(), paging ? 2u : 1u) << ::testing::PrintToString(pages);
    const std::string all = ::testing::PrintToString(pages);
    // The read-out keeps every caption and figure whole, where it runs past
    // its narrow column too: February's 10.00 keeps its first digit.
    for (const char* text : {"Přehled o nočních hodinách za období   01 - 03 / 2026", "Jméno", "Celkem  1.   2.",
                             "Útvar 1", "  11 Zaměstnanec 1 H35   12.00 8.00 0.00 4.00",
                             "                   H35    2.50 0.00 2.50 0.00",
                             "Celkem za útvar 1  H34   10.00 0.00 10.00 0.00",
                             "                   H35   14.50 8.00 2.50 4.00"})
      EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
    for (const char* text : {"Celkem za útvar 2", "                   H35    1.00 1.00 0.00 0.00",
                             "Organizace celkem  H34   10.00 0.00 10.00 0.00",
                             "                   H35   15.50 9.00 2.50 4.00"})
      EXPECT_TRUE(PageHas(pages.back(), text)) << text << all;
    EXPECT_EQ(PageHas(pages[0], "Zaměstnanec 4"), !paging) << all;
    EXPECT_FALSE(PageHas(pages[0], "Zaměstnanec 3")) << all;  // hours after the period only
  }
}

TEST_F(NightHours, NobodyWithHoursIsTold) {
  job = std::make_unique<reports::NocHodTKovraSes>(reports::BuildNightHoursLayout,
                                                   Build({{1, {{"h_HodNoc", 700, 5}}, {{"Y1a", "21"}}}}));
  job->SetOutputFile(period.data_dir() + "noc.pts");
  EXPECT_FALSE(reports::PrepareNightHoursJob(*job, 2026));
}

using NightHoursRun = pel::testsupport::statistics::StatisticsRun;

// Report 143 by its number: without the wage sheets it says so, with the
// period's sheets empty nobody qualifies.
TEST_F(NightHoursRun, ThroughTheDispatcher) {
  Start(3);
  for (const char* told : {"Neexistuje soubor mzdových listů. Sestava nebude vytvořena.",
                           "Sestavě nevyhovuje ani jeden zaměstnanec"}) {
    SCOPED_TRACE(told);
    int shown = 0;
    EXPECT_TRUE(testsupport::RunReportPages(143, &shown).empty());
    EXPECT_EQ(shown, 0);
    ASSERT_FALSE(dialogs->entries().empty());
    EXPECT_EQ(dialogs->entries().back().message.text, told) << dialogs->texts();
    base::ScopedCompanyPeriod company_period(&params::CompanyParams());
    auto sheets = payrolldata::TMzlPolStream::CreateForUpdate(base::StartParams().GetWageListFilePath(false), 1);
    ASSERT_TRUE(sheets->WriteFileLabel('L', false));
  }
}
