#pragma once
// The main window's settings in "MainTab.ini" (GLOBAL\WIN of the suite,
// shared by every user of the installation, one section "M<company>Uc_" per
// company, keys "Pelmora_..."): the three own menu tabs and their captions,
// the history of recently used items, the window's bounds, the bottom panel,
// the menu font, the active bottom tab and the check box "Přenastavovat i v
// hlavním menu". The company note in the same section belongs to the notes
// window (ui/viewers/FPoznamka). The export variant keeps one own tab in
// section "XXX" of a file the user chose.
//
// Saves go through tableview's UpdateSharedIni: under the file's lock, the
// file as it is now, changed only in these keys, replaced through the
// "X_"/"Old_" names. A file that cannot be read whole is told on loading
// and never overwritten.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::mainwindow {

inline constexpr const char* kMainTabFileName = "MainTab.ini";
inline constexpr const char* kMainTabKeyPrefix = "Pelmora_";
inline constexpr const char* kExportSection = "XXX";

struct TOwnMenuTab {
  std::vector<int> actions;  // top to bottom
  std::string caption;
};

struct TMenuFontSettings {
  std::string name;
  int charset = 1;
  int size = 8;
  int style = 0;  // bit set: bold 1, italic 2, underline 4, strike-out 8
};

struct TMainWindowSettings {
  std::array<TOwnMenuTab, 3> own;
  bool VisibleMenu = true;
  int Width = 800;
  int Height = 600;
  int Top = 100;
  int Left = 200;
  int DolniPanelWidth = 500;
  bool IsMaximal = true;
  TMenuFontSettings MenuFont;  // defaults: the menu font dialog's font
  int PageControlMenuIndex = 0;
  bool ChbnastavovatMenu = true;
  std::vector<int> history;  // most recent first
};

// "M" + the company number without leading zeros + "Uc_".
[[nodiscard]] std::string MainTabSection(int company);
// The stored list: each action number followed by ",", the last item first
// (12, 7, 3 from top to bottom -> "3,7,12,").
[[nodiscard]] std::string EncodeActionList(const std::vector<int>& top_to_bottom);
// Back to top-to-bottom order; items that are not numbers are dropped.
[[nodiscard]] std::vector<int> DecodeActionList(std::string_view stored);

// Loads into s. tab is -1 for all three own tabs, else the own tab 1 .. 3
// that receives tab 0 of an export file. Numbers the menu no longer has
// (menu_has false) are skipped. False (after "Chyba" / "Chyba LoadNastaveni
// panelu formMzdy " + reason) when the file is there but cannot be read
// whole; s keeps what it held.
bool LoadMainWindowSettings(const std::string& path, int company, bool export_variant, int tab,
                            TMainWindowSettings& s, const std::function<bool(int)>& menu_has);

// Writes the own tabs (the export variant: tab as tab 0, nothing else), the
// panel, window and font keys and the history. False when nothing was
// written (the lock, an unreadable file, a failed write); the old file stays.
[[nodiscard]] bool SaveMainWindowSettings(const std::string& path, int company, bool export_variant, int tab,
                                          const TMainWindowSettings& s);
// The module windows (the fund module, the postal task) keep their history,
// own tabs and shown tab in the same section beside the main window's, each
// under its own key prefix ("Penvik_", "Courila_"), through the same lists.
struct TModuleTabSettings {
  std::array<TOwnMenuTab, 3> own;
  std::vector<int> history;  // most recent first
  int PageControlMenuIndex = 0;
  bool ChbnastavovatMenu = true;
};
bool LoadModuleTabSettings(const std::string& path, int company, std::string_view prefix, TModuleTabSettings& s,
                           const std::function<bool(int)>& menu_has);
[[nodiscard]] bool SaveModuleTabSettings(const std::string& path, int company, std::string_view prefix,
                                         const TModuleTabSettings& s);

// The window's bounds from the saved ones on a work area.
struct TWindowBounds {
  int left = 0, top = 0, width = 0, height = 0;
  int bottom_panel_width = 0;
  bool maximised = false;
};
[[nodiscard]] TWindowBounds ComputeSavedBounds(const TMainWindowSettings& s, int work_width, int work_height,
                                               int right_panel_width);

}  // namespace pel::mainwindow
