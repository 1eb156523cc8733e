/*
 * Checks the meal allowance report at three depths: single cells and the row filter, the rendered
 * pages, and a full run as report 207. The view tests turn Allowance values into employee records
 * under one filter object, then read cells, sort or print from it. The run tests start from
 * payroll sheets and answer the sort question through a hook. The expected figures rest on one
 * split: the part within the tax-free limit and the part above it add up to the whole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "core/statutory/statutory_values.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/frame/ReportFrame.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "reports/wages/U_S_StravPaus.h"
#include "testsupport/reports/ReportPages.h"

using namespace pel;

namespace meal_allowance_test {

using pel::testsupport::PageHas;
using pel::testsupport::recap::Person;
using testsupport::recap::TrailingFigures;

// An allowance of `per_day` crowns for `days` days in March 2026, split at
// the year's tax-free limit per shift as the computation splits it.
struct Allowance {
  int department;
  int days;
  int per_day;
  std::int32_t cost_centre = 0;
};

std::int32_t Whole(const Allowance& a) { return a.days * a.per_day; }
// Multiplies the limit by the days before rounding, so half crowns are not rounded day by day. For
// 10 days at 150 the limit is 10 * 129.50 = 1295 and 1500 - 1295 = 205 lies above it; at 100 a day
// the difference is negative and becomes 0.
std::int32_t AboveLimit(const Allowance& a) {
  const double limit = *core::statutory::meal_allowance_max(2026, 3) / 100.0;
  return std::max<std::int32_t>(0, Whole(a) - static_cast<std::int32_t>(std::lround(a.days * limit)));
}

class MealAllowanceView : public testsupport::recap::RecapPeriod {
 protected:
  // Both objects are released before the base fixture takes its period down, the job first because
  // it was created over the view.
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  // Replaces any earlier view, so record pointers taken before a second call no longer belong to
  // the current one. Rows stand in the order of the list; nothing is sorted here.
  reports::TStravPausTableIndexFilter& Build(const std::vector<Allowance>& people, int sort_line) {
    std::vector<Person> persons;
    for (const Allowance& a : people)
      persons.push_back({a.department,
                         {{"pd_DnyStravne", a.days}, {"M_PrispStravne", Whole(a)}, {"M_StravneNadZakVysi", AboveLimit(a)}},
                         {}});
    view = std::make_unique<reports::TStravPausTableIndexFilter>();
    Fill(*view, persons);
    for (std::size_t i = 0; i < people.size(); ++i) {
      master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(static_cast<int>(i), -1);
      // MealAllowanceRowFilter refuses a record with 0 here, as WhoIsListed shows.
      e->m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
      e->m().set_i32(master::kmen::STREDZUCT, people[i].cost_centre);
    }
    view->SortLine = sort_line;
    view->Month = 3;
    return *view;
  }
  // An empty text is a valid cell, as for zero days, so a failed lookup is told by the call's
  // return value and reported with its key.
  std::string Cell(int row, const char* key) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByKey(row, key, -1, value, text)) << key;
    return text;
  }
  std::unique_ptr<reports::TStravPausTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

TEST_F(MealAllowanceView, WithinAndAboveTheLimitOfTheYear) {
  // The limit is held in hundredths of a crown. The cells expected below are worked out from
  // 129.50, so another limit ends the test here.
  ASSERT_EQ(core::statutory::meal_allowance_max(2026, 3), 12950);
  struct Case {
    Allowance a;
    const char *days, *within, *above, *whole;
    bool listed;
  };
  // 100 a day lies within 129.50, 150 a day lies 20.50 above it.
  for (const Case& c : {Case{{1, 10, 100}, "10", "1000", "0", "1000", true},
                        Case{{1, 10, 150}, "10", "1295", "205", "1500", true},
                        Case{{1, 0, 0}, "", "0", "0", "0", false}}) {
    SCOPED_TRACE(c.whole);
    Build({c.a}, 1);
    EXPECT_EQ(Cell(0, "pd_DnyStravne"), c.days);
    EXPECT_EQ(Cell(0, "xPriplStravneZaklad"), c.within);
    EXPECT_EQ(Cell(0, "M_StravneNadZakVysi"), c.above);
    EXPECT_EQ(Cell(0, "M_PrispStravne"), c.whole);
    EXPECT_EQ(reports::MealAllowanceRowFilter(*view->EOLKmen->RecordAt(0, -1), 3, 3), c.listed);
  }
}

TEST_F(MealAllowanceView, WhoIsListed) {
  Build({{1, 5, 0}, {1, 0, 0}}, 1);
  // Days without an allowance do not list an employee.
  master::Type_Kmen_obj* days_only = view->EOLKmen->RecordAt(0, -1);
  EXPECT_FALSE(reports::MealAllowanceRowFilter(*days_only, 3, 3));
  Build({{1, 10, 100}}, 1);
  master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(0, -1);
  EXPECT_TRUE(reports::MealAllowanceRowFilter(*e, 3, 3));
  // Another month, a record never posted this year, one the loader marked.
  EXPECT_FALSE(reports::MealAllowanceRowFilter(*e, 4, 4));
  e->m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 0);
  EXPECT_FALSE(reports::MealAllowanceRowFilter(*e, 3, 3));
  // Put back to 1, so that the load marker alone can cause the next refusal.
  e->m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
  (void)e->SetLoadMarker(1);
  EXPECT_FALSE(reports::MealAllowanceRowFilter(*e, 3, 3));
}

// Departments 1, 1, 2; cost centres 7, 3, 7.
const std::vector<Allowance> kThree = {{1, 10, 100, 7}, {1, 10, 150, 3}, {2, 4, 100, 7}};

TEST_F(MealAllowanceView, GroupSumsRestartWithTheDepartmentOrTheCostCentre) {
  struct Expect {
    int row;
    const char *group_whole, *group_above, *group_days, *total_whole, *total_within;
  };
  struct Case {
    int sort_line;
    std::vector<Expect> rows;
  };
  for (const Case& c :
       {Case{1, {{0, "", "", "", "1000", "1000"}, {2, "", "", "", "2900", "2695"}}},
        Case{2, {{0, "1000", "0", "10", "1000", "1000"}, {1, "2500", "205", "20", "2500", "2295"},
                 {2, "400", "0", "4", "2900", "2695"}}},
        // The rows as they stand: 7, 3, 7 is three groups.
        Case{4, {{0, "1000", "0", "10", "1000", "1000"}, {1, "1500", "205", "10", "2500", "2295"},
                 {2, "400", "0", "4", "2900", "2695"}}}}) {
    SCOPED_TRACE(c.sort_line);
    Build(kThree, c.sort_line);
    for (int pass = 0; pass < 2; ++pass)
      for (const Expect& x : c.rows) {
        SCOPED_TRACE(x.row);
        EXPECT_EQ(Cell(x.row, "_SumaCastkaUtvarCelkem"), x.group_whole);
        EXPECT_EQ(Cell(x.row, "_SumaCastkaNZVUtvar"), x.group_above);
        EXPECT_EQ(Cell(x.row, "_SumaPocetDnuUtvar"), x.group_days);
        EXPECT_EQ(Cell(x.row, "_SumaCastkaCelkem"), x.total_whole);
        // This sum takes the part within the limit, _SumaCastkaCelkem the whole amount: at row 2
        // they differ by the 205 above the limit.
        EXPECT_EQ(Cell(x.row, "_SumaCastka"), x.total_within);
      }
  }
}

TEST_F(MealAllowanceView, CostCentreOrderThenName) {
  // Cost centres compare as numbers: as text, 12 would come before 3. The two employees of 12 are
  // listed against their name order, so the sort has to swap them.
  Build({{1, 1, 100, 12}, {1, 1, 100, 3}, {1, 1, 100, 12}}, 4);
  view->EOLKmen->RecordAt(0, -1)->m().set_text(master::kmen::PRIJMENI, "Čermák");
  view->EOLKmen->RecordAt(2, -1)->m().set_text(master::kmen::PRIJMENI, "Cibulka");
  view->EOLKmen->SortWithCompare(reports::CompareByCostCentreAndName, -1, false);
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i)
    order.push_back(std::to_string(view->EOLKmen->RecordAt(i, -1)->m().i32(master::kmen::STREDZUCT)) + " " +
                    view->EOLKmen->RecordAt(i, -1)->m().text(master::kmen::PRIJMENI));
  EXPECT_EQ(order, (std::vector<std::string>{"3 Zaměstnanec 2", "12 Cibulka", "12 Čermák"}));
}

TEST_F(MealAllowanceView, ThePrintedGroupsPagesAndTotals) {
  struct Case {
    int sort_line;
    std::size_t pages, footers;
    const char* footer;
  };
  for (const Case& c : {Case{1, 1, 0, "Celkem útvar:"}, Case{2, 1, 2, "Celkem útvar:"}, Case{3, 2, 2, "Celkem útvar:"},
                        Case{5, 3, 3, "Celkem nákl.s"}}) {
    SCOPED_TRACE(c.sort_line);
    Build(kThree, c.sort_line);
    job = printtemplates::TExtKovraSes::CreateWithFilter(
        [line = c.sort_line](std::ostream& out) { reports::BuildMealAllowanceLayout(out, line); }, *view);
    job->SetOutputFile(period.data_dir() + "strav.pts");
    reports::PrepareMealAllowanceJob(*job);
    const auto pages = testsupport::RenderReportPages(*job);
    const std::string all = ::testing::PrintToString(pages);
    ASSERT_EQ(pages.size(), c.pages) << all;
    EXPECT_TRUE(PageHas(pages[0], "Příspěvek na stravné zaměstnanců za období")) << all;
    // The text rendering cuts the headings that run into their neighbours.
    EXPECT_TRUE(PageHas(pages[0], "Za počet dnů")) << all;
    EXPECT_TRUE(PageHas(pages[0], "limit")) << all;
    std::size_t footers = 0;
    std::vector<long long> total;
    for (const auto& page : pages)
      for (const std::string& line : page) {
        if (line.find(c.footer) != std::string::npos) ++footers;
        if (line.find("Celkem organizace:") != std::string::npos) total = TrailingFigures(line);
      }
    EXPECT_EQ(footers, c.footers) << all;
    EXPECT_EQ(total, (std::vector<long long>{2695, 205, 2900})) << all;
    // The next Build destroys the view this job was created over, so the job goes first.
    job.reset();
  }
}

class MealAllowanceRun : public testsupport::statistics::StatisticsRun {};

TEST_F(MealAllowanceRun, NoSortChosenBuildsNothing) {
  Start(3);
  (void)reports::SetSortChooser([](const std::vector<std::string>&, const std::string&, const std::string&) { return 0; });
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(207, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("Sestava nebude vytvořena - nebylo vybráno třídění"), std::string::npos)
      << dialogs->texts();
}

TEST_F(MealAllowanceRun, TheMonthsAllowancesByDepartment) {
  // The second employee has days but no allowance: he is not listed.
  Sheets(3,
         {{1, {{"M_PrispStravne", 1500, 3}, {"M_StravneNadZakVysi", 205, 3}, {"pd_DnyStravne", 10, 3}}, {}},
          {1, {{"pd_DnyStravne", 4, 3}}, {}},
          {2, {{"M_PrispStravne", 400, 3}, {"pd_DnyStravne", 4, 3}}, {}}},
         3, 3);
  (void)reports::SetSortChooser([](const std::vector<std::string>& lines, const std::string&, const std::string&) {
    // The answer is the sort line itself: 3 prints a page per department, as SortLine 3 does in
    // the view test, and 0 means none was chosen.
    EXPECT_EQ(lines.size(), 5u);
    return 3;
  });
  const auto pages = testsupport::RunReportPages(207);
  const std::string all = ::testing::PrintToString(pages);
  // A page per department.
  ASSERT_EQ(pages.size(), 2u) << all << dialogs->texts();
  std::vector<long long> total;
  for (const std::string& line : pages[1])
    if (line.find("Celkem organizace:") != std::string::npos) total = TrailingFigures(line);
  // 1500 splits into 1295 and 205; the 400 of department 2 has nothing above the limit, so 1295 +
  // 400 = 1695 lies within.
  EXPECT_EQ(total, (std::vector<long long>{1695, 205, 1900})) << all;
  // An employee's line carries its department, number, days, within, above
  // and whole: two of them.
  std::size_t rows = 0;
  for (const auto& page : pages)
    for (const std::string& line : page)
      if (line.find("Celkem") == std::string::npos && TrailingFigures(line).size() == 6) ++rows;
  EXPECT_EQ(rows, 2u) << all;
}

}  // namespace meal_allowance_test
