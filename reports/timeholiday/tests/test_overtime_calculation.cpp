#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/files/CompanyPeriod.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reports/timeholiday/U_S_fpd.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using pel::testsupport::recap::Person;

class OvertimeCalculation : public testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    // The job is created from *view, so it is released before the view, and both go before the
    // base class takes down the period.
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  // Replaces the view, so a reference from an earlier call dangles afterwards. Cell and the print
  // job need a Build first.
  reports::fpdTTableIndexFilter& Build(const std::vector<Person>& people, int first, int last) {
    view = std::make_unique<reports::fpdTTableIndexFilter>();
    Fill(*view, people);
    view->FirstMonth = first;
    view->LastMonth = last;
    return *view;
  }
  // Returns the formatted text and drops the numeric value. An unknown key is reported without
  // stopping the test, and the comparison then sees whatever text was left.
  std::string Cell(int row, const char* key) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByKey(row, key, -1, value, text)) << key;
    return text;
  }
  std::unique_ptr<reports::fpdTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// A fund of 168 h in March and 160 h in April; holiday, a paid public
// holiday, sickness and an unpaid public holiday leave 8 + 8 + 4 + 8 h
// unworked; 180 h and 150 h worked.
const std::vector<Person> kOvertimeCalculationPeople = {
    {1,
     {{"h_ZFPDskutecny", 16800, 3}, {"h_ZFPDskutecny", 16000, 4}, {"h_HodCelkem", 18000, 3},
      {"h_HodCelkem", 15000, 4}, {"h_Dovolena", 800, 3}, {"h_SvatekPlac", 800, 3}, {"h_Nemoc", 400, 4},
      {"h_SvatekNepl", 800, 4}, {"h_Prescas1", 1200, 3}},
     {{"Y1a", "11"}}},
    {1, {}, {{"Y1a", "12"}}},
};

// Amounts are stored in hundredths, so 16800 reads as "168.00". For March, 168 - (8 + 8) = 152 is
// the difference and 180 - 152 = 28 the overtime; the 12 h in h_Prescas1 do not enter it. Over
// both months the sums give 328 - 28 = 300 and 330 - 300 = 30.
TEST_F(OvertimeCalculation, TheDifferenceAndOvertimeFollowTheUnworkedTimeInAnyReadOrder) {
  struct Case {
    int first, last;
    const char *fund, *unworked, *difference, *worked, *overtime;
  };
  for (const Case& c : {Case{3, 3, "168.00", "16.00", "152.00", "180.00", "28.00"},
                        Case{4, 4, "160.00", "12.00", "148.00", "150.00", "2.00"},
                        Case{3, 4, "328.00", "28.00", "300.00", "330.00", "30.00"}}) {
    SCOPED_TRACE(c.first * 10 + c.last);
    // A fresh view for each case, so the first read below cannot find figures left by the previous
    // range.
    Build(kOvertimeCalculationPeople, c.first, c.last);
    // Overtime and difference first: neither may lean on an earlier read.
    EXPECT_EQ(Cell(0, "_Prescas"), c.overtime);
    EXPECT_EQ(Cell(0, "_Rozdil"), c.difference);
    EXPECT_EQ(Cell(0, "_NeodpracDoba"), c.unworked);
    EXPECT_EQ(Cell(0, "_FondPD"), c.fund);
    EXPECT_EQ(Cell(0, "_OdpracDoba"), c.worked);
    // Read again after the other columns: the result must not change or add up on a second read.
    EXPECT_EQ(Cell(0, "_Prescas"), c.overtime);
    EXPECT_EQ(Cell(0, "_Utvar"), "1");
    // Nobody's hours on the second row: zeros, not the first row's figures.
    for (const char* key : {"_FondPD", "_NeodpracDoba", "_Rozdil", "_OdpracDoba", "_Prescas"})
      EXPECT_EQ(Cell(1, key), "0.00") << key;
  }
}

TEST_F(OvertimeCalculation, WhoIsListed) {
  struct Case {
    const char* activity;
    const char* status;
    const char* end;
    bool listed;
  };
  // The end date decides between the two rows with status 20: 31.05.2026 is listed, 31.12.2025 is
  // not. Activities 2 and 22 are left out although their status is the same as that of the listed
  // first row.
  for (const Case& c : {Case{"1", "10", "", true}, Case{"2", "10", "", false}, Case{"22", "10", "", false},
                        Case{"1", "20", "31.05.2026", true}, Case{"1", "20", "31.12.2025", false},
                        Case{"1", "30", "", false}}) {
    SCOPED_TRACE(std::string(c.activity) + "/" + c.status + "/" + c.end);
    Build({{1, {}, {{"Y1a", "11"}, {"Y3f", c.activity}, {"Y10d", c.status}}}}, 3, 3);
    master::Type_Kmen_obj& e = *view->EOLKmen->RecordAt(0, -1);
    // An empty end leaves the record's own Y10abc as Build filled it.
    if (*c.end) {
      ASSERT_TRUE(e.SetItemByKey("Y10abc", c.end));
    }
    EXPECT_EQ(reports::OvertimeCalculationRowFilter(e), c.listed);
  }
}

// The second employee has no hours and is still expected on the page; the row filter asks for
// none.
TEST_F(OvertimeCalculation, ThePrintedLines) {
  Build(kOvertimeCalculationPeople, 3, 4);
  job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildOvertimeCalculationLayout, *view);
  job->SetOutputFile(period.data_dir() + "fpd.pts");
  reports::PrepareOvertimeCalculationJob(*job, 2026);
  const auto pages = testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u);
  const std::string all = ::testing::PrintToString(pages);
  for (const char* text : {"Výpočet přesčasových hodin za období   03 - 04 / 2026", "OsČís", "Jméno", "Fond",
                           "Neodprac.", "Rozdíl", "Odprac.", "Přesčas", "PD", "doba", "Zaměstnanec 1",
                           "328.00", "28.00", "300.00", "330.00", "30.00", "Zaměstnanec 2"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
}

class OvertimeCalculationRun : public pel::testsupport::ReportRunTest {
 protected:
  void ResetHooks() override { (void)reports::SetReportMonthRangeAsker({}); }
  // Writes a wage sheet file that holds only its label, since the report refuses to run when the
  // file does not exist. A failed assertion here leaves only this helper, not the calling test.
  void Start(int month, int state) {
    samples::RunOptions options;
    options.month = month;
    options.state = state;
    run = std::make_unique<samples::RunFixture>(options);
    WriteCompany(*run, {testsupport::NumberedEmployee(101), testsupport::NumberedEmployee(102)});
    reports::RegisterReportUnits();
    base::ScopedCompanyPeriod company_period(&params::CompanyParams());
    auto sheets = payrolldata::TMzlPolStream::CreateForUpdate(base::StartParams().GetWageListFilePath(false), 1);
    ASSERT_TRUE(sheets->WriteFileLabel('L', false));
  }
  std::unique_ptr<samples::RunFixture> run;
};

// Before the computation the month itself is left out; in January that
// leaves January alone, without asking.
TEST_F(OvertimeCalculationRun, BeforeTheComputationTheLastMonthIsLeftOut) {
  struct Case {
    int month;
    const char* title;
    bool asked;
  };
  for (const Case& c : {Case{3, "za období   01 - 02 / 2026", true}, Case{1, "za období   01 / 2026", false}}) {
    SCOPED_TRACE(c.month);
    Start(c.month, 1);
    // Stays -1 when the question is never put, which is what the January case expects; March
    // expects 3 - 1 = 2.
    int asked_with = -1;
    (void)reports::SetReportMonthRangeAsker([&](int current, int& from, int& to) {
      // Writes to a local of this loop pass through a reference, so the hook has to be cleared
      // before the pass ends.
      asked_with = current;
      from = 1;
      to = current;
      return true;
    });
    int shown = 0;
    const auto pages = testsupport::RunReportPages(29, &shown);
    // One report is shown even though the sheets contain no records.
    ASSERT_EQ(shown, 1) << dialogs->texts();
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(PageHas(pages[0], c.title)) << ::testing::PrintToString(pages);
    EXPECT_EQ(asked_with, c.asked ? c.month - 1 : -1);
    EXPECT_NE(dialogs->texts().find("Mzdy jsou ve stavu před výpočtem. Nebude zpracován poslední měsíc!"),
              std::string::npos)
        << dialogs->texts();
    (void)reports::SetReportMonthRangeAsker({});
    // Start registers the units and builds a company again, so the run, the units and the company
    // parameters are dropped before the next month.
    run.reset();
    reportengine::dispatch::ClearReportUnits();
    params::ResetCompanyParams();
  }
}

}  // namespace
