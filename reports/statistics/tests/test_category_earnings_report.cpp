#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/U_S_PrK2.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;
using Cells = std::vector<std::string>;

// A month with the monthly wage and the converted headcount (hundredths)
// and an actual working-time fund; the other values of the month follow.
std::vector<Value> CategoryEarningsReportMonth(int month, int wage, int heads, std::vector<Value> more = {}) {
  std::vector<Value> v = {{"M_MesMzd", wage}, {"pd_PrepStav", heads}, {"KD_ZFPDskutecny", 20}};
  v.insert(v.end(), more.begin(), more.end());
  for (Value& x : v) x.month = month;
  return v;
}

std::vector<Value> Months(std::initializer_list<std::vector<Value>> parts) {
  std::vector<Value> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Person CategoryEarningsReportEmployee(int department, int category, std::vector<Value> sheet) {
  return {department, std::move(sheet), {{"Y59a", std::to_string(category)}}};
}

// Four employees over months 1 and 2, in the order of department and
// category.
std::vector<Person> Company() {
  return {
      // Both months count; the state body's reward (49) is not in the fund,
      // the pay of sick days (80) is.
      CategoryEarningsReportEmployee(1, 2, Months({CategoryEarningsReportMonth(1, 30000, 100, {{"M_OdmStatOrg", 5000}, {"M_NahrSickDays", 600}}),
                             CategoryEarningsReportMonth(2, 30000, 100, {{"M_NahrSickDays", 600}})})),
      // CategoryEarningsReportMonth 2 is an agreement.
      CategoryEarningsReportEmployee(1, 2, Months({CategoryEarningsReportMonth(1, 20000, 50), CategoryEarningsReportMonth(2, 20000, 50, {{"KD_DruhCinnosti", 2}})})),
      // CategoryEarningsReportMonth 1 has no actual working-time fund; month 2 is activity 3
      // without a special activity.
      CategoryEarningsReportEmployee(1, 10, Months({CategoryEarningsReportMonth(1, 15000, 100, {{"KD_ZFPDskutecny", 0}}),
                              CategoryEarningsReportMonth(2, 15000, 100, {{"KD_DruhCinnosti", 3}})})),
      // Activity 5 counts.
      CategoryEarningsReportEmployee(2, 3, Months({CategoryEarningsReportMonth(1, 25000, 100, {{"KD_DruhCinnosti", 5}}), CategoryEarningsReportMonth(2, 25000, 100)})),
  };
}

Cells CellsOf(const std::string& line) {
  Cells cells;
  std::size_t at = line.find_first_not_of(' ');
  while (at != std::string::npos) {
    const std::size_t gap = line.find("  ", at);
    cells.push_back(line.substr(at, gap == std::string::npos ? std::string::npos : gap - at));
    at = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
  }
  return cells;
}

bool HasLine(const std::vector<pel::testsupport::ReportPage>& pages, const Cells& cells) {
  for (const auto& page : pages)
    for (const auto& line : page)
      if (CellsOf(line) == cells) return true;
  return false;
}

class CategoryEarningsReport : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  pel::reports::PrKZAM2TTableIndexFilter& Build(const std::vector<Person>& people, bool by_department, int first,
                                                int last) {
    view = std::make_unique<pel::reports::PrKZAM2TTableIndexFilter>();
    Fill(*view, people);
    view->ByDepartment = by_department;
    view->FirstMonth = first;
    view->LastMonth = last;
    view->GatherCategoryTotals(-1);
    return *view;
  }
  std::vector<pel::testsupport::ReportPage> Render() {
    job = std::make_unique<pel::reports::PrKZAM2TKovraSes>(pel::reports::BuildAvgEarningsByCategoryLayout, *view);
    job->SetOutputFile(period.data_dir() + "categories.pts");
    EXPECT_TRUE(pel::reports::PrepareAvgEarningsByCategoryJob(*job, 2026));
    return pel::testsupport::RenderReportPages(*job);
  }
  std::unique_ptr<pel::reports::PrKZAM2TTableIndexFilter> view;
  std::unique_ptr<pel::reports::PrKZAM2TKovraSes> job;
};

}  // namespace

// By hand over months 1-2 (m = 2): department 1 category 2 has 2 × 30600
// and 20000 over 2.50 head-months (1.25 on average, 32480 a month),
// category 10 15000 over 1.00; the department 96200 over 3.50, its average
// divided by the rounded 1.75: 27486; department 2 category 3 50000 over
// 2.00. The organisation 146200 over 5.50: 2.75 and 26582. Without
// departments the categories come once each, in the order of the list.
TEST_F(CategoryEarningsReport, EmployeeMonthsIntoCategoriesByDepartmentOrForTheOrganisation) {
  const Cells org = {"146200", "2.75", "26582"};
  const auto with = [&org](Cells row) {
    row.insert(row.end(), org.begin(), org.end());
    return row;
  };
  Build(Company(), true, 1, 2);
  EXPECT_EQ(pel::reports::CategoryRows(view->Tables, 2),
            (std::vector<Cells>{
                with({"     1  ", "    2", "   81200", "1.25", "32480", "96200", "1.75", "27486"}),
                with({"     1  ", "   10", "   15000", "0.50", "15000", "96200", "1.75", "27486"}),
                with({"     2  ", "    3", "   50000", "1.00", "25000", "50000", "1.00", "25000"}),
            }));
  // The list in category order, as its sort gives it for the organisation.
  std::vector<Person> by_category = Company();
  std::swap(by_category[2], by_category[3]);
  Build(by_category, false, 1, 2);
  const auto rows = pel::reports::CategoryRows(view->Tables, 2);
  ASSERT_EQ(rows.size(), 3u);
  const char* categories[] = {"    2", "    3", "   10"};
  const char* wages[] = {"   81200", "   50000", "   15000"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i][0], "     0  ");
    EXPECT_EQ(rows[i][1], categories[i]);
    EXPECT_EQ(rows[i][2], wages[i]);
    EXPECT_EQ(rows[i][5], "146200");
    EXPECT_EQ(rows[i][8], "146200");
  }
}

// A department numbered 0 first in the list has its block, and a company of
// more departments and categories than the old store held keeps each; a
// category run whose months all fail prints no line.
TEST_F(CategoryEarningsReport, EveryDepartmentAndCategoryKeepsItsLine) {
  std::vector<Person> people;
  for (int d = 0; d < 110; ++d)
    for (int c = 1; c <= 11; c += 5) people.push_back(CategoryEarningsReportEmployee(d, c, CategoryEarningsReportMonth(2, 1000, 100)));
  people.push_back(CategoryEarningsReportEmployee(110, 4, CategoryEarningsReportMonth(2, 1000, 100, {{"KD_DruhCinnosti", 1}})));
  Build(people, true, 2, 2);
  const auto rows = pel::reports::CategoryRows(view->Tables, 1);
  ASSERT_EQ(rows.size(), 330u);
  EXPECT_EQ(rows.front()[0], "     0  ");
  EXPECT_EQ(rows.back()[0], "   109  ");
  EXPECT_EQ(rows.back()[1], "   11");
  EXPECT_EQ(rows.back()[5], "3000");
  EXPECT_EQ(rows.back()[8], "330000");
}

// The printed report: each department's categories under its heading with
// the department's totals, the organisation's at the end.
TEST_F(CategoryEarningsReport, ThePrintedPage) {
  Build(Company(), true, 1, 2);
  const auto pages = Render();
  const Cells lines[] = {
      {"Přehled o průměrných příjmech dle kategorie zúčtování"},
      {"za období 01. - 02.2026"},
      {"Útvar :", "1"},
      {"2", "81 200", "1.25", "32 480"},
      {"10", "15 000", "0.50", "15 000"},
      {"Celkem útvar", "96 200", "1.75", "27 486"},
      {"Útvar :", "2"},
      {"Organizace celkem", "146 200", "2.75", "26 582"},
  };
  for (const Cells& c : lines) EXPECT_TRUE(HasLine(pages, c)) << ::testing::PrintToString(c) << ::testing::PrintToString(pages);
  // The wage heading starts at its column's left, as the template aligns.
  EXPECT_TRUE(HasLine(pages, {"Kat.zúčt.", "Mzdové prostředky Přepočtené stavy", "Průměr"}))
      << ::testing::PrintToString(pages);
}

// Report 154 by its number over the period's wage sheets of months 1 and
// 2: it asks whether to print by department and sums the employee-months
// of the range; an employee without a category is left out; a question
// closed without an answer ends the run.
struct CategoryRunCase {
  ::platform::Answer answer;
  int shown;
  std::vector<Cells> lines;
  std::vector<Cells> absent;
};

class CategoryEarningsRun : public pel::testsupport::statistics::StatisticsRun,
                            public ::testing::WithParamInterface<CategoryRunCase> {};

TEST_P(CategoryEarningsRun, ByItsNumberOverTheWageSheets) {
  namespace km = pel::master::kmen;
  using pel::testsupport::statistics::SheetEmployee;
  Sheets(2,
         {
             {1, Months({CategoryEarningsReportMonth(1, 30000, 100), CategoryEarningsReportMonth(2, 30000, 100)}), {{km::KATZUCT, 2}}},
             {1, Months({CategoryEarningsReportMonth(1, 20000, 50), CategoryEarningsReportMonth(2, 20000, 50)}), {{km::KATZUCT, 5}}},
             {2, CategoryEarningsReportMonth(2, 12000, 100), {{km::KATZUCT, 2}}},
             {2, CategoryEarningsReportMonth(2, 99000, 100)},
         },
         1, 2);
  const CategoryRunCase& c = GetParam();
  dialogs->clear();
  dialogs->queue_answer(c.answer);
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(154, &shown);
  EXPECT_EQ(shown, c.shown) << dialogs->texts();
  EXPECT_NE(dialogs->texts().find("Tisk za střediska ?"), std::string::npos) << dialogs->texts();
  for (const Cells& line : c.lines)
    EXPECT_TRUE(HasLine(pages, line)) << ::testing::PrintToString(line) << ::testing::PrintToString(pages);
  for (const Cells& line : c.absent) EXPECT_FALSE(HasLine(pages, line)) << ::testing::PrintToString(line);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CategoryEarningsRun,
    ::testing::Values(
        CategoryRunCase{::platform::Answer::Yes,
                        1,
                        {{"Útvar :", "1"},
                         {"2", "60 000", "1.00", "30 000"},
                         {"5", "40 000", "0.50", "40 000"},
                         {"Celkem útvar", "100 000", "1.50", "33 333"},
                         {"Útvar :", "2"},
                         {"2", "12 000", "0.50", "12 000"},
                         {"Organizace celkem", "112 000", "2.00", "28 000"}},
                        {}},
        CategoryRunCase{::platform::Answer::No,
                        1,
                        {{"2", "72 000", "1.50", "24 000"},
                         {"5", "40 000", "0.50", "40 000"},
                         {"Organizace celkem", "112 000", "2.00", "28 000"}},
                        {{"Útvar :", "1"}}},
        CategoryRunCase{::platform::Answer::Cancel, 0, {}, {}}));
