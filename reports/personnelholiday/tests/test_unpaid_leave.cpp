// Report 193: each month cell shows the month's hours of unpaid leave from
// the wage list (never the holiday hours of the year), the total the
// year's; the grid runs by number per department.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/personnelholiday/U_NepVplno.h"
#include "reports/personnelholiday/tests/holiday_company.h"
#include "testsupport/reports/ReportPages.h"

namespace {

namespace ph = pel::reports::personnelholiday;
using pel::testsupport::PageHas;

class UnpaidLeaveByNumber : public pel::testsupport::personnelholiday::HolidayCompanyTest {};

TEST_F(UnpaidLeaveByNumber, MonthCellsShowEachMonthsUnpaidLeave) {
  // Hours in hundredths. 101: 8 h granted in January, 4 + 12 h in March;
  // 102 (another department) 6.5 h extraordinary in February and hours in
  // May, after the processed month, which are not read.
  Write({{101, 1, {{"Y51a", "16000"}, {"Y52e", "800"}},
          {{"h_ZakVolnoNepl", 800, 1}, {"h_ZakVolnoNepl", 400, 3}, {"h_MimVolnoNepl", 1200, 3}}},
         {102, 2, {{"Y51a", "8000"}, {"Y52e", "800"}}, {{"h_MimVolnoNepl", 650, 2}, {"h_ZakVolnoNepl", 900, 5}}},
         {103, 2, {{"Y51a", "8000"}, {"Y52e", "800"}}, {}}},
        4);
  std::string key;
  (void)pel::reports::SetReportEmployeeSelector(
      [&key](pel::tableview::TExtTableIndexFilter&, const std::string& selection_key, int& list) {
        key = selection_key;
        list = -1;
        return true;
      });
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(193, &shown);
  EXPECT_EQ(key, "S14T");
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  const auto& page = pages[0];
  for (const char* text : {"Neplacené volno zaměstnanů za rok 2026", "Měsíc", "Celkem"})
    EXPECT_TRUE(PageHas(page, text)) << text << "\n" << ::testing::PrintToString(page);
  // The line of 101: January 8.0, March 16.0, 24.0 in the year.
  std::string line101, line102, line103;
  for (const std::string& line : page) {
    if (line.find("   101") != std::string::npos) line101 = line;
    if (line.find("   102") != std::string::npos) line102 = line;
    if (line.find("   103") != std::string::npos) line103 = line;
  }
  EXPECT_NE(line101.find("8.0"), std::string::npos) << line101;
  EXPECT_NE(line101.find("16.0"), std::string::npos) << line101;
  EXPECT_NE(line101.find("24.0"), std::string::npos) << line101;
  EXPECT_NE(line102.find("6.5"), std::string::npos) << line102;
  EXPECT_EQ(line102.find("9.0"), std::string::npos) << line102;
  // The holiday hours of the year are not in any month cell.
  for (const std::string* line : {&line101, &line102, &line103}) {
    EXPECT_EQ(line->find("160.0"), std::string::npos) << *line;
    EXPECT_EQ(line->find("80.0"), std::string::npos) << *line;
  }
  EXPECT_NE(line103.find("0.0"), std::string::npos) << line103;
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}

TEST_F(UnpaidLeaveByNumber, CellsOfTheViewByMonthAndTheDepartmentSums) {
  Write({{101, 1, {{"Y51a", "16000"}, {"Y51w", "20"}, {"Y52e", "800"}},
          {{"h_ZakVolnoNepl", 800, 1}, {"h_MimVolnoNepl", 250, 2}}},
         {102, 1, {{"Y51a", "4000"}, {"Y51c", "1000"}, {"Y52e", "800"}}, {{"h_ZakVolnoNepl", 100, 2}}},
         {103, 2, {{"Y51a", "8000"}, {"Y52e", "800"}}, {}}},
        2);
  // The view the run builds, read cell by cell.
  ph::NeplHodinyTTableIndexFilter* view = nullptr;
  std::vector<std::vector<std::string>> cells;
  (void)pel::reports::SetReportEmployeeSelector(
      [&](pel::tableview::TExtTableIndexFilter& v, const std::string&, int& list) {
        view = dynamic_cast<ph::NeplHodinyTTableIndexFilter*>(&v);
        list = -1;
        return true;
      });
  const auto pages = pel::testsupport::CapturePreviewPages([&] {
    ph::RunUnpaidLeave();
    ASSERT_NE(view, nullptr);
    for (int row = 0; row < 3; ++row) {
      std::vector<std::string> line;
      for (const std::string& key : {ph::UnpaidLeaveMonthColumn(1), ph::UnpaidLeaveMonthColumn(2),
                                    ph::UnpaidLeaveMonthColumn(3), std::string(ph::kUnpaidLeaveTotalColumn),
                                    std::string("_DovLetosni"), std::string("_SumaDovLetosni"),
                                    std::string("_SumaDovLonska"), std::string("_Utvar")}) {
        std::string text;
        double value = 0;
        EXPECT_TRUE(view->GetRowItemByKey(row, key, -1, value, text));
        line.push_back(text);
      }
      cells.push_back(line);
    }
  });
  ph::FreeUnpaidLeave();
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(cells.size(), 3u);
  // Months 1 and 2 read, month 3 after the processed one empty; the gross
  // holiday hours add the additional holiday (10 h) and run by department.
  const std::vector<std::vector<std::string>> expected = {
      {"8.0", "2.5", "", "10.5", "160.0", "160.0", "2.0", "1"},
      {"", "1.0", "", "1.0", "50.0", "210.0", "2.0", "1"},
      {"", "", "", "0.0", "80.0", "80.0", "", "2"},
  };
  EXPECT_EQ(cells, expected);
}

TEST_F(UnpaidLeaveByNumber, ClosingTheSelectionPrintsNothing) {
  Write({{101, 1, {{"Y51a", "16000"}}, {{"h_ZakVolnoNepl", 800, 1}}}}, 2);
  (void)pel::reports::SetReportEmployeeSelector(
      [](pel::tableview::TExtTableIndexFilter&, const std::string&, int&) { return false; });
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(193, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->entries().empty());
}

}  // namespace
