// The holiday plan: the figures of an employee's line, the department sums
// along the rows, and the three reports run by number with their pages read
// back (one also as PDF).

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reports/personnelholiday/U_P_PlDo.h"
#include "reports/personnelholiday/tests/holiday_company.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"

namespace {

namespace ph = pel::reports::personnelholiday;
using pel::testsupport::PageHas;
using pel::testsupport::personnelholiday::HolidayPerson;
using HolidayPlanItems = std::vector<std::pair<std::string, std::string>>;

class HolidayPlanLines : public pel::testsupport::ReportRunTest {
 protected:
  // A view over employees of these departments and master items.
  void Fill(const std::vector<std::pair<int, HolidayPlanItems>>& people) {
    view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
    for (const auto& [department, items] : people) {
      auto e = std::make_unique<pel::master::Type_Kmen_obj>();
      EXPECT_TRUE(e->SetItemByKey("Y1b", std::to_string(department)));
      for (const auto& [key, text] : items) EXPECT_TRUE(e->SetItemByKey(key, text)) << key;
      view.EOLKmen->Add(std::move(e));
    }
  }
  std::string Cell(int row, const std::string& key) {
    std::string text;
    double value = 0;
    EXPECT_TRUE(view.GetRowItemByKey(row, key, -1, value, text)) << key;
    return text;
  }
  ph::PlanDovTTableIndexFilter view;
};

TEST_F(HolidayPlanLines, EntitlementRemainderAndTakenOfOneLine) {
  const struct {
    const char* what;
    HolidayPlanItems items;
    const char* this_year, *entitlement, *remaining, *taken, *last_year, *left_2020;
  } cases[] = {
      // 160 h this year, 16 h of last year and 2 days left from 2020 at an
      // 8-hour day: 160 + 16 + 2 x 8 hours, 2 + 176 / 8 days.
      {"whole entitlement", {{"Y51a", "16000"}, {"Y51b", "1600"}, {"Y51w", "20"}, {"Y52e", "800"}},
       "160.00", "192.00 h (24.0 d)", "192.00 h (24.0 d)", "0", "16.00", "2.0"},
      // 40 h of this year, 4 h of last year's and one 2020 day taken:
      // 120 + 12 + 1 x 8 hours left, 15 + 1.5 + 1 days.
      {"partly taken",
       {{"Y51a", "16000"}, {"Y51b", "1600"}, {"Y51w", "20"}, {"Y52e", "800"}, {"Y51d", "4000"}, {"Y51e", "400"}, {"Y51v", "10"}},
       "160.00", "192.00 h (24.0 d)", "140.00 h (17.5 d)", "52.00 h", "16.00", "2.0"},
      // Nothing granted: the whole cells stay empty, this year's shows 0.00.
      {"nothing", {{"Y52e", "800"}}, "0.00", "", "", "0", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fill({{1, c.items}});
    EXPECT_EQ(Cell(0, "_DovLetosni"), c.this_year);
    EXPECT_EQ(Cell(0, "_NarokCelkem"), c.entitlement);
    EXPECT_EQ(Cell(0, "_ZustatekCelkem"), c.remaining);
    EXPECT_EQ(Cell(0, "_CerpDovCelkem"), c.taken);
    EXPECT_EQ(Cell(0, "Y51b"), c.last_year);
    EXPECT_EQ(Cell(0, "Y51w"), c.left_2020);
  }
}

TEST_F(HolidayPlanLines, DepartmentSumsRestartAtEveryChangeOfDepartment) {
  // Departments listed alternately, as a selection ordered by name gives.
  Fill({{1, {{"Y51a", "10000"}, {"Y51b", "1000"}, {"Y52e", "800"}}},
        {1, {{"Y51a", "5000"}, {"Y52e", "800"}, {"Y51d", "800"}}},
        {2, {{"Y51a", "8000"}, {"Y52e", "800"}}},
        {1, {{"Y51a", "2000"}, {"Y51w", "15"}, {"Y52e", "800"}}}});
  const struct {
    int row;
    const char* this_year, *entitlement, *taken, *last_year;
  } rows[] = {{0, "100.00", "110.00 h", "", "10.00"},
              {1, "150.00", "160.00 h", "8.00 h", "10.00"},
              {2, "80.00", "80.00 h", "", ""},
              // Back to department 1: a new group, its sums start again.
              {3, "20.00", "32.00 h", "", ""}};
  // Asked out of order and twice: the sums follow the rows, not the asking.
  for (int pass = 0; pass < 2; ++pass)
    for (auto it = std::rbegin(rows); it != std::rend(rows); ++it) {
      SCOPED_TRACE(it->row);
      EXPECT_EQ(Cell(it->row, "_SumaDovLetosni"), it->this_year);
      EXPECT_EQ(Cell(it->row, "_SNarokCelkem"), it->entitlement);
      EXPECT_EQ(Cell(it->row, "_SCerpDovCelkem"), it->taken);
      EXPECT_EQ(Cell(it->row, "_SumaDovLonska"), it->last_year);
    }
  EXPECT_EQ(Cell(3, "_SumaDov2020"), "1.5");
  EXPECT_EQ(Cell(2, "_SumaDov2020"), "");
  EXPECT_EQ(Cell(0, "_Utvar"), "1");
  EXPECT_EQ(Cell(2, "_Utvar"), "2");
}

TEST_F(HolidayPlanLines, AgreementsToCompleteAJobAndStatus20StayOut) {
  const struct {
    const char* status, *activity;
    bool printed;
  } cases[] = {{"0", "0", true}, {"8", "1", true}, {"20", "0", false}, {"0", "2", false}, {"0", "22", false}};
  for (const auto& c : cases) {
    pel::master::Type_Kmen_obj e;
    ASSERT_TRUE(e.SetItemByKey("Y10d", c.status));
    ASSERT_TRUE(e.SetItemByKey("Y3f", c.activity));
    EXPECT_EQ(ph::AcceptHolidayPlanEmployee(e), c.printed) << c.status << " " << c.activity;
  }
}

class HolidayPlanByNumber : public pel::testsupport::personnelholiday::HolidayCompanyTest {};

TEST_F(HolidayPlanByNumber, TheThreeVariantsPrintTheirEntitlementBlock) {
  Write({{101, 1, {{"Y51a", "16000"}, {"Y51b", "1600"}, {"Y51w", "20"}, {"Y52e", "800"}, {"Y51d", "4000"}}},
         {102, 2, {{"Y51a", "8000"}, {"Y52e", "800"}}}},
        5);
  std::string key;
  (void)pel::reports::SetReportEmployeeSelector(
      [&key](pel::tableview::TExtTableIndexFilter&, const std::string& selection_key, int& list) {
        key = selection_key;
        list = -1;
        return true;
      });
  // The page text keeps every cell whole, as the PDF test reads them.
  const struct {
    int number;
    std::vector<std::string> shown, not_shown;
  } cases[] = {
      {101,
       {"Plán dovolených na rok 2026", "Dovolená nárok", "letos(h)", "loni(h)", "160.0", "Celkem hod. za útvar 1",
        "Celkem hod. za útvar 2                   80.00", "Plán dovolené na měsíc", "   101", "   102"},
       {"hodin (dnů)", "Dovolená zůstatek", " h ("}},
      {215, {"Dovolená nárok", "hodin (dnů)", "192.00 h (24.0 d)", "útvar 1          192.00 h", "80.00 h (10.0 d)"},
       {"letos(h", "40.00 h"}},
      // May: the remainder in the block, the holiday taken from January in
      // the merged cell ("0" without any), its department sum below.
      {216,
       {"Dovolená zůstatek", "152.00 h (19.0 d)      40.00 h", "útvar 1          152.00 h           40.00 h",
        "80.00 h (10.0 d)          0"},
       {"192.00 h"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    int shown = 0;
    const auto pages = pel::testsupport::RunReportPages(c.number, &shown);
    EXPECT_EQ(key, "S14T");
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
    for (const std::string& text : c.shown) EXPECT_TRUE(PageHas(pages[0], text)) << text << "\n" << ::testing::PrintToString(pages[0]);
    for (const std::string& text : c.not_shown) EXPECT_FALSE(PageHas(pages[0], text)) << text;
  }
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}

TEST_F(HolidayPlanByNumber, ClosingTheSelectionPrintsNothing) {
  Write({{101, 1, {{"Y51a", "16000"}, {"Y52e", "800"}}}}, 2);
  (void)pel::reports::SetReportEmployeeSelector(
      [](pel::tableview::TExtTableIndexFilter&, const std::string&, int&) { return false; });
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(215, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->entries().empty());
}

TEST_F(HolidayPlanByNumber, ThePdfOfTheJanuaryPlanReadsBack) {
  Write({{101, 3, {{"Y51a", "16000"}, {"Y51b", "1600"}, {"Y51w", "20"}, {"Y52e", "800"}}}}, 1);
  // In January variant 2 has no past months: twelve open cells, no taken cell.
  const auto pages = pel::testsupport::CapturePreviewPages([] { ph::RunHolidayPlan(2); });
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "192.00 h (24.0 d)")) << ::testing::PrintToString(pages[0]);
  // The employee's line ends with the block: no cell of holiday taken.
  for (const std::string& line : pages[0]) {
    if (line.find("   101") != std::string::npos) {
      EXPECT_TRUE(line.ends_with("192.00 h (24.0 d)")) << line;
    }
  }
  ASSERT_NE(ph::HolidayPlanJob(), nullptr);
  std::string pdf;
  ASSERT_TRUE(ph::HolidayPlanJob()->Report().output->WritePdf(pdf));
  ph::FreeHolidayPlan();
  const std::string file = run->data_dir() + "plan.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  EXPECT_EQ(pel::testsupport::RunTool({"qpdf", "--check", file}).exit_code, 0);
  const auto text = pel::testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  for (const char* t : {"Plán dovolených na rok 2026", "Dovolená zůstatek", "192.00 h (24.0 d)", "Podpis", "Celk."})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

}  // namespace
