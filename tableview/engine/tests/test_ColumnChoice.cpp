/*
 * Checks the column chooser: item numbers, editable keys, line layout, period lists, searching the
 * lines and listing items by group. The first three tests work on literal values. The group tests
 * run on definition files that ColumnChoiceFiles writes beforehand, and load the editable keys
 * first because the list functions take them as an argument.
 */
#include <gtest/gtest.h>

#include "records/dfd/tests/dfd_fixture.h"
#include "tableview/engine/ColumnChoice.h"

using namespace pel::tableview;

namespace {

std::vector<std::string> Keys(const std::vector<TColumnChoiceItem>& items) {
  std::vector<std::string> keys;
  for (const auto& i : items) keys.push_back(i.key);
  return keys;
}

// Wage items of groups M, H and K, with a cancelled one, a reserve and an
// x-key among them; master data in files 1, 34 and 69.
class ColumnChoiceFiles : public pel::records::testing::DfdFolder {
 protected:
  void SetUp() override {
    DfdFolder::SetUp();
    Write(std::string("file=2\nname=") + std::string(pel::records::DfdFileName(2)) +
          "\nbase=0\n"
          "M 01|Mzda měsíční|MZDA|1|0|0|1|1|9|1|0|0|0|0\n"
          "H 10|Přesčas|PRESC|3|0|0|1|2|9|1|0|0|0|0\n"
          "H 11|Zrušená položka|ZR|3|0|0|1|3|9|1|0|0|0|0\n"
          "K 02|Dovolená|DOV|4|0|0|1|4|9|1|0|0|0|0\n"
          "K 03|rezerva 3|R|4|0|0|1|5|9|1|0|0|0|0\n"
          "x 99|Pomocná|X|1|0|0|1|6|9|1|0|0|0|0\n");
    Write(std::string("file=1\nname=") + std::string(pel::records::DfdFileName(1)) +
          "\nbase=0\n"
          "1b|Příjmení|PRIJ|1|0|0|1|7|9|1|0|0|0|0\n"
          "99z|Neupravitelná|NEUPR|2|0|0|1|8|9|1|0|0|0|0\n"
          "4a|Tarif|TARIF|2|0|0|1|9|9|1|0|0|0|0\n");
    // With this call files 2, 1 and 34 exist. MasterGroups relies on file 69 not being written.
    Write(std::string("file=34\nname=") + std::string(pel::records::DfdFileName(34)) +
          "\nbase=0\n"
          "PE002|Titul|TIT|0|0|0|1|10|9|1|0|0|0|0\n"
          "PE099|Jiná skupina|JS|5|0|0|1|11|9|1|0|0|0|0\n");
  }
};

}  // namespace

// Keys match with exact case and untrimmed, so "1C" and " 1c" give -1. A "PE_" prefix is skipped,
// but alone it names nothing. Several keys may share a number, as PE017 and PE018 do with 94.
TEST(ColumnChoice, MasterItemNumbers) {
  EXPECT_EQ(MasterKeyCount(), 598);
  struct Case {
    const char* key;
    int number;
  } cases[] = {
      {"1c", 1},        {"3e", 2},    {"PE018", 94}, {"PE_PE018", 94}, {"PE017", 94}, {"PE020", 96},
      {"112a", 598},    {"1C", -1},   {"", -1},      {"PE_", -1},      {"zzz", -1},    {"PE_1c", 1},
      {" 1c", -1},      {"_KT01", 108},
  };
  for (const auto& c : cases) EXPECT_EQ(MasterItemNumber(c.key), c.number) << c.key;
}

TEST(ColumnChoice, EditableKeysAndLines) {
  // The stale entry shows that loading replaces the list instead of adding to it.
  std::vector<std::string> keys = {"old"};
  LoadEditableKeys(keys);
  EXPECT_EQ(keys, (std::vector<std::string>{"H 10", "H 14", "H 24", "H 36", "K 02", "K 14", "K 23", "P 09", "P 28",
                                            "P 40"}));
  LoadEditableMasterKeys(keys);
  EXPECT_EQ(keys.size(), 598u);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));

  TColumnChoiceItem item{2, "H 10", "Přesčas", "PŘESČ", true};
  // The number fills 5 places, the key is followed by two spaces, the 7 letters of the name get 24
  // spaces to make 31, and the short name is filled to 10. The editing mark comes last.
  EXPECT_EQ(ColumnChoiceLine(1, item), "1    H 10  Přesčas" + std::string(24, ' ') + "PŘESČ" + std::string(5, ' ') +
                                           "   *Editační*");
  item.editable = false;
  item.name = std::string(40, 'N');  // never cut
  EXPECT_EQ(ColumnChoiceLine(12345, item), "12345H 10  " + std::string(40, 'N') + "PŘESČ     ");
}

TEST(ColumnChoice, PeriodsAndFind) {
  // The list stops before the given month, so month 5 gives four periods and month 1 none.
  EXPECT_EQ(PeriodList(5, 2026), (std::vector<std::string>{"01/2026", "02/2026", "03/2026", "04/2026"}));
  EXPECT_TRUE(PeriodList(1, 2026).empty());
  EXPECT_TRUE(PeriodList(0, 2026).empty());
  EXPECT_EQ(PeriodMonth("04/2026"), 4);
  EXPECT_EQ(PeriodMonth(""), 1);
  EXPECT_EQ(PeriodMonth("x1/2026"), 1);

  const std::vector<std::string> lines = {"1 Mzda", "2 Přesčas", "3 Dovolená", "4 mzda navíc"};
  struct Case {
    int selected;
    const char* text;
    int expected;
  } cases[] = {
      {-1, "mzda", 0}, {0, " MZDA ", 3}, {3, "mzda", 0},  // wraps to the top
      {2, "přesčas", 1}, {0, "nic", 0},  {0, "Mzda", 3},  // nothing after the first line: stays
      {1, "Přesčas", 1},                                  // the only hit is the selected line
  };
  for (const auto& c : cases) EXPECT_EQ(FindNextLine(lines, c.selected, c.text), c.expected) << c.text;
}

// Of the six items written, H 11 is cancelled, K 03 is a reserve and x 99 has an x-key, which
// leaves three in file order.
TEST_F(ColumnChoiceFiles, WageGroups) {
  std::vector<std::string> editable;
  LoadEditableKeys(editable);
  auto& dfd = *pel::records::DfdFiles();
  const auto all = ListWageItems(dfd, 7, editable);
  EXPECT_EQ(Keys(all), (std::vector<std::string>{"M 01", "H 10", "K 02"}));
  EXPECT_FALSE(all[0].editable);
  EXPECT_TRUE(all[1].editable);
  EXPECT_EQ(all[1].short_name, "PRESC");
  // Choice 0 keeps the items whose keys are editable, so M 01 drops out.
  EXPECT_EQ(Keys(ListWageItems(dfd, 0, editable)), (std::vector<std::string>{"H 10", "K 02"}));
  EXPECT_EQ(Keys(ListWageItems(dfd, 1, editable)), (std::vector<std::string>{"M 01"}));
  EXPECT_EQ(Keys(ListWageItems(dfd, 3, editable)), (std::vector<std::string>{"H 10"}));
  EXPECT_TRUE(ListWageItems(dfd, 2, editable).empty());
}

TEST_F(ColumnChoiceFiles, MasterGroups) {
  std::vector<std::string> editable;
  LoadEditableMasterKeys(editable);
  auto& dfd = *pel::records::DfdFiles();
  // File 69 is missing: nothing from it, and no failure.
  EXPECT_EQ(Keys(ListMasterItems(dfd, 14, editable)), (std::vector<std::string>{"1b", "99z", "4a", "PE002", "PE099"}));
  // 99z and PE099 are missing from the editable master keys, so choice 0 leaves them out although
  // choice 14 lists them.
  EXPECT_EQ(Keys(ListMasterItems(dfd, 0, editable)), (std::vector<std::string>{"1b", "4a", "PE002"}));
  EXPECT_EQ(Keys(ListMasterItems(dfd, 2, editable)), (std::vector<std::string>{"99z", "4a"}));
  EXPECT_EQ(Keys(ListMasterItems(dfd, 12, editable)), (std::vector<std::string>{"PE002"}));
  EXPECT_TRUE(ListMasterItems(dfd, 13, editable).empty());
}
