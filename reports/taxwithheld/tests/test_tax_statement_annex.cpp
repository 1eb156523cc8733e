#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/taxwithheld/U_S_PrVD.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

class TaxStatementAnnex : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }

  pel::reports::PrVDTTableIndexFilter& Load(const std::vector<Person>& people, int last_month) {
    view = std::make_unique<pel::reports::PrVDTTableIndexFilter>();
    Fill(*view, people, 2);
    view->LastMonth = last_month;
    return *view;
  }

  pel::master::Type_Kmen_obj& Employee(int row) { return *view->EOLKmen->RecordAt(row); }

  std::string Cell(int row, int code) {
    double value = 0;
    std::string text = "x";
    EXPECT_TRUE(view->GetRowItemByCode(row, {}, -1, value, text, 0, code)) << code;
    return text;
  }

  std::vector<std::string> Render(int part) {
    job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildTaxStatementAnnexLayout, *view);
    pel::reports::PrepareTaxStatementAnnexJob(*job, part, 2026);
    return pel::testsupport::recap::AllLines(pel::testsupport::recap::RenderRowLines(*job));
  }

  static bool Has(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<pel::reports::PrVDTTableIndexFilter> view;
  std::unique_ptr<pel::printtemplates::TExtKovraSes> job;
};

// Listed: the employees with item 14 set to 1 whose employment did not
// end in another year; the end date is the day after the last day, so an
// end on 1 January belongs to the year before.
TEST_F(TaxStatementAnnex, WhoIsListed) {
  struct Case {
    const char* kind;
    const char* end;
    bool listed;
  } cases[] = {
      {"1", "", true},           {"1", "15.06.2026", true}, {"1", "02.01.2026", true},
      {"1", "01.01.2026", false}, {"1", "15.06.2025", false}, {"1", "15.02.2027", false},
      {"0", "", false},          {"2", "", false},
  };
  Load({{}}, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.end);
    pel::master::Type_Kmen_obj& e = Employee(0);
    ASSERT_TRUE(e.SetItemByCode(14, 0, c.kind));
    ASSERT_TRUE(e.SetItemByKey("Y10abc", c.end));
    EXPECT_EQ(pel::reports::IsTaxAnnexEmployee(e), c.listed);
  }
}

// The order: state code and name as one text, so the state code decides
// first and the name within one state.
TEST_F(TaxStatementAnnex, OrderByStateCodeThenName) {
  Load({{}, {}, {}}, 3);
  const char* states[] = {"703", "203", "203"};
  const char* surnames[] = {"Adam", "Zeman", "Bílý"};
  for (int i = 0; i < 3; ++i) {
    Employee(i).CitizenshipCountryNumber = states[i];
    ASSERT_TRUE(Employee(i).SetItemByCode(376, 0, surnames[i]));
  }
  EXPECT_EQ(pel::reports::AnnexSortKey(Employee(1)).rfind("203Zeman", 0), 0u) << pel::reports::AnnexSortKey(Employee(1));
  EXPECT_LT(pel::reports::CompareAnnexEmployees(Employee(2), Employee(1)), 0);
  EXPECT_LT(pel::reports::CompareAnnexEmployees(Employee(1), Employee(0)), 0);
  EXPECT_GT(pel::reports::CompareAnnexEmployees(Employee(0), Employee(2)), 0);
}

// The year's sums over the processed months: income of the listed wage
// items only, insurance, tax bases and tax, in whole crowns; the months of
// accounting from the per-month master items.
TEST_F(TaxStatementAnnex, AmountsAndMonthsOfTheYear) {
  std::vector<Value> sheet;
  for (int m = 1; m <= 3; ++m) {
    sheet.push_back({"M_MesMzd", 40000, m});
    sheet.push_back({"M_ZaklDanMes", 40000, m});
    sheet.push_back({"S_SocPoj", 2840, m});
    sheet.push_back({"S_ZdrPoj", 1800, m});
    sheet.push_back({"S_DanZeMzdy", 3930, m});
  }
  sheet.push_back({"M_Stipendia", 1000, 2});
  // Not income of the annex.
  sheet.push_back({"M_NahrSluzVyl1", 700, 2});
  Load({{1, sheet, {{"Y26-2", "1"}, {"Y26-3", "1"}}}, {1, {}, {}}}, 3);
  struct Case {
    int row, code;
    const char* text;
  } cases[] = {
      {0, pel::reports::kAnnexOrder, "1."},    {1, pel::reports::kAnnexOrder, "2."},
      {0, pel::reports::kAnnexIncome, "121000"}, {0, pel::reports::kAnnexInsurance, "13920"},
      {0, pel::reports::kAnnexTaxBase, "120000"}, {0, pel::reports::kAnnexTax, "11790"},
      {0, pel::reports::kAnnexMonths, "2-3"},   {1, pel::reports::kAnnexMonths, "0-0"},
      {1, pel::reports::kAnnexIncome, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Cell(c.row, c.code), c.text);
  }
  // January after the computation covers January alone.
  view->LastMonth = 1;
  EXPECT_EQ(Cell(0, pel::reports::kAnnexIncome), "40000");
  EXPECT_EQ(Cell(0, pel::reports::kAnnexMonths), "0-0");
}

// The postcode of part 1 and the tax ID and birth number of part 2 are
// filled from the master record, beside the other columns of each part.
TEST_F(TaxStatementAnnex, BothPartsPrintTheMasterRecordsIdentity) {
  Load({{1, {{"M_MesMzd", 25000, 1}, {"M_MesMzd", 25000, 2}}, {}}}, 3);
  pel::master::Type_Kmen_obj& e = Employee(0);
  e.m().set_text(pel::master::kmen::ADRESAPSC, "80100");
  e.m().set_text(pel::master::kmen::DICNEREZIDENT, "SK1234567890");
  ASSERT_TRUE(e.SetItemByCode(2996, 0, "755212/0012"));
  e.m().set_text(pel::master::kmen::PRIJMENI, "Novák");
  EXPECT_EQ(Cell(0, pel::reports::kAnnexPostcode), "80100");
  EXPECT_EQ(Cell(0, pel::reports::kAnnexTaxId), "SK1234567890");
  EXPECT_EQ(Cell(0, pel::reports::kAnnexBirthNumber), "755212/0012");

  const auto identity = Render(1);
  EXPECT_TRUE(Has(identity, "80100")) << ::testing::PrintToString(identity);
  EXPECT_TRUE(Has(identity, "Novák"));
  EXPECT_TRUE(Has(identity, "sl. 7"));
  EXPECT_TRUE(Has(identity, "zdaňovací období / část zdaňovacího období od 01.01.2026 do 31.12.2026"));
  job.reset();
  const auto amounts = Render(2);
  EXPECT_TRUE(Has(amounts, "SK1234567890")) << ::testing::PrintToString(amounts);
  EXPECT_TRUE(Has(amounts, "755212/0012"));
  EXPECT_TRUE(Has(amounts, "50 000"));
  EXPECT_TRUE(Has(amounts, "sl. 16"));
  EXPECT_FALSE(Has(amounts, "Novák"));
}

}  // namespace
