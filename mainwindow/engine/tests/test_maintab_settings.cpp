/*
 * Checks how the main window's settings are saved to and loaded from MainTab.ini: the user's own
 * tabs, the history, the bounds and the font. Lists are stored back to front, and settings live in
 * a section named after the company number, so a save must leave other sections alone. The file
 * tests work in a temporary directory of their own and record messages instead of showing them.
 * The remaining tests check the list encoding and the window bounds without any file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ini/ini_file.h"
#include "mainwindow/engine/MainTabSettings.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::mainwindow;
namespace fs = std::filesystem;

namespace {

class MainTabTest : public ::testing::Test {
 protected:
  // Adds the slash only when it is missing, because file names are appended to the result
  // directly.
  std::string dir() const {
    std::string d = tmp_.path();
    if (d.back() != '/') d += '/';
    return d;
  }
  std::string ini() const { return dir() + "MainTab.ini"; }
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream closes at the end of the statement, so the file is complete when write
  // returns.
  static void write(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  // The cast holds because host_ installs a RecordingDialogHost for the lifetime of the fixture.
  platform::RecordingDialogHost& dialogs() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }
  // The values differ from the defaults, such as width 1024 against 800 and IsMaximal false
  // against true, so a load that read nothing could not pass. The third tab is empty on purpose,
  // to get a default caption.
  TMainWindowSettings sample() const {
    TMainWindowSettings s;
    s.own[0] = {{12, 7, 3}, "Moje úlohy"};
    s.own[1] = {{604}, "Vlastní(2)"};
    s.own[2] = {{}, ""};
    s.Width = 1024;
    s.Height = 700;
    s.Top = -40;
    s.Left = 10;
    s.IsMaximal = false;
    s.MenuFont = {"Liberation Sans", 238, 10, 1};
    s.PageControlMenuIndex = 2;
    s.ChbnastavovatMenu = false;
    s.history = {141, 2, 604};
    return s;
  }

  pel::samples::TempDir tmp_;
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
};

}  // namespace

TEST(MainTabLists, StoredLastItemFirstWithATrailingComma) {
  EXPECT_EQ(EncodeActionList({12, 7, 3}), "3,7,12,");
  EXPECT_EQ(EncodeActionList({}), "");
  struct Case {
    const char* stored;
    std::vector<int> shown;
  };
  // Decoding reverses the order and drops what is not a number: "3,x,12" gives 12, 3. Spaces
  // around a number and negative values are accepted.
  const Case cases[] = {
      {"3,7,12,", {12, 7, 3}}, {"3,x,12", {12, 3}}, {"", {}}, {",,", {}}, {" 5 ,-1,", {-1, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeActionList(c.stored), c.shown) << c.stored;
  EXPECT_EQ(MainTabSection(1), "M1Uc_");
  EXPECT_EQ(MainTabSection(120), "M120Uc_");
}

TEST_F(MainTabTest, SavedSettingsLoadBackAndLeaveOtherKeys) {
  // Another company's section and the grid forms' keys are someone else's.
  write(ini(), "[M2Uc_]\r\nPelmora_Width=640\r\n[M1Uc5]\r\nT_1_SortCol=3\r\n");
  // The arguments false and -1 select the whole window's settings; a single tab is saved with true
  // and the tab's number.
  ASSERT_TRUE(SaveMainWindowSettings(ini(), 1, false, -1, sample()));
  pel::core::IniFile f;
  ASSERT_TRUE(f.Load(ini()));
  EXPECT_EQ(f.ReadString("M1Uc_", "Pelmora_Vlastni1Pol"), "3,7,12,");
  EXPECT_EQ(f.ReadInteger("M1Uc_", "Pelmora_Vlastni1Count", 0), 3);
  EXPECT_EQ(f.ReadString("M1Uc_", "Pelmora_ChbHistorPol"), "604,2,141,");
  EXPECT_EQ(f.ReadInteger("M2Uc_", "Pelmora_Width", 0), 640);
  EXPECT_EQ(f.ReadInteger("M1Uc5", "T_1_SortCol", 0), 3);

  TMainWindowSettings back;
  ASSERT_TRUE(LoadMainWindowSettings(ini(), 1, false, -1, back, nullptr));
  const TMainWindowSettings s = sample();
  for (int n = 0; n < 3; ++n) EXPECT_EQ(back.own[n].actions, s.own[n].actions) << n;
  EXPECT_EQ(back.own[0].caption, "Moje úlohy");
  EXPECT_EQ(back.own[2].caption, "Vlastní(3)");  // an empty caption
  EXPECT_EQ(back.history, s.history);
  EXPECT_EQ(back.Width, 1024);
  EXPECT_EQ(back.Top, -40);
  EXPECT_FALSE(back.IsMaximal);
  EXPECT_EQ(back.MenuFont.name, "Liberation Sans");
  EXPECT_EQ(back.MenuFont.style, 1);
  EXPECT_EQ(back.PageControlMenuIndex, 2);
  EXPECT_FALSE(back.ChbnastavovatMenu);
  EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();
}

// Top -500 is raised to the lower limit -100, while Left -99 is within it and stays. The stored
// 3,999,12 reverses to 12,999,3, and the predicate then removes 999 as a menu item that no longer
// exists.
TEST_F(MainTabTest, DefaultsOutOfRangeValuesAndVanishedMenuItems) {
  write(ini(),
        "[M1Uc_]\r\nPelmora_Top=-500\r\nPelmora_Left=-99\r\nPelmora_Vlastni1Count=3\r\nPelmora_Vlastni1Pol=3,999,12,\r\n"
        "Pelmora_ChbHistorCount=0\r\nPelmora_ChbHistorPol=5,\r\n");
  TMainWindowSettings s;
  // Set before loading, to show that a tab without stored keys keeps the caller's list.
  s.own[1].actions = {44};
  ASSERT_TRUE(LoadMainWindowSettings(ini(), 1, false, -1, s, [](int n) { return n != 999; }));
  EXPECT_EQ(s.Top, -100);
  EXPECT_EQ(s.Left, -99);
  EXPECT_EQ(s.Width, 800);
  EXPECT_EQ(s.Height, 600);
  EXPECT_EQ(s.DolniPanelWidth, 500);
  EXPECT_TRUE(s.IsMaximal);
  EXPECT_TRUE(s.ChbnastavovatMenu);
  EXPECT_EQ(s.own[0].actions, (std::vector<int>{12, 3}));
  EXPECT_EQ(s.own[1].actions, std::vector<int>{44});  // no stored list: left as it was
  EXPECT_TRUE(s.history.empty());                      // count 0: the list is not read
  EXPECT_EQ(s.own[0].caption, "Vlastní(1)");
}

// The file holds 1 to 17 and then 3 again. Read from the end this gives 3, 17, 16 and so on down
// to 4; the older 3 is skipped, and 2 and 1 no longer fit into the fifteen places.
TEST_F(MainTabTest, HistoryHoldsFifteenAndDuplicatesMoveUp) {
  std::string stored;
  for (int i = 1; i <= 17; ++i) stored += std::to_string(i) + ",";
  stored += "3,";
  write(ini(), "[M1Uc_]\r\nPelmora_ChbHistorCount=18\r\nPelmora_ChbHistorPol=" + stored + "\r\n");
  TMainWindowSettings s;
  ASSERT_TRUE(LoadMainWindowSettings(ini(), 1, false, -1, s, nullptr));
  ASSERT_EQ(s.history.size(), 15u);
  EXPECT_EQ(s.history.front(), 3);
  EXPECT_EQ(s.history[1], 17);
  EXPECT_EQ(s.history.back(), 4);
}

// With MainTab.ini missing, the load falls back to Old_MainTab.ini. The save must start from that
// file as well: company 3's width 700 has to reach the new MainTab.ini, although only company 1
// was saved. No X_MainTab.ini may remain afterwards.
TEST_F(MainTabTest, OldFileIsReadAndTheNextSaveRestoresTheFile) {
  write(dir() + "Old_MainTab.ini", "[M1Uc_]\r\nPelmora_Width=900\r\n[M3Uc_]\r\nPelmora_Width=700\r\n");
  TMainWindowSettings s;
  ASSERT_TRUE(LoadMainWindowSettings(ini(), 1, false, -1, s, nullptr));
  EXPECT_EQ(s.Width, 900);
  s.Width = 1000;
  ASSERT_TRUE(SaveMainWindowSettings(ini(), 1, false, -1, s));
  pel::core::IniFile f;
  ASSERT_TRUE(f.Load(ini()));
  EXPECT_EQ(f.ReadInteger("M1Uc_", "Pelmora_Width", 0), 1000);
  EXPECT_EQ(f.ReadInteger("M3Uc_", "Pelmora_Width", 0), 700);
  EXPECT_FALSE(fs::exists(dir() + "X_MainTab.ini"));
}

TEST_F(MainTabTest, ABrokenFileIsToldAndNeverOverwritten) {
  // The section at the front is readable, but the 64 zero bytes after it make the whole file count
  // as broken, so not even the width 900 is taken.
  const std::string broken = std::string("[M1Uc_]\r\nPelmora_Width=900\r\n") + std::string(64, '\0');
  write(ini(), broken);
  TMainWindowSettings s;
  s.Width = 1111;
  EXPECT_FALSE(LoadMainWindowSettings(ini(), 1, false, -1, s, nullptr));
  EXPECT_EQ(s.Width, 1111);
  // Asserted, not just expected, because the lines below index the first entry.
  ASSERT_EQ(dialogs().entries().size(), 1u);
  EXPECT_EQ(dialogs().entries()[0].message.caption, "Chyba");
  EXPECT_TRUE(dialogs().entries()[0].message.text.starts_with("Chyba LoadNastaveni panelu formMzdy "));
  EXPECT_NE(dialogs().entries()[0].message.text.find("MainTab.ini"), std::string::npos);
  // Saving over a file that cannot be read would lose the other sections, so it is refused: the
  // bytes stay the same and no Old_MainTab.ini is made from them.
  EXPECT_FALSE(SaveMainWindowSettings(ini(), 1, false, -1, sample()));
  EXPECT_EQ(read(ini()), broken);
  EXPECT_FALSE(fs::exists(dir() + "Old_MainTab.ini"));
}

TEST_F(MainTabTest, ExportedTabLoadsIntoAnotherTab) {
  const std::string exported = dir() + "tab.ini";
  // Tab numbers start at 1, so tab 2 is own[1]. An exported tab goes to the fixed section XXX
  // under index 0, without its company or position, which is what lets it load into any tab.
  ASSERT_TRUE(SaveMainWindowSettings(exported, 1, true, 2, sample()));
  pel::core::IniFile f;
  ASSERT_TRUE(f.Load(exported));
  EXPECT_EQ(f.ReadSections(), std::vector<std::string>{"XXX"});
  EXPECT_EQ(f.ReadString("XXX", "Pelmora_Vlastni0Pol"), "604,");
  TMainWindowSettings s;
  s.own[0].actions = {1};
  // Only tab 3 changes: it gets the action 604 and the caption of its own position, not the
  // "Vlastní(2)" it was exported with. The main settings file is not created.
  ASSERT_TRUE(LoadMainWindowSettings(exported, 1, true, 3, s, nullptr));
  EXPECT_EQ(s.own[2].actions, std::vector<int>{604});
  EXPECT_EQ(s.own[2].caption, "Vlastní(3)");
  EXPECT_EQ(s.own[0].actions, std::vector<int>{1});
  EXPECT_FALSE(fs::exists(ini()));
}

// A window larger than the work area is cut to it at 0, 0. One that fits but reaches outside is
// centred: 900 + 700 exceeds 1280, so left is (1280 - 700) / 2 = 290 and top (800 - 500) / 2 =
// 150. The bottom panel gets at most the width less the right panel and 10: 600 - 200 - 10 = 390.
TEST(MainTabBounds, SavedBoundsOnAWorkArea) {
  struct Case {
    int left, top, width, height, panel;
    int work_w, work_h;
    TWindowBounds expected;
  };
  const Case cases[] = {
      {200, 100, 1200, 900, 500, 1024, 768, {0, 0, 1024, 768, 500, false}},
      {10, 20, 800, 600, 500, 1920, 1080, {10, 20, 800, 600, 500, false}},
      // Beyond the area but smaller than it: centred.
      {900, 500, 700, 500, 500, 1280, 800, {290, 150, 700, 500, 500, false}},
      // Too narrow for the bottom panel beside the right panel (200).
      {0, 0, 600, 600, 500, 1920, 1080, {0, 0, 600, 600, 390, false}},
  };
  for (const Case& c : cases) {
    TMainWindowSettings s;
    s.Left = c.left;
    s.Top = c.top;
    s.Width = c.width;
    s.Height = c.height;
    s.DolniPanelWidth = c.panel;
    s.IsMaximal = false;
    const TWindowBounds b = ComputeSavedBounds(s, c.work_w, c.work_h, 200);
    EXPECT_EQ(b.left, c.expected.left) << c.width << "x" << c.height;
    EXPECT_EQ(b.top, c.expected.top) << c.width << "x" << c.height;
    EXPECT_EQ(b.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(b.height, c.expected.height) << c.width << "x" << c.height;
    EXPECT_EQ(b.bottom_panel_width, c.expected.bottom_panel_width) << c.width << "x" << c.height;
  }
}
