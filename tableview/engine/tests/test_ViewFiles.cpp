// The view files: a view and the general settings survive a save and a
// load in Windows-1250, rows beyond the saved count are ignored, own item
// names follow their file, and an import overwrites or skips views as the
// user answers, "Ano všem"/"Ne všem" included.

#include <gtest/gtest.h>

#include <memory>

#include "core/codepages/code_pages.h"
#include "core/ini/ini_file.h"
#include "core/text/S_NUM.h"
#include "tableview/engine/ViewFiles.h"
#include "tableview/engine/ViewFormulas.h"
#include "tableview/engine/tests/view_fixture.h"
#include "testsupport/fixtures/concurrent_rounds.h"

namespace pel::tableview {
namespace {

// Round-trip tests for the views file and the own-names file, both kept in a folder the fixture
// provides. Most tests fill a TViewDocument through the helpers, save it, and check the result in
// the raw bytes, through core::IniFile, or in a second, fresh document. The third argument of
// SaveViewToFile and LoadViewFromFile chooses between a named view (true) and the general settings
// in the section *default* (false). The last two tests run two writers against one file, where
// each save must keep what the other writer has stored meanwhile.
class ViewFiles : public testing::ViewFolder {
 protected:
  std::string Views() const { return PathOf("Vyber.dat"); }
  std::string OwnNames() const { return PathOf("VyberPolName.dat"); }
  // Fixed values keep the results predictable: the user id comes back as IdUcetni, and the time
  // becomes the name of a view saved without one.
  TViewSaveContext Ctx() const {
    TViewSaveContext c;
    c.ownNamesPath = OwnNames();
    c.userId = "7";
    c.now = 46000.5;
    return c;
  }
  // Adds a catalogue item as a column, as the form does.
  static void AddItem(TViewDocument& doc, int file, const std::string& key) {
    auto e = std::make_unique<TSerchPolozkaObj>(TSerchPolozkaObj::CreateByKey(file, key));
    const int row = doc.grid.PrepareTargetRow();
    // Row 0 is the heading, so a usable target row is at least 1. A failed ASSERT leaves only this
    // helper; the calling test goes on without the column.
    ASSERT_GT(row, 0);
    // Both names are copied before the entry is moved. Inside the call the arguments have no fixed
    // order, so e could already be empty when its names were read.
    const std::string rep = e->DefaultName;
    const std::string exp = e->DefaultExpName;
    doc.grid.PlaceEntry(row, std::move(e), rep, exp, true);
  }
  // Starts from the catalogue item 104a only to get a complete object, then replaces its kind,
  // names, alias and month setting. The display text also serves as the key, so the key checked
  // after loading is the text that BuildFormulaColumn made.
  static void AddComputed(TViewDocument& doc, const TComputedColumnText& t) {
    auto e = std::make_unique<TSerchPolozkaObj>(TSerchPolozkaObj::CreateByKey(1, "104a"));
    e->PolTyp = kViewComputedKind;
    e->IdentPol = e->DefaultName = e->DefaultExpName = t.display;
    e->Alias = t.alias;
    e->FormulaText = FormulaDisplayText(t.alias);
    e->Delka = 1;
    e->IsNumerical = true;
    e->ObdobiIndex = 4;
    const int row = doc.grid.PrepareTargetRow();
    doc.grid.PlaceEntry(row, std::move(e), t.display, t.display, true);
  }
};

TEST_F(ViewFiles, ViewRoundTripsThroughTheFileInWindows1250) {
  TViewDocument doc;
  AddItem(doc, 1, "1a");
  AddItem(doc, 2, "M100");
  AddItem(doc, 2, "M200");
  // The number beside each column is its place in the formula: 1 stands for A and 2 for B. Rows 2
  // and 3 therefore give M100A2 and M200B2, where the final 2 is the file number.
  AddComputed(doc, BuildFormulaColumn("A-B", {{doc.grid.Entry(2), 1}, {doc.grid.Entry(3), 2}}));
  {
    // A special column is found again by its kind and alias. Its length of 29 differs from what
    // the base item supplies, so the test would notice if it were not stored.
    auto e = std::make_unique<TSerchPolozkaObj>(TSerchPolozkaObj::CreateByKey(1, "104a"));
    e->PolTyp = kViewSpecialKind;
    e->IdentPol = "Jmeno";
    e->Alias = "XJmeno";
    e->Delka = 29;
    doc.grid.PlaceEntry(doc.grid.PrepareTargetRow(), std::move(e), "Příjmení a jméno", "Jmeno", true);
  }
  // The texts are typed into the grid cells and not into the entry. The save has to take them over
  // from there, and it trims the outer spaces while keeping those inside.
  doc.grid.Row(2).cells[kVgSesName] = "  Hrubá mzda (Kč)  ";
  doc.grid.Row(2).cells[kVgExpName] = "";
  doc.grid.Row(2).cells[kVgCondition] = "> 1000";
  // Only the last condition line is in the cell; Value holds the lines before it. Both parts must
  // survive for the condition dialog to show the whole list again.
  doc.grid.Entry(2)->Value = "\"< 5\",\"= 7\"";
  doc.grid.Entry(2)->Souctovat = true;
  doc.grid.Entry(2)->ObdobiIndex = 3;
  doc.grid.Entry(3)->Skryvat = true;
  doc.range = {3, "0..10, 20"};
  doc.exportPath = {"D:\\Výstupy", "#NázevVýstupu", "#Období", "", "Přehled"};
  doc.sortText = "U29ydA==";
  ASSERT_TRUE(SaveViewToFile(Views(), "Přehled mezd", true, doc, Ctx()));

  // The bytes are checked as well as the loaded view, because a wrong code page used for both
  // writing and reading would still give a perfect round trip.
  const std::string bytes = ReadBytes(Views());
  // VybCount counts the heading too: five columns give 6. The loader relies on this, so writing
  // the bare number of columns would lose the last one.
  EXPECT_NE(bytes.find(core::FromUtf8(core::CodeTable::Windows1250, "[Přehled mezd]\r\nVybCount=6\r\n"
                                                                    "_LastBase64SortText=U29ydA==\r\n1_IdentPol=1a\r\n"
                                                                    "1_ExpName=Os.cislo\r\n")),
            std::string::npos);
  EXPECT_NE(bytes.find("4_Alias=X###&A-B&M100A2&M200B2\r\n"), std::string::npos);
  // The employee range follows directly after the key 1_PolTyp. The joined search text fixes this
  // order, not only the presence of the keys.
  EXPECT_NE(bytes.find("1_PolTyp=0\r\nVyberDleStav=3\r\nStavRozsah=0..10, 20\r\n"), std::string::npos);

  TViewDocument back;
  LoadViewFromFile(Views(), "Přehled mezd", true, back);
  // Five columns and the heading row.
  ASSERT_EQ(back.grid.RowCount(), 6);
  EXPECT_EQ(back.sortText, "U29ydA==");
  EXPECT_EQ(back.range.Choice, 3);
  EXPECT_EQ(back.range.States, "0..10, 20");
  EXPECT_EQ(back.exportPath.Dir, "D:\\Výstupy");
  // A part saved as empty comes back empty; it is not taken for a missing key and given a default.
  EXPECT_EQ(back.exportPath.Pol3, "");
  EXPECT_EQ(back.exportPath.Name, "Přehled");
  const auto* m100 = back.grid.Entry(2);
  ASSERT_NE(m100, nullptr);
  EXPECT_EQ(m100->NameOnSest, "Hrubá mzda (Kč)");
  EXPECT_EQ(m100->ExpName, "Hruba");  // "Nevyplněno" on disk becomes the default
  EXPECT_EQ(m100->Podminka, "> 1000");
  EXPECT_EQ(m100->Value, "\"< 5\",\"= 7\"");
  EXPECT_TRUE(m100->Souctovat);
  EXPECT_EQ(m100->ObdobiIndex, 3);
  EXPECT_TRUE(back.grid.Entry(3)->Skryvat);
  // The file holds numbers and flags, and the grid shows words. These cells prove that loading
  // also fills the visible texts: month setting 3 becomes its label and a set flag becomes "Ano".
  EXPECT_EQ(back.grid.Row(2).cells[kVgPeriod], "Za měsíce a součet");
  EXPECT_EQ(back.grid.Row(2).cells[kVgSum], "Ano");
  EXPECT_EQ(back.grid.Row(3).cells[kVgHide], "Ano");
  const auto* formula = back.grid.Entry(4);
  EXPECT_EQ(formula->PolTyp, kViewComputedKind);
  EXPECT_EQ(formula->Alias, "X###&A-B&M100A2&M200B2");
  // The key is the readable form of the formula, with A and B replaced by the columns' export
  // names in lower case. The formula cell keeps the letters as typed.
  EXPECT_EQ(formula->IdentPol, "v.:hruba-cista");
  EXPECT_EQ(back.grid.Row(4).cells[kVgFormula], "V:A-B");
  const auto* special = back.grid.Entry(5);
  EXPECT_EQ(special->PolTyp, kViewSpecialKind);
  EXPECT_EQ(special->Alias, "XJmeno");
  EXPECT_EQ(special->Delka, 29);
  EXPECT_EQ(special->NameOnSest, "Příjmení a jméno");
  EXPECT_EQ(back.grid.Row(5).cells[kVgNumber], "5");
}

TEST_F(ViewFiles, RowsBeyondTheCountStayInTheFileButAreNotLoaded) {
  TViewDocument doc;
  for (const char* k : {"1a", "1e", "104a", "2abc"}) AddItem(doc, 1, k);
  AddItem(doc, 2, "M100");
  ASSERT_TRUE(SaveViewToFile(Views(), "V", true, doc, Ctx()));
  // Deleting from the bottom up keeps the numbers valid; removing row 4 first would turn row 5
  // into row 4.
  doc.grid.DeleteColumnRow(5);
  doc.grid.DeleteColumnRow(4);
  ASSERT_TRUE(SaveViewToFile(Views(), "V", true, doc, Ctx()));
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(Views()));
  // Three columns remain, so the count is 4. The second save rewrites the keys it needs and leaves
  // 5_IdentPol from the first one, which makes VybCount the only mark of where the view ends.
  EXPECT_EQ(ini.ReadInteger("V", "VybCount", 0), 4);
  EXPECT_EQ(ini.ReadString("V", "5_IdentPol"), "M100");
  TViewDocument back;
  LoadViewFromFile(Views(), "V", true, back);
  EXPECT_EQ(back.grid.Entries().size(), 3u);
}

TEST_F(ViewFiles, LoadingSkipsBadColumnsAndKeepsControlsOfAnEmptyView) {
  // A count of 5 covers the rows 1 to 4. Two of them are unusable, and the good ones must close
  // up: row 2 of the file becomes grid row 1, and row 4 becomes grid row 2.
  WriteBytes(Views(),
             "[V]\r\nVybCount=5\r\n1_IdentPol=1a\r\n1_PolTyp=0\r\n"  // no file number: skipped
             "2_IdentPol=1e\r\n2_DFDNameId=1\r\n"
             "3_IdentPol=Jmeno\r\n3_PolTyp=7\r\n"  // unknown kind: skipped
             "4_IdentPol=M100\r\n4_DFDNameId=2\r\n"
             "[Prazdny]\r\nVybCount=0\r\n");
  TViewDocument doc;
  LoadViewFromFile(Views(), "V", true, doc);
  ASSERT_EQ(doc.grid.Entries().size(), 2u);
  EXPECT_EQ(doc.grid.Entry(1)->IdentPol, "1e");
  EXPECT_EQ(doc.grid.Entry(1)->ObdobiIndex, 0);  // a master item defaults to the current month
  EXPECT_EQ(doc.grid.Entry(2)->ObdobiIndex, 4);  // a wage item to the form's month settings
  // The section has no export keys, so the folder takes its default and the name part takes the
  // name of the view.
  EXPECT_EQ(doc.exportPath.Dir, "c:\\");
  EXPECT_EQ(doc.exportPath.Name, "V");

  // Values that no default would produce, so it shows whether loading the empty view touches them.
  doc.exportPath.Dir = "E:\\x";
  doc.range = {2, ""};
  LoadViewFromFile(Views(), "Prazdny", true, doc);
  // The old columns must go even though the new view has none. The path and the range stay as the
  // user last set them.
  EXPECT_TRUE(doc.grid.Entries().empty());
  EXPECT_EQ(doc.exportPath.Dir, "E:\\x");
  EXPECT_EQ(doc.range.Choice, 2);
}

TEST_F(ViewFiles, GeneralSettingsRoundTripAndMissingKeysTakeTheirDefaults) {
  // The version is written with the decimal separator in force, so the expected "15,02" depends on
  // the comma being set first.
  core::SetDecimalSeparator(',');
  TViewDocument doc;
  // The values differ from the defaults where the second half of the test shows them, such as 1
  // against 3 for VystKodovani; a setting that was not saved would otherwise pass unnoticed.
  doc.general.VystKodovani = 1;
  doc.general.TXTOddel = "'";
  doc.general.MesiceZvlast = true;
  doc.general.MesiceJednotlive = false;
  doc.general.ImportWithSetting = 0;
  doc.general.CBa[14] = 1;
  // The space at the end belongs to the text and must survive, so values of this kind cannot be
  // trimmed on reading.
  doc.general.TextPolozkyBezPodm = "Nesplněno: ";
  doc.exportPath.Pol2 = "#Prázdné";
  ASSERT_TRUE(SaveViewToFile(Views(), "V", false, doc, Ctx()));
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(Views()));
  EXPECT_EQ(ini.ReadString("*default*", "VerzeVyber"), "15,02");
  EXPECT_EQ(ini.ReadString("*default*", "IdUcetni"), "7");
  EXPECT_EQ(ini.ReadString("*default*", "mportWithSetting"), "0");
  // Saving with false must not create a section for the view, although its name was passed.
  EXPECT_FALSE(ini.SectionExists("V"));
  const auto keys = ini.ReadSection("*default*");
  // The number and order of the keys are part of the file format. A new setting changes this count
  // and may shift the positions checked below.
  ASSERT_EQ(keys.size(), 51u);
  EXPECT_EQ(keys.front(), "SaveExportDir");
  EXPECT_EQ(keys[35], "IdUcetni");
  EXPECT_EQ(keys.back(), "CBa15");

  TViewDocument back;
  LoadViewFromFile(Views(), "", false, back);
  EXPECT_EQ(back.general.VystKodovani, 1);
  EXPECT_EQ(back.general.TXTOddel, "'");
  EXPECT_TRUE(back.general.MesiceZvlast);
  EXPECT_FALSE(back.general.MesiceJednotlive);
  EXPECT_EQ(back.general.ImportWithSetting, 0);
  EXPECT_EQ(back.general.CBa[14], 1);
  EXPECT_EQ(back.general.TextPolozkyBezPodm, "Nesplněno: ");
  EXPECT_EQ(back.exportPath.Pol2, "#Prázdné");

  // With one key in the section, everything else has to come from defaults. MesiceJednotlive
  // depends on the key that is there: MesiceZvlast=1 makes it false.
  WriteBytes(Views(), "[*default*]\r\nMesiceZvlast=1\r\n");
  TViewDocument defaults;
  LoadViewFromFile(Views(), "", false, defaults);
  EXPECT_FALSE(defaults.general.MesiceJednotlive);  // the opposite of "součet"
  EXPECT_EQ(defaults.general.VystKodovani, 3);
  EXPECT_EQ(defaults.general.TXTOddel, "\"");
  EXPECT_EQ(defaults.general.CBa[7], 1);
  EXPECT_EQ(defaults.general.CBa[13], 0);
  EXPECT_EQ(defaults.exportPath.Pol1, "#NázevVýstupu");
}

TEST_F(ViewFiles, AViewWithoutANameIsStoredUnderTheDateAndTime) {
  TViewDocument doc;
  AddItem(doc, 1, "1a");
  // A name of spaces only counts as no name. The time comes from the context and not from the
  // clock, so the expected name can be computed.
  ASSERT_TRUE(SaveViewToFile(Views(), "   ", true, doc, Ctx()));
  EXPECT_EQ(ReadViewNames(Views()), std::vector<std::string>{core::IniFile::DateTimeText(46000.5)});
}

TEST_F(ViewFiles, ADamagedViewsFileIsNeverOverwritten) {
  // The explicit length of 20 takes in the three zero bytes after the 17 characters of text;
  // without it the string would end at the first zero.
  const std::string damaged = std::string("[V]\r\nVybCount=2\r\n\0\0\0", 20);
  WriteBytes(Views(), damaged);
  TViewDocument doc;
  AddItem(doc, 1, "1a");
  // Saving and removing both report failure and leave the bytes as they were, so whatever can
  // still be read in the file is not lost.
  EXPECT_FALSE(SaveViewToFile(Views(), "W", true, doc, Ctx()));
  EXPECT_FALSE(RemoveView(Views(), "V"));
  EXPECT_EQ(ReadBytes(Views()), damaged);
}

TEST_F(ViewFiles, OwnItemNamesFollowTheirFile) {
  TOwnItemNames names;
  names.Load(OwnNames());  // missing: no names
  EXPECT_EQ(names.size(), 0u);
  auto e = TSerchPolozkaObj::CreateByKey(2, "M100");
  e.ExpName = "Hruba_mzda";
  e.NameOnSest = "Hrubá mzda celkem";
  EXPECT_TRUE(names.Update(e, true, OwnNames()));
  // The result tells whether the names changed, so repeating the same update gives false.
  EXPECT_FALSE(names.Update(e, true, OwnNames()));  // nothing changed
  auto a = TSerchPolozkaObj::CreateByKey(1, "1a");
  // The placeholder is not a name: it is stored as an empty part before the "&", which gives
  // "1a=&Číslo".
  a.ExpName = std::string(kNotFilled);
  a.NameOnSest = "Číslo";
  EXPECT_TRUE(names.Update(a, true, OwnNames()));
  // The item 1a was named second but stands first, so the lines do not follow the order of entry.
  EXPECT_EQ(ReadBytes(OwnNames()),
            core::FromUtf8(core::CodeTable::Windows1250, "1a=&Číslo\r\nM100=Hruba_mzda&Hrubá mzda celkem\r\n"));

  TOwnItemNames loaded;
  loaded.Load(OwnNames());
  auto fresh = TSerchPolozkaObj::CreateByKey(1, "1A");
  // An export name is set beforehand to show that the empty first part of the line does not wipe
  // it.
  fresh.ExpName = "Oscislo";
  loaded.Apply(fresh);  // keys compare without case; an empty part changes nothing
  EXPECT_EQ(fresh.ExpName, "Oscislo");
  EXPECT_EQ(fresh.NameOnSest, "Číslo");

  // Removing names deletes the line; removing the last leaves the file as it was.
  e.ExpName = e.NameOnSest = "";
  EXPECT_TRUE(loaded.Update(e, true, OwnNames()));
  a.NameOnSest = "";
  // Taken after M100 is gone, so the file holds only the line of 1a. The last removal empties the
  // list in memory and returns true, yet this line stays on disk.
  const std::string before = ReadBytes(OwnNames());
  EXPECT_TRUE(loaded.Update(a, true, OwnNames()));
  EXPECT_EQ(loaded.size(), 0u);
  EXPECT_EQ(ReadBytes(OwnNames()), before);
}

TEST_F(ViewFiles, ImportAsksPerExistingViewAndRemembersAnswersForAll) {
  const std::string source = PathOf("export.dat");
  // A, B and C also exist in the target and need an answer; D is new. The section *default* stands
  // in the middle, so it must be passed over without ending the import.
  WriteBytes(source,
             "[A]\r\nVybCount=1\r\nNew=a\r\n[B]\r\nVybCount=1\r\nNew=b\r\n[*default*]\r\nDefNumVal=X\r\n"
             "[C]\r\nVybCount=1\r\nNew=c\r\n[D]\r\nVybCount=1\r\nNew=d\r\n");
  // In the third case A is refused and B is answered with YesToAll, so C is taken without a
  // question: asked is A, B and only b and c arrive.
  struct Case {
    std::vector<TImportAnswer> answers;
    bool with_default;
    std::vector<std::string> asked;
    std::string a, b, c;  // the key New of A, B and C afterwards
  } cases[] = {
      {{TImportAnswer::Yes, TImportAnswer::No, TImportAnswer::No}, false, {"A", "B", "C"}, "a", "", ""},
      {{TImportAnswer::NoToAll}, true, {"A"}, "", "", ""},
      {{TImportAnswer::No, TImportAnswer::YesToAll}, false, {"A", "B"}, "", "b", "c"},
  };
  for (const auto& c : cases) {
    // Each case starts from the same target, because an import changes the file.
    WriteBytes(Views(), "[A]\r\nOld=1\r\n[B]\r\nOld=2\r\n[C]\r\nOld=3\r\n[*default*]\r\nDefNumVal=0\r\n");
    std::vector<std::string> own{"A", "B", "C"};
    std::vector<std::string> asked;
    std::size_t next = 0;
    ASSERT_TRUE(ImportViews(source, Views(), c.with_default, own, [&](const std::string& name) {
      asked.push_back(name);
      // The spare No keeps an unexpected question from reading past the answers; the comparison of
      // asked then reports it.
      return next < c.answers.size() ? c.answers[next++] : TImportAnswer::No;
    }));
    EXPECT_EQ(asked, c.asked);
    core::IniFile ini;
    ASSERT_TRUE(ini.Load(Views()));
    EXPECT_EQ(ini.ReadString("A", "New"), c.a);
    EXPECT_EQ(ini.ReadString("B", "New"), c.b);
    EXPECT_EQ(ini.ReadString("C", "New"), c.c);
    EXPECT_EQ(ini.ReadString("A", "Old"), "1");  // keys the import lacks stay
    EXPECT_EQ(ini.ReadString("D", "New"), "d");  // a new view is always taken
    EXPECT_EQ(own.back(), "D");
    // The general settings follow the flag alone. In the second case they are imported although
    // the user answered NoToAll, and nobody is asked about them.
    EXPECT_EQ(ini.ReadString("*default*", "DefNumVal"), c.with_default ? "X" : "0");
  }
}

TEST_F(ViewFiles, SortTextAndExportPathOperationsTouchOnlyExistingSections) {
  WriteBytes(Views(), "[A]\r\nVybCount=1\r\n[*default*]\r\nDefNumVal=0\r\n[B]\r\nVybCount=1\r\n");
  ASSERT_TRUE(StoreViewSortText(Views(), "A", "c29ydA=="));
  // An unknown view is no failure, but no section may be created for it, or it would appear in the
  // list as a view without columns.
  ASSERT_TRUE(StoreViewSortText(Views(), "Missing", "x"));
  // The outer spaces are there to be trimmed; the checks below expect the bare texts.
  TViewExportPath p{" D:\\Out ", "#Multi", " pevný ", "", " Název "};
  ASSERT_TRUE(ApplyExportPathToEveryView(Views(), p));
  core::IniFile ini;
  ASSERT_TRUE(ini.Load(Views()));
  EXPECT_EQ(ini.ReadString("A", "_LastBase64SortText"), "c29ydA==");
  EXPECT_FALSE(ini.SectionExists("Missing"));
  // The general section takes the path too, although ReadViewNames does not count it as a view.
  for (const char* s : {"A", "B", "*default*"}) {
    EXPECT_EQ(ini.ReadString(s, "SaveExportDir"), "D:\\Out") << s;
    EXPECT_EQ(ini.ReadString(s, "SaveExportPol2"), "pevný") << s;
    EXPECT_EQ(ini.ReadString(s, "SaveExportName"), "Název") << s;
  }
  EXPECT_EQ(ReadViewNames(Views()), (std::vector<std::string>{"A", "B"}));
  ASSERT_TRUE(RemoveView(Views(), "A"));
  EXPECT_EQ(ReadViewNames(Views()), std::vector<std::string>{"B"});
  EXPECT_TRUE(ReadViewNames(PathOf("none.dat")).empty());
}

// Users save their views into the one file at the same moment, again and
// again, each from a process of its own: every view of both is there.
TEST_F(ViewFiles, TwoUsersSavingViewsAtOnceLoseNone) {
  constexpr int kEach = 30;
  EXPECT_EQ(pel::testsupport::RunWritersAtOnce(2, kEach,
                                               [&](int u) {
                                                 // Each writer prepares its document once. The shared
                                                 // pointer is copied into the returned function,
                                                 // which outlives this scope; u is copied for the
                                                 // same reason.
                                                 auto doc = std::make_shared<TViewDocument>();
                                                 AddItem(*doc, 1, "1a");
                                                 return [&, u, doc](int i) {
                                                   return SaveViewToFile(Views(),
                                                                         "U" + std::to_string(u) + "V" + std::to_string(i),
                                                                         true, *doc, Ctx());
                                                 };
                                               }),
            0)
      << "a save failed";
  // Writer and round number make every name unique, so 2 times 30 saves must give 60 views. A save
  // based on an outdated reading of the file would drop views of the other writer.
  EXPECT_EQ(ReadViewNames(Views()).size(), 2U * kEach);
}

// Two users name items in the one file, each with the list as it was when
// their form opened, each a process of its own: every name of both stays.
TEST_F(ViewFiles, TwoUsersNamingItemsAtOnceLoseNone) {
  constexpr int kEach = 30;
  EXPECT_EQ(pel::testsupport::RunWritersAtOnce(2, kEach,
                                               [&](int u) {
                                                 auto names = std::make_shared<TOwnItemNames>();
                                                 // Loaded once, before the rounds, so this list never
                                                 // learns of the other user's names by itself. Update
                                                 // has to combine its change with what the file holds
                                                 // at that moment.
                                                 names->Load(OwnNames());
                                                 return [&, u, names](int i) {
                                                   auto e = TSerchPolozkaObj::CreateByKey(1, "1a");
                                                   // The key is replaced to get 60 different items; the
                                                   // export names may repeat between the users, since
                                                   // lines are told apart by key.
                                                   e.IdentPol = "U" + std::to_string(u) + "K" + std::to_string(i);
                                                   e.ExpName = "E" + std::to_string(i);
                                                   return names->Update(e, true, OwnNames()) && names->size() != 0;
                                                 };
                                               }),
            0)
      << "a save failed";
  TOwnItemNames after;
  after.Load(OwnNames());
  EXPECT_EQ(after.size(), 2U * kEach);
}

}  // namespace
}  // namespace pel::tableview
