// The monthly deductions screen over a fixture period, offscreen: the kind
// rules on typed cells, the creditor a kind 48 row needs before the save,
// and the saved document in MZ_MESPS.DTA.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/wageitems/forms/DeductionDocuments.h"
#include "editors/monthly/wageitems/forms/tests/screen_test_fixture.h"
#include "params/company/TParam.h"
#include "payrolldata/layouts/PeriodLayouts.h"

namespace pel::editors::wageitems {
namespace {

struct DeductionDocs : screentest::GridScreenTest {
  DeductionDocs() {
    fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
    fixture.WriteMonthlyItems(1, {});
  }
  void Open(const std::function<void(TSrZMzKovraRoluj&)>& during) {
    (void)RunScreen(MonthlyDeductionsScreen, [] { ShowMonthlyDeductions("W12T", false, "", -4, nullptr, false); },
                    during);
    (void)CloseMonthlyDeductions();
  }
};

// The deductions screen counts the employee's stored deductions only: a
// full list of wage items leaves room for deductions.
TEST_F(DeductionDocs, StoredWageItemsDoNotFillTheDeductions) {
  std::vector<testsupport::MonthlyItemSpec> items;
  for (int slot = 23; slot <= 44; ++slot) items.push_back({.fpos = 1, .slot = slot, .id = 11, .code = 110, .kc = 100});
  fixture.WriteMonthlyItems(1, items);
  bool accepted = false;
  Open([&](TSrZMzKovraRoluj& s) { accepted = Type(s, 1, "Y1a", "101"); });
  EXPECT_TRUE(accepted) << (Messages().empty() ? std::string() : Messages().front());
}

TEST_F(DeductionDocs, KindRulesAndTheCreditorBeforeTheSave) {
  bool without_creditor = true;
  bool with_creditor = false;
  std::string kind_message;
  Open([&](TSrZMzKovraRoluj& s) {
    EXPECT_FALSE(Type(s, 1, "DruhS", "3")) << "no employee yet";
    ASSERT_TRUE(Type(s, 1, "Y1a", "101"));
    ASSERT_TRUE(Type(s, 1, "Jmeno", "NOVÁK JAN"));
    EXPECT_FALSE(Type(s, 1, "DruhS", "59"));
    kind_message = s.Form->Stringgrid->GetCellMessage(s.ColumnIndexByName("DruhS") + 1, 1);
    ASSERT_TRUE(Type(s, 1, "DruhS", "48"));
    ASSERT_TRUE(Type(s, 1, "KcS", "700"));
    s.SetChangedFlag(true);
    without_creditor = s.Form->Edit.SaveData();
    ASSERT_TRUE(Type(s, 1, "Verit", "3"));
    with_creditor = s.Form->Edit.SaveData();
  });
  EXPECT_EQ(kind_message, "Druh srážku ze mzdy : 59 zde nelze zadat !!!");
  EXPECT_FALSE(without_creditor);
  const auto messages = Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "Doplňte si prosím věřitele( období ) na řádku 1\r\n(pro srážky 46,48,49,50 musí být uveden "
                      "věřitel)"),
            messages.end());
  ASSERT_TRUE(with_creditor) << (messages.empty() ? "" : messages.back());
  const auto bytes = fixture.ReadFile("MZ_MESPS.DTA");
  ASSERT_EQ(bytes.size(), 2U * 29);
  payrolldata::TVetaMesp v;
  std::copy_n(bytes.begin() + 29, 29, v.Bytes().begin());
  EXPECT_EQ(v.ID_ZAM(), 11);
  EXPECT_EQ(v.DRUHSRAZ(), 248);
  EXPECT_EQ(v.KC(), 700);
}

}  // namespace
}  // namespace pel::editors::wageitems
