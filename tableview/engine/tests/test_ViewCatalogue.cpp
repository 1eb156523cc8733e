// The item catalogue of the view choice form: which items a group lists,
// how its lines sort and are found, and what an added column starts with.

#include <gtest/gtest.h>

#include "tableview/engine/ViewCatalogue.h"
#include "tableview/engine/tests/view_fixture.h"

namespace pel::tableview {
namespace {

// Keys reduces lines to their item keys, so comparisons check the order as well as the content.
// The own names stay empty, which leaves the catalogue names in effect.
class ViewCatalogue : public testing::ViewFolder {
 protected:
  static std::vector<std::string> Keys(const std::vector<TCatalogueLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.entry.IdentPol);
    return out;
  }
  TOwnItemNames own;
};

TEST_F(ViewCatalogue, GroupsListTheirItemsWithoutCancelledOnesUnlessAsked) {
  // The group of all items is the last one, so its index follows the list's size and survives
  // added groups.
  const int all = static_cast<int>(ViewItemGroups().size()) - 1;
  struct Case {
    int group;
    bool cancelled;
    std::vector<std::string> keys;
  } cases[] = {
      {0, false, {"1a", "1e", "104a"}},
      {0, true, {"1a", "1e", "104a", "x9", "9z"}},
      {6, false, {"2abc"}},
      {11, false, {"M100", "M200"}},
      {21, false, {"R1"}},  // group byte 0 only
      {all, false, {"1a", "1e", "2abc", "104a", "M100", "M200", "S5", "P1", "R1"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Keys(FillCatalogue(c.group, c.cancelled, {}, own)), c.keys) << ViewItemGroups()[c.group].text;
}

TEST_F(ViewCatalogue, LinesSortByHeadingAndFlipOrderAndSearchWithoutDiacritics) {
  auto lines = FillCatalogue(0, false, {}, own);
  const std::string text = CatalogueLineText(lines[2], own);
  // The number is padded to 5 characters and the key to 6. The name below fills 31: eight letters
  // and 23 spaces, counted in characters and not in UTF-8 bytes.
  EXPECT_EQ(text.substr(0, 11), "3    104a  ");
  EXPECT_NE(text.find("Příjmení" + std::string(23, ' ') + "Příjmení"), std::string::npos);

  // Keys sort as text, so "104a" comes before "1a" because "0" is less than "a". Sorting by "Poř."
  // brings back the catalogue order.
  SortCatalogue(lines, 2, true, own);  // "ID" ascending
  EXPECT_EQ(Keys(lines), (std::vector<std::string>{"104a", "1a", "1e"}));
  SortCatalogue(lines, 2, false, own);
  EXPECT_EQ(Keys(lines), (std::vector<std::string>{"1e", "1a", "104a"}));
  SortCatalogue(lines, 1, true, own);  // "Poř."
  EXPECT_EQ(Keys(lines), (std::vector<std::string>{"1a", "1e", "104a"}));
  SortCatalogue(lines, 3, true, own);  // by name
  EXPECT_EQ(Keys(lines), (std::vector<std::string>{"1e", "1a", "104a"}));

  EXPECT_EQ(SearchCatalogue(lines, own, "prijmeni", -1), 2);
  EXPECT_EQ(SearchCatalogue(lines, own, "ČÍSLO", 1), 1);  // wraps to the top
  EXPECT_EQ(SearchCatalogue(lines, own, "nic", 0), -1);
}

TEST(ViewCatalogueDefaults, AddedColumnsTakeTheirFamilysSumFlagAndPeriod) {
  TViewGeneralSettings g;  // CBa8 to CBa13 say "Ne"
  g.CBa[0] = 1;            // "Základní údaje" say "Ne"
  g.CBa[7] = 0;            // "M položky" say "Ano"
  // File and key together decide the period: "Pvr16" is editable in file 106 but fixed in file 17.
  // Mode 4 follows the setting at the top of the form, 0 is the current month, and -2 is the
  // current month with no choice.
  struct Case {
    int file, group;
    std::string key;
    bool sum;
    int mode;
    bool editable;
  } cases[] = {
      {1, 1, "1a", false, 0, true},      {1, 2, "K", true, 0, true},    {1, 8, "K", true, 0, true},
      {1, 9, "K", false, 0, true},       {2, 1, "M100", true, 4, true}, {2, 2, "S5", false, 4, true},
      {34, 0, "P1", true, -2, false},    {69, 0, "Q", true, -2, false}, {17, 0, "P001", false, -2, false},
      {106, 0, "Pvr30", false, 0, true}, {106, 0, "Pvr31", false, -2, false},
      {106, 0, "Pvr16", false, 0, true}, {106, 0, "Pvr44", false, 0, true}, {17, 0, "Pvr16", false, -2, false},
  };
  for (const auto& c : cases) {
    // Just the file, group and key are filled in; the other fields keep their defaults.
    TSerchPolozkaObj e;
    e.DFDNameId = c.file;
    e.GroupByte = c.group;
    e.IdentPol = c.key;
    EXPECT_EQ(DefaultSumFlag(e, g), c.sum) << c.file << "/" << c.group;
    const auto p = AddedItemPeriod(e);
    EXPECT_EQ(p.mode, c.mode) << c.key;
    EXPECT_EQ(p.editable, c.editable) << c.key;
  }
}

}  // namespace
}  // namespace pel::tableview
