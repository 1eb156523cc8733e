// The report units run by number on a company whose first quarter of 2026
// the computation console computed and the payroll program carried into
// its yearly files: what the clerk would print at the end of March.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportUnits.h"
#include "reports/wages/U_S_InP.h"
#include "reports/wages/U_S_PreP.h"
#include "testsupport/company/quarter_company.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::PageHas;
using testsupport::ReportPage;

class ReportsOnComputedQuarter : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    QuarterCompanyTest::SetUp();
    reports::RegisterReportUnits();
    dialogs->clear();
  }
  void TearDown() override {
    reportengine::dispatch::ClearReportUnits();
    QuarterCompanyTest::TearDown();
  }
  // The line of the pages that holds the text, or "".
  static std::string LineWith(const std::vector<ReportPage>& pages, const std::string& text) {
    for (const auto& page : pages)
      for (const auto& line : page)
        if (line.find(text) != std::string::npos) return line;
    return {};
  }

};

}  // namespace

TEST_F(ReportsOnComputedQuarter, TheQuarterLiesInTheWageListsMonthByMonth) {
  // What the reports of the year read: March's wage-list file with one
  // record per master record and the three months' blocks filled.
  const std::string dir = company->data_dir(3);
  std::ifstream in(dir + "MZ_MZLMP.DTA", std::ios::binary);
  const std::string lists{std::istreambuf_iterator<char>(in), {}};
  constexpr std::size_t kMzl = 20201;
  ASSERT_EQ(lists.size(), kMzl * (company->employees().size() + 1));
  EXPECT_EQ(lists[3], 3);  // the month transferred last
  EXPECT_EQ(lists[7], 'L');
  for (std::size_t n = 1; n <= company->employees().size(); ++n) {
    const std::string record = lists.substr(n * kMzl, kMzl);
    SCOPED_TRACE(company->employees()[n - 1].name);
    for (int month = 1; month <= 12; ++month) {
      const std::string wages = record.substr(payrolldata::WageListBlockOffset(month) + payrolldata::kMzlWageItems,
                                              payrolldata::kMzlDeductions - payrolldata::kMzlWageItems);
      EXPECT_EQ(wages.find_first_not_of('\0') != std::string::npos, month <= 3) << month;
    }
  }
  EXPECT_TRUE(std::filesystem::exists(dir + "MZ_DANFI.DAT"));
}

TEST_F(ReportsOnComputedQuarter, SalaryInventoryOfMarchByDepartment) {
  int shown = 0;
  const auto pages = testsupport::RunReportPages(104, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Vzorova firma s.r.o."));
  EXPECT_TRUE(PageHas(pages[0], "Inventura platů za období 3/2026"));
  // Department 1: 42 000 + 30 000 + 33 000; the hourly part-timer and the
  // agreement have no monthly salary. Department 2 has the high earner and
  // the leaver of the 15th, who still stands in March.
  struct Row {
    std::size_t page;
    const char* name;
    const char* salary;
  };
  for (const Row& r : {Row{0, "Novák Jan", "42 000"}, Row{0, "Horák Lukáš", "30 000"}, Row{0, "Veselý Karel", "33 000"},
                       Row{0, "Svobodová Eva", " 0"}, Row{0, "Černá Jana", " 0"}, Row{1, "Beneš Martin", "180 000"},
                       Row{1, "Dvořák Petr", "36 000"}, Row{1, "Král Tomáš", "38 000"}, Row{1, "Malá Petra", "28 500"},
                       Row{1, "Pokorná Lenka", "26 000"}}) {
    const std::string line = LineWith({pages[r.page]}, r.name);
    EXPECT_NE(line, "") << r.name;
    EXPECT_EQ(line.substr(line.size() - std::string(r.salary).size()), r.salary) << line;
  }
  EXPECT_NE(LineWith({pages[0]}, "Celkem za útvar   1").find("105 000"), std::string::npos);
  EXPECT_NE(LineWith({pages[1]}, "Celkem za útvar   2").find("308 500"), std::string::npos);
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}

TEST_F(ReportsOnComputedQuarter, SalaryOverviewOfMarchHighestFirst) {
  int shown = 0;
  const auto pages = testsupport::RunReportPages(105, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Přehled platů za období 3/2026"));
  EXPECT_TRUE(PageHas(pages[0], "Ostatní"));  // nobody has a job classification
  // Every employee once, by salary from the highest down; the two without
  // a monthly salary last.
  std::vector<std::string> order;
  for (const auto& line : pages[0])
    for (const auto& e : company->employees())
      if (line.find(e.name) != std::string::npos) order.push_back(e.name);
  EXPECT_EQ(order, (std::vector<std::string>{"Beneš Martin", "Novák Jan", "Král Tomáš", "Dvořák Petr", "Veselý Karel",
                                             "Horák Lukáš", "Malá Petra", "Pokorná Lenka", "Svobodová Eva",
                                             "Černá Jana"}));
  EXPECT_NE(LineWith(pages, "Beneš Martin").find("180000"), std::string::npos);
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}
