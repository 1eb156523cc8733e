#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/frame/ReportFrame.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/U_S_PrT.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::reports::GradeRows;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

class GradeEarningsReport : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  pel::reports::PrTarStTTableIndexFilter& Build(const std::vector<Person>& people, int variant, int first, int last) {
    view = std::make_unique<pel::reports::PrTarStTTableIndexFilter>();
    Fill(*view, people);
    view->Variant = variant;
    view->FirstMonth = first;
    view->LastMonth = last;
    view->GatherGradeTotals(-1);
    return *view;
  }
  std::vector<std::string> Render() {
    job = std::make_unique<pel::reports::PrTarStTKovraSes>(pel::reports::BuildAvgEarningsByGradeLayout, *view);
    job->SetOutputFile(period.data_dir() + "grades.pts");
    EXPECT_TRUE(pel::reports::PrepareAvgEarningsByGradeJob(*job, 2026));
    const auto pages = pel::testsupport::RenderReportPages(*job);
    std::vector<std::string> lines;
    for (const auto& page : pages) lines.insert(lines.end(), page.begin(), page.end());
    return lines;
  }
  std::unique_ptr<pel::reports::PrTarStTTableIndexFilter> view;
  std::unique_ptr<pel::reports::PrTarStTKovraSes> job;
};

// A month of an employee at a grade under a KZAM code with its wage and
// converted headcount (hundredths); the other values of the month follow.
std::vector<Value> GradeEarningsReportMonth(int month, int grade, int kzam, int wage, int heads, std::vector<Value> more = {}) {
  std::vector<Value> v = {{"pd_TarifSt", grade}, {"u_KZAM", kzam},        {"KD_ZFPDskutecny", 20},
                          {"M_MesMzd", wage},    {"pd_PrepStav", heads}};
  v.insert(v.end(), more.begin(), more.end());
  for (Value& x : v) x.month = month;
  return v;
}

std::vector<Value> Months(std::initializer_list<std::vector<Value>> parts) {
  std::vector<Value> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Four employees over months 1 to 3, each month counted or not as marked.
std::vector<Person> Company() {
  return {
      // Full time every month at grade 5: counts thrice.
      {1, Months({GradeEarningsReportMonth(1, 5, 23000, 30000, 100), GradeEarningsReportMonth(2, 5, 23000, 30000, 100), GradeEarningsReportMonth(3, 5, 23000, 30000, 100)})},
      // GradeEarningsReportMonth 1 counts; month 2 is an agreement, month 3 a grade above 20.
      {1, Months({GradeEarningsReportMonth(1, 7, 91000, 20000, 50), GradeEarningsReportMonth(2, 7, 91000, 20000, 50, {{"KD_DruhCinnosti", 2}}),
                  GradeEarningsReportMonth(3, 21, 91000, 20000, 50)})},
      // Activity 3 counts only without a special activity; no code, no month.
      {1, Months({GradeEarningsReportMonth(1, 7, 51000, 9000, 50, {{"KD_DruhCinnosti", 3}, {"KD_SpecCinnosti", 1}}),
                  GradeEarningsReportMonth(2, 7, 51000, 16000, 50, {{"KD_DruhCinnosti", 3}}), GradeEarningsReportMonth(3, 7, 0, 9000, 50)})},
      // Activity 5 counts; sick-day pay is not in the fund; a month without
      // an actual working-time fund is left out. Major group 0.
      {2, Months({GradeEarningsReportMonth(2, 5, 3000, 9000, 100, {{"KD_ZFPDskutecny", 0}}),
                  GradeEarningsReportMonth(3, 5, 3000, 40000, 100, {{"KD_DruhCinnosti", 5}, {"M_NahrSickDays", 700}})})},
  };
}

// The cells of a printed line: texts apart by two spaces or more.
std::vector<std::string> CellsOf(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t at = line.find_first_not_of(' ');
  while (at != std::string::npos) {
    const std::size_t gap = line.find("  ", at);
    cells.push_back(line.substr(at, gap == std::string::npos ? std::string::npos : gap - at));
    at = gap == std::string::npos ? gap : line.find_first_not_of(' ', gap);
  }
  return cells;
}

// Cells of a row by column: label, grade, wages, headcount, average; the
// department's three; the organisation's three; (120 per grade); then D.
constexpr std::size_t kWages = 2, kHeads = 3, kAverage = 4, kGradeEarningsReportDept = 5, kGradeEarningsReportOrg = 8, kPerGrade = 11, kD = 131;

}  // namespace

// By hand over months 1-3 (m = 3): department 1 has grade 5 at 90000 over
// 3.00 head-months (1.00 on average, 30000 a month) and grade 7 at 36000
// over 1.00 (0.33, 36000); department 2 grade 5 at 40000 over 1.00. The
// per-grade summary sums the head-months over the range.
TEST_F(GradeEarningsReport, EmployeeMonthsIntoGradesAndDepartments) {
  Build(Company(), 1, 1, 3);
  const auto rows = GradeRows(view->Tables, 1, 3);
  ASSERT_EQ(rows.size(), 3u);
  struct Expected {
    const char* department;
    const char* grade;
    const char* wages;
    const char* heads;
    const char* average;
    const char* dept_wages;
    const char* dept_heads;
    const char* dept_average;
  };
  const Expected expected[] = {
      {"     1  ", "    5", "   90000", "1.00", "30000", "126000", "1.33", "31500"},
      {"     1  ", "    7", "   36000", "0.33", "36000", "126000", "1.33", "31500"},
      {"     2  ", "    5", "   40000", "0.33", "40000", "40000", "0.33", "40000"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const Expected& e = expected[i];
    ASSERT_EQ(rows[i].size(), 140u);
    EXPECT_EQ(rows[i][0], e.department);
    EXPECT_EQ(rows[i][1], e.grade);
    EXPECT_EQ(rows[i][kWages], e.wages);
    EXPECT_EQ(rows[i][kHeads], e.heads);
    EXPECT_EQ(rows[i][kAverage], e.average);
    EXPECT_EQ(rows[i][kGradeEarningsReportDept], e.dept_wages);
    EXPECT_EQ(rows[i][kGradeEarningsReportDept + 1], e.dept_heads);
    EXPECT_EQ(rows[i][kGradeEarningsReportDept + 2], e.dept_average);
    EXPECT_EQ(rows[i][kGradeEarningsReportOrg], "166000");
    EXPECT_EQ(rows[i][kGradeEarningsReportOrg + 1], "1.67");
    EXPECT_EQ(rows[i][kGradeEarningsReportOrg + 2], "33200");
  }
  // The per-grade cells: grade 5 at 130000 over 1.33 average heads, the
  // period's total per average employee; grades without data stay empty.
  EXPECT_EQ(rows[0][kPerGrade + 4 * 6], "5");
  EXPECT_EQ(rows[0][kPerGrade + 4 * 6 + 1], "130000");
  EXPECT_EQ(rows[0][kPerGrade + 4 * 6 + 2], "1.33");
  EXPECT_EQ(rows[0][kPerGrade + 4 * 6 + 3], "97500");
  EXPECT_EQ(rows[0][kPerGrade], "");

  ASSERT_EQ(view->Summary.size(), 2u);
  EXPECT_EQ(view->Summary[0].grade, 5);
  EXPECT_DOUBLE_EQ(view->Summary[0].wages_thp, 130000);
  EXPECT_DOUBLE_EQ(view->Summary[0].heads_thp, 4.0);
  EXPECT_EQ(view->Summary[0].average, 32500);
  EXPECT_EQ(view->Summary[1].grade, 7);
  EXPECT_EQ(view->Summary[1].average, 36000);
}

// Variant 2 splits by the KZAM major group: 23000 is THP, 91000 and 51000
// are D, 3000 (major group 0) counts nowhere and its row is not printed; the
// average of a row and of the totals is that of both categories.
TEST_F(GradeEarningsReport, SplitByTheMajorGroupOfTheCode) {
  Build(Company(), 2, 1, 3);
  const auto rows = GradeRows(view->Tables, 2, 3);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1], "    5");
  EXPECT_EQ(rows[0][kWages], "   90000");
  EXPECT_EQ(rows[0][kD], "       0");
  EXPECT_EQ(rows[0][kD + 2], "30000");
  EXPECT_EQ(rows[1][1], "    7");
  EXPECT_EQ(rows[1][kWages], "       0");
  EXPECT_EQ(rows[1][kAverage], "0");
  EXPECT_EQ(rows[1][kD], "   36000");
  EXPECT_EQ(rows[1][kD + 1], "0.33");
  EXPECT_EQ(rows[1][kD + 2], "36000");
  // Organisation: THP 90000 over 3.00, D 36000 over 1.00; both 31500.
  EXPECT_EQ(rows[1][kGradeEarningsReportOrg + 2], "30000");
  EXPECT_EQ(rows[1][kD + 6], "36000");
  EXPECT_EQ(rows[1][kD + 7], "0.33");
  EXPECT_EQ(rows[1][kD + 8], "31500");
  ASSERT_EQ(view->Summary.size(), 2u);
  EXPECT_DOUBLE_EQ(view->Summary[1].wages_d, 36000);
  EXPECT_EQ(view->Summary[1].average, 36000);
  // A variant the report does not know collects nothing.
  Build(Company(), 3, 1, 3);
  EXPECT_TRUE(view->Summary.empty());
}

// With P124 80 the grade is the master's, whatever the month's wage list
// says; a grade or a major group that does not fit a byte stops the run.
TEST_F(GradeEarningsReport, GradeFromTheMasterAndValuesOutOfRange) {
  Set("P124", "80");
  Build({{1, GradeEarningsReportMonth(3, 9, 23000, 30000, 100), {{"Y4b", "3"}}}}, 1, 3, 3);
  ASSERT_EQ(view->Summary.size(), 1u);
  EXPECT_EQ(view->Summary[0].grade, 3);
  Set("P124", "0");
  EXPECT_THROW(Build({{1, GradeEarningsReportMonth(3, 300, 23000, 30000, 100)}}, 1, 3, 3), std::exception);
  EXPECT_THROW(Build({{1, GradeEarningsReportMonth(3, 5, 2600000, 30000, 100)}}, 2, 3, 3), std::exception);
  // The same code is fine where no category is asked for.
  Build({{1, GradeEarningsReportMonth(3, 5, 2600000, 30000, 100)}}, 1, 3, 3);
  EXPECT_EQ(view->Summary.size(), 1u);
}

// A company of more departments than the old table held keeps each, the
// first one numbered 0 included; the whole organisation is one block.
TEST_F(GradeEarningsReport, EveryDepartmentGetsItsBlock) {
  std::vector<Person> people;
  for (int d = 0; d < 120; ++d) people.push_back({d, GradeEarningsReportMonth(3, 4, 23000, 1000, 100)});
  Build(people, 1, 3, 3);
  auto rows = GradeRows(view->Tables, 1, 1);
  ASSERT_EQ(rows.size(), 120u);
  EXPECT_EQ(rows.front()[0], "     0  ");
  EXPECT_EQ(rows.back()[0], "   119  ");
  EXPECT_EQ(rows.back()[kGradeEarningsReportDept], "1000");
  EXPECT_EQ(rows.back()[kGradeEarningsReportOrg], "120000");
  EXPECT_EQ(rows.back()[kGradeEarningsReportOrg + 1], "120.00");
  Build(people, 6, 3, 3);
  rows = GradeRows(view->Tables, 6, 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][kWages], "  120000");
}

// The printed report: department blocks with their totals in variant 1;
// in variant 7 no blocks, the used grades at the end with D on the left and
// THP on the right, the average of both beside them.
TEST_F(GradeEarningsReport, ThePrintedPage) {
  using Cells = std::vector<std::string>;
  const auto has = [](const std::vector<std::string>& lines, const Cells& cells) {
    for (const auto& line : lines)
      if (CellsOf(line) == cells) return true;
    return false;
  };
  Build(Company(), 1, 1, 3);
  auto lines = Render();
  const Cells by_department[] = {
      {"Přehled o průměrných příjmech dle tarifních stupňů"},
      {"za období 01. - 03.2026"},
      {"Útvar :", "1"},
      {"5", "90 000", "1.00", "30 000"},
      {"7", "36 000", "0.33", "36 000"},
      {"Celkem útvar", "126 000", "1.33", "31 500"},
      {"Útvar :", "2"},
      {"5", "130000", "4.00", "32500"},
      {"7", "36000", "1.00", "36000"},
      {"Organizace celkem", "166 000", "1.67", "33 200"},
  };
  for (const Cells& c : by_department) EXPECT_TRUE(has(lines, c)) << ::testing::PrintToString(c) << ::testing::PrintToString(lines);

  Build(Company(), 7, 1, 3);
  lines = Render();
  EXPECT_FALSE(has(lines, {"Útvar :", "1"})) << ::testing::PrintToString(lines);
  EXPECT_FALSE(has(lines, {"5", "90 000", "1.00", "30 000"})) << ::testing::PrintToString(lines);
  const Cells whole[] = {
      {"5", "0", "90000", "0.00", "3.00", "30000"},
      {"7", "36000", "0", "1.00", "0.00", "36000"},
      {"Organizace celkem", "36 000", "90 000", "0.33", "1.00", "31 500"},
  };
  for (const Cells& c : whole) EXPECT_TRUE(has(lines, c)) << ::testing::PrintToString(c) << ::testing::PrintToString(lines);
}

using GradeEarningsRun = pel::testsupport::statistics::StatisticsRun;

// Report 63 by its number: without wage lists it says so; in variants 1
// and 2 it asks whether to print by department, and with no employee-month
// at a grade it says that none fits; other variants ask nothing.
TEST_F(GradeEarningsRun, ByItsNumber) {
  Start();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(63, &shown).empty());
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text, "Neexistuje soubor mzdových listů. Sestava nebude vytvořena.");
  {
    auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(pel::base::StartParams().GetWageListFilePath(false), 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
  }
  for (const int variant : {1, 2, 3}) {
    SCOPED_TRACE(variant);
    dialogs->clear();
    pel::base::StartParams().SetActionParameter(variant);
    EXPECT_TRUE(pel::testsupport::RunReportPages(63, &shown).empty());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(dialogs->texts().find("Tisk za střediska ?") != std::string::npos, variant != 3) << dialogs->texts();
    EXPECT_NE(dialogs->texts().find("Sestavě nevyhovuje ani jeden zaměstnanec"), std::string::npos)
        << dialogs->texts();
  }
  pel::base::StartParams().SetActionParameter(0);
}
