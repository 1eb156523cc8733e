#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/wages/U_S_SaRQ.h"
#include "reports/wages/U_S_SaRm.h"
#include "reports/wages/tests/paid_wages_fixture.h"
#include "testsupport/reports/ReportPages.h"

using namespace pel;

namespace paid_wages_by_quarter_test {

using pel::testsupport::PageHas;
using testsupport::paidwages::Employee;
using testsupport::paidwages::Figures;
using testsupport::paidwages::Item;
using PaidWagesByQuarter = testsupport::paidwages::PaidWagesPeriod<reports::sarq::TTPlusWTableIndexFilter>;

// Reported in May. A: January 1 000, February 2 001, April 3 000; B: May
// 500, and June already on its sheet. Both carry a base pay.
const std::vector<Employee> kPaidWagesByQuarterTwo = {
    {1, 1, {1, 2, 4}, {Item(10, 1000, 1), Item(10, 2001, 2), Item(10, 3000, 4)}},
    {1, 1, {5, 6}, {Item(10, 500, 5), Item(10, 800, 6)}},
};

TEST_F(PaidWagesByQuarter, QuartersAndTheYearAveragedOverTheMonthsWithASheet) {
  Build(kPaidWagesByQuarterTwo, 5);
  for (int r = 0; r < 2; ++r)
    ASSERT_TRUE(view->EOLKmen->RecordAt(r, -1)->SetItemByCode(reports::kPaidWagesBasePayCode, 0, "77"));
  struct Case {
    int row, code;
    const char* text;
  };
  // A's first quarter averages over its two months (a half to the even
  // crown), the third has no sheet and prints 0; the department averages
  // over its four employee-months; the base pay never sums.
  const std::vector<Case> cases = {
      {0, 60001, "77"},   {0, 60003, "3001"}, {0, 60004, "1500"}, {0, 60005, "3000"}, {0, 60006, "3000"},
      {0, 60007, "0"},    {0, 60008, "0"},    {0, 60011, "6001"}, {0, 60012, "2000"}, {1, 60005, "500"},
      {1, 60006, "500"},  {1, 60011, "500"},  {1, 61001, "0"},    {1, 61002, "0"},    {1, 61003, "3001"},
      {1, 61004, "1500"}, {1, 61005, "3500"}, {1, 61006, "1750"}, {1, 61008, "0"},    {1, 61011, "6501"},
      {1, 61012, "1625"}, {1, 62012, "1625"}, {1, 63006, "1750"}, {0, 63006, "3000"}, {0, 61012, "2000"},
  };
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) EXPECT_EQ(Cell(c.row, c.code), c.text) << c.row << " " << c.code;
}

TEST_F(PaidWagesByQuarter, CancelledEmployeesAreLeftOut) {
  Build(kPaidWagesByQuarterTwo, 5);
  master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(0, -1);
  for (const auto& [flag, listed] : {std::pair{0, true}, {1, false}, {2, true}}) {
    (void)e->SetCancelFlag(static_cast<std::uint8_t>(flag));
    EXPECT_EQ(reports::PaidWagesByQuarterRowFilter(e, 0), listed) << flag;
  }
}

TEST_F(PaidWagesByQuarter, ThePrintedOrganisationLine) {
  Build(kPaidWagesByQuarterTwo, 5);
  job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildPaidWagesByQuarterLayout, *view);
  job->SetOutputFile(period.data_dir() + "sarq.pts");
  reports::PreparePaidWagesByQuarterJob(*job, 2026);
  const auto pages = testsupport::RenderReportPages(*job);
  const std::string all = ::testing::PrintToString(pages);
  ASSERT_EQ(pages.size(), 1u) << all;
  // The text rendering cuts the narrow headings.
  for (const char* text : {"Přehled vyplacených mezd za rok 2026 dle čtvrtlet", "čtvrtl", "Rok", "Hr.mzd",
                           "Celkem organiz"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
  std::vector<long long> total;
  for (const std::string& line : pages[0])
    if (line.find("Celkem organiz") != std::string::npos) total = Figures(line);
  // The caption cut by its box gives its last column to a blank before the
  // first figure (the base pay, 0).
  EXPECT_EQ(total, (std::vector<long long>{0, 0, 3001, 1500, 3500, 1750, 0, 0, 0, 0, 6501, 1625})) << all;
}

}  // namespace paid_wages_by_quarter_test
