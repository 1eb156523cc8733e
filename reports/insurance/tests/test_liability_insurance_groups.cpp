#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "payrolldata/accounting/liability_insurance_bases.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/ReportUnits.h"
#include "reports/insurance/U_S_ZakP.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::ReportPage;

struct LiabilityPosting {
  int department, cost_centre, month, base, employee;
};

class LiabilityInsuranceGroups : public pel::testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    ReportCompanyTest::SetUp();
    pel::reports::RegisterReportUnits();
  }
  void TearDown() override {
    pel::reportengine::dispatch::ClearReportUnits();
    ReportCompanyTest::TearDown();
  }

  // The report frees the company parameters after each run: each run gets
  // them made afresh with the rate.
  // The company's rate is a whole number of per mille.
  void InstallParams(const std::string& rate) {
    auto p = pel::params::TParam::Create(period.path("MZ_PARAM.DTA"));
    ASSERT_TRUE(p->SetItemByKey("P001", "Zkušební firma s.r.o."));
    ASSERT_TRUE(p->SetItemByKey("P041", rate));
    (void)pel::params::SetCompanyParams(std::move(p));
  }

  void WritePostings(const std::vector<LiabilityPosting>& postings) {
    pel::payrolldata::TExtObjectListUceZakPoj list;
    ASSERT_EQ(list.Load({}), pel::core::LoadResult::Loaded);
    list.Clear();
    for (const LiabilityPosting& p : postings) {
      auto r = std::make_unique<pel::payrolldata::Type_UceZakPoj_obj>();
      ASSERT_TRUE(r->SetItemByCode(5401, 0, std::to_string(p.department)));
      ASSERT_TRUE(r->SetItemByCode(5402, 0, std::to_string(p.cost_centre)));
      ASSERT_TRUE(r->SetItemByCode(5403, 0, std::to_string(p.month)));
      ASSERT_TRUE(r->SetItemByCode(5404, 0, std::to_string(p.base)));
      ASSERT_TRUE(r->SetItemByCode(5406, 0, std::to_string(p.employee)));
      list.Add(std::move(r));
    }
    ASSERT_TRUE(list.SaveAll());
  }

  std::vector<ReportPage> Run(int number, const std::string& rate = "4", int* shown = nullptr) {
    InstallParams(rate);
    dialogs->clear();
    return pel::testsupport::RunReportPages(number, shown);
  }
};

// The cells of a line, split where two or more spaces stand.
std::vector<std::string> LiabilityCells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cur;
  int spaces = 0;
  for (char c : line) {
    if (c == ' ') {
      ++spaces;
      continue;
    }
    if (spaces >= 2 && !cur.empty()) {
      cells.push_back(cur);
      cur.clear();
    } else if (spaces == 1 && !cur.empty()) {
      cur += ' ';
    }
    spaces = 0;
    cur += c;
  }
  if (!cur.empty()) cells.push_back(cur);
  return cells;
}

// The body rows: the lines below the header whose first cell is a number,
// up to the total line.
std::vector<std::vector<std::string>> LiabilityBodyRows(const std::vector<ReportPage>& pages) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& page : pages) {
    bool body = false;
    for (const auto& line : page) {
      if (line.find("sazba :") != std::string::npos) {
        body = true;
        continue;
      }
      if (line.find("Celkem") != std::string::npos) body = false;
      const auto cells = LiabilityCells(line);
      if (body && !cells.empty() && std::isdigit(static_cast<unsigned char>(cells[0][0]))) rows.push_back(cells);
    }
  }
  return rows;
}

std::vector<std::string> LiabilityTotalCells(const std::vector<ReportPage>& pages) {
  for (const auto& line : pages.back())
    if (line.find("Celkem") != std::string::npos) return LiabilityCells(line);
  return {};
}

bool LiabilityAnyLineHas(const std::vector<ReportPage>& pages, const std::string& text) {
  for (const auto& page : pages)
    if (pel::testsupport::PageHas(page, text)) return true;
  return false;
}

}  // namespace

// The premium of each group rounds its own base (halves to even); the last
// group takes the difference to the premium of the quarter's whole base, so
// the rows add up to the total.
TEST_F(LiabilityInsuranceGroups, PremiumsRoundHalvesToEvenAndTheLastRowTakesTheDifference) {
  struct Case {
    const char* what;
    double rate;
    std::vector<int> bases;  // one cost centre each, month 3
    std::vector<std::int32_t> premiums;
    std::int32_t total;
  };
  const Case cases[] = {
      {"4.2042 rounds down, the quarter's 12.6042 up", 4.2, {1000, 1000, 1001}, {4, 4, 5}, 13},
      {"4.5 goes to the even 4, the quarter's 9 leaves 5", 4, {1125, 1125}, {4, 5}, 9},
      {"5.5 goes to the even 6", 4, {1375}, {6}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pel::reports::ZakPTTableIndexFilter view;
    view.Postings = std::make_unique<pel::payrolldata::TExtObjectListUceZakPoj>();
    for (std::size_t i = 0; i < c.bases.size(); ++i) {
      auto r = std::make_unique<pel::payrolldata::Type_UceZakPoj_obj>();
      ASSERT_TRUE(r->SetItemByCode(5402, 0, std::to_string(10 * (i + 1))));
      ASSERT_TRUE(r->SetItemByCode(5403, 0, "3"));
      ASSERT_TRUE(r->SetItemByCode(5404, 0, std::to_string(c.bases[i])));
      view.Postings->Add(std::move(r));
    }
    view.BuildQuarterRows(pel::reports::TLiabilityGrouping::CostCentre, c.rate, 3);
    std::vector<std::int32_t> premiums;
    for (const auto& row : view.Rows) premiums.push_back(row.premium);
    EXPECT_EQ(premiums, c.premiums);
    EXPECT_EQ(view.Totals[4], c.total);
  }
}

// Through the dispatcher at 4 per mille: each cost centre's 1 100 gives 4.4
// and 4, the quarter's 3 300 gives 13, so the last row prints 5; a base
// outside the quarter adds nothing.
TEST_F(LiabilityInsuranceGroups, ByCostCentreRowsAddUpToTheTotal) {
  WritePostings({{1, 20, 1, 1100, 11}, {1, 10, 2, 1100, 12}, {2, 30, 3, 600, 13}, {2, 30, 1, 500, 14},
                 {2, 30, 4, 5000, 14}});
  int shown = 0;
  const auto pages = Run(88, "4", &shown);
  ASSERT_EQ(shown, 1);
  const auto rows = LiabilityBodyRows(pages);
  const std::vector<std::vector<std::string>> expected = {
      {"10", "0", "1 100", "0", "1 100", "4"}, {"20", "1 100", "0", "0", "1 100", "4"},
      {"30", "500", "0", "600", "1 100", "5"}};
  EXPECT_EQ(rows, expected) << ::testing::PrintToString(pages);
  EXPECT_EQ(LiabilityTotalCells(pages), (std::vector<std::string>{"Celkem", "1 600", "1 100", "600", "3 300", "13"}));
  EXPECT_TRUE(LiabilityAnyLineHas(pages, "Zákonné pojištění odpovědnosti za období 01 - 03/2026"));
  EXPECT_TRUE(LiabilityAnyLineHas(pages, "dle nákladových středisek"));
  EXPECT_TRUE(LiabilityAnyLineHas(pages, "sazba :  4.0 promile"));
  EXPECT_TRUE(LiabilityAnyLineHas(pages, "Dopočítáno na minimalní pojistné 100 Kč."));
}

// The minimum premium's note; the total premium itself is printed as
// computed.
TEST_F(LiabilityInsuranceGroups, ANoteBelowTheMinimumPremiumOnly) {
  struct Case {
    int base;
    const char* premium;
    bool note;
  };
  // 24 700 at 4 per mille is 98.8; 25 000 is 100.
  for (const Case& c : {Case{24700, "99", true}, Case{25000, "100", false}}) {
    SCOPED_TRACE(c.base);
    WritePostings({{1, 7, 2, c.base, 41}});
    const auto pages = Run(88);
    ASSERT_FALSE(pages.empty());
    const auto total = LiabilityTotalCells(pages);
    ASSERT_FALSE(total.empty());
    EXPECT_EQ(total.back(), c.premium);
    EXPECT_EQ(LiabilityAnyLineHas(pages, "Dopočítáno na minimalní pojistné 100 Kč."), c.note);
  }
}

// The same postings grouped four ways: by department, by employee (which
// says so in its subtitle), by the pair; a group without a key counts in
// the totals but prints no row, and a group whose quarter base is 0 has no
// row at all (and, being last, leaves the total premium the sum of the
// rounded rows).
TEST_F(LiabilityInsuranceGroups, GroupingsOfTheFourReports) {
  WritePostings({{0, 5, 1, 2000, 31}, {1, 5, 1, 1000, 32}, {1, 6, 2, 1000, 33}, {2, 6, 3, 0, 34}});
  struct Case {
    int number;
    const char* subtitle;
    std::vector<std::vector<std::string>> rows;
    const char* quarter_total;
  };
  const Case cases[] = {
      {116, "dle útvarů", {{"1", "1 000", "1 000", "0", "2 000", "8"}}, "4 000"},
      {196, "dle zaměstnanců",
       {{"31", "2 000", "0", "0", "2 000", "8"}, {"32", "1 000", "0", "0", "1 000", "4"},
        {"33", "0", "1 000", "0", "1 000", "4"}},
       "4 000"},
      {130, "dle útvarů a nákladových středisek",
       {{"0", "5", "2 000", "0", "0", "2 000", "8"}, {"1", "5", "1 000", "0", "0", "1 000", "4"},
        {"1", "6", "0", "1 000", "0", "1 000", "4"}},
       "4 000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const auto pages = Run(c.number);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(LiabilityAnyLineHas(pages, c.subtitle));
    EXPECT_EQ(LiabilityBodyRows(pages), c.rows) << ::testing::PrintToString(pages);
    const auto total = LiabilityTotalCells(pages);
    ASSERT_EQ(total.size(), 6u) << ::testing::PrintToString(total);
    EXPECT_EQ(total[4], c.quarter_total);
    EXPECT_EQ(total[1], "3 000");
    EXPECT_EQ(total[5], "16");
  }
}

// Outside the quarter's last month no report is made; an empty posting
// file prints one row of zeros.
TEST_F(LiabilityInsuranceGroups, RefusedOutsideTheQuarterEndAndZerosWithoutPostings) {
  WritePostings({});
  const auto pages = Run(88);
  const auto rows = LiabilityBodyRows(pages);
  ASSERT_EQ(rows.size(), 1u) << ::testing::PrintToString(pages);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"0", "0", "0", "0", "0", "0"}));

  InstallParams("4");
  ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P016", "2"));
  dialogs->clear();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(88, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->saw("Sestava se tvoří je v měsících 3, 6, 9, 12")) << dialogs->texts();
}

// Hundreds of groups page on rather than overflow a fixed table.
TEST_F(LiabilityInsuranceGroups, SixHundredEmployeesAllPrinted) {
  std::vector<LiabilityPosting> postings;
  for (int e = 1; e <= 600; ++e) postings.push_back({1, 1, 3, 1100, e});
  WritePostings(postings);
  const auto pages = Run(196);
  EXPECT_GT(pages.size(), 1u);
  const auto rows = LiabilityBodyRows(pages);
  ASSERT_EQ(rows.size(), 600u);
  EXPECT_EQ(rows.back()[0], "600");
  // 660 000 at 4 per mille: 2 640, of which the first 599 rows take 4 each.
  EXPECT_EQ(rows.back()[5], std::to_string(2640 - 599 * 4));
  EXPECT_EQ(LiabilityTotalCells(pages).back(), "2 640");
}

// The run keeps nothing: a second run prints the same pages, and the
// report's free procedure leaves no job behind.
TEST_F(LiabilityInsuranceGroups, TwoRunsInARowPrintTheSame) {
  WritePostings({{1, 5, 1, 2000, 31}, {2, 6, 2, 1000, 32}});
  for (int number : {88, 116, 196, 130}) {
    SCOPED_TRACE(number);
    const auto first = Run(number);
    const auto second = Run(number);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
  }
}
