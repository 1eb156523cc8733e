/*
 * Saves grid settings, print layouts and key lists to ini files in a temporary folder and reads
 * them back, checking both the returned values and the raw keys on disk. A place (folder, company,
 * user, table) decides the sections and key prefixes, so users and tables can share one file. A
 * save works on the file as it is at that moment, under a lock file, and puts the earlier content
 * aside under an "Old_" name. Saves that cannot be done properly return false and leave the disk
 * as it was. The last test swaps the process-wide start parameters and working directory, and has
 * to put both back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/ini/ini_file.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/GridSettings.h"
#include "samples/TempDir.h"

using namespace pel::tableview;
using pel::core::IniFile;

namespace {

// With user 3 this place maps to section "M12Uc3" and key prefix "W24T_-2_", the names the tests
// look up directly. Only the user varies, so two places from the same folder meet in one file but
// in different user sections.
TGridSettingsPlace PlaceFor(const pel::samples::TempDir& dir, int user) {
  return TGridSettingsPlace{dir.path(), 12, user, "W24T", -2, "/data/", ""};
}

std::string FileText(const std::string& path) {
  // Binary mode keeps line ends and zero bytes as they are, so comparing two results compares the
  // files byte for byte.
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

// The sections and prefixes are the stored format: if one changes, settings already on disk are no
// longer found. Zero and negative numbers are written out like the others, as in "M0Uc0" and
// "W24T_-18_".
TEST(GridSettings, NamesOfSectionsAndKeys) {
  EXPECT_EQ(UserSection(12, 3), "M12Uc3");
  EXPECT_EQ(UserSection(0, 0), "M0Uc0");
  EXPECT_EQ(PrintSection(7), "M7PrintTab");
  EXPECT_EQ(KeyPrefix("W24T", -18), "W24T_-18_");
}

TEST(GridSettings, SavedSettingsComeBackAndDefaultsFillTheRest) {
  pel::samples::TempDir dir;
  const TGridSettingsPlace place = PlaceFor(dir, 3);
  const TGridFormSettings fresh = LoadGridSettings(place, "MainTab.ini");
  EXPECT_EQ(fresh.BaseSortText, "A===");
  EXPECT_EQ(fresh.ExportPath, "/data/");
  EXPECT_EQ(fresh.ImportPath, "/data/");
  EXPECT_EQ(fresh.FLastKurPozSave, 2);
  EXPECT_EQ(fresh.print.PT_StrankaOkraj[3], 20);

  TGridFormSettings g = fresh;
  g.HledDialLeft = 40;
  g.AutoPosun = false;
  g.Sestupne = false;
  g.BaseSortText = "Sk1FTk9T";
  g.SortCol = 3;
  g.LastRow = 250;
  g.FLastKurPozSave = 0;
  g.Maximized = true;
  g.ImportPath = "/imp/";
  g.print.PT_Orientace = 1;
  // A part's own values count only when its default flag is off. The table body's flag is cleared
  // here, so its frame and font come back after the load, while the info text keeps its flag set
  // and its placement 2 reads back as 0.
  g.print.PT_DefaultTeloTabulky = false;
  g.print.PT_RamTeloTabulky[2] = true;
  g.print.PT_TeloTabulkyFont = "Arial,238,0,10,1";
  g.print.PT_StrankaOkraj[0] = 5;
  g.print.PT_DefaultInfoText = true;
  g.print.PT_UmisteniInfText = 2;  // ignored with the default layout
  // The fourth argument decides whether the print layout is written as well; the later save passes
  // false.
  ASSERT_TRUE(SaveGridSettings(place, "MainTab.ini", g, true, 45000.5));

  IniFile ini;
  ASSERT_TRUE(ini.Load(dir.path() + "MainTab.ini"));
  EXPECT_EQ(ini.ReadString("M12Uc3", "W24T_-2_SortCol"), "3");
  // This key has no table prefix, so the user's tables share one value, unlike SortCol and
  // AutoPosun, which are kept per table.
  EXPECT_EQ(ini.ReadString("M12Uc3", "HledDialLeft"), "40");
  EXPECT_EQ(ini.ReadString("M12Uc3", "W24T_-2_AutoPosun"), "0");
  EXPECT_FALSE(ini.ReadString("M12Uc3", "W24T_-2_WDATETIME").empty());
  // The print section carries the company but no user number, so the layout is not tied to the
  // user who saved it.
  EXPECT_EQ(ini.ReadString("M12PrintTab", "W24T_-2_PT_TeloTabulkyFont"), "Arial,238,0,10,1");

  const TGridFormSettings back = LoadGridSettings(place, "MainTab.ini");
  EXPECT_EQ(back.HledDialLeft, 40);
  EXPECT_FALSE(back.AutoPosun);
  EXPECT_FALSE(back.Sestupne);
  EXPECT_EQ(back.BaseSortText, "Sk1FTk9T");
  EXPECT_EQ(back.SortCol, 3);
  EXPECT_EQ(back.LastRow, 250);
  EXPECT_EQ(back.FLastKurPozSave, 0);
  EXPECT_TRUE(back.Maximized);
  EXPECT_EQ(back.ImportPath, "/imp/");
  EXPECT_EQ(back.ExportPath, "/data/");
  EXPECT_EQ(back.print.PT_Orientace, 1);
  EXPECT_TRUE(back.print.PT_RamTeloTabulky[2]);
  EXPECT_EQ(back.print.PT_TeloTabulkyFont, "Arial,238,0,10,1");
  EXPECT_EQ(back.print.PT_StrankaOkraj[0], 5);
  EXPECT_EQ(back.print.PT_UmisteniInfText, 0);

  // Without the print settings the stored layout stays as it was.
  g.print.PT_Orientace = 0;
  g.BaseSortText = "";
  ASSERT_TRUE(SaveGridSettings(place, "MainTab.ini", g, false, 45001.0));
  const TGridFormSettings again = LoadGridSettings(place, "MainTab.ini");
  EXPECT_EQ(again.print.PT_Orientace, 1);
  // The sort text of the first save does not linger: the second save replaced it, and the load
  // falls back to the default.
  EXPECT_EQ(again.BaseSortText, "A===");
}

TEST(GridSettings, OtherUsersSectionsSurviveASaveFromAnOlderCopy) {
  pel::samples::TempDir dir;
  // Another window keeps its own section in the same file.
  dir.write_file("MainTab.ini", "[Okna]\r\nHlavni=1\r\n");
  const TGridSettingsPlace a = PlaceFor(dir, 1);
  const TGridSettingsPlace b = PlaceFor(dir, 2);
  // Both users open the form; B saves first, A later.
  TGridFormSettings ga = LoadGridSettings(a, "MainTab.ini");
  // Both copies must be loaded before either save. Otherwise A's copy would already hold B's state
  // and the test would prove nothing about stale copies.
  TGridFormSettings gb = LoadGridSettings(b, "MainTab.ini");
  gb.LastRow = 77;
  ASSERT_TRUE(SaveGridSettings(b, "MainTab.ini", gb, false, 45000.0));
  ga.LastRow = 5;
  ASSERT_TRUE(SaveGridSettings(a, "MainTab.ini", ga, false, 45000.0));

  // A's save must merge its own section into the current file. Writing out what A had read at
  // opening would lose the 77.
  EXPECT_EQ(LoadGridSettings(b, "MainTab.ini").LastRow, 77);
  EXPECT_EQ(LoadGridSettings(a, "MainTab.ini").LastRow, 5);
  IniFile ini;
  ASSERT_TRUE(ini.Load(dir.path() + "MainTab.ini"));
  EXPECT_EQ(ini.ReadString("Okna", "Hlavni"), "1");
  // The previous version is kept under "Old_"; with the plain file gone,
  // it is what the form reads.
  ASSERT_TRUE(std::filesystem::exists(dir.path() + "Old_MainTab.ini"));
  // The old copy dates from just before A's save, so it already holds B's 77 but not A's 5.
  std::filesystem::remove(dir.path() + "MainTab.ini");
  EXPECT_EQ(LoadGridSettings(b, "MainTab.ini").LastRow, 77);
  // With the plain file missing, a save has to start from the old copy too. Starting from an empty
  // file would store A's 6 and drop B's 77.
  ga.LastRow = 6;
  ASSERT_TRUE(SaveGridSettings(a, "MainTab.ini", ga, false, 45000.0));
  EXPECT_EQ(LoadGridSettings(b, "MainTab.ini").LastRow, 77);
  EXPECT_EQ(LoadGridSettings(a, "MainTab.ini").LastRow, 6);
}

TEST(GridSettings, HeldLockLeavesTheFileAlone) {
  pel::samples::TempDir dir;
  const TGridSettingsPlace place = PlaceFor(dir, 1);
  TGridFormSettings g = LoadGridSettings(place, "MainTab.ini");
  // This first save also creates the ".lck" file, which the holder below opens as an existing one.
  ASSERT_TRUE(SaveGridSettings(place, "MainTab.ini", g, false, 45000.0));
  const std::string before = FileText(dir.path() + "MainTab.ini");

  platform::SharedFile holder;
  // Sharing is left open for reading and writing, so it is the range lock on the first byte, not a
  // refused open, that stops the save.
  ASSERT_EQ(holder.open_existing(dir.path() + "MainTab.ini.lck", platform::FileAccess::ReadWrite,
                                 platform::FileShare::ReadWrite),
            platform::OpenError::None);
  ASSERT_TRUE(holder.lock_range(0, 1));
  g.LastRow = 99;
  EXPECT_FALSE(SaveGridSettings(place, "MainTab.ini", g, false, 45000.0));
  EXPECT_EQ(FileText(dir.path() + "MainTab.ini"), before);
}

TEST(GridSettings, AFileThatCannotBeReadWholeIsNeverReplaced) {
  pel::samples::TempDir dir;
  const TGridSettingsPlace place = PlaceFor(dir, 1);
  const std::string path = dir.path() + "MainTab.ini";
  // Cut off by a crash: text, then zeros where the rest was.
  const std::string broken = std::string("[M12Uc_]\r\nPelmora_Width=900\r\n") + std::string(32, '\0');
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // the save looks at it.
  std::ofstream(path, std::ios::binary) << broken;
  TGridFormSettings g = DefaultGridSettings("/data/");
  EXPECT_FALSE(SaveGridSettings(place, "MainTab.ini", g, true, 45000.0));
  EXPECT_FALSE(SaveKeyList(path, "M12Uc3*", "BookStrings", std::vector<std::string>{"7"}));
  EXPECT_EQ(FileText(path), broken);
  // The damaged content must not become the old copy either, since that copy is what a load falls
  // back on.
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "Old_MainTab.ini"));
}

TEST(GridSettings, KeyLists) {
  pel::samples::TempDir dir;
  const std::string book = dir.path() + "BookFile.ini";
  EXPECT_FALSE(LoadKeyList(book, "M12Uc3*", "BookStrings").has_value());
  // Having no list to save counts as success and does not create the file.
  EXPECT_TRUE(SaveKeyList(book, "M12Uc3*", "BookStrings", std::nullopt));
  EXPECT_FALSE(std::filesystem::exists(book));

  const std::vector<std::string> marks{"12", "0045", "A B"};
  ASSERT_TRUE(SaveKeyList(book, "M12Uc3*", "BookStrings", marks));
  // The second user's list goes into its own section; the first one must still be there
  // afterwards.
  ASSERT_TRUE(SaveKeyList(book, "M12Uc4*", "BookStrings", std::vector<std::string>{"7"}));
  EXPECT_EQ(LoadKeyList(book, "M12Uc3*", "BookStrings"), marks);
  EXPECT_EQ(LoadKeyList(book, "M12Uc4*", "BookStrings"), std::vector<std::string>{"7"});
  IniFile ini;
  ASSERT_TRUE(ini.Load(book));
  EXPECT_EQ(ini.ReadString("M12Uc3*", "BookStrings"), "12_0045_A B");
  // An emptied list reads back as no list.
  ASSERT_TRUE(SaveKeyList(book, "M12Uc3*", "BookStrings", std::vector<std::string>{}));
  EXPECT_FALSE(LoadKeyList(book, "M12Uc3*", "BookStrings").has_value());
}

// The size is the fourth part and the style the fifth: "Arial,238,0,10,1" gives size 10 and style
// 1. A text with all parts empty gives no font at all, which differs from a font with some parts
// missing.
TEST(GridFontText, ReadsAndWritesTheFiveParts) {
  using pel::tableview::GridFontText;
  using pel::tableview::ParseGridFontText;
  EXPECT_FALSE(ParseGridFontText(",,,,").has_value());
  EXPECT_FALSE(ParseGridFontText("").has_value());
  const auto f = ParseGridFontText("Arial,238,0,10,1");
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->name, "Arial");
  EXPECT_EQ(f->charset, 238);
  EXPECT_EQ(f->size, 10);
  EXPECT_EQ(f->style, 1);
  EXPECT_EQ(GridFontText(*f), "Arial,238,0,10,1");
  const auto partial = ParseGridFontText(",,,12,");  // only the size given
  ASSERT_TRUE(partial.has_value());
  EXPECT_TRUE(partial->name.empty());
  EXPECT_EQ(partial->size, 12);
  EXPECT_FALSE(partial->style.has_value());
  // Missing parts stay empty instead of turning into 0, so the text comes back unchanged.
  EXPECT_EQ(GridFontText(*partial), ",,,12,");
  EXPECT_FALSE(ParseGridFontText("Arial,x,0,1y,1")->size.has_value());  // a broken number counts as empty
}

// A list screen whose program set no place keeps its settings in the run's
// global program folder under the run's company, never in the working
// directory; without start parameters nothing is written at all.
TEST(GridSettings, APlaceWithoutAFolderTakesTheRunsOrWritesNothing) {
  pel::samples::TempDir dir;
  const std::string root = dir.path() + "/prog/";
  // The start parameters are global to the process. The earlier ones are kept here and handed back
  // on the last line, so that later tests see them again.
  auto previous =
      pel::base::SetStartParams(pel::base::TParamSpust_obj::CreateForCompany(root, dir.path() + "/data/", 7));
  TGridSettingsPlace given{"", 0, 0, "W24T", -2, "/data/", ""};
  const TGridSettingsPlace run = WithRunSettingsFolder(given);
  EXPECT_EQ(run.folder, pel::base::StartParams().GetGlobalWinDir());
  EXPECT_FALSE(run.folder.empty());
  EXPECT_EQ(run.company, 7);
  EXPECT_EQ(run.table_id, "W24T");
  EXPECT_EQ(run.data_root, "/data/");
  // A folder the program named stays.
  const TGridSettingsPlace named = WithRunSettingsFolder(PlaceFor(dir, 3));
  // The run's parameters are still set here, yet company 12 stays too: folder and company are
  // taken from the run together or not at all.
  EXPECT_EQ(named.folder, PlaceFor(dir, 3).folder);
  EXPECT_EQ(named.company, 12);

  (void)pel::base::SetStartParams(nullptr);
  const TGridSettingsPlace none = WithRunSettingsFolder(given);
  EXPECT_TRUE(none.folder.empty());
  const auto cwd = std::filesystem::current_path();
  // With an empty folder the file name alone would be a relative path, so a stray file would land
  // in the working directory. Moving that into the temporary folder lets the checks below catch
  // it.
  std::filesystem::current_path(dir.path());
  TGridFormSettings g = LoadGridSettings(none, "MainTab.ini");
  g.LastRow = 9;
  EXPECT_FALSE(SaveGridSettings(none, "MainTab.ini", g, true, 46000.5));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/MainTab.ini"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/MainTab.ini.lck"));
  // The checks since the move are EXPECT, not ASSERT, so a failure still reaches this line and the
  // restoring of the start parameters.
  std::filesystem::current_path(cwd);
  (void)pel::base::SetStartParams(std::move(previous));
}
