#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/taxwithheld/U_S_Dan.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

std::string TrimDisabledTaxCredit(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

std::vector<std::string> Trimmed(std::vector<std::string> cells) {
  for (auto& c : cells) c = TrimDisabledTaxCredit(c);
  return cells;
}

// The credit's arithmetic: the year's hours over the fund give the
// headcount, taken to hundredths (halves to the even neighbour) before it
// is multiplied.
TEST(DisabledEmployeeTaxCreditCells, HeadcountsAndCredits) {
  struct Case {
    double sum_a, sum_b, fund;
    std::vector<std::string> tail;  // headcounts a) b), credits a) b), total
  } cases[] = {
      // Ten months of 160 hours over the fund of 2026.
      {1600, 0, 2008, {"0.80", "0.00", "14400.00", "0.00", "14400.00"}},
      // A whole severely disabled employee, and one of each.
      {0, 2008, 2008, {"0.00", "1.00", "0.00", "60000.00", "60000.00"}},
      {2008, 2008, 2008, {"1.00", "1.00", "18000.00", "60000.00", "78000.00"}},
      // 12.5 hundredths go down to 12, 37.5 up to 38.
      {251, 0, 2008, {"0.13", "0.00", "2160.00", "0.00", "2160.00"}},
      {0, 753, 2008, {"0.00", "0.38", "0.00", "22800.00", "22800.00"}},
      // Without a fund nothing is converted, and nothing divides by it.
      {1600, 200, 0, {"0", "0", "0", "0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sum_a);
    const auto cells = Trimmed(pel::reports::DisabledCreditCells(1, 2, c.sum_a, c.sum_b, c.fund));
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells[0], "1.00");
    EXPECT_EQ(cells[1], "2.00");
    EXPECT_EQ(cells[2], pel::core::FormatRealFixed(0, 2, false, c.sum_a));
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 4, cells.end()), c.tail);
  }
}

class DisabledEmployeeTaxCredit : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }

  std::vector<std::string> Render(const std::vector<Person>& people, int last_month, double fund) {
    view = std::make_unique<pel::reports::DanTTableIndexFilter>();
    Fill(*view, people);
    view->LastMonth = last_month;
    view->Fund = fund;
    job = std::make_unique<pel::reports::DanTKovraSes>(pel::reports::BuildDisabledEmployeeTaxCreditLayout, *view);
    if (!pel::reports::PrepareDisabledEmployeeTaxCreditJob(*job, 2026)) return {};
    return pel::testsupport::recap::AllLines(pel::testsupport::recap::RenderRowLines(*job));
  }

  static std::vector<Value> Monthly(const char* name, std::int32_t hundredths, int from, int to) {
    std::vector<Value> v;
    for (int m = from; m <= to; ++m) v.push_back({name, hundredths, m});
    return v;
  }

  static bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<pel::reports::DanTTableIndexFilter> view;
  std::unique_ptr<pel::reports::DanTKovraSes> job;
};

// Disabled from March with 160 hours a month, run for December: 1600
// hours over the fund of 2008 make 0.80 of an employee and 14400 CZK.
TEST_F(DisabledEmployeeTaxCredit, TenMonthsOfGroupAMakeEightyHundredths) {
  const auto lines = Render({{1, Monthly("h_HodSmena", 16000, 1, 12), {{"Y26f", "01.03.2026"}}}}, 12, 2008);
  EXPECT_TRUE(Has(lines, "1600.00")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(Has(lines, "0.80")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(Has(lines, "14400.00")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(Has(lines, "Výpočet slevy na dani z příjmu právnických osob za rok 2026"));
  EXPECT_TRUE(Has(lines, "2008.00"));
  EXPECT_EQ(view->HoursA(), 1600);
}

// Which hours count: the months of each group's period, of activity 0 or
// 3 and not of special activity 1 or 4; paid holidays come off the worked
// hours; an employee without hours gets no row, and the running sums go on
// across the rows.
TEST_F(DisabledEmployeeTaxCredit, HoursByPeriodActivityAndMasterRecord) {
  std::vector<Value> holidays = Monthly("h_HodSmena", 16000, 1, 2);
  holidays.push_back({"h_SvatekPlac", 800, 1});
  holidays.push_back({"h_Dovolena", 1600, 2});
  std::vector<Value> other_activity = Monthly("h_HodSmena", 16000, 1, 2);
  other_activity.push_back({"KD_DruhCinnosti", 4, 1});
  other_activity.push_back({"KD_SpecCinnosti", 1, 2});
  std::vector<Value> severe = Monthly("h_HodSmena", 10000, 1, 3);
  severe.push_back({"h_Nemoc", 800, 3});
  severe.push_back({"h_HodNeplacOCR", 500, 3});
  const std::vector<Person> people = {
      {1, holidays, {{"Y26f", "01.01.2026"}, {"Y1a", "11"}}},
      {1, other_activity, {{"Y26f", "01.01.2026"}, {"Y1a", "12"}}},
      // Group b) from February: January is not his.
      {1, severe, {{"Y26h", "01.02.2026"}, {"Y1a", "14"}}},
  };
  const auto lines = Render(people, 3, 1000);
  // 160 - 8 + 160 + 16; nothing; 100 + 100 + 8 - 5.
  EXPECT_TRUE(Has(lines, "328.00")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(Has(lines, "203.00"));
  EXPECT_EQ(view->HoursA(), 328);
  EXPECT_EQ(view->HoursB(), 203);
  ASSERT_NE(job->RowTable(), nullptr);
  EXPECT_EQ(job->RowTable()->Count(), 2);
  // The last row carries the year's sums: 33 x 180 + 20 x 600 (hundredths).
  EXPECT_TRUE(Has(lines, "5940.00"));
  EXPECT_TRUE(Has(lines, "12000.00"));
  EXPECT_TRUE(Has(lines, "17940.00"));
}

TEST_F(DisabledEmployeeTaxCredit, NoEmployeeWithHoursSaysSo) {
  const auto lines = Render({{1, Monthly("h_HodSmena", 16000, 1, 3), {}}}, 3, 2008);
  EXPECT_TRUE(lines.empty());
  EXPECT_NE(dialogs->texts().find("Sestavě nevyhovuje ani jeden zaměstnanec"), std::string::npos) << dialogs->texts();
}

}  // namespace
