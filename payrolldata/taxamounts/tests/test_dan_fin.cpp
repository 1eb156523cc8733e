// Tax amounts by code: the file round trip, the ten sums by code and year,
// the two sort orders and the lookup beyond the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "payrolldata/taxamounts/TaxAmounts.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

struct TaxAmounts : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
  }
  void TearDown() override { installed.reset(); }
  samples::CompanyFixture company{{.company = 2, .month = 5}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .state = 'I', .plant = 1}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

std::unique_ptr<Type_DanFin_obj> Amount(std::uint16_t code, std::int32_t kc, std::uint16_t year, std::uint8_t month) {
  auto r = std::make_unique<Type_DanFin_obj>();
  r->KodOdch = code;
  r->Kc = kc;
  r->Obdobi = year;
  r->Mes = month;
  r->ID_Zam = 7;
  return r;
}

TEST_F(TaxAmounts, SumsByCodeAndYear) {
  {
    TExtObjectListDanFin list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    list.Add(Amount(250, 100, 2025, 3));
    list.Add(Amount(246, 50, 2024, 1));
    list.Add(Amount(223, 7, 2026, 2));
    list.Add(Amount(106, -3, 2026, 2));
    list.Add(Amount(999, 1000, 2026, 1));
    list.Add(Amount(250, 10, 2026, 1));
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  TExtObjectListDanFin list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 6);
  EXPECT_EQ(list.GetItem(0)->RecordNumber, 1);
  // Each amount classified for the processing year 2026, as the tax
  // statement adds them up.
  TDanFinSums sums{};
  for (int i = 0; i < list.Count(); ++i) {
    list.GetItem(i)->Classify(2026);
    for (std::size_t s = 0; s < sums.size(); ++s) sums[s] += list.GetItem(i)->Sums()[s];
  }
  EXPECT_EQ(sums, (TDanFinSums{7, 0, 0, -3, 110, 50, 100, 0, 10, 50}));
  std::string text;
  double value = 0;
  list.GetItem(0)->GetItemByKey("ID_Zam", text, value);
  EXPECT_EQ(text, "7");
  list.GetItem(0)->GetItemByKey("Nic", text, value);
  EXPECT_EQ(text, "");

  list.SortByIndex(1, -1, false);  // month, then year
  EXPECT_EQ(list.GetItem(0)->Obdobi, 2024);
  EXPECT_EQ(list.GetItem(1)->KodOdch, 999);
  EXPECT_EQ(list.GetItem(5)->Mes, 3);
  EXPECT_EQ(list.GetItem(6), nullptr);
  EXPECT_TRUE(host->saw("(DanFin)"));
  EXPECT_TRUE(host->saw("Počet prvků je menší než hledaný Index: 5 < 6")) << host->texts();
}

// Each stored number answers as value and text; an amount keeps its sign.
TEST_F(TaxAmounts, ItemsAnswerTheStoredNumbers) {
  const auto amount = Amount(250, -1234, 2025, 11);
  struct Case {
    const char* key;
    const char* text;
    double value;
  };
  for (const Case c : {Case{"KodOdch", "250", 250}, Case{"Kc", "-1234", -1234}, Case{"Obdobi", "2025", 2025},
                       Case{"Mes", "11", 11}, Case{"ID_Zam", "7", 7}, Case{"kc", "", 0}, Case{"KodOdchX", "", 0}}) {
    std::string text = "x";
    double value = -1;
    EXPECT_TRUE(amount->GetItemByKey(c.key, text, value)) << c.key;
    EXPECT_EQ(text, c.text) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
}

}  // namespace
