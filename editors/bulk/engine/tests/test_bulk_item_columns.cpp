// The column set-up of an item of the bulk item change and the check of the
// whole editable column before saving: which list an item offers, the
// framing lines of the lists, the value-list refusal, the blank of the month
// items and the per-cell check running after it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/bulk/engine/BulkItemColumns.h"
#include "tableview/engine/ColumnChoice.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::bulk {
namespace {

constexpr const char* kNotAllowed =
    "Nová hodnota položky není povolena (rozbalte si menu položky a vyberte jinou povolenou hodnotu).";

class BulkItemColumns : public ::testing::Test {
 protected:
  BulkItemColumns() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

// Every data list answers two lines named after its source, so a test sees
// which list an item took and what was framed around it.
std::vector<std::string> TwoLines(TItemValueSource source, const std::string&) {
  const std::string s = std::to_string(static_cast<int>(source));
  return {"2" + s + " [b]", "1" + s + " [a]"};
}

TEST_F(BulkItemColumns, ItemNumbersComeFromTheItemTable) {
  struct Case {
    const char* code;
    int number;
  } cases[] = {{"1c", 1}, {"PE_KT01", 108}, {"PE_R5", 152}, {"PE_JJ1", 138}, {"41-1", 172}, {"41-12", 183},
               {"700a", 459}, {"749a", 508}, {"64L1", 548}, {"64_12", 583}, {"nic", -1}};
  for (const Case& c : cases) EXPECT_EQ(BulkItemNumber(c.code), c.number) << c.code;
  EXPECT_EQ(BlankForMonthItems(548, ""), " ");
  EXPECT_EQ(BlankForMonthItems(583, ""), " ");
  EXPECT_EQ(BlankForMonthItems(584, ""), "");
  EXPECT_EQ(BlankForMonthItems(547, ""), "");
  EXPECT_EQ(BlankForMonthItems(560, "x"), "x");
}

TEST_F(BulkItemColumns, SetUpByItem) {
  using S = TItemValueSource;
  struct Case {
    const char* code;
    const char* lookup;
    int kind;
    int edit;
    S source;
    std::vector<std::string> values;
  };
  const auto two = [](S s) {
    const std::string n = std::to_string(static_cast<int>(s));
    return std::vector<std::string>{"2" + n + " [b]", "1" + n + " [a]"};
  };
  const auto sorted = [](S s) {
    const std::string n = std::to_string(static_cast<int>(s));
    return std::vector<std::string>{"1" + n + " [a]", "2" + n + " [b]"};
  };
  std::vector<std::string> insurers = sorted(S::HealthInsurers);
  insurers.emplace_back("0");
  std::vector<std::string> occupations = two(S::Occupations);
  occupations.insert(occupations.begin(), "0");
  std::vector<std::string> l6i = two(S::List6i);
  l6i.insert(l6i.begin(), "--");
  std::vector<std::string> schedules = two(S::WorkSchedules);
  schedules.emplace_back("0");
  std::vector<std::string> days;
  for (int d = 0; d <= 31; ++d) days.push_back(std::to_string(d));
  const Case cases[] = {
      {"1c", "KatZpKod", 27, 1, S::ProcessingCategories, two(S::ProcessingCategories)},
      {"59b", "NUT01", 15, 1, S::Departments, two(S::Departments)},
      {"1b", "", 15, 1, S::Departments, two(S::Departments)},
      {"65c", "KodPojistovna", 3, 1, S::HealthInsurers, insurers},
      {"6a", "KodKZam", 228, 1, S::Occupations, occupations},
      {"40a", "8601", 176, 1, S::PlacesOfWork, two(S::PlacesOfWork)},
      {"3h", "Y1e", 6, 1, S::EmployeeIds, sorted(S::EmployeeIds)},
      {"PE018", "Cislo", 52, 1, S::PersonnelCodeList4, two(S::PersonnelCodeList4)},
      {"PE_JS3", "Cislo", 63, 1, S::PersonnelCodeList6, two(S::PersonnelCodeList6)},
      {"4d", "", 228, 5, S::WorkSchedules, schedules},
      {"PE_KT04", "", 228, 2, S::CareKinds, two(S::CareKinds)},
      {"41-7", "", 228, 2, S::DaysOfMonth, days},
      {"6i", "", 228, 2, S::List6i, l6i},
      {"725a", "", 228, 2, S::Creditors, two(S::Creditors)},
      {"750a", "", 228, 0, S::None, {}},
      {"64P10", "", 228, 2, S::ItemCodeTable, two(S::ItemCodeTable)},
      {"15c", "", 228, 2, S::ItemCodeTable, two(S::ItemCodeTable)},
      {"6c", "", 228, 0, S::None, {}},
      {"5a", "", 228, 0, S::None, {}},
  };
  for (const Case& c : cases) {
    const TItemColumnSetup s = ItemColumnSetup(c.code, true, TwoLines);
    EXPECT_EQ(s.lookup, c.lookup) << c.code;
    EXPECT_EQ(s.code_list_kind, c.kind) << c.code;
    EXPECT_EQ(s.edit_kind, c.edit) << c.code;
    EXPECT_EQ(s.source, c.source) << c.code;
    EXPECT_EQ(s.values, c.values) << c.code;
  }
  // Without building, every item has the defaults.
  const TItemColumnSetup plain = ItemColumnSetup("1c", false, TwoLines);
  EXPECT_EQ(plain.code_list_kind, 228);
  EXPECT_EQ(plain.edit_kind, 0);
  EXPECT_TRUE(plain.values.empty());
  // A data list that could not be read gives no list, not "0" alone.
  EXPECT_TRUE(ItemColumnSetup("65c", true, [](TItemValueSource, const std::string&) {
                return std::vector<std::string>{};
              }).values.empty());
  // The special relationship kinds list each code once.
  const TItemColumnSetup kinds = ItemColumnSetup("3e", true, [](TItemValueSource, const std::string&) {
    return std::vector<std::string>{"1 [a]", "2 [b]", "1 [c]"};
  });
  EXPECT_EQ(kinds.values, (std::vector<std::string>{"1 [a]", "2 [b]"}));
}

TEST_F(BulkItemColumns, ColumnCheckBeforeSave) {
  struct Case {
    const char* name;
    const char* code;
    std::vector<std::string> list;
    std::vector<std::string> old_values;
    std::vector<std::string> new_values;
    int refused;
    std::vector<std::string> stored;  // the new values after the check
    std::vector<std::size_t> checked;  // rows handed to the cell check
  };
  const std::vector<std::string> codes = {"1 [jedna]", "Ab [dvě]"};
  const Case cases[] = {
      {"listed values pass, case ignored, unchanged rows skipped", "1c", codes, {"1", "9", "1"},
       {" ab ", "9", "1"}, -1, {"ab", "9", "1"}, {0}},
      {"a value outside the list stops at its row", "1c", codes, {"1", "1", "1"}, {"1", "Ab", "7", "8"}, 2,
       {"1", "Ab", "7", "8"}, {1}},
      {"an empty value is refused", "1c", codes, {"1"}, {""}, 0, {""}, {}},
      {"an empty month item becomes a blank", "64L3", codes, {"1"}, {""}, -1, {" "}, {}},
      {"a specific schedule skips the list but not the cell check", "4d", {"0", "5 [r]"}, {"5"}, {"150"}, -1,
       {"150"}, {0}},
      {"6d compares its remainder by 1000", "6d", {"0", "12 [x]"}, {"0"}, {"3012"}, -1, {"3012"}, {0}},
      {"without a list only the cell check runs", "5a", {}, {"1"}, {"xyz"}, -1, {"xyz"}, {0}},
  };
  for (const Case& c : cases) {
    TItemColumnSetup setup;
    setup.values = c.list;
    std::vector<std::string> values = c.new_values;
    std::vector<std::size_t> checked;
    const int refused = CheckColumnBeforeSave(
        c.code, setup, c.old_values, values,
        [&](std::size_t row, std::string&) {
          checked.push_back(row);
          return true;
        },
        true);
    EXPECT_EQ(refused, c.refused) << c.name;
    EXPECT_EQ(values, c.stored) << c.name;
    EXPECT_EQ(checked, c.checked) << c.name;
  }
  EXPECT_TRUE(host_->saw(kNotAllowed));
}

TEST_F(BulkItemColumns, TheCellCheckMayRefuseOrReplace) {
  TItemColumnSetup setup;
  std::vector<std::string> values = {"4", "5", "6"};
  const int refused = CheckColumnBeforeSave(
      "4d", setup, {"0", "0", "0"}, values,
      [](std::size_t row, std::string& v) {
        if (row == 0) v = "0";  // a category that takes no schedule
        return row != 1;
      },
      false);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(values, (std::vector<std::string>{"0", "5", "6"}));
  EXPECT_TRUE(host_->entries().empty());
}


TEST_F(BulkItemColumns, ACodeWhoseNumberNamesAnotherItemGetsTheDefaults) {
  // Every item of the table, personnel items under their column spelling,
  // stands for its own number; "PE018" answers 94 and keeps its list.
  for (int n = 1; n <= tableview::MasterKeyCount(); ++n) {
    const std::string key = tableview::MasterItemKeyAt(n);
    (void)ItemColumnSetup(key[0] == '_' ? "PE" + key : key, true, TwoLines);
  }
  EXPECT_TRUE(host_->entries().empty());
  EXPECT_EQ(BulkItemNumber("PE018"), 94);
  EXPECT_EQ(ItemColumnSetup("PE018", true, TwoLines).code_list_kind, 52);
  // "PE_1c" is found as item 1 ("1c") by dropping its prefix, but it is not
  // that item: no list of "1c" may check it.
  EXPECT_EQ(BulkItemNumber("PE_1c"), 1);
  const TItemColumnSetup wrong = ItemColumnSetup("PE_1c", true, TwoLines);
  EXPECT_EQ(wrong.source, TItemValueSource::None);
  EXPECT_TRUE(wrong.values.empty());
  EXPECT_TRUE(host_->saw("Interní chyba - PE_1c alias se neshoduje s case."));
}

}  // namespace
}  // namespace pel::editors::bulk
