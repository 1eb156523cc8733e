/*
 * Tests the tally sheet, report 144: who is listed, what a row holds, the day numbers in the
 * header and the printed pages. TallySheetRun::Start writes four sample employees and puts the
 * variant into the start parameters as the action parameter; ResetHooks sets it back to 0. Variant
 * 1 prints a list of employees, 0 and 2 a blank form. CheckPages holds the checks common to the
 * three page tests.
 */
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/ReportUnits.h"
#include "reports/timeholiday/U_S_Morv.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;

class TallySheetRun : public testsupport::ReportRunTest {
 protected:
  void ResetHooks() override {
    // The variant lives in the start parameters, outside the fixture, and could reach the next
    // test. There may be no start parameters at this point, hence the null check.
    if (base::TParamSpust_obj* sp = base::StartParamsOrNull()) sp->SetActionParameter(0);
  }
  // Employees 101 and 102 in department 1, 103 in department 3, 104 of
  // work status 10 in department 5; the period of `month` 2026.
  void Start(int month, int variant) {
    samples::RunOptions options;
    options.month = month;
    run = std::make_unique<samples::RunFixture>(options);
    std::vector<samples::RunEmployee> employees;
    for (std::int32_t id : {101, 102, 103, 104}) {
      auto e = testsupport::NumberedEmployee(id);
      // Department 5 holds nobody but 104, so a page for it would show that the employee of status
      // 10 had been let in.
      e.department = id == 103 ? 3 : id == 104 ? 5 : 1;
      if (id == 104) e.work_state = 10;
      employees.push_back(e);
    }
    WriteCompany(*run, employees);
    base::StartParams().SetActionParameter(variant);
    reports::RegisterReportUnits();
  }
  // Must return void, because a failed ASSERT inside it leaves by a plain return. Such a failure
  // ends this function but not the test that called it.
  void CheckPages(int month, int variant);
  std::unique_ptr<samples::RunFixture> run;
};

bool AnyPageHas(const std::vector<testsupport::ReportPage>& pages, const std::string& text) {
  for (const auto& p : pages)
    if (PageHas(p, text)) return true;
  return false;
}

}  // namespace

TEST_F(TallySheetRun, EmployeesByWorkStatusAndSecondStatus) {
  struct Case {
    const char* status;
    const char* second;
    bool listed;
  };
  // The second status does not decide alone: with 2, statuses 20 and 25 are listed while 8 and 10
  // are not. Status 25 with 0 is left out, but 0 and 7 with 0 are in.
  for (const Case& c : {Case{"0", "0", true}, Case{"7", "0", true}, Case{"8", "2", false}, Case{"10", "2", false},
                        Case{"25", "0", false}, Case{"25", "2", true}, Case{"20", "2", true}}) {
    SCOPED_TRACE(std::string(c.status) + "/" + c.second);
    // One company serves all the cases; run is set in the first round.
    if (!run) Start(2, 0);
    master::Type_Kmen_obj e;
    ASSERT_TRUE(e.SetItemByKey("Y10d", c.status));
    ASSERT_TRUE(e.SetItemByKey("Y10g", c.second));
    EXPECT_EQ(reports::TallySheetEmployee(e), c.listed);
  }
}

// A blank form has 18 rows whoever is listed; variant 1 has a row per
// employee. Rows beyond the list stay blank with the last department.
TEST_F(TallySheetRun, BlankFormRowsOrTheList) {
  reports::MorvanTTableIndexFilter view;
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  Start(2, 0);
  for (int d : {1, 4}) {
    auto e = std::make_unique<master::Type_Kmen_obj>();
    // Y1b is read back below as the department and Y1a as the number in cell AA2, so the rows are
    // department 1 with 11 and department 4 with 14.
    ASSERT_TRUE(e->SetItemByKey("Y1b", std::to_string(d)));
    ASSERT_TRUE(e->SetItemByKey("Y1a", std::to_string(10 + d)));
    view.EOLKmen->Add(std::move(e));
  }
  // The order matters: the loop leaves Variant at 1, and the cells below are read in that state.
  for (int variant : {0, 2, 1}) {
    SCOPED_TRACE(variant);
    view.Variant = variant;
    EXPECT_EQ(view.RowCount(-1), variant == 1 ? 2 : 18);
  }
  std::string text;
  double value = 0;
  ASSERT_TRUE(view.GetRowItemByCode(1, "AA60001", -1, value, text, 0, 60001));
  EXPECT_EQ(text, "Středisko: 4");
  // Row 17 is the last of a blank form, far past the two employees: it repeats department 4 of the
  // last employee, but its number is empty.
  ASSERT_TRUE(view.GetRowItemByCode(17, "AA60001", -1, value, text, 0, 60001));
  EXPECT_EQ(text, "Středisko: 4");
  ASSERT_TRUE(view.GetRowItemByCode(17, "AA2", -1, value, text, 0, 2));
  EXPECT_EQ(text, "");
  ASSERT_TRUE(view.GetRowItemByCode(0, "AA2", -1, value, text, 0, 2));
  EXPECT_EQ(core::TrimSpaces(text), "11");
}

// The day numbers over the boxes are the header parameters from 13 on:
// as many as the month has days.
TEST_F(TallySheetRun, DayNumbersByMonthLength) {
  Start(2, 0);
  (void)params::CompanyParams();
  // The number of days is passed in and not taken from the period, which stays February 2026, so
  // all four lengths can be tried on one company.
  for (int days : {28, 29, 30, 31}) {
    SCOPED_TRACE(days);
    auto job = printtemplates::TExtKovraSes::CreateFull(
        0, 1, reports::BuildTallySheetLayout, [] { return std::make_unique<reports::MorvanTTableIndexFilter>(); },
        {}, {}, -1);
    job->SetOutputFile(run->data_dir() + "morv.pts");
    reports::PrepareTallySheetJob(*job, days);
    const auto& p = job->Report().Parametry;
    // Parameters 0 to 12 are texts of the form and day d stands at 12 + d: day 15 at 27, day 16 at
    // 28. For 28 days that makes 41 in all.
    ASSERT_EQ(p.size(), static_cast<std::size_t>(13 + days));
    EXPECT_EQ(p[12], "Období:  02/2026");
    EXPECT_EQ(p[13], "1");
    EXPECT_EQ(p[27], "15");
    EXPECT_EQ(p[28], "16");
    EXPECT_EQ(p.back(), std::to_string(days));
    EXPECT_EQ(p[2], "Období: 02/2026");
    EXPECT_EQ(p[3], "Souhrnná výčetka mezd");
    EXPECT_EQ(p[11], "Nepřítomnost v práci musí být doložena dokladem");
  }
}

// Each department on a page of its own, closed by the legend and the
// signatures; the names only on the list (variant 1).
void TallySheetRun::CheckPages(int month, int variant) {
  Start(month, variant);
  int shown = 0;
  const auto pages = testsupport::RunReportPages(144, &shown);
  EXPECT_EQ(shown, 1);
  // The two pages are departments 1 and 3.
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  const std::string all = ::testing::PrintToString(pages);
  // The read-out keeps every text of the form whole.
  EXPECT_TRUE(PageHas(pages[0], "Souhrnná výčetka m D o ch á z k a    Dny  Hodiny")) << all;
  EXPECT_TRUE(PageHas(pages[0], "Zkusebni firma s.r.o.")) << all;
  EXPECT_TRUE(PageHas(pages[0], "Středisko: 1")) << all;
  EXPECT_TRUE(PageHas(pages.back(), "Středisko: 3")) << all;
  EXPECT_FALSE(AnyPageHas(pages, "Středisko: 5")) << all;
  // Holds for months 1 to 9, since the zero is put in front unconditionally.
  EXPECT_TRUE(PageHas(pages[0], "Období: 0" + std::to_string(month) + "/2026")) << all;
  for (const auto& page : pages) {
    EXPECT_TRUE(PageHas(page, "S o u č e t :")) << all;
    EXPECT_TRUE(PageHas(page, "nejpozději třetí prac")) << all;
    EXPECT_TRUE(PageHas(page, "Odpovědný vedoucí :")) << all;
  }
  // Each number is looked for on the page of its own department; on a blank form it must be
  // missing.
  EXPECT_EQ(PageHas(pages[0], "101"), variant == 1) << all;
  EXPECT_EQ(PageHas(pages[1], "103"), variant == 1) << all;
}

// The three tests pair variants 0, 1 and 2 with months of 28, 31 and 30 days.
TEST_F(TallySheetRun, BlankFormOfFebruary) { CheckPages(2, 0); }
TEST_F(TallySheetRun, ListOfMarch) { CheckPages(3, 1); }
TEST_F(TallySheetRun, BlankFormOfAnotherVariant) { CheckPages(4, 2); }
