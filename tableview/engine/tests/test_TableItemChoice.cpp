// The extra columns of a list screen's table: what the chooser writes into
// "PolTabulky.dat" is what the list screens read back as columns, the other
// tables' sections stay, and a damaged file is never overwritten.

#include <gtest/gtest.h>

#include "core/codepages/code_pages.h"
#include "core/ini/ini_file.h"
#include "tableview/engine/TableItemChoice.h"
#include "tableview/engine/WU_RolujCore.h"
#include "tableview/engine/tests/view_fixture.h"

namespace pel::tableview {
namespace {

class TableItemChoice : public testing::ViewFolder {
 protected:
  std::string File() const { return PathOf("PolTabulky.dat"); }
  static TSerchPolozkaObj Item(const std::string& key) { return TSerchPolozkaObj::CreateByKey(1, key); }
};

TEST_F(TableItemChoice, GroupsListTheLiveMasterItems) {
  // Group "Základní údaje" holds group code 1 without the cancelled "x9" and
  // the reserve "9z"; the last group lists every live item.
  const auto keys = [](const std::vector<TSerchPolozkaObj>& items) {
    std::vector<std::string> out;
    for (const auto& e : items) out.push_back(e.IdentPol);
    return out;
  };
  EXPECT_EQ(keys(TableItemsOfGroup(0)), (std::vector<std::string>{"1a", "1e", "104a"}));
  EXPECT_EQ(keys(TableItemsOfGroup(6)), (std::vector<std::string>{"2abc"}));
  EXPECT_EQ(keys(TableItemsOfGroup(9)), (std::vector<std::string>{"1a", "1e", "2abc", "104a"}));
  EXPECT_TRUE(TableItemsOfGroup(10).empty());

  // Search from the entry after the selected one, wrapping once, without
  // diacritics and case.
  const auto all = TableItemsOfGroup(9);
  EXPECT_EQ(SearchTableItems(all, "prijmeni", 0), 3);
  EXPECT_EQ(SearchTableItems(all, "OSOBNI", 2), 0);
  EXPECT_EQ(SearchTableItems(all, "nikde", 1), -1);
  // The entries drawn apart are exactly those the search can stop at.
  EXPECT_EQ(TableItemsContaining(all, " prijmeni "), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(TableItemsContaining(all, "2ABC"), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(TableItemsContaining(all, "  "), (std::vector<bool>{false, false, false, false}));
}

TEST_F(TableItemChoice, TheListScreenReadsBackWhatWasChosen) {
  WriteBytes(File(), "[W14T]\r\nVybCount=2\r\n1_IdentPol=1a\r\n1_DFDNameId=1\r\n");
  TTableItemChoice c;
  c.Add(Item("1e"), -1);
  c.Add(Item("2abc"), 0);
  c.Add(Item("104a"), 1);
  c.Add(Item("1a"), 2);
  c.Row(0).sesName = "  Id pracovníka  ";
  c.Row(1).item.Format = "Rok";
  c.Row(2).sesName = "";
  ASSERT_TRUE(c.Move(3, -3));  // "1a" on top
  c.Remove(2);                 // "2abc"
  ASSERT_EQ(c.Count(), 3);
  EXPECT_FALSE(c.Move(2, 1));
  ASSERT_TRUE(c.Save(File(), " W24T ", "7", 46000.5));

  const auto columns = ReadSavedSearch(File(), "W24T", DfdSearchItem);
  ASSERT_EQ(columns.size(), 3U);
  EXPECT_EQ(columns[0].ident, "Y1a");
  EXPECT_EQ(columns[0].short_caption, "Os.cislo");  // the short name a new row starts with
  EXPECT_EQ(columns[1].ident, "Y1e");
  EXPECT_EQ(columns[1].short_caption, "Id pracovníka");
  EXPECT_EQ(columns[1].format_code, 0);  // numeric value, right aligned
  EXPECT_EQ(columns[1].alignment, 1);
  EXPECT_EQ(columns[2].ident, "Y104a");
  EXPECT_EQ(columns[2].short_caption, "Příjmení");  // an empty name takes the item's
  EXPECT_EQ(columns[2].format_code, 1);

  // The chooser reads its own rows back in their order, names kept.
  TTableItemChoice again;
  again.Read(File(), "W24T");
  ASSERT_EQ(again.Count(), 3);
  EXPECT_EQ(again.Row(0).item.IdentPol, "1a");
  EXPECT_EQ(again.Row(1).sesName, "Id pracovníka");
  EXPECT_EQ(again.Row(2).item.IdentPol, "104a");

  // Windows-1250 on disk, the other table kept, the version and user written.
  const std::string bytes = ReadBytes(File());
  EXPECT_NE(bytes.find(core::FromUtf8(core::CodeTable::Windows1250, "2_NameOnSest=Id pracovníka\r\n")), std::string::npos);
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(File()));
  EXPECT_EQ(ini.ReadString("W14T", "1_IdentPol"), "1a");
  EXPECT_EQ(ini.ReadInteger("W24T", "VybCount", 0), 4);
  EXPECT_EQ(ini.ReadString("*default*", "IdUcetni"), "7");
}

TEST_F(TableItemChoice, RemovedRowsLeaveNothingBehind) {
  TTableItemChoice c;
  c.Add(Item("1a"), -1);
  c.Add(Item("1e"), 0);
  ASSERT_TRUE(c.Save(File(), "W24T", "1", 46000.5));
  c.Remove(1);
  ASSERT_TRUE(c.Save(File(), "W24T", "1", 46000.5));
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(File()));
  EXPECT_FALSE(ini.ValueExists("W24T", "2_IdentPol"));
  // No rows: the section goes, *default* is still written; a blank table
  // name is kept under the date and time.
  c.Remove(0);
  ASSERT_TRUE(c.Save(File(), "W24T", "1", 46000.5));
  c.Add(Item("1a"), -1);
  ASSERT_TRUE(c.Save(File(), "   ", "1", 46000.5));
  ASSERT_TRUE(ini.Load(File()));
  EXPECT_FALSE(ini.SectionExists("W24T"));
  EXPECT_TRUE(ini.SectionExists("*default*"));
  EXPECT_EQ(ini.ReadString(core::IniFile::DateTimeText(46000.5), "1_IdentPol"), "1a");
}

TEST_F(TableItemChoice, RowsOfUnknownItemsOrKindsAreSkippedAndDamageIsKept) {
  WriteBytes(File(),
             "[W24T]\r\nVybCount=6\r\n1_IdentPol=gone\r\n1_DFDNameId=1\r\n2_IdentPol=1e\r\n2_DFDNameId=-1\r\n"
             "3_IdentPol=1a\r\n3_PolTyp=5\r\n4_IdentPol=Ext\r\n4_PolTyp=1\r\n4_Delka=12\r\n5_IdentPol=1a\r\n"
             "5_DFDNameId=1\r\n5_Podminka=> 5\r\n");
  TTableItemChoice c;
  c.Read(File(), "W24T");
  ASSERT_EQ(c.Count(), 2);
  EXPECT_EQ(c.Row(0).item.Alias, "XExt");
  EXPECT_EQ(c.Row(0).item.Delka, 12);
  EXPECT_EQ(c.Row(1).item.Podminka, "> 5");  // kept as read

  const std::string damaged = std::string("[W24T]\r\nVybCount=2\r\n\0\0\0", 23);
  WriteBytes(File(), damaged);
  EXPECT_FALSE(c.Save(File(), "W24T", "1", 46000.5));
  EXPECT_EQ(ReadBytes(File()), damaged);
}

TEST_F(TableItemChoice, DamagedFilesOpenWithWhatTheyStillHold) {
  // Stray lines, a broken header, a count of billions and a count that is
  // no number: the readable rows come back, at once, and nothing crashes.
  WriteBytes(File(),
             "garbage without equals\r\n[W24T\r\n[W24T]\r\nVybCount=2000000000\r\n=x\r\n1_IdentPol=1a\r\n"
             "1_DFDNameId=1\r\nX_IdentPol=1e\r\n99999999999_IdentPol=1e\r\n3_IdentPol=1e\r\n3_DFDNameId=1\r\n"
             "[W25T]\r\nVybCount=abc\r\n1_IdentPol=1a\r\n1_DFDNameId=1\r\n");
  TTableItemChoice c;
  c.Read(File(), "W24T");
  ASSERT_EQ(c.Count(), 2);
  EXPECT_EQ(c.Row(0).item.IdentPol, "1a");
  EXPECT_EQ(c.Row(1).item.IdentPol, "1e");
  const auto columns = ReadSavedSearch(File(), "W24T", DfdSearchItem);
  ASSERT_EQ(columns.size(), 2U);
  EXPECT_EQ(columns[1].ident, "Y1e");
  c.Read(File(), "W25T");
  EXPECT_EQ(c.Count(), 0);
  EXPECT_TRUE(ReadSavedSearch(File(), "W25T", DfdSearchItem).empty());
  // What was read saves back renumbered 1..n.
  c.Read(File(), "W24T");
  ASSERT_TRUE(c.Save(File(), "W24T", "1", 46000.5));
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(File()));
  EXPECT_EQ(ini.ReadInteger("W24T", "VybCount", 0), 3);
  EXPECT_EQ(ini.ReadString("W24T", "2_IdentPol"), "1e");
  EXPECT_FALSE(ini.ValueExists("W24T", "3_IdentPol"));
}

TEST_F(TableItemChoice, ANameThatCannotBeASectionIsNeverWritten) {
  WriteBytes(File(), "[W14T]\r\nVybCount=2\r\n1_IdentPol=1a\r\n1_DFDNameId=1\r\n");
  const std::string before = ReadBytes(File());
  TTableItemChoice c;
  c.Add(Item("1e"), -1);
  for (const char* name : {"A]\r\n[W14T", "W14T]", "[W14T", "W1\n4T", "W1\r4T"}) {
    EXPECT_FALSE(IsTableSectionName(name)) << name;
    EXPECT_FALSE(c.Save(File(), name, "1", 46000.5)) << name;
    TTableItemChoice other;
    other.Read(File(), name);
    EXPECT_EQ(other.Count(), 0) << name;
  }
  EXPECT_EQ(ReadBytes(File()), before);
  EXPECT_TRUE(IsTableSectionName("W14T (mzdy) *"));
}

TEST_F(TableItemChoice, ComputedAndExternalRowsKeepWhatWasStored) {
  WriteBytes(File(),
             "[W24T]\r\nVybCount=3\r\n1_IdentPol=###&A+B&1aA1&1eB1\r\n1_Alias=X###&A+B&1aA1&1eB1\r\n"
             "1_PolTyp=2\r\n1_Delka=1\r\n1_NameOnSest=v.:a+b\r\n1_IsNumerical=1\r\n2_IdentPol=Ext\r\n"
             "2_PolTyp=1\r\n2_DFDNameId=1\r\n");
  TTableItemChoice c;
  c.Read(File(), "W24T");
  ASSERT_EQ(c.Count(), 2);
  ASSERT_TRUE(c.Save(File(), "W24T", "1", 46000.5));
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(File()));
  EXPECT_EQ(ini.ReadString("W24T", "1_Alias"), "X###&A+B&1aA1&1eB1");
  EXPECT_EQ(ini.ReadString("W24T", "1_IdentPol"), "###&A+B&1aA1&1eB1");
  EXPECT_EQ(ini.ReadInteger("W24T", "1_PolTyp", -1), 2);
  EXPECT_EQ(ini.ReadString("W24T", "1_NameOnSest"), "v.:a+b");
  EXPECT_TRUE(ini.ReadBool("W24T", "1_IsNumerical", false));
  EXPECT_EQ(ini.ReadString("W24T", "2_Alias"), "XExt");
  EXPECT_EQ(ini.ReadInteger("W24T", "2_Delka", 0), 10);
  // The list screens build columns of plain items only.
  EXPECT_TRUE(ReadSavedSearch(File(), "W24T", DfdSearchItem).empty());
}

}  // namespace
}  // namespace pel::tableview
