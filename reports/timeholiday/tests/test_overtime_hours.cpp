#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "base/files/CompanyPeriod.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reports/timeholiday/U_S_Cas.h"
#include "reports/timeholiday/U_S_Noc.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using pel::testsupport::recap::Person;

std::string TrimOvertimeHours(const std::string& s) { return core::TrimSpaces(s); }

TEST(MonthRangeTitle, OneMonthOrARange) {
  EXPECT_EQ(reports::MonthRangeTitle(3, 3, 2026), "03 / 2026");
  EXPECT_EQ(reports::MonthRangeTitle(1, 3, 2026), "01 - 03 / 2026");
  EXPECT_EQ(reports::MonthRangeTitle(10, 12, 2025), "10 - 12 / 2025");
}

TEST(OvertimeHoursKinds, FiveKindsOrSevenWithTimeOffInLieu) {
  for (bool with_time_off : {false, true}) {
    SCOPED_TRACE(with_time_off);
    const reports::THourKindReport r = reports::OvertimeHoursReport(with_time_off);
    ASSERT_EQ(r.kinds.size(), with_time_off ? 7u : 5u);
    std::vector<std::string> labels;
    for (const auto& k : r.kinds) {
      EXPECT_FALSE(k.label.empty()) << k.item;
      labels.push_back(k.label);
    }
    if (with_time_off) {
      EXPECT_EQ(labels[5], "H30");
      EXPECT_EQ(labels[6], "H31");
    }
    // 5 fixed cells, 12 months and the total, then a block of 14 per kind
    // for the department and for the organisation.
    EXPECT_EQ(reports::HourKindColumns(r).size(), 18u + 2u * 14u * r.kinds.size());
  }
}

// Cell positions of a line of the five or seven kinds.
constexpr std::size_t kOvertimeHoursOsCis = 2, kOvertimeHoursJmeno = 3, kOvertimeHoursCode = 4, kOvertimeHoursMonth1 = 5, kOvertimeHoursTotal = 17, kOvertimeHoursDept = 18;

class OvertimeHours : public testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  reports::PrescasTTableIndexFilter& Build(const std::vector<Person>& people, bool with_time_off) {
    view = std::make_unique<reports::PrescasTTableIndexFilter>();
    Fill(*view, people);
    view->WithTimeOff = with_time_off;
    view->FirstMonth = 3;
    view->LastMonth = 5;
    return *view;
  }
  std::unique_ptr<reports::PrescasTTableIndexFilter> view;
  std::unique_ptr<reports::PrescasTKovraSes> job;
};

// Department 1: overtime of the first kind in March and hours for time off
// in lieu in April; department 2 between; department 1 again after it.
const std::vector<Person> kOvertimeHoursPeople = {
    {1, {{"h_Prescas1", 300, 3}, {"h_Prescas1", 150, 6}, {"h_HodProNahrVolno", 400, 4}}, {{"Y1a", "11"}}},
    {2, {{"h_Prescas1", 200, 5}}, {{"Y1a", "21"}}},
    {1, {{"h_Prescas1", 100, 4}}, {{"Y1a", "12"}}},
    {1, {{"h_Prescas1", 900, 1}}, {{"Y1a", "13"}}},  // only before the period
};

TEST_F(OvertimeHours, LinesPerKindWithTheRunningSumsOfEachDepartmentRun) {
  for (bool with_time_off : {false, true}) {
    SCOPED_TRACE(with_time_off);
    const auto rows = reports::HourKindLines(Build(kOvertimeHoursPeople, with_time_off),
                                             -1, reports::OvertimeHoursReport(with_time_off));
    const std::size_t kinds = with_time_off ? 7 : 5, org = kOvertimeHoursDept + 14 * kinds;
    ASSERT_EQ(rows.size(), with_time_off ? 4u : 3u);
    for (const auto& row : rows) ASSERT_EQ(row.size(), 18u + 28u * kinds);

    EXPECT_EQ(rows[0][kOvertimeHoursOsCis], "11");
    EXPECT_EQ(rows[0][kOvertimeHoursJmeno], "Zaměstnanec 1");
    EXPECT_EQ(rows[0][kOvertimeHoursMonth1 + 2], "3.00");
    EXPECT_EQ(rows[0][kOvertimeHoursMonth1 + 3], "0.00");
    for (std::size_t m : {0u, 1u, 5u, 11u}) EXPECT_EQ(rows[0][kOvertimeHoursMonth1 + m], "") << m + 1;  // outside 3-5
    EXPECT_EQ(TrimOvertimeHours(rows[0][kOvertimeHoursTotal]), "3.00");  // June's hours lie outside the period
    std::size_t next = 1;
    if (with_time_off) {
      // The second kind of the same employee: no number, no name.
      EXPECT_EQ(rows[1][kOvertimeHoursOsCis], "");
      EXPECT_EQ(rows[1][kOvertimeHoursJmeno], "");
      EXPECT_EQ(rows[1][kOvertimeHoursCode], "H30");
      EXPECT_EQ(TrimOvertimeHours(rows[1][kOvertimeHoursTotal]), "4.00");
      EXPECT_EQ(rows[1][kOvertimeHoursDept + 14 * 5], "H30");
      EXPECT_EQ(TrimOvertimeHours(rows[1][kOvertimeHoursDept + 14 * 5 + 13]), "4.00");
      next = 2;
    }
    // Department 2 starts its own sums; a kind without hours there is empty.
    EXPECT_EQ(rows[next][kOvertimeHoursOsCis], "21");
    EXPECT_EQ(TrimOvertimeHours(rows[next][kOvertimeHoursDept + 13]), "2.00");
    for (std::size_t c = kOvertimeHoursDept + 14; c < org; ++c) EXPECT_EQ(rows[next][c], "") << c;
    // Department 1 again restarts them, though it was seen before.
    EXPECT_EQ(rows[next + 1][kOvertimeHoursOsCis], "12");
    EXPECT_EQ(TrimOvertimeHours(rows[next + 1][kOvertimeHoursDept + 13]), "1.00");
    EXPECT_EQ(TrimOvertimeHours(rows[next + 1][kOvertimeHoursDept + 4]), "1.00");  // April
    EXPECT_EQ(rows[next + 1][kOvertimeHoursDept + 1], "");            // January is outside the period
    // The organisation's sums run on over all of them.
    EXPECT_EQ(TrimOvertimeHours(rows[next + 1][org + 13]), "6.00");
    EXPECT_EQ(TrimOvertimeHours(rows[next + 1][org + 3]), "3.00");
    EXPECT_EQ(TrimOvertimeHours(rows[next + 1][org + 5]), "2.00");
  }
}

TEST_F(OvertimeHours, ThePrintedPagesTheSameTwiceInARow) {
  Build(kOvertimeHoursPeople, true);
  std::string first;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    job = std::make_unique<reports::PrescasTKovraSes>(*view, false);
    job->SetOutputFile(period.data_dir() + "cas.pts");
    ASSERT_TRUE(reports::PrepareOvertimeHoursJob(*job, 2026));
    const auto pages = testsupport::RenderReportPages(*job);
    ASSERT_EQ(pages.size(), 1u);
    const std::string all = ::testing::PrintToString(pages);
    for (const char* text : {"Přehled o přesčasových hodinách za období   03 - 05 / 2026", "Jméno", "Celkem",
                             "Celkem za útvar 1  H24    3.00          3.00 0.00 0.00", "Organizace celkem", "H30"})
      EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
    EXPECT_FALSE(PageHas(pages[0], "Zaměstnanec 4")) << all;  // hours before the period only
    if (run == 0) first = all;
    else EXPECT_EQ(all, first);
  }
}

TEST_F(OvertimeHours, NobodyWithOvertimeInTheRangeIsTold) {
  Build({{1, {{"h_Prescas1", 700, 7}}, {{"Y1a", "21"}}}}, false);
  job = std::make_unique<reports::PrescasTKovraSes>(*view, false);
  job->SetOutputFile(period.data_dir() + "cas.pts");
  EXPECT_FALSE(reports::PrepareOvertimeHoursJob(*job, 2026));
}

// The night hours are the same lines over their two items.
TEST_F(OvertimeHours, NightHoursAreTheSameLinesOverTheirItems) {
  const reports::THourKindReport night = reports::NightHoursReport();
  ASSERT_EQ(night.kinds.size(), 2u);
  EXPECT_EQ(night.kinds[0].item, "h_Hod4Smena");
  EXPECT_EQ(night.kinds[1].item, "h_HodNoc");
  EXPECT_EQ(reports::HourKindColumns(night).size(), 74u);
}

class OvertimeHoursRun : public pel::testsupport::statistics::StatisticsRun {
 protected:
  void ResetHooks() override {
    StatisticsRun::ResetHooks();
    (void)reports::SetReportMonthRangeAsker({});
  }
};

// Reports 29 and 34 by their numbers: without the wage sheets they say so;
// a cancelled month range ends the run without a word.
TEST_F(OvertimeHoursRun, ThroughTheDispatcher) {
  Start(3);
  for (int number : {29, 34}) {
    SCOPED_TRACE(number);
    int shown = 0;
    EXPECT_TRUE(testsupport::RunReportPages(number, &shown).empty());
    EXPECT_EQ(shown, 0);
    ASSERT_FALSE(dialogs->entries().empty());
    EXPECT_EQ(dialogs->entries().back().message.text, "Neexistuje soubor mzdových listů. Sestava nebude vytvořena.");
  }
  {
    base::ScopedCompanyPeriod company_period(&params::CompanyParams());
    auto sheets = payrolldata::TMzlPolStream::CreateForUpdate(base::StartParams().GetWageListFilePath(false), 1);
    ASSERT_TRUE(sheets->WriteFileLabel('L', false));
  }
  // Nobody has overtime in an empty period.
  const std::size_t before = dialogs->entries().size();
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(34, &shown).empty());
  ASSERT_GT(dialogs->entries().size(), before);
  EXPECT_EQ(dialogs->entries().back().message.text, "Sestavě nevyhovuje ani jeden zaměstnanec");
  // Leaving the month range says nothing and shows nothing.
  (void)reports::SetReportMonthRangeAsker([](int, int&, int&) { return false; });
  for (int number : {29, 34}) {
    SCOPED_TRACE(number);
    const std::size_t said = dialogs->entries().size();
    EXPECT_TRUE(testsupport::RunReportPages(number, &shown).empty());
    EXPECT_EQ(shown, 0);
    // Report 29 may first warn about the month's state; nothing after that.
    for (std::size_t i = said; i < dialogs->entries().size(); ++i)
      EXPECT_NE(dialogs->entries()[i].message.caption, "Informace") << dialogs->texts();
  }
}

}  // namespace
