/*
 * Follows the item selection from its texts to the lists built of them and to the settings file
 * that keeps them. The first tests call the list builder and the settings reader and writer
 * directly, on texts and an IniFile in memory. The later ones go through ShowUnp4ItemSelection,
 * where a lambda takes the dialog's place: it receives the company's texts, may change them, and
 * its result decides between continuing and cancelling. The dialog and the lists outlive a single
 * call, so the fixture clears both after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ini/ini_file.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reports/statements/Unp4ItemSelection.h"
#include "samples/TempDir.h"
#include "testsupport/reports/ReportCompanyTest.h"

namespace {

using pel::reports::BuildUnp4ItemLists;
using pel::reports::TUnp4ItemTexts;

// Both ends are included, as in a text's "from..to"; a from above to gives an empty list.
std::vector<std::string> Unp4ItemSelectionNumbers(int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(std::to_string(n));
  return out;
}

// Makes the comparison independent of the order of the built list. The order is that of strings,
// "10" before "3", so expected lists must be written that way; duplicates stay, so a repeated item
// still fails the test.
std::vector<std::string> SortedUnp4ItemSelection(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

// A text's entries: ranges expand, a reversed range and an entry that is
// no whole number give nothing, duplicates go.
TEST(Unp4ItemLists, TextsBecomeListsOfItems) {
  std::vector<std::string> thirty = Unp4ItemSelectionNumbers(30, 38), forty = Unp4ItemSelectionNumbers(41, 47);
  thirty.insert(thirty.end(), forty.begin(), forty.end());
  const struct {
    const char* text;
    std::vector<std::string> items;
  } cases[] = {{"30..38,41..47", SortedUnp4ItemSelection(thirty)},
               {"5..3", {}},
               {"5..3,8", {"8"}},
               {"12,x,14", {"12", "14"}},
               {" 7 , 7,3..4", {"3", "4", "7"}},
               {"", {}}};
  for (const auto& c : cases) {
    TUnp4ItemTexts texts;
    texts["Ed04"] = c.text;
    const auto lists = BuildUnp4ItemLists(texts);
    EXPECT_EQ(SortedUnp4ItemSelection(lists.at("Ed04")), c.items) << c.text;
  }
  // The numbers tried are the ends of both ranges, the gap of 39 and 40 between them, and 48 just
  // past the end. The 3 is also the first digit of 30 to 38, so it would be found if items were
  // matched by part of their text.
  TUnp4ItemTexts texts;
  texts["Ed04"] = "30..38,41..47";
  const auto lists = BuildUnp4ItemLists(texts);
  for (const auto& [n, in] : {std::pair{30, true}, {38, true}, {39, false}, {40, false}, {41, true}, {47, true},
                              {3, false}, {48, false}})
    EXPECT_EQ(pel::reports::Unp4ListHas(lists, "Ed04", n), in) << n;
  EXPECT_FALSE(pel::reports::Unp4ListHas(lists, "Ed05", 30)) << "an empty text selects nothing";
  // Only "Ed04" was assigned a text, yet there is a list for each of the sixteen names, which is
  // why "Ed05" above can be asked about.
  EXPECT_EQ(lists.size(), 16u);
}

// Stored texts of a company: none gives the defaults; only the item texts
// with every row text empty gives the defaults of all sixteen; row texts
// are kept as stored, per company.
TEST(Unp4ItemSettings, StoredPerCompanyWithTheDefaultsWhenRowsAreEmpty) {
  const TUnp4ItemTexts defaults = pel::reports::DefaultUnp4ItemTexts();
  EXPECT_EQ(defaults.at("Pol1"), "10..17, 19..49,58,59,63..66,68..70,74,79,90,93,94,178");
  EXPECT_EQ(defaults.at("Ed04"), "30..38,41..47,48,49,66,68,70");
  EXPECT_EQ(defaults.at("Ed05"), "");
  EXPECT_EQ(defaults.at("EdDC"), "3,4,7,9");

  pel::core::IniFile ini;
  EXPECT_EQ(pel::reports::ReadUnp4ItemTexts(ini, 1), defaults);
  // "Pol1" is an item text and the "Ed" names are row texts. With no row text stored, even this
  // "10" gives way to the default of "Pol1".
  ini.WriteString("M1Uc_", "OdmenyVyb_0_Pol1", "10");
  EXPECT_EQ(pel::reports::ReadUnp4ItemTexts(ini, 1), defaults) << "only an item text stored";

  TUnp4ItemTexts mine = defaults;
  mine["Ed04"] = "30..38,41..47";
  // Unlike the lone "10" above, this item text must come back as written, because row texts are
  // stored with it.
  mine["Pol1"] = "10..60";
  // An empty row text among filled ones is a choice of its own and must read back empty.
  mine["Ed05"] = "";
  pel::reports::WriteUnp4ItemTexts(ini, 1, mine);
  EXPECT_EQ(ini.ReadString("M1Uc_", "OdmenyVyb_0_Ed04", "?"), "30..38,41..47");
  EXPECT_EQ(ini.ReadString("M1Uc_", "odmenyvyb_0_ed04", "?"), "30..38,41..47") << "keys in any case";
  EXPECT_EQ(ini.ReadString("M1Uc_", "OdmenyVyb_0_VerzeVyberuMP", "?"), "23.01");
  EXPECT_EQ(pel::reports::ReadUnp4ItemTexts(ini, 1), mine);
  EXPECT_EQ(pel::reports::ReadUnp4ItemTexts(ini, 2), defaults) << "another company";
}

namespace {

class Unp4ItemSelectionRun : public pel::testsupport::ReportCompanyTest {
 protected:
  // The dialog lambdas hold references to a test's local variables, so the dialog must be taken
  // away before another test could call it.
  void TearDown() override {
    (void)pel::reports::SetUnp4ItemDialog({});
    pel::reports::ResetUnp4ItemSelection();
    ReportCompanyTest::TearDown();
  }
  // The file name is appended directly, so the directory has to end with its separator.
  std::string SettingsPath() const { return pel::base::StartParams().GetGlobalWinDir() + "MainTab.ini"; }
};

}  // namespace

// The dialog opens over the company's texts; "Přerušit" leaves no lists;
// "Pokračovat" builds them and keeps the texts in "MainTab.ini" beside the
// file's other settings, where the next program run finds them.
TEST_F(Unp4ItemSelectionRun, ContinueKeepsTheTextsCancelLeavesNoLists) {
  // An ofstream creates no directories, so the folder must exist before the file is written.
  std::filesystem::create_directories(std::filesystem::path(SettingsPath()).parent_path());
  {
    std::ofstream out(SettingsPath());
    // A setting of another kind in the same section; it must still be there after the selection is
    // saved.
    out << "[M1Uc_]\nPelmora_Width=1024\n";
  }
  // Collects one entry per opening, so its size also tells how often the dialog came.
  std::vector<std::string> seen;
  (void)pel::reports::SetUnp4ItemDialog([&](TUnp4ItemTexts& texts) {
    seen.push_back(texts.at("Ed04"));
    return false;
  });
  EXPECT_EQ(pel::reports::ShowUnp4ItemSelection(), pel::reports::kUnp4DialogCancel);
  EXPECT_EQ(pel::reports::Unp4ItemLists(), nullptr);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "30..38,41..47,48,49,66,68,70") << "the defaults of an empty company";

  (void)pel::reports::SetUnp4ItemDialog([&](TUnp4ItemTexts& texts) {
    texts["Ed04"] = "30..38,41..47";
    return true;
  });
  EXPECT_EQ(pel::reports::ShowUnp4ItemSelection(), pel::reports::kUnp4DialogOk);
  ASSERT_NE(pel::reports::Unp4ItemLists(), nullptr);
  EXPECT_TRUE(pel::reports::Unp4ListHas(*pel::reports::Unp4ItemLists(), "Ed04", 41));
  // 48 is in the default text but not in the edited one, so its absence shows that the lists come
  // from what the dialog returned.
  EXPECT_FALSE(pel::reports::Unp4ListHas(*pel::reports::Unp4ItemLists(), "Ed04", 48));

  // Loaded afresh from disk, so the checks see what was really written.
  pel::core::IniFile ini;
  ASSERT_TRUE(ini.Load(SettingsPath()));
  EXPECT_EQ(ini.ReadString("M1Uc_", "OdmenyVyb_0_Ed04", "?"), "30..38,41..47");
  EXPECT_EQ(ini.ReadString("M1Uc_", "Pelmora_Width", "?"), "1024");

  // Drops the selection held in memory, as a new program run would begin without it; the text seen
  // next has to come from the file.
  pel::reports::ResetUnp4ItemSelection();
  seen.clear();
  (void)pel::reports::SetUnp4ItemDialog([&](TUnp4ItemTexts& texts) {
    seen.push_back(texts.at("Ed04"));
    return false;
  });
  (void)pel::reports::ShowUnp4ItemSelection();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "30..38,41..47");
}

// A settings file only the payroll program's folder has is copied to the
// shared folder before it is read.
TEST_F(Unp4ItemSelectionRun, TheProgramFoldersFileIsCopiedFirst) {
  const std::string payroll = pel::base::StartParams().GetPayrollWinDir() + "MainTab.ini";
  std::filesystem::create_directories(std::filesystem::path(payroll).parent_path());
  // The shared file must be absent for the copy to take place; remove does not fail when there is
  // none.
  std::filesystem::remove(SettingsPath());
  {
    std::ofstream out(payroll);
    out << "[M1Uc_]\nOdmenyVyb_0_Ed06=99\n";
  }
  std::string seen;
  (void)pel::reports::SetUnp4ItemDialog([&](TUnp4ItemTexts& texts) {
    seen = texts.at("Ed06");
    return false;
  });
  (void)pel::reports::ShowUnp4ItemSelection();
  EXPECT_EQ(seen, "99");
  // The dialog was cancelled, which saves no texts, so the shared file can only come from the
  // copy.
  EXPECT_TRUE(std::filesystem::exists(SettingsPath()));
}
