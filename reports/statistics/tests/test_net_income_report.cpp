/*
 * Tests the net income report over January to March 2026: single cells by code, the printed page
 * and the building of spans. The fixture's Build fills a filter with employees, loads their wage
 * lists from the period's file and then sets the year and span. Only after that are cells read
 * through Text or a print job made over the same filter. The last test needs none of this and
 * checks the span arithmetic alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/U_S_CistaMzda.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::reports::netincome::PVObdTTableIndexFilter;
using pel::testsupport::recap::Person;

class NetIncomeReport : public pel::testsupport::recap::RecapPeriod {
 protected:
  // The job is created over *view, so it is released before the filter, and both go before the
  // base fixture takes the period down.
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  PVObdTTableIndexFilter& Build(const std::vector<Person>& people) {
    view = std::make_unique<PVObdTTableIndexFilter>();
    // Fill comes first because the loop below walks the employees it puts into EOLKmen.
    Fill(*view, people);
    // The run reads the items by place.
    auto stream = pel::payrolldata::TMzlPolStream::CreateForRead(
        period.company().params().GetWageListFilePath(false), 0);
    for (int i = 0; i < view->EOLKmen->Count(); ++i) {
      pel::master::Type_Kmen_obj& e = *view->EOLKmen->RecordAt(i, -1);
      e.SetSpecMzl(2);
      EXPECT_TRUE(pel::payrolldata::LoadWageListsForMaster(e, *stream, 2, false));
    }
    view->Year = 2026;
    view->Span = pel::reports::netincome::MakeSpan({1, 2026}, {3, 2026});
    return *view;
  }
  // The key is "AA" plus the code, and the code itself is passed as well. Trimming drops the
  // column padding, so the cases can hold bare numbers.
  std::string Text(int row, int code) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByCode(row, "AA" + std::to_string(code), -1, value, text, 0, code));
    return pel::core::TrimSpaces(text);
  }
  std::unique_ptr<PVObdTTableIndexFilter> view;
  std::unique_ptr<pel::printtemplates::TExtKovraSes> job;
};

// January a regular month, February one of concurrent employment (no
// income, but its hours), March with deductions above the income and no
// hours: two months with data, the period's average over twelve.
const std::vector<Person> kStaff = {
    {1,
     {{"M_MesMzd", 30000, 1}, {"S_SocPoj", 2130, 1}, {"S_ZdrPoj", 1350, 1}, {"S_DanZeMzdy", 3000, 1},
      {"h_HodCelkem", 16000, 1}, {"KD_Soubeh", 1, 2}, {"M_MesMzd", 10000, 2}, {"h_HodCelkem", 8000, 2},
      {"M_MesMzd", 1000, 3}, {"S_DanZeMzdy", 2000, 3}}},
    {1, {{"M_MesMzd", 12000, 3}, {"M_DanBonus", 1000, 3}, {"h_HodCelkem", 8000, 3}}},
};

}  // namespace

// January gives 30000 - 2130 - 1350 - 3000 = 23520 and March 1000 - 2000 = -1000, so the sum is
// 22520. Code 65003 divides it by the two months with data (11260.00), 65004 by twelve (1876.67).
// Row 1 adds the bonus, 12000 + 1000 = 13000, over a single month. Asking 65005 of row 0 again at
// the end shows that reading row 1 leaves no stale months behind.
TEST_F(NetIncomeReport, MonthsSumsAndBothAverages) {
  Build(kStaff);
  struct Case {
    int row, code;
    const char* text;
  };
  // The averages asked first: the row's months are read whatever column
  // comes first.
  const Case cases[] = {{0, 65003, "11260.00"}, {0, 65004, "1876.67"}, {0, 65005, "23520"}, {0, 65006, "0"},
                        {0, 65018, "80.00"},    {0, 65007, "-1000"},   {0, 65001, "22520"}, {0, 65002, "240.00"},
                        {1, 65004, "1083.33"},  {1, 65007, "13000"},   {1, 65003, "13000.00"}, {0, 65005, "23520"}};
  for (const Case& c : cases) EXPECT_EQ(Text(c.row, c.code), c.text) << c.row << " " << c.code;
}

TEST_F(NetIncomeReport, ThePrintedPageWithTheSpansMonths) {
  Build(kStaff);
  job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::netincome::BuildNetIncomeLayout, *view);
  job->SetOutputFile(period.data_dir() + "cista.pts");
  pel::reports::netincome::PrepareNetIncomeJob(*job, *view);
  const auto pages = pel::testsupport::RenderReportPages(*job);
  // An assertion that stops the test, since pages[0] is read below.
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  for (const char* text : {"Čistý příjem a odpracované hodiny za období 01/2026 - 03/2026", "01/202",
                           "Čistý příjem - počet odpracovaných hodin", "23520", "22520", "240.00"})
    EXPECT_TRUE(pel::testsupport::PageHas(pages[0], text)) << text << ::testing::PrintToString(pages);
}

// November 2025 to February 2026 makes four entries, with the year changing at index 2 and a zero
// month after the last one. March to the next February fills twelve.
TEST(NetIncomeSpan, MonthsOverTheTurnOfTheYear) {
  const auto s = pel::reports::netincome::MakeSpan({11, 2025}, {2, 2026});
  ASSERT_EQ(s.count, 4);
  EXPECT_EQ(s.months[1].MES, 12);
  EXPECT_EQ(s.months[2].ROK, 2026);
  EXPECT_EQ(s.months[4].MES, 0);
  EXPECT_EQ(pel::reports::netincome::MakeSpan({3, 2025}, {2, 2026}).count, 12);
}
