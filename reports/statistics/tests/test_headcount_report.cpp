#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/U_S_PocP.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::reports::PocPTKovraSes;
using pel::reports::TPocPTableIndexFilter;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

// The same items in each of the months given.
std::vector<Value> Months(std::initializer_list<int> months, std::initializer_list<Value> values) {
  std::vector<Value> out;
  for (int m : months)
    for (Value v : values) {
      v.month = m;
      out.push_back(v);
    }
  return out;
}

std::vector<Value> Join(std::vector<Value> a, const std::vector<Value>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class HeadcountReport : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }

  TPocPTableIndexFilter& Build(const std::vector<Person>& people, int first, int last) {
    view = std::make_unique<TPocPTableIndexFilter>();
    Fill(*view, people);
    view->Year = 2026;
    view->FirstMonth = first;
    view->LastMonth = last;
    view->Accumulate();
    return *view;
  }

  // The job's rows as the report prints them.
  std::vector<std::vector<std::string>> Rows() {
    job = std::make_unique<PocPTKovraSes>(pel::reports::BuildPocPLayout, *view);
    job->SetOutputFile(period.data_dir() + "pocp.pts");
    pel::reports::PreparePocPJob(*job);
    std::vector<std::vector<std::string>> rows;
    auto* table = job->RowTable();
    for (int r = 0; r < table->Count(); ++r) {
      std::vector<std::string> row;
      for (int c = 0; c < table->ColumnCount(); ++c) row.push_back(table->GetCellText(r, c));
      rows.push_back(row);
    }
    return rows;
  }

  std::unique_ptr<TPocPTableIndexFilter> view;
  std::unique_ptr<PocPTKovraSes> job;
};

// A regular employee: counted in every month of the quarter.
const std::vector<Value> kRegular = Months({1, 2, 3}, {{"KD_SkladbaMzd", 1},
                                                         {"pd_EvidStav", 100},
                                                         {"pd_PrepStav", 50},
                                                         {"pd_EvStav", 1},
                                                         {"h_HodCelkem", 16000},
                                                         {"M_MesMzd", 30000}});

// Department 0 heads the list and belongs to no department; a second job
// in the last month counts recalculated but not among the last day's
// persons; shortened time counts for Y1c 3; the disabled by degree; an
// agreement with only its reward lies outside the headcount; a status that
// does not qualify counts nothing; a category of 21 or more is left out; a
// status the strict test refuses keeps column 17 empty.
const std::vector<Person> kHeadcountReportCompany = {
    {0, Months({1, 2, 3}, {{"KD_SkladbaMzd", 1}, {"pd_EvidStav", 100}, {"pd_EvStav", 1}})},
    {1, kRegular, {{"Y2e", "1"}, {"Y1c", "1"}, {"Y5a", "40"}, {"Y5b", "40"}}},
    {1,
     Join(Months({1, 2, 3}, {{"KD_SkladbaMzd", 1}, {"pd_EvidStav", 100}, {"pd_PrepStav", 100}, {"pd_EvStav", 1}}),
          {{"KD_Soubeh", 1, 3}, {"KD_StupenZPS", 1, 3}}),
     {{"Y1c", "3"}}},
    {1, Months({3}, {{"KD_SkladbaMzd", 2}, {"pd_EvidStav", 100}, {"pd_EvStav", 1}, {"KD_StupenZPS", 2}}), {{"Y1c", "3"}}},
    {2, {{"KD_DruhCinnosti", 2, 3}, {"M_OdmDohPrace", 5000, 3}}},
    {2, Months({1, 2, 3}, {{"pd_PracStav", 4}, {"pd_EvidStav", 100}, {"pd_EvStav", 1}, {"M_MesMzd", 9000}})},
    {3, Months({1, 2, 3}, {{"KD_SkladbaMzd", 25}, {"pd_EvidStav", 100}})},
    {3, {{"pd_PracStav", 1, 3}, {"M_MesMzd", 20000, 3}, {"M_Odstupne", 10000, 3}, {"M_KonkurencniDol", 700, 3}}},
};

}  // namespace

TEST_F(HeadcountReport, EmployeeMonthsIntoDepartmentsAndCategories) {
  Build(kHeadcountReportCompany, 1, 3);
  ASSERT_EQ(view->Departments.size(), 3u);
  EXPECT_EQ(view->Departments[0].label, "     1");
  struct Case {
    int department;  // index of the department in the report
    int category;
    int column;
    double value;  // the sum over the months, before the average
  };
  const Case cases[] = {
      // Both employees of category 1 in all three months: 6 person-months,
      // 4.5 recalculated; the last day counts one person, the second job
      // only recalculated.
      {0, 1, 2, 6.0},       {0, 1, 3, 3.0},  {0, 1, 4, 4.5},   {0, 1, 5, 1},    {0, 1, 6, 0},
      {0, 1, 7, 1},         {0, 1, 8, 1.5},  {0, 1, 9, 0.5},   {0, 1, 13, 0},   {0, 1, 15, 480},
      {0, 1, 16, 90000},    {0, 1, 10, 0},
      // Shortened time by Y1c 3, a severe disability.
      {0, 2, 5, 1},         {0, 2, 6, 1},    {0, 2, 14, 1},    {0, 2, 13, 0},
      // The agreement: outside the headcount, its reward in both costs.
      {1, 0, 10, 1},        {1, 0, 2, 0},    {1, 0, 5, 0},     {1, 0, 17, 5000}, {1, 0, 18, 5000},
      {1, 0, 16, 0},
      // Status 1: counted normally, refused by the strict test.
      {2, 0, 16, 20700},    {2, 0, 17, 0},   {2, 0, 18, 10700},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(view->Departments[static_cast<std::size_t>(c.department)]
                    .cells[static_cast<std::size_t>(c.category)][static_cast<std::size_t>(c.column - 1)],
                c.value, 1e-9)
        << c.department << "/" << c.category << " column " << c.column;
  // Category 25 and status 4 leave nothing; the company cell adds the
  // departments; the table by category holds the categories met, in order.
  EXPECT_EQ(view->Departments[2].cells[0][1], 0);
  EXPECT_NEAR(view->Company[1][1], 6.0, 1e-9);
  ASSERT_EQ(view->CategoryRows.size(), 3u);
  EXPECT_EQ(view->CategoryRows[0][0], 0);
  EXPECT_EQ(view->CategoryRows[2][0], 2);
  EXPECT_EQ(pel::reports::PocPCategoryRowCount(), 3);
}

// The rows: averages over the months of the range, the department's and the
// company's totals growing row by row, the table by category at the end;
// an empty category 0 gives no row, a category met gives one.
TEST_F(HeadcountReport, RowsAverageOverTheRangeWithRunningTotals) {
  Build(kHeadcountReportCompany, 1, 3);
  const auto rows = Rows();
  // Department 1: categories 1 and 2; department 2: category 0;
  // department 3: category 0.
  ASSERT_EQ(rows.size(), 4u);
  const auto cell = [&](std::size_t row, int column) { return rows[row][static_cast<std::size_t>(column)]; };
  // Columns: 1 + 18 values, 18 department totals, 18 company totals, then
  // 18 per category row.
  const auto value = [](int c) { return c; };
  const auto department = [](int c) { return 18 + c; };
  const auto company = [](int c) { return 36 + c; };
  const auto category = [](int row, int c) { return 54 + 18 * (row - 1) + c; };
  EXPECT_EQ(cell(0, 0), "     1");
  EXPECT_EQ(cell(0, value(1)), "1");
  EXPECT_EQ(cell(0, value(2)), "2.00");
  EXPECT_EQ(cell(0, value(4)), "1.50");
  EXPECT_EQ(cell(0, value(8)), "1.50");
  EXPECT_EQ(cell(0, value(16)), "90000");
  EXPECT_EQ(cell(1, value(2)), "0.33");
  EXPECT_EQ(cell(1, department(2)), "2.33");
  EXPECT_EQ(cell(1, department(5)), "2");
  EXPECT_EQ(cell(2, department(2)), "0.00");  // department 2 starts again
  EXPECT_EQ(cell(2, department(10)), "1");
  EXPECT_EQ(cell(3, company(2)), "2.33");
  EXPECT_EQ(cell(3, company(16)), "110700");
  EXPECT_EQ(cell(3, company(18)), "15700");
  EXPECT_EQ(cell(0, category(2, 2)), "2.00");
  EXPECT_EQ(cell(3, category(3, 14)), "1");
}

// One employee in the headcount in every month of the range: 1.00 in the
// average columns, the last day only once, whatever the range.
TEST_F(HeadcountReport, AnEmployeeOfEveryMonthAveragesToOne) {
  for (const auto& [first, last] : {std::pair{3, 3}, {1, 3}, {2, 3}}) {
    SCOPED_TRACE(std::to_string(first) + "-" + std::to_string(last));
    Build({{1, kRegular, {{"Y2e", "1"}}}}, first, last);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], "1.00");
    EXPECT_EQ(rows[0][3], "1.00");
    EXPECT_EQ(rows[0][4], "0.50");
    EXPECT_EQ(rows[0][5], "1");
    EXPECT_EQ(rows[0][15], std::to_string(160 * (last - first + 1)) + ".00");
  }
}

// A company of more departments than the old fixed table held is counted
// whole: every department gets its rows and the company's totals all of
// them.
TEST_F(HeadcountReport, EveryDepartmentIsCountedBeyondTheHundredth) {
  std::vector<Person> people;
  for (int d = 1; d <= 130; ++d)
    people.push_back({d, {{"KD_SkladbaMzd", 3}, {"pd_EvidStav", 100}, {"pd_EvStav", 1}}});
  Build(people, 3, 3);
  EXPECT_EQ(view->Departments.size(), 130u);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 130u);
  EXPECT_EQ(rows.back()[0], "   130");
  EXPECT_EQ(rows.back()[36 + 2], "130.00");
  EXPECT_EQ(rows.back()[36 + 5], "130");
}

TEST(HeadcountReportNames, CategoryColumnsAndPeriodText) {
  EXPECT_EQ(pel::reports::PocPCategoryColumn(1, 1), "_KatPracR1S1");
  EXPECT_EQ(pel::reports::PocPCategoryColumn(3, 12), "_KatPracR312");
  EXPECT_EQ(pel::reports::PocPCategoryColumn(12, 5), "_KatPrac12S5");
  EXPECT_EQ(pel::reports::PocPCategoryColumn(21, 18), "_KatPrac2118");
  EXPECT_EQ(pel::reports::PocPPeriodText(3, 3, 2026), "Počet pracovníků za období 03/2026");
  EXPECT_EQ(pel::reports::PocPPeriodText(1, 3, 2026), "Počet pracovníků za období 01 - 03/2026");
  // Whole numbers round to the even neighbour.
  EXPECT_EQ(pel::reports::PocPColumnText(16, 2.5), "2");
  EXPECT_EQ(pel::reports::PocPColumnText(16, 3.5), "4");
  EXPECT_EQ(pel::reports::PocPColumnText(2, 0.333), "0.33");
}

// The printed report: the period, a group per department with its totals,
// the company's end with its table by category; paging by department puts
// each department on a page of its own, and the company's end follows on
// a page of its own.
TEST_F(HeadcountReport, ThePrintedPagesPageByDepartmentOnRequest) {
  for (bool paging : {false, true}) {
    SCOPED_TRACE(paging);
    pel::reports::SetPocPPageByDepartment(paging);
    Build(kHeadcountReportCompany, 1, 3);
    job = std::make_unique<PocPTKovraSes>(pel::reports::BuildPocPLayout, *view);
    job->SetOutputFile(period.data_dir() + "pocp.pts");
    pel::reports::PreparePocPJob(*job);
    const auto pages = pel::testsupport::RenderReportPages(*job);
    ASSERT_FALSE(pages.empty());
    // The company's end starts a page of its own.
    ASSERT_EQ(pages.size(), paging ? 4u : 2u) << ::testing::PrintToString(pages);
    for (int d = 1; d <= 3; ++d)
      EXPECT_TRUE(pel::testsupport::PageHas(pages[paging ? static_cast<std::size_t>(d - 1) : 0u],
                                            "Útvar :    " + std::to_string(d)))
          << d;
    for (const char* text : {"Počet pracovníků za období 01 - 03/2026", "Útvar :", "Mimo evidenční",
                             "480.00  90000"})
      EXPECT_TRUE(pel::testsupport::PageHas(pages[0], text)) << text << ::testing::PrintToString(pages);
    EXPECT_TRUE(pel::testsupport::PageHas(pages.back(), "Organizace")) << ::testing::PrintToString(pages);
    EXPECT_TRUE(pel::testsupport::PageHas(pages.back(), "1 480.00 110700 5000 15700")) << ::testing::PrintToString(pages);
    job.reset();
    view.reset();
  }
  pel::reports::SetPocPPageByDepartment(false);
}
