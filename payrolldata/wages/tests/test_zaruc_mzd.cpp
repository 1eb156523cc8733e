// Guaranteed wages: the built-in groups, the rate of a group for the weekly
// hours, raising an hourly rate, and the 72-byte export.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "payrolldata/wages/GuaranteedWages.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

TEST(GuaranteedWages, GroupsRatesAndRaises) {
  TExtObjectListZarucMzd list(0);
  EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);  // as callers were always answered
  ASSERT_EQ(list.Count(), 4);
  list.BuildCodeList();
  EXPECT_EQ(list.GetCodeList(-1), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  bool not_found = false;
  EXPECT_NEAR(GuaranteedWageForLevel(&list, 1, not_found, 40, true), 134.4, 1e-9);
  EXPECT_FALSE(not_found);
  EXPECT_NEAR(GuaranteedWageForLevel(&list, 3, not_found, 37.5, true), 172.1, 1e-9);
  EXPECT_EQ(GuaranteedWageForLevel(nullptr, 1, not_found, 40, true), 0);
  EXPECT_TRUE(not_found);
  // An empty table answers 0, not found, instead of reading a missing record.
  TExtObjectListZarucMzd empty(0);
  EXPECT_EQ(GuaranteedWageForLevel(&empty, 1, not_found, 40, true), 0);
  EXPECT_TRUE(not_found);

  double rate = 100;
  RaiseToGuaranteedWage(&list, 0, 0, 1, 0, 40, not_found, rate, true, 2026);
  EXPECT_NEAR(rate, 134.4, 1e-9);
  rate = 0;
  RaiseToGuaranteedWage(&list, 0, 0, 1, 0, 40, not_found, rate, true, 2026);
  EXPECT_EQ(rate, 0);
  rate = 200;
  RaiseToGuaranteedWage(&list, 0, 0, 1, 0, 40, not_found, rate, true, 2026);
  EXPECT_EQ(rate, 200);
  rate = 50;
  RaiseToGuaranteedWage(nullptr, 0, 0, 1, 0, 40, not_found, rate, true, 2026);
  EXPECT_EQ(rate, 50);  // no table: nothing changes for kind 0 ... and the minimum is no help
}

TEST(GuaranteedWages, TheExportHoldsEightGroupsAndASaveTheFour) {
  platform::ScopedDialogHost dialogs(std::make_unique<platform::RecordingDialogHost>());
  samples::CompanyFixture company{{.company = 2, .month = 4}};
  const std::string path = company.period_data_dir() + "MZ_ZARMZ.TAB";
  TExtObjectListZarucMzd list(2);
  list.SetFileName(path);
  (void)list.Load(nullptr);
  list.EnsureFileExists();  // a new file gets the eight groups
  list.CloseFile();
  EXPECT_EQ(std::filesystem::file_size(path), 72u);
  ASSERT_TRUE(list.BeginEdit());
  EXPECT_TRUE(list.SaveAll());
  list.EndEdit();
  EXPECT_EQ(std::filesystem::file_size(path), 36u);
}

// A group answers its number and monthly rate as whole numbers and its
// hourly rate with two decimals; a key it has none for is refused.
TEST(GuaranteedWages, ItemsOfAGroup) {
  TExtObjectListZarucMzd list(0);
  (void)list.Load(nullptr);
  Type_ZarucMzd_obj* group = list.RecordAt(0);
  ASSERT_NE(group, nullptr);
  struct Case {
    const char* key;
    bool known;
    const char* text;
    double value;
  };
  for (const Case c : {Case{"ZSkup", true, "1", 1}, Case{"ZSzM", true, "22400", 22400}, Case{"ZSzH", true, "134.40", 134.4},
                       Case{"zskup", false, "", 0}, Case{"ZSzD", false, "", 0}}) {
    std::string text = "x";
    double value = -1;
    EXPECT_EQ(group->GetItemByKey(c.key, text, value), c.known) << c.key;
    EXPECT_EQ(text, c.text) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
}
