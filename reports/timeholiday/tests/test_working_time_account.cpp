/*
 * Tests the working time account report: which months a balancing period covers, whether an
 * account is in force, the rows with their running sums, the printed pages and two refusals. The
 * date rules are checked on plain functions. The WorkingTimeAccount test fills a view with sample
 * employees, lets CollectKpdRows turn their months into rows and renders those rows twice. The
 * last test runs report 175 on a small company and reads the messages that stop it.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <string>
#include <vector>

#include "base/files/CompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/tests/print_job_pages.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportUnits.h"
#include "reports/recap/tests/recap_fixture.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportRunTest.h"
#include "reports/timeholiday/U_S_KPDM.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

}  // namespace

TEST(WorkingTimeAccountMonths, BalancingPeriodWindowsAndAccountMonths) {
  struct Case {
    int month, year, balancing;
    int from, to;
    bool any;
  };
  // A window can reach back over the new year: three months before February 2025 is November, so
  // from is 11 and to is 2. KpdQualifies says no to both such windows, even for an account that
  // covers all twelve months.
  for (const Case& c : {Case{6, 2025, 3, 3, 6, true}, Case{4, 2024, 5, 2, 4, true}, Case{2, 2025, 3, 11, 2, false},
                        Case{1, 2024, 3, 10, 1, false}}) {
    SCOPED_TRACE(c.year * 100 + c.month);
    // Braces do not allow an int variable to be narrowed, hence the casts.
    const auto r = reports::KpdReportRange(core::TYPOBDOBI{static_cast<std::uint8_t>(c.month),
                                                           static_cast<std::uint16_t>(c.year)},
                                           c.balancing);
    EXPECT_EQ(r.FromMonth(), c.from);
    EXPECT_EQ(r.ToMonth(), c.to);
    EXPECT_EQ(reports::KpdQualifies({1, 12}, r), c.any);
  }
  using reports::KpdAccountMonths;
  // The months are cut to the year asked for: a start in 2024 counts from January and an end in
  // 2026 counts to December.
  EXPECT_EQ(KpdAccountMonths(2025, {15, 3, 2024}, {31, 12, 2026}), (std::pair{1, 12}));
  EXPECT_EQ(KpdAccountMonths(2025, {1, 4, 2025}, {30, 9, 2025}), (std::pair{4, 9}));
  // No end: no month.
  EXPECT_EQ(KpdAccountMonths(2025, {1, 4, 2025}, {}), (std::pair{4, 0}));
  const reports::TKpdRange june{{3, 2025}, {6, 2025}};
  // The range is March to June 2025. {4, 0} is an account without a month and does not overlap it,
  // {7, 12} starts a month too late, and {6, 12} shares just June, which is enough.
  EXPECT_FALSE(reports::KpdQualifies({4, 0}, june));
  EXPECT_FALSE(reports::KpdQualifies({7, 12}, june));
  EXPECT_TRUE(reports::KpdQualifies({6, 12}, june));
}

TEST(WorkingTimeAccountMonths, TheAccountInForceInTheProcessingPeriod) {
  struct Case {
    core::TYPDATUM start, end;
    int balancing;
    bool in_force;
  };
  const core::TYPOBDOBI june{6, 2025};
  // Whole months decide, not days: a start on 30 June and an end on 1 June both count for June. A
  // missing end leaves the account open here, whereas KpdAccountMonths gives no month for it.
  // Without a start there is no account in force.
  for (const Case& c : {Case{{1, 3, 2025}, {}, 3, true}, Case{{30, 6, 2025}, {}, 3, true},
                        Case{{1, 7, 2025}, {}, 3, false},                 // begins after June
                        Case{{1, 1, 2025}, {31, 5, 2025}, 3, false},      // ended before June
                        Case{{1, 1, 2025}, {1, 6, 2025}, 3, true},        // ends in June
                        Case{{1, 3, 2025}, {}, 0, false},                 // no balancing period
                        Case{{}, {}, 3, false}}) {
    // The casts make day and month print as numbers even where their type is a character type.
    SCOPED_TRACE(::testing::Message() << int(c.start.DEN) << "." << int(c.start.MES) << " - " << int(c.end.DEN) << "."
                                      << int(c.end.MES) << " / " << c.balancing);
    EXPECT_EQ(reports::KpdAccountInForce(c.start, c.end, june, c.balancing), c.in_force);
  }
}

namespace {

class WorkingTimeAccount : public testsupport::recap::RecapPeriod {};

// Hours are given in hundredths, so 16000 is 160 hours. The fixed wage goes into two values, and
// the absences are the same in each month: 8, 4 and 2 hours.
std::vector<Value> WorkingTimeAccountMonth(int m, std::int32_t fixed, std::int32_t hours_worked, std::int32_t fund,
                         std::int32_t set_fund) {
  return {{"M_DosazStalaMzda", fixed, m}, {"M_UslaMzda", fixed, m}, {"h_HodCelkem", hours_worked, m},
          {"h_Dovolena", 800, m},         {"h_Nemoc", 400, m},        {"h_Prostoje", 200, m},
          {"h_FondPDPriKontu", fund, m},  {"h_StanovenyFondPD", set_fund, m}};
}

}  // namespace

TEST_F(WorkingTimeAccount, RowsPerMonthWithTheEmployeesRunningSums) {
  // January has a fund of 168 hours against a set fund of 160, so +8; March has 176 against 184,
  // so -8.
  std::vector<Value> first = WorkingTimeAccountMonth(1, 30000, 16000, 16800, 16000);
  for (const auto& v : WorkingTimeAccountMonth(3, 30000, 17600, 17600, 18400)) first.push_back(v);
  // WorkingTimeAccountMonth 2 has no wage: no row.
  std::vector<Value> second = WorkingTimeAccountMonth(2, 25000, 16000, 16000, 16000);
  reports::TKPDMTableIndexFilter view;
  // Y30a and Y30b are the first and last day of the account. Employee 13 has neither and gets no
  // row in spite of the values for January.
  Fill(view, {{1, first, {{"Y1a", "11"}, {"Y30a", "1.1.2026"}, {"Y30b", "31.12.2026"}}},
              {1, second, {{"Y1a", "12"}, {"Y30a", "1.2.2026"}, {"Y30b", "30.6.2026"}}},
              {2, WorkingTimeAccountMonth(1, 20000, 1000, 1000, 1000), {{"Y1a", "13"}}}});
  view.CollectKpdRows({{1, 2026}, {3, 2026}}, 2026, -1);
  const auto& rows = view.Rows();
  ASSERT_EQ(rows.size(), 3u);  // 11: months 1 and 3; 12: month 2; 13 has no account
  // first marks the row where an employee begins. The sums start again there, so the row of 12
  // holds 25000 and not 85000.
  EXPECT_TRUE(rows[0].first);
  EXPECT_FALSE(rows[1].first);
  EXPECT_EQ(rows[1].month, 3);
  EXPECT_EQ(rows[1].sums.fixed, 60000);
  EXPECT_DOUBLE_EQ(rows[1].sums.hours[6], 8 - 8);  // +8 h, then -8 h
  EXPECT_DOUBLE_EQ(rows[1].values.hours[2], 4);    // sick leave
  EXPECT_DOUBLE_EQ(rows[1].values.hours[3], 2);    // obstacles
  EXPECT_TRUE(rows[2].first);
  EXPECT_EQ(rows[2].sums.fixed, 25000);

  // With paging each employee has a page; without it both share one, and pages[0] and pages.back()
  // are the same page. Both rounds print from the rows collected once above.
  for (bool paging : {true, false}) {
    SCOPED_TRACE(paging);
    reports::SetWorkingTimeAccountPaging(paging);
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildWorkingTimeAccountLayout, view);
    job->SetOutputFile(period.data_dir() + "konto.pts");
    reports::PrepareWorkingTimeAccountJob(*job);
    const auto pages = testsupport::RenderReportPages(*job);
    ASSERT_EQ(pages.size(), paging ? 2u : 1u) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "Konto pracovní doby - účet mzdy a pracovní doby"));
    EXPECT_TRUE(PageHas(pages[0], "OsČís: 11")) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "Konto PD od:  01.01.2026    do:  31.12.2026"));
    // The months and the employee's sums under them, "Celkem" whole.
    EXPECT_TRUE(PageHas(pages[0], "  3    30 000  30 000     176.00    8.00       4.00    2.00 176.00   184.00    -8.00"));
    // Sums of January and March: 160 + 176 = 336 hours worked, a fund of 168 + 176 = 344 and a set
    // fund of 160 + 184 = 344, so the difference is 0.
    EXPECT_TRUE(PageHas(pages[0], "Celkem 60 000  60 000     336.00   16.00       8.00    4.00 344.00   344.00     0.00"))
        << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages.back(), "OsČís: 12"));
  }
}

namespace {

class WorkingTimeAccountRun : public testsupport::ReportRunTest {};

}  // namespace

TEST_F(WorkingTimeAccountRun, RefusedBeforeTheComputation) {
  samples::RunFixture run;
  samples::RunEmployee e;
  e.id = 101;
  e.personal_number = 101;
  e.name_key = "ZAMESTNANEC";
  WriteCompany(run, {e});
  reports::RegisterReportUnits();
  // The order of the messages counts: the first round finds no file of wage sheets and creates one
  // at its end, so the second gets past that check and is stopped by the state instead.
  for (const char* told : {"Neexistuje soubor mzdových listů. Sestava nebude vytvořena.",
                           "Sestavu nelze spustit ve stavu IN, pouze OUT"}) {
    SCOPED_TRACE(told);
    int shown = 0;
    (void)testsupport::RunReportPages(175, &shown);
    // A refused run shows nothing and leaves its reason as the last dialog message.
    EXPECT_EQ(shown, 0);
    ASSERT_FALSE(dialogs->entries().empty());
    EXPECT_EQ(dialogs->entries().back().message.text, told);
    // The period's wage sheets, empty, for the second round.
    base::ScopedCompanyPeriod company_period(&params::CompanyParams());
    // A file with just its label is enough to pass the check for existence. The stream belongs to
    // this round and is gone before the next run begins.
    auto sheets = payrolldata::TMzlPolStream::CreateForUpdate(base::StartParams().GetWageListFilePath(false), 1);
    ASSERT_TRUE(sheets->WriteFileLabel('L', false));
  }
}
