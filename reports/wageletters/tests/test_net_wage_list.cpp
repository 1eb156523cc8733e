// The net wages of the months of this year as the list screen of net wages
// shows them: which wage-list items count, the months without a wage list
// or of concurrent employment, the month columns up to the processing
// month, and the total and the average of a row however its cells are read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/wageletters/NetWageList.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::wageletters {
namespace {

using testsupport::recap::Person;
using testsupport::recap::Value;

class NetWageMonths : public testsupport::recap::RecapPeriod {
 protected:
  // The people's sheets, each with wage lists in the months given.
  void Load(const std::vector<Person>& people, const std::vector<std::vector<int>>& months_with_list) {
    Fill(view, people);
    for (std::size_t i = 0; i < months_with_list.size(); ++i)
      for (const int m : months_with_list[i]) Employee(static_cast<int>(i)).m().set_i32(master::kmen::MZLPOSNENUL_A, 1, m);
  }
  master::Type_Kmen_obj& Employee(int i) { return *view.EOLKmen->RecordAt(i); }
  tableview::TExtTableIndexFilter view;
};

TEST_F(NetWageMonths, IncomeAndBonusLessInsuranceTaxesAndLevies) {
  Load({{.sheet = {
             // counted income: the first and last of each range and the singles
             {"M_MesMzd", 30000, 1}, {"M_VernostOdm", 1000, 1}, {"M_Stipendia", 200, 1},
             {"M_PrispStravne", 300, 1}, {"M_OdmenaStatSoubeh", 50, 1}, {"M_PrijemSoubeh", 400, 1},
             {"M_OstPrijemSoubEH", 60, 1}, {"M_OpravaDanBon", 7, 1}, {"M_DanBonus", 1500, 1},
             // deducted
             {"S_SocPoj", 2130, 1}, {"S_ZdrPoj", 1350, 1}, {"S_DanZeMzdy", 3000, 1}, {"S_DanZvlSaz", 100, 1},
             {"S_Srz48", 10, 1}, {"S_Srz49", 20, 1}, {"S_VratkaDane", 30, 1}, {"S_Srz46", 40, 1},
             // neither: the gross-income sum and an ordinary deduction
             {"M_HrubyPrijem", 99999, 1}, {"S_Srz60", 777, 1},
             // February: the concurrent employment carries its month elsewhere
             {"M_MesMzd", 20000, 2}, {"KD_Soubeh", 1, 2},
             // March: wages on the sheet, but the month has no wage list
             {"M_MesMzd", 25000, 3}}}},
       {{1, 2}});
  master::Type_Kmen_obj& e = Employee(0);
  EXPECT_DOUBLE_EQ(NetWageOfMonth(e, 1),
                   30000 + 1000 + 200 + 300 + 50 + 400 + 60 + 7 + 1500 - (2130 + 1350 + 3000 + 100 + 10 + 20 + 30 + 40));
  EXPECT_EQ(NetWageOfMonth(e, 2), 0);
  EXPECT_EQ(NetWageOfMonth(e, 3), 0);
  EXPECT_EQ(NetWageOfMonth(e, 0), 0);
}

TEST_F(NetWageMonths, TheAverageIsOverTheMonthsWithAWageListNotTheTotal) {
  Load({{.sheet = {{"M_MesMzd", 20000, 1}, {"M_MesMzd", 22000, 3}}},
        {.sheet = {{"M_MesMzd", 10000, 1}, {"M_MesMzd", 10000, 2}, {"M_MesMzd", 10001, 3}}},
        {}},
       {{1, 3}, {1, 2, 3}, {}});
  const struct Case {
    int row;
    std::vector<double> months;
    double total, average;
  } cases[] = {
      // February without a wage list shows 0 and is not averaged over
      {0, {20000, 0, 22000}, 42000, 21000},
      {1, {10000, 10000, 10001}, 30001, 10000.33},
      // nobody paid: no average to divide by
      {2, {0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const TNetWageRow r = NetWageRowOf(Employee(c.row), 3);
    EXPECT_EQ(r.months, c.months);
    EXPECT_DOUBLE_EQ(r.total, c.total);
    EXPECT_DOUBLE_EQ(r.average, c.average);
  }
}

TEST_F(NetWageMonths, CellsAskedAgainOrOutOfOrderGiveTheSameTotal) {
  core::SetDecimalSeparator(',');
  Load({{.sheet = {{"M_MesMzd", 1000, 1}, {"M_MesMzd", 2000, 2}, {"M_MesMzd", 4001, 3}}}}, {{1, 2, 3}});
  TNetWageRows rows(3);
  std::string text;
  // the total first, then a month twice: a sum built as cells are asked
  // would show 0, then grow with every repaint
  ASSERT_TRUE(rows.CellText(0, Employee(0), "vgCMC", text));
  EXPECT_EQ(text, "7001");
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(rows.CellText(0, Employee(0), "vgCM2", text));
    EXPECT_EQ(text, "2000");
  }
  ASSERT_TRUE(rows.CellText(0, Employee(0), "vgCMC", text));
  EXPECT_EQ(text, "7001");
  ASSERT_TRUE(rows.CellText(0, Employee(0), "vgCMP", text));
  EXPECT_EQ(text, "2333,67");
  // not a computed column, or a month past the processing month
  EXPECT_FALSE(rows.CellText(0, Employee(0), "Jmeno", text));
  EXPECT_FALSE(rows.CellText(0, Employee(0), "vgCM4", text));
}

TEST(NetWageColumns, AMonthColumnPerMonthToTheProcessingMonth) {
  const struct Case {
    int month;
    std::vector<std::string> months;
  } cases[] = {
      {3, {"ČM/1", "ČM/2", "ČM/3"}},
      {1, {"ČM/1"}},
      // the annual close: twelve wage lists, no thirteenth column
      {13, {"ČM/1", "ČM/2", "ČM/3", "ČM/4", "ČM/5", "ČM/6", "ČM/7", "ČM/8", "ČM/9", "ČM/10", "ČM/11", "ČM/12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    const auto cols = NetWageColumns(c.month);
    ASSERT_EQ(cols.size(), 5 + c.months.size() + 2);
    EXPECT_EQ(cols[0].id, "Y1b");
    EXPECT_EQ(cols[0].code_list, 1);
    EXPECT_EQ(cols[4].data, "YNarozenRev");
    for (std::size_t i = 0; i < c.months.size(); ++i) {
      EXPECT_EQ(cols[5 + i].caption, c.months[i]);
      EXPECT_EQ(cols[5 + i].id, "vgCM" + std::to_string(i + 1));
    }
    EXPECT_EQ(cols[cols.size() - 2].caption, "Celkem");
    EXPECT_EQ(cols.back().id, "vgCMP");
    EXPECT_EQ(cols.back().caption, "Průměrná čistá");
  }
}

}  // namespace
}  // namespace pel::reports::wageletters
