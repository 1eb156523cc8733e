/*
 * Tests the report of average earnings over a span, both as cell texts and as a printed page.
 * Render does all the preparation: it fills the filter, loads each employee's wage lists, sets the
 * span, then builds and renders the job. Text reads from the filter Render leaves behind, so it
 * can be called only after Render. Expected amounts depend on two settings made here, the company
 * item P122 and the weekly working time of 40 hours.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "payrolldata/average/PromProVypPrumerZaObdobi.h"
#include "payrolldata/wageitems/WageItems.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/U_S_PVObd.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::recap::Person;

class PeriodAverageReport : public pel::testsupport::recap::RecapPeriod {
 protected:
  // P122 is the percentage behind code 65029 and the "100/80%" heading, so changing it here
  // changes both expectations.
  void CompanyItems(pel::params::TParam& p) override { ASSERT_TRUE(p.SetItemByKey("P122", "80")); }
  void TearDown() override {
    // The job was made over *view and is released before it.
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  std::vector<pel::testsupport::ReportPage> Render(const std::vector<Person>& people) {
    view = std::make_unique<pel::reports::PVObdTTableIndexFilter>();
    Fill(*view, people);
    // The span reads its items by place, as the run loads them (mode 2).
    auto stream = pel::payrolldata::TMzlPolStream::CreateForRead(
        period.company().params().GetWageListFilePath(false), 0);
    for (int i = 0; i < view->EOLKmen->Count(); ++i) {
      pel::master::Type_Kmen_obj& e = *view->EOLKmen->RecordAt(i, -1);
      // Weekly hours are stored in hundredths. The monthly average is scaled from the hourly one
      // by them, so without this line the expected 32610 would have no basis.
      e.m().set_i16(pel::master::kmen::SKUTUVAZEK, 4000);  // 40 hours a week
      e.SetSpecMzl(2);
      EXPECT_TRUE(pel::payrolldata::LoadWageListsForMaster(e, *stream, 2, false));
    }
    // January to March of 2026, the monthly wage counting.
    pel::payrolldata::TExtObjectListNazMPol items;
    auto item = std::make_unique<pel::payrolldata::Type_NazMPol_obj>();
    item->SetNumber(10);
    item->SetKinds(0, 0, 0, 0);
    items.Add(std::move(item));
    view->Span = std::make_unique<pel::payrolldata::Type_PromProVypPrumerZaObdobi_obj>();
    // The first pair of periods starts at 13/2025, past its own end of 12/2025. The second pair is
    // the span that the heading prints, 01/2026 to 03/2026.
    view->Span->SetProm(items, false, true, {13, 2025}, {12, 2025}, {1, 2026}, {3, 2026});
    job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildPeriodAverageLayout, *view);
    job->SetOutputFile(period.data_dir() + "pvobd.pts");
    pel::reports::PreparePeriodAverageJob(*job, *view);
    return pel::testsupport::RenderReportPages(*job);
  }
  std::string Text(int row, int code) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByCode(row, "AA" + std::to_string(code), -1, value, text, 0, code));
    return pel::core::TrimSpaces(text);
  }
  std::unique_ptr<pel::reports::PVObdTTableIndexFilter> view;
  std::unique_ptr<pel::printtemplates::TExtKovraSes> job;
};

}  // namespace

// Three months of a monthly wage and its hours: 91500 over 488 hours is
// 187.50 an hour, 32610 a month at 40 hours a week, 26088 at P122's 80 %
// under the heading "100/80%"; an employee without hours shows zeros.
TEST_F(PeriodAverageReport, AveragesOfTheSpanAndTheReducedMonthlyWage) {
  const std::vector<Person> people = {
      {1,
       {{"M_MesMzd", 30000, 1}, {"h_HodCelkem", 16000, 1}, {"M_MesMzd", 30000, 2}, {"h_HodCelkem", 16000, 2},
        {"M_MesMzd", 31500, 3}, {"h_HodCelkem", 16800, 3}}},
      {1, {{"M_MesMzd", 5000, 3}}},
  };
  // Rendering comes before the cell checks because it creates the view that Text reads.
  const auto pages = Render(people);
  struct Case {
    int row, code;
    const char* text;
  };
  // Wages are 30000 + 30000 + 31500 = 91500 and hours 160 + 160 + 168 = 488, which gives 187.50 an
  // hour. The monthly 32610 equals 187.50 times 173.92 hours, or 4.348 weeks of 40 hours, and 80 %
  // of it is 26088. Row 1 has a wage but no hours, and its averages come out as zero.
  const Case cases[] = {{0, 65005, "30000"}, {0, 65007, "31500"}, {0, 65019, "168.00"}, {0, 65001, "91500"},
                        {0, 65002, "488.00"}, {0, 65003, "187.50"}, {0, 65004, "32610"}, {0, 65029, "26088"},
                        {1, 65002, "0.00"},   {1, 65003, "0.00"},   {1, 65004, "0"},     {1, 65029, "0"}};
  for (const Case& c : cases) EXPECT_EQ(Text(c.row, c.code), c.text) << c.row << " " << c.code;
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  for (const char* text : {"Průměrné výdělky za období 01/2026 - 03/2026", "100/80%", "01/2026", "03/2026",
                           "32610", "26088", "Mzda/hod"})
    EXPECT_TRUE(pel::testsupport::PageHas(pages[0], text)) << text << ::testing::PrintToString(pages);
}
