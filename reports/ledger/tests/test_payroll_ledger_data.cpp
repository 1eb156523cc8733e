// The payroll ledger's figures on one employee whose wage lists of January
// to March are held in memory: the rows each month adds up, which rows are
// printed, the children and how the cells read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "master/pers/Type_Pers_obj.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/ledger/tests/ledger_fixture.h"

namespace {

using namespace pel;
using testsupport::ledger::ChildSpec;
using testsupport::ledger::Put;

class PayrollLedgerData : public testsupport::ledger::LedgerEmployee {
 protected:
  static reports::TLedgerSettings Quarter() {
    reports::TLedgerSettings s;
    s.from_month = 1;
    s.to_month = 3;
    s.year = 2026;
    return s;
  }
};

}  // namespace

// Each case is worked by hand from its wage lists: the row's value in
// months 1-3 and the total.
TEST_F(PayrollLedgerData, RowsAddUpTheirItemsMonthByMonth) {
  struct Case {
    const char* what;
    std::vector<Put> puts;
    int participation;  // the social-insurance participation code ("Y65a")
    int row;
    double m1, m2, m3, total;
  };
  const std::vector<Case> cases = {
      {"basic wage takes item 16 while P004 is 0",
       {{1, 'M', 10, "30000"}, {2, 'M', 10, "30000"}, {2, 'M', 16, "2000"}, {3, 'M', 15, "500"}, {3, 'M', 18, "1"}},
       0, 15, 30000, 32000, 501, 62501},
      {"overtime hours of five items", {{1, 'H', 24, "1.5"}, {1, 'H', 29, "2"}, {3, 'H', 26, "0.25"}}, 0, 3, 3.5, 0,
       0.25, 3.75},
      {"paid unworked hours with 5010/42 only when 5007/26 is 1",
       {{1, 'H', 7, "8"}, {1, 'H', 42, "4"}, {2, 'H', 42, "4"}, {2, 'K', 26, "1"}, {3, 'H', 66, "2"}}, 0, 9, 8, 4, 2,
       14},
      {"insured days when the sickness test holds",
       {{1, 'K', 23, "31"}, {1, 'K', 24, "2"},
        {2, 'K', 23, "28"}, {2, 'K', 34, "9"}, {2, 'K', 35, "5"},
        {3, 'K', 23, "31"}, {3, 'K', 34, "9"}},
       0, 13, 29, 28, 0, 57},
      {"insurance base increase is never negative",
       {{1, 'M', 3, "20000"}, {1, 'M', 10, "30000"}, {2, 'M', 3, "33000"}, {2, 'M', 10, "31000"}}, 0, 54, 0, 2000, 0,
       2000},
      {"rebate correction of earlier months", {{2, 'S', 48, "100"}, {2, 'S', 49, "50"}}, 0, 69, 0, -150, 0, -150},
      {"health insurance of a concurrent month from its base",
       {{1, 'S', 19, "900"}, {2, 'M', 4, "10001"}, {2, 'K', 44, "1"}, {2, 'S', 19, "999"},
        {3, 'M', 4, "10000"}, {3, 'K', 44, "1"}},
       0, 58, 900, 451, 450, 1801},
      {"social insurance of a concurrent month at the participation rate",
       {{1, 'S', 18, "700"}, {2, 'M', 3, "10001"}, {2, 'K', 44, "1"}, {3, 'M', 3, "10000"}, {3, 'K', 44, "1"}},
       1, 56, 700, 711, 710, 2121},
      {"tax base is the main relation's alone",
       {{1, 'M', 5, "25000"}, {1, 'M', 150, "1000"}, {2, 'M', 5, "25000"}, {2, 'K', 44, "1"}}, 0, 61, 26000, 0, 0,
       26000},
      {"net wage less the employee's levies and tax",
       {{1, 'M', 10, "30000"}, {1, 'M', 102, "500"}, {1, 'S', 18, "2130"}, {1, 'S', 19, "1350"}, {1, 'S', 23, "3000"}},
       0, 80, 24020, 0, 0, 24020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewEmployee();
    Set(c.puts);
    employee->m().set_u8(master::kmen::SRAZITPOJISTNESOC, static_cast<std::uint8_t>(c.participation));
    const reports::TLedgerSettings s = Quarter();
    EXPECT_DOUBLE_EQ(reports::LedgerItemValue(*employee, c.row, 1, s), c.m1);
    EXPECT_DOUBLE_EQ(reports::LedgerItemValue(*employee, c.row, 2, s), c.m2);
    EXPECT_DOUBLE_EQ(reports::LedgerItemValue(*employee, c.row, 3, s), c.m3);
    reports::TLedgerData d;
    reports::ComputeEmployeeLedger(*employee, s, d);
    const int out = RowTitled(d, core::TrimSpaces(reports::LedgerRowTitle(c.row)));
    ASSERT_GT(out, 0);
    EXPECT_DOUBLE_EQ(d.values[static_cast<std::size_t>(out)][reports::kLedgerTotal], c.total);
  }
}

// Which rows are printed: the rows shown always, the optional rows with a
// figure in some month, the bonus split of P124 70 and the row 16 of P004.
TEST_F(PayrollLedgerData, RowsPrintedFollowTheirRuleAndTheCompanySwitches) {
  reports::TLedgerSettings s = Quarter();
  reports::TLedgerData d;
  // With no figure at all 60 rows are printed, none of the optional ones.
  reports::ComputeEmployeeLedger(*employee, s, d);
  EXPECT_EQ(d.count, 60);
  EXPECT_EQ(RowTitled(d, "Další plat"), 0);
  EXPECT_EQ(RowTitled(d, "Remunerace"), 0);
  EXPECT_EQ(d.first_child, reports::kNoChildRow);

  Set({{2, 'M', 16, "2000"}, {3, 'M', 31, "700"}, {3, 'M', 30, "100"}, {1, 'M', 67, "5000"}});
  reports::ComputeEmployeeLedger(*employee, s, d);
  EXPECT_EQ(RowTitled(d, "Další plat"), 0);  // P004 0: in the basic wage
  EXPECT_GT(RowTitled(d, "Odstupné - náhrada"), 0);
  EXPECT_EQ(d.values[static_cast<std::size_t>(RowTitled(d, "Prémie a odměny"))][reports::kLedgerTotal], 800);

  s.p004 = true;
  s.p124 = 70;
  reports::ComputeEmployeeLedger(*employee, s, d);
  const int extra = RowTitled(d, "Další plat");
  ASSERT_GT(extra, 0);
  EXPECT_EQ(d.values[static_cast<std::size_t>(extra)][2], 2000);
  EXPECT_EQ(d.values[static_cast<std::size_t>(RowTitled(d, "Základní mzda"))][reports::kLedgerTotal], 0);
  // P124 70: the quarterly bonus has a row of its own, the other two are
  // printed empty, and row 21 is titled as row 93.
  EXPECT_EQ(RowTitled(d, "Prémie a odměny"), 0);
  const int bonus = RowTitled(d, "Prémie a odměny z nákladu");
  ASSERT_GT(bonus, 0);
  EXPECT_EQ(d.values[static_cast<std::size_t>(bonus)][reports::kLedgerTotal], 100);
  EXPECT_EQ(d.values[static_cast<std::size_t>(RowTitled(d, "Prémie a odměny čtvrtletní"))][3], 700);
  EXPECT_GT(RowTitled(d, "Remunerace"), 0);
  EXPECT_EQ(d.count, 60 + 3 + 2);

  // An empty month range (January before computation): no figure, the
  // rows shown always.
  s = Quarter();
  s.to_month = 0;
  reports::ComputeEmployeeLedger(*employee, s, d);
  EXPECT_EQ(d.count, 60);
  for (int r = 1; r <= d.count; ++r)
    for (int m = 1; m <= reports::kLedgerTotal; ++m)
      EXPECT_EQ(d.values[static_cast<std::size_t>(r)][static_cast<std::size_t>(m)], 0) << r << " " << m;
}

// How cells read: hours with two decimals and blank when not above zero,
// days with one, amounts whole with their sign, and zero blank.
TEST_F(PayrollLedgerData, CellsShowHoursDaysAndAmountsAsPrinted) {
  Set({{1, 'H', 36, "160.5"}, {1, 'P', 9, "2.5"}, {2, 'H', 14, "-4"}, {2, 'S', 48, "100"}, {2, 'S', 49, "50"},
       {3, 'M', 10, "30000"}});
  reports::TLedgerData d;
  reports::ComputeEmployeeLedger(*employee, Quarter(), d);
  const auto cell = [&](const char* title, int month) {
    const int r = RowTitled(d, title);
    EXPECT_GT(r, 0) << title;
    return reports::LedgerCellText(d, r, month);
  };
  EXPECT_EQ(cell("Odpracované hodiny celkem", 1), "160.50");
  EXPECT_EQ(cell("Odpracované hodiny celkem", 2), "");
  EXPECT_EQ(cell("Neodprac. dny - dovolená", 1), "2.5");
  EXPECT_EQ(cell("Neodprac. hodiny neplacené", 2), "");
  EXPECT_EQ(cell("Oprava slevy za minulé období", 2), "-150");
  EXPECT_EQ(cell("Oprava slevy za minulé období", reports::kLedgerTotal), "-150");
  EXPECT_EQ(cell("Základní mzda", 3), "30000");
  EXPECT_EQ(cell("Základní mzda", 1), "");
}

// The children claimed in the range follow a heading, one row each, with
// the order of each month and "ztpp " for the disability mark; a child
// without a claim in the range is left out.
TEST_F(PayrollLedgerData, ChildrenClaimedInTheRangeFollowTheRows) {
  AddChild({1, "Novák", "Petr", "150312", "1234", "111"});
  AddChild({2, "Nováková", "Eva", "180101", "5678", "  NN", {3}});
  AddChild({3, "Novák", "Adam", "200202", "4321", "ZZZ"});
  AddChild({4, "Novák", "Jiří", "210303", "1111", "2", {2}});
  reports::TLedgerData d;
  reports::ComputeEmployeeLedger(*employee, Quarter(), d);
  ASSERT_EQ(d.count, 60 + 4);
  EXPECT_EQ(d.titles[61], "-- Děti: daňové zvýhodnění");
  EXPECT_EQ(d.first_child, 62);
  struct Row {
    int row;
    const char* title;
    const char* m1;
    const char* m2;
    const char* m3;
  };
  for (const Row& r : {Row{62, "Novák Petr 150312/1234", "1", "1", "1"},
                       Row{63, "Nováková Eva 180101/5678", "", "", "ztpp N"},
                       Row{64, "Novák Jiří 210303/1111", "2", "ztpp ", ""}}) {
    SCOPED_TRACE(r.title);
    EXPECT_EQ(d.titles[static_cast<std::size_t>(r.row)], r.title);
    EXPECT_EQ(reports::LedgerCellText(d, r.row, 1), r.m1);
    EXPECT_EQ(reports::LedgerCellText(d, r.row, 2), r.m2);
    EXPECT_EQ(reports::LedgerCellText(d, r.row, 3), r.m3);
  }
  // The list is the run's: nothing stays on the employee.
  EXPECT_EQ(employee->ChildRebateList(), nullptr);
}

// A month whose wage includes another relation marks the employer's levies
// "(*)" and adds the footnote after one blank row.
TEST_F(PayrollLedgerData, SummedRelationsMarkTheLeviesAndAddTheFootnote) {
  Set({{1, 'M', 99, "1"}, {2, 'M', 99, "5"}, {2, 'K', 44, "1"}});
  reports::TLedgerData d;
  reports::ComputeEmployeeLedger(*employee, Quarter(), d);
  EXPECT_GT(RowTitled(d, "** Odvod organizace na soc. poj. (*)"), 0);
  EXPECT_GT(RowTitled(d, "** Odvod organizace na zdr. poj. (*)"), 0);
  EXPECT_EQ(d.titles[static_cast<std::size_t>(d.count - 1)], "");
  EXPECT_EQ(d.titles[static_cast<std::size_t>(d.count)], "(*) Sečtená hodnota za všechny pracovní poměry zaměstnance");

  // Only a concurrent month with the item: no mark, no footnote.
  NewEmployee();
  Set({{2, 'M', 99, "5"}, {2, 'K', 44, "1"}});
  reports::ComputeEmployeeLedger(*employee, Quarter(), d);
  EXPECT_GT(RowTitled(d, "** Odvod organizace na soc. poj."), 0);
  EXPECT_EQ(d.count, 60);
}

// With every optional row printed the rows run out: the first child that
// no longer fits is named in the message and left out with the rest.
TEST_F(PayrollLedgerData, ChildrenBeyondTheLastRowAreToldAndLeftOut) {
  for (int item : {16, 19, 39, 66, 47, 40, 41, 58, 62, 67, 63, 78, 74, 79, 76, 75, 70, 6, 9, 104, 105, 77, 94, 178,
                   83, 127})
    Set({{1, 'M', item, "10"}});
  Set({{1, 'S', 48, "10"}, {1, 'S', 26, "10"}, {1, 'M', 3, "100000"}});
  AddChild({1, "Novák", "Petr", "150312", "1234", "111"});
  reports::TLedgerSettings s = Quarter();
  s.p004 = true;
  s.p124 = 70;
  reports::TLedgerData d;
  std::vector<std::pair<std::string, std::string>> told;
  reports::ComputeEmployeeLedger(*employee, s, d, [&](const std::string& caption, const std::string& text) {
    told.emplace_back(caption, text);
  });
  EXPECT_EQ(d.count, reports::kLedgerRows);
  EXPECT_EQ(d.titles[93], "-- Děti: daňové zvýhodnění");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].second,
            "1. dítě (a případné další) už nelze zobrazit na mzdovém listu - málo řádků.\nKontaktujte prosím naši firmu");
  EXPECT_EQ(d.first_child, reports::kNoChildRow);
}

// The identity-document line comes from the personal record linked to the
// employee: a resident's permanent-residence document stands first, a
// non-resident's is passed over; without a personal record the line is
// empty.
TEST_F(PayrollLedgerData, TheIdentityDocumentLineComesFromThePersonalRecord) {
  struct Case {
    bool linked;
    std::uint8_t non_resident;
    std::string line;
  };
  master::Type_Pers_obj personal;
  for (const auto& [key, text] : {std::pair{"PE041", "TP9 "}, {"PE054", "SK"}, {"PE002", " OP1"}, {"PE047", "CZ"}})
    ASSERT_TRUE(personal.SetItemByKey(key, text));
  for (const Case& c : {Case{true, 0, "Doklad: Trvalý pobyt TP9 Stát: SK"},
                        Case{true, 1, "Doklad: Průkaz totožnosti OP1 Stát: CZ"}, Case{false, 0, ""}}) {
    SCOPED_TRACE(c.line);
    employee->m().set_u8(master::kmen::REZIDENT, c.non_resident);
    employee->SetPersonalRecord(c.linked ? &personal : nullptr);
    std::string text = "x";
    EXPECT_TRUE(view->PersonalColumn(*employee, 65017, text));
    EXPECT_EQ(text, c.line);
  }
  employee->SetPersonalRecord(nullptr);
}
