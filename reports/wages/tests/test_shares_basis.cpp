/*
 * Checks the report on the basis for shares: which wage types count, how the basis of a range of
 * months is summed, who is listed, and which months may be asked for. SharesBasisView fills a view
 * in memory, sets its month range and counted types by hand, and reads cells by code or renders
 * the page. SharesBasisRun writes period files in a chosen state and runs the report by number,
 * with a callback in place of the question for the months.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/frame/ReportFrame.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reports/wages/U_S_Pod.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using pel::testsupport::recap::Person;

TEST(SharesBasisTypes, TheTableDecidesButSomeTypesNeverCount) {
  payrolldata::TExtObjectListNazMPol items;
  // 10 counts, 11 is kept out by the table, 12 is not in it, 78 and 80
  // never count, 86 does.
  for (const auto& [number, dopod] : {std::pair{10, 0}, {11, 1}, {78, 0}, {80, 0}, {86, 0}, {95, 0}}) {
    // The second argument of SetKinds is the flag under test: 0 lets a type count, 1 keeps it out.
    // Types 78, 80 and 95 carry 0 as well and still must not count, so the table alone does not
    // decide.
    auto item = std::make_unique<payrolldata::Type_NazMPol_obj>();
    item->SetNumber(static_cast<std::int16_t>(number));
    item->SetKinds(0, static_cast<std::uint8_t>(dopod), 0, 0);
    items.Add(std::move(item));
  }
  const reports::TShareWageTypes types = reports::MarkShareWageTypes(items);
  for (const auto& [number, counts] :
       {std::pair{10, true}, {11, false}, {12, false}, {78, false}, {80, false}, {86, true}, {95, false}})
    EXPECT_EQ(types[static_cast<std::size_t>(number)], counts) << number;
}

class SharesBasisView : public testsupport::recap::RecapPeriod {
 protected:
  // The job goes before the view it was created over, and both before the base fixture.
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  reports::PodTTableIndexFilter& Build(const std::vector<Person>& people, int first, int last) {
    view = std::make_unique<reports::PodTTableIndexFilter>();
    Fill(*view, people, 2);
    // The row filter refuses an employee whose field is 0, so everybody gets 1 here; a test that
    // wants the refusal sets it back.
    for (int i = 0; i < view->EOLKmen->Count(); ++i)
      view->EOLKmen->RecordAt(i, -1)->m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
    view->FirstMonth = first;
    view->LastMonth = last;
    // The counted types are set directly instead of being derived from a table. The rental has
    // another type, which stays unmarked and adds nothing.
    view->Types[10] = view->Types[86] = true;
    return *view;
  }
  std::string Cell(int row, int code) {
    double value = 0;
    std::string text;
    // The code goes in twice, as text with the AA prefix and as a number, so both have to name the
    // same cell.
    EXPECT_TRUE(view->GetRowItemByCode(row, "AA" + std::to_string(code), -1, value, text, 0, code));
    return text;
  }
  std::unique_ptr<reports::PodTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// Department 1: monthly wages in months 2-4 and a compensation in month 3,
// a rental in month 3 (never counted); department 2; department 1 again.
const std::vector<Person> kSharesBasisPeople = {
    {1, {{"M_MesMzd", 1000, 2}, {"M_MesMzd", 2000, 3}, {"M_MesMzd", 4000, 5}, {"M_NahrNPVZakVysi", 300, 3},
         {"M_PronajemZamest", 700, 3}}, {{"Y1a", "11"}}},
    {2, {{"M_MesMzd", 500, 4}}, {{"Y1a", "21"}}},
    {1, {{"M_MesMzd", 100, 3}}, {{"Y1a", "12"}}},
    {1, {{"M_PronajemZamest", 900, 3}}, {{"Y1a", "13"}}},
};

TEST_F(SharesBasisView, TheBasisOfTheMonthsAndItsRunningSums) {
  Build(kSharesBasisPeople, 2, 4);
  EXPECT_EQ(Cell(0, 60003), "3300");  // 1000 + 2000 + 300; May and the rental left out
  EXPECT_EQ(Cell(1, 60003), "500");
  // Each row asked twice and the last first: the sums stay those of the rows.
  for (int pass = 0; pass < 2; ++pass) {
    // The last row is asked before the running sums of the rows above it, so its values cannot
    // rest on those having been asked. 60001 is the department sum, 60002 the sum over all rows: 3
    // 300 + 500 + 100 = 3 900.
    EXPECT_EQ(Cell(2, 60001), "100");  // department 1 again restarts
    EXPECT_EQ(Cell(2, 60002), "3900");
    EXPECT_EQ(Cell(0, 60001), "3300");
    EXPECT_EQ(Cell(1, 60001), "500");
    EXPECT_EQ(Cell(1, 60002), "3800");
  }
  // Who is listed: a basis in the range, and posted this year.
  master::Type_Kmen_obj& rental_only = *view->EOLKmen->RecordAt(3, -1);
  EXPECT_FALSE(view->SharesBasisRowFilter(rental_only));
  master::Type_Kmen_obj& paid = *view->EOLKmen->RecordAt(0, -1);
  EXPECT_TRUE(view->SharesBasisRowFilter(paid));
  // The basis of 3 300 is unchanged; clearing this one field is enough to drop the employee.
  paid.m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 0);
  EXPECT_FALSE(view->SharesBasisRowFilter(paid));
  // Outside the range the month's wages are no basis.
  view->FirstMonth = view->LastMonth = 5;
  // The 500 of this employee was paid in month 4. With the range moved to month 5 the basis is 0,
  // so the range is read at the time of the call.
  EXPECT_EQ(view->ShareBasisOfEmployee(*view->EOLKmen->RecordAt(1, -1)), 0);
}

TEST_F(SharesBasisView, ThePrintedPage) {
  Build(kSharesBasisPeople, 2, 4);
  job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildSharesBasisLayout, *view);
  job->SetOutputFile(period.data_dir() + "pod.pts");
  reports::PrepareSharesBasisJob(*job, 2026);
  const auto pages = testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  const std::string all = ::testing::PrintToString(pages);
  // The title is checked only up to the second slash. 3 300 is the first department's sum and 3
  // 900 the one of the organisation.
  for (const char* text : {"výpočet podílů za období 2/2026 - 4/", "OsČís", "Jméno", "Základna",
                           "Celkem za útvar", "Celkem organizace", "3 300", "3 900"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
}

TEST(LastMonthAfterStateCheck, WhatTheMonthsStateLeaves) {
  struct Case {
    int month;
    bool out, made;
    int last;
  };
  // The month itself stays only when out and made are both true; in the other cases the month
  // before is the last one. For January that gives 0, which means no month is left to report.
  for (const Case& c : {Case{3, false, false, 2}, Case{1, false, false, 0}, Case{3, true, false, 2},
                        Case{1, true, false, 0}, Case{3, true, true, 3}, Case{1, true, true, 1}}) {
    SCOPED_TRACE(c.month * 100 + c.out * 10 + c.made);
    EXPECT_EQ(reports::LastMonthAfterStateCheck(c.month, c.out, c.made, "Nejsou sestavy"), c.last);
  }
}

class SharesBasisRun : public pel::testsupport::ReportRunTest {
 protected:
  // Takes the callback out again, since it may hold references to locals of a test that has ended.
  void ResetHooks() override { (void)reports::SetReportMonthsFromToAsker({}); }
  // Writes a company with two employees for the given month and state, and registers the units so
  // that the report can be run by number.
  void Start(int month, int state) {
    samples::RunOptions options;
    options.month = month;
    options.state = state;
    run = std::make_unique<samples::RunFixture>(options);
    WriteCompany(*run, {testsupport::NumberedEmployee(101), testsupport::NumberedEmployee(102)});
    reports::RegisterReportUnits();
  }
  std::unique_ptr<samples::RunFixture> run;
};

// January before the computation refuses; March offers months 1..2.
TEST_F(SharesBasisRun, BeforeTheComputationTheLastMonthIsLeftOut) {
  // The second value is the last month the callback should be offered; -1 means that it must not
  // be called at all, as in January.
  for (const auto& [month, asked, told] :
       {std::tuple{1, -1, "Mzdy jsou v LEDNU ve stavu před výpočtem. Sestava nebude vytvořena!"},
        std::tuple{3, 2, "Mzdy jsou ve stavu před výpočtem. Nebude zpracován poslední měsíc!"}}) {
    SCOPED_TRACE(month);
    Start(month, 1);
    {
      // The block closes the wage list and ends the company period before the report opens the
      // files itself.
      base::ScopedCompanyPeriod company_period(&params::CompanyParams());
      auto sheets = payrolldata::TMzlPolStream::CreateForUpdate(base::StartParams().GetWageListFilePath(false), 1);
      ASSERT_TRUE(sheets->WriteFileLabel('L', false));
    }
    int asked_with = -1;
    (void)reports::SetReportMonthsFromToAsker([&](int& first, int& last) {
      // Notes the offered last month and returns false, as a user who cancels would. March
      // therefore ends without pages too, but only after the question was asked.
      asked_with = last;
      EXPECT_EQ(first, 1);
      return false;
    });
    int shown = 0;
    EXPECT_TRUE(testsupport::RunReportPages(74, &shown).empty());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(asked_with, asked);
    EXPECT_NE(dialogs->texts().find(told), std::string::npos) << dialogs->texts();
    (void)reports::SetReportMonthsFromToAsker({});
    // The next month calls Start again within the same test, so files, units and parameters of
    // this round have to be gone by then.
    run.reset();
    reportengine::dispatch::ClearReportUnits();
    params::ResetCompanyParams();
  }
}

}  // namespace
