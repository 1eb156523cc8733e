// Report 136: the lines of the meal-voucher deductions, their group and
// report sums in each order, and the run by number over a company's
// deductions of the month.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/text/S_NUM.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "reports/deductionlists/U_S_StrP.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using namespace pel;
using reports::deductionlists::BuildMealVoucherLines;
using reports::deductionlists::TMealVoucherDeduction;
using testsupport::PageHas;
using testsupport::ReportPage;

// The line tests pass this kind to the builder as an argument. The runs further down take theirs
// from the company parameter P302, which Write sets to the same number by default.
constexpr int kMeal = 76;

// The name is made from the number, so the expected name cell can be rebuilt from the number
// alone. The braces fill the struct by position: a member added or moved there shifts the values
// here.
TMealVoucherDeduction MealVoucherListDeduction(int department, int centre, const char* number, const char* vouchers, double amount,
                                int kind = kMeal) {
  return {department, centre, number, std::string("Zaměstnanec ") + number, vouchers, amount, kind};
}

// Two departments; the second one's cost centres differ from the first's.
// A deduction of another kind sits between them.
const std::vector<TMealVoucherDeduction> kDeductions = {
    MealVoucherListDeduction(1, 10, "101", "10", 500),     MealVoucherListDeduction(1, 10, "102", "12", 600.4),
    MealVoucherListDeduction(1, 20, "103", "5", 250, 30),  MealVoucherListDeduction(2, 20, "104", "8", 400),
    MealVoucherListDeduction(2, 20, "104", "2", 100.6),
};

// Only deductions of kMeal make lines and enter the sums. With order 3, department 1 runs to 10
// and then 10 + 12 = 22 vouchers, department 2 starts again at 8 and reaches 8 + 2 = 10, while the
// report's count goes on through 10, 22, 30 and 32. 600.4 prints as 600 and 100.6 as 101.
TEST(MealVoucherLines, CellsAndSumsOfEachOrder) {
  struct Line {
    const char *group, *number, *vouchers, *amount, *group_count, *group_amount, *total_count, *total_amount;
  };
  struct Case {
    int sort_line;
    std::vector<Line> lines;
  };
  // Order 1 still has the department in the first cell but leaves both group sums empty. Cost
  // centre 20 occurs in both departments; with order 4 its sums start at 8 and 400, not at 13 and
  // 650 as they would if employee 103's deduction of kind 30 counted.
  const std::vector<Case> cases = {
      {1, {{"1", "101", "10", "500", "", "", "10", "500"}, {"1", "102", "12", "600", "", "", "22", "1100"},
           {"2", "104", "8", "400", "", "", "30", "1500"}, {"2", "104", "2", "101", "", "", "32", "1601"}}},
      {3, {{"1", "101", "10", "500", "10", "500", "10", "500"}, {"1", "102", "12", "600", "22", "1100", "22", "1100"},
           {"2", "104", "8", "400", "8", "400", "30", "1500"}, {"2", "104", "2", "101", "10", "501", "32", "1601"}}},
      // By cost centre: the change to 20 comes with the other kind's
      // deduction, which makes no line but starts the group.
      {4, {{"10", "101", "10", "500", "10", "500", "10", "500"},
           {"10", "102", "12", "600", "22", "1100", "22", "1100"},
           {"20", "104", "8", "400", "8", "400", "30", "1500"}, {"20", "104", "2", "101", "10", "501", "32", "1601"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort_line);
    const auto lines = BuildMealVoucherLines(kDeductions, c.sort_line, kMeal);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(i);
      const Line& e = c.lines[i];
      EXPECT_EQ(lines[i], (std::vector<std::string>{e.group, e.number, std::string("Zaměstnanec ") + e.number,
                                                    e.vouchers, e.amount, e.group_count, e.group_amount,
                                                    e.total_count, e.total_amount}));
    }
  }
}

TEST(MealVoucherLines, VoucherTextsKindsAndOverflow) {
  // The voucher cell is the text as it stands; a text that is no number
  // counts no vouchers.
  const auto lines = BuildMealVoucherLines({MealVoucherListDeduction(1, 1, "1", " 7", 70), MealVoucherListDeduction(1, 1, "2", "x", 10)}, 1, kMeal);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0][3], " 7");
  EXPECT_EQ(lines[1][3], "x");
  int code = 0;
  // The expected count is taken from ValInt itself, so the blank before the 7 counts here as that
  // function reads it.
  EXPECT_EQ(lines[1][7], std::to_string(core::ValInt(" 7", code) + core::ValInt("x", code)));
  // No deduction of the kind: no lines.
  EXPECT_TRUE(BuildMealVoucherLines(kDeductions, 2, 99).empty());
  // A sum beyond 32 bits ends the run rather than wraps.
  const double big = std::numeric_limits<std::int32_t>::max();
  // Each amount fits by itself: 2147483647 is the largest 32-bit value and a double holds it
  // exactly, so it is the 1 of the second deduction that takes the sum over.
  EXPECT_THROW((void)BuildMealVoucherLines({MealVoucherListDeduction(1, 1, "1", "1", big), MealVoucherListDeduction(1, 1, "2", "1", 1)}, 1, kMeal),
               core::RangeError);
}

// Orders 2 and 3 share the sort number 6, and 4 and 5 share 13. What tells the orders of a pair
// apart is the paging: the page test below expects one page for 2 and 4, but a page per group for
// 3 and 5.
TEST(MealVoucherLines, SortNumbersOfTheOrders) {
  ASSERT_EQ(reports::deductionlists::MealVoucherSortLines().size(), 5u);
  for (const auto& [line, number] : {std::pair{1, 3}, {2, 6}, {3, 6}, {4, 13}, {5, 13}})
    EXPECT_EQ(reports::deductionlists::MealVoucherSortNumber(line), number) << line;
}

// ---- by number ------------------------------------------------------------------

struct StoredDeduction {
  std::int32_t employee;
  std::uint8_t kind;
  std::int32_t amount;
  const char* vouchers;
};

// A test calls Write to store the month's deductions and the meal kind, then Run with an order to
// get the pages, and Said for the messages of that run. The company is written in SetUp, so a
// second Write changes the deductions and the kind under the same employees.
class MealVoucherListRun : public testsupport::ReportRunTest {
 protected:
  // The chooser is installed through a free function, not held by the fixture, so an empty one has
  // to take its place.
  void ResetHooks() override { (void)reports::SetSortChooser({}); }
  void SetUp() override {
    ReportRunTest::SetUp();
    std::vector<samples::RunEmployee> employees;
    // The cost centre is ten times the department, so grouping by either gives the same two groups
    // and the page test can expect the same sums for both.
    for (const auto& [id, department] : {std::pair{101, 1}, {102, 1}, {201, 2}}) {
      auto e = testsupport::NumberedEmployee(id);
      e.department = department;
      e.cost_centre = 10 * department;
      // Names are stored scrambled, as is the voucher text in Write; the pages are searched for
      // the plain text.
      e.surname = core::ScrambleStoredText("Prijmeni" + std::to_string(id));
      e.first_name = core::ScrambleStoredText("Jan");
      employees.push_back(e);
    }
    WriteCompany(run, employees);
    reports::RegisterReportUnits();
  }
  void Write(const std::vector<StoredDeduction>& deductions, const char* meal_kind = "76") {
    std::string bytes;
    for (const StoredDeduction& s : deductions) {
      payrolldata::TVetaSrazekProTisk d;
      d.set(payrolldata::sraz::ID_ZAM, s.employee);
      d.set(payrolldata::sraz::OSCIS, s.employee);
      d.set(payrolldata::sraz::DRUH, s.kind);
      d.set(payrolldata::sraz::SRAZKA, s.amount);
      d.set(payrolldata::sraz::CISDOKL, core::ScrambleStoredText(s.vouchers));
      bytes.append(reinterpret_cast<const char*>(d.Bytes().data()), payrolldata::kSrazkyFileRecordLength);
    }
    // Opening for output empties the file, so a second Write replaces the deductions of the first.
    // The stream is a temporary and closes at the end of the statement, before a run reads the
    // file.
    std::ofstream(base::StartParams().GetPeriodDataDir(0) + "MZ_SRAZ.DTA", std::ios::binary) << bytes;
    auto p = params::TParam::Create();
    // A fatal check here leaves Write but not the test that called it.
    ASSERT_TRUE(p->SetItemByKey("P302", meal_kind));
    (void)params::SetCompanyParams(std::move(p));
  }
  // sort_line is the 1-based choice from the five orders, and 0 stands for none chosen. The
  // chooser stays installed after the return, so it captures the number by value.
  std::vector<ReportPage> Run(int sort_line, int* shown = nullptr) {
    (void)reports::SetSortChooser([sort_line](const std::vector<std::string>& lines, const std::string&,
                                              const std::string&) {
      EXPECT_EQ(lines.size(), 5u);
      return sort_line;
    });
    dialogs->clear();
    return testsupport::RunReportPages(136, shown);
  }
  std::vector<std::string> Said() {
    std::vector<std::string> texts;
    for (const auto& e : dialogs->entries()) texts.push_back(e.message.caption + ": " + e.message.text);
    return texts;
  }
  samples::RunFixture run;
};

std::vector<std::string> LinesWithMealVoucherList(const std::vector<ReportPage>& pages, const std::string& text) {
  std::vector<std::string> found;
  for (const auto& page : pages)
    for (const auto& line : page)
      if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

// Of kind 76, department 1 has 11 + 10 = 21 vouchers for 550 + 500 = 1050, department 2 has 9 + 1
// = 10 for 450 + 50 = 500, together 31 for 1550. The amount 9999 of kind 30 is easy to spot on a
// page if it ever slips in.
const std::vector<StoredDeduction> kStored = {
    {101, 76, 550, "11"}, {102, 76, 500, "10"}, {102, 30, 9999, "99"}, {201, 76, 450, "9"}, {201, 76, 50, "1"}};

TEST_F(MealVoucherListRun, PagesPerDepartmentWithTheirSumsAndTheTotals) {
  Write(kStored);
  struct Case {
    int sort_line;
    std::size_t pages;
    const char* footer;
  };
  for (const Case& c : {Case{3, 2, "Celkem útvar"}, Case{5, 2, "Celkem nákl."}, Case{2, 1, "Celkem útvar"},
                        Case{4, 1, "Celkem nákl."}}) {
    SCOPED_TRACE(c.sort_line);
    const auto pages = Run(c.sort_line);
    ASSERT_EQ(pages.size(), c.pages) << ::testing::PrintToString(pages) << ::testing::PrintToString(Said());
    EXPECT_TRUE(PageHas(pages[0], "Stravenky zaměstnanců - podpisová listina za období"));
    EXPECT_TRUE(PageHas(pages[0], "Podpis zaměstnance"));
    EXPECT_TRUE(PageHas(pages[0], c.sort_line <= 3 ? "Útvar" : "Nákl."));  // cut to its column
    EXPECT_TRUE(LinesWithMealVoucherList(pages, "9 999").empty());  // another kind is no line
    const auto footers = LinesWithMealVoucherList(pages, c.footer);
    ASSERT_EQ(footers.size(), 2u) << ::testing::PrintToString(pages);
    EXPECT_NE(footers[0].find("21"), std::string::npos) << footers[0];
    EXPECT_NE(footers[0].find("1 050"), std::string::npos) << footers[0];
    EXPECT_NE(footers[1].find("10"), std::string::npos) << footers[1];
    EXPECT_NE(footers[1].find("500"), std::string::npos) << footers[1];
    const auto total = LinesWithMealVoucherList({pages.back()}, "Celkem organizace:");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_NE(total[0].find("31"), std::string::npos) << total[0];
    EXPECT_NE(total[0].find("1 550"), std::string::npos) << total[0];
    // With a page per group the organisation's total must wait for the last page, and the second
    // page carries the footer of its own group alone.
    if (c.pages == 2) {
      EXPECT_EQ(LinesWithMealVoucherList({pages[0]}, "Celkem organizace:").size(), 0u);
      EXPECT_EQ(LinesWithMealVoucherList({pages[1]}, c.footer).size(), 1u);
    }
  }
}

// Order 1 sorts by name over the whole company. The built lines still carry the department, so it
// is the page layout that has to leave the column out.
TEST_F(MealVoucherListRun, ByNameHasNeitherGroupsNorTheirColumn) {
  Write(kStored);
  const auto pages = Run(1);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(PageHas(pages[0], "Celkem útvar"));
  EXPECT_FALSE(PageHas(pages[0], "Útvar"));
  // The employee of two deductions has two lines.
  EXPECT_EQ(LinesWithMealVoucherList(pages, "Prijmeni201 Jan").size(), 2u) << ::testing::PrintToString(pages);
  const auto total = LinesWithMealVoucherList(pages, "Celkem organizace:");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_NE(total[0].find("1 550"), std::string::npos) << total[0];
}

// shown starts at -1, so the 0 proves that the first run reported its count. Writing the same
// deductions with the meal kind 77 leaves none that matches, which ends in a different message
// than a missing order does.
TEST_F(MealVoucherListRun, NoOrderOrNoDeductionOfTheKindBuildsNothing) {
  Write(kStored);
  int shown = -1;
  EXPECT_TRUE(Run(0, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(Said(), std::vector<std::string>{"Sestava nevytvořena: Sestava nebude vytvořena - nebylo vybráno třídění"});
  Write(kStored, "77");
  EXPECT_TRUE(Run(2, &shown).empty());
  EXPECT_EQ(shown, 0);
  // (The fixture's company has no bank lists: their notices come first.)
  const auto said = Said();
  ASSERT_FALSE(said.empty());
  EXPECT_NE(said.back().find("Pro sestavu nejsou data"), std::string::npos) << said.back();
}

}  // namespace
