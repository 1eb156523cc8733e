/*
 * Stores and restores the main window's size, position, font, menu history and three own menu
 * tabs, and the similar tab settings of modules, in an ini file. The settings lie in one section
 * per company, where a key prefix tells the modules from the main window; a single exported tab
 * uses a section of its own and the tab number 0. Action lists are written bottom item first, and
 * EncodeActionList, DecodeActionList and restore_list have to agree on that order. Loading fills a
 * structure of the caller, and ComputeSavedBounds then fits the saved window to the work area.
 */
#include "mainwindow/engine/MainTabSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/codepages/code_pages.h"
#include "core/files/base64.h"
#include "core/inform/F_Inform.h"
#include "core/ini/ini_file.h"
#include "tableview/engine/GridSettings.h"

namespace pel::mainwindow {

namespace {

constexpr std::size_t kHistoryMax = 15;

std::string key(std::string_view name, std::string_view prefix = kMainTabKeyPrefix) {
  return std::string(prefix) + std::string(name);
}

// Gives names such as "Vlastni2Count" behind the prefix; the number is the tab's number in the
// file, which is 0 for an export.
std::string own_key(int n, std::string_view what, std::string_view prefix = kMainTabKeyPrefix) {
  return key("Vlastni" + std::to_string(n) + std::string(what), prefix);
}

// The list insertion of the menus: an item already in the list moves to the
// top, a new one goes to the top (the oldest falls out of a full history).
void add_to_list(std::vector<int>& list, int action, std::size_t max) {
  // Taking the item out first frees its place, so using a listed action again does not push the
  // oldest one out of a full history. A max of 0 means no limit, as for the own tabs.
  const auto it = std::find(list.begin(), list.end(), action);
  if (it != list.end()) list.erase(it);
  else if (max != 0 && list.size() >= max) list.pop_back();
  list.insert(list.begin(), action);
}

// The stored order (last item first) inserted at the top one by one gives
// the list as it was shown.
std::vector<int> restore_list(const core::IniFile& ini, const std::string& section, const std::string& count_key,
                              const std::string& list_key, const std::function<bool(int)>& menu_has,
                              std::size_t max, bool& present) {
  // Tells a list that was not stored from one whose actions the menu no longer has. In the first
  // case callers keep the list they already hold, in the second they take over the emptied one.
  present = false;
  std::vector<int> list;
  // The count only says whether there is a list at all; how many actions come back depends on the
  // numbers in the list text. A list saved empty therefore counts as not present.
  if (ini.ReadInteger(section, count_key, 0) <= 0) return list;
  const std::string stored = ini.ReadString(section, list_key);
  std::vector<int> numbers = DecodeActionList(stored);
  if (numbers.empty()) return list;
  present = true;
  // Stored "3,2,1," is decoded to 1, 2, 3 and turned round to 3, 2, 1; inserting each at the top
  // ends with 1, 2, 3 again. Of a repeated number the copy nearest the top decides the place.
  std::reverse(numbers.begin(), numbers.end());  // the stored order again
  for (int n : numbers)
    if (!menu_has || menu_has(n)) add_to_list(list, n, max);
  return list;
}

// Captions are UTF-8 in memory but Base64 of Windows-1250 bytes in the file. caption_to_stored is
// the exact counterpart, so a change to one needs the same change in the other.
std::string caption_from_stored(const std::string& encoded) {
  return core::ToUtf8(core::CodeTable::Windows1250, core::Base64Decode(encoded));
}

std::string caption_to_stored(const std::string& caption) {
  return core::Base64Encode(core::FromUtf8(core::CodeTable::Windows1250, caption));
}

std::string default_caption(int n) { return "Vlastní(" + std::to_string(n) + ")"; }

void tell_load_error(const std::string& reason) {
  core::InformOk("Chyba", "Chyba LoadNastaveni panelu formMzdy " + reason);
}

}  // namespace

std::string MainTabSection(int company) { return "M" + std::to_string(company) + "Uc_"; }

// Each number is put in front of the text so far: 1, 2, 3 grows from "1," over "2,1," to "3,2,1,".
// The trailing comma stays.
std::string EncodeActionList(const std::vector<int>& top_to_bottom) {
  std::string s;
  for (int n : top_to_bottom) s = std::to_string(n) + "," + s;
  return s;
}

std::vector<int> DecodeActionList(std::string_view stored) {
  std::vector<int> stored_order;
  std::size_t pos = 0;
  // The loop also runs with pos at the very end, which yields an empty item after a trailing
  // comma; the number test below skips it.
  while (pos <= stored.size()) {
    std::size_t comma = stored.find(',', pos);
    if (comma == std::string_view::npos) comma = stored.size();
    std::string_view item = stored.substr(pos, comma - pos);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    int v = 0;
    const auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
    // An item counts only when all of it is a number that fits an int; others are left out without
    // failing the whole list.
    if (!item.empty() && ec == std::errc() && p == item.data() + item.size()) stored_order.push_back(v);
    pos = comma + 1;
  }
  std::reverse(stored_order.begin(), stored_order.end());
  return stored_order;
}

bool LoadMainWindowSettings(const std::string& path, int company, bool export_variant, int tab,
                            TMainWindowSettings& s, const std::function<bool(int)>& menu_has) {
  core::IniFile ini;
  std::string why;
  // An export file is read just where the caller says, while the company's settings may come from
  // the fallback location.
  const std::string file = export_variant ? path : core::IniFile::LocateWithFallback(path);
  // Nothing in s has been changed yet, so a failed load leaves the caller's settings as they were.
  if (!ini.LoadIntact(file, &why)) {
    tell_load_error(why);
    return false;
  }
  const std::string section = export_variant ? kExportSection : MainTabSection(company);
  s.VisibleMenu = true;
  // Own tabs: all three, or the given one from tab 0 of an export file.
  for (int n = 1; n <= 3; ++n) {
    // A tab of -1 loads all three. With an export file that puts the one stored tab into each of
    // them.
    if (tab != -1 && tab != n) continue;
    const int stored_tab = export_variant ? 0 : n;
    bool present = false;
    std::vector<int> list = restore_list(ini, section, own_key(stored_tab, "Count"), own_key(stored_tab, "Pol"),
                                         menu_has, 0, present);
    TOwnMenuTab& target = s.own[static_cast<std::size_t>(n - 1)];
    if (present) target.actions = std::move(list);
    const std::string stored_caption = ini.ReadString(section, key("TSVL" + std::to_string(stored_tab)));
    std::string bytes = core::Base64Decode(stored_caption);
    if (export_variant) {
      // "Vlastní(1)" exported from tab 1 becomes "Vlastní(3)" in tab 3.
      target.caption = bytes.size() > 2 ? core::ToUtf8(core::CodeTable::Windows1250, bytes.substr(0, bytes.size() - 2)) +
                                              std::to_string(n) + ")"
                                        : default_caption(n);
    } else {
      target.caption = bytes.empty() ? default_caption(n) : caption_from_stored(stored_caption);
    }
  }
  // An export holds menu tabs only, so size, font and history in s stay untouched.
  if (export_variant) return true;
  s.VisibleMenu = ini.ReadBool(section, key("VisibleMenu"), true);
  s.Width = ini.ReadInteger(section, key("Width"), 800);
  s.Height = ini.ReadInteger(section, key("Height"), 600);
  // Positions may lie at most 100 above or left of the origin; a saved -500 is read as -100.
  s.Top = std::max<long>(ini.ReadInteger(section, key("Top"), 100), -100);
  s.Left = std::max<long>(ini.ReadInteger(section, key("Left"), 200), -100);
  s.DolniPanelWidth = ini.ReadInteger(section, key("DolniPanelWidth"), 500);
  s.IsMaximal = ini.ReadBool(section, key("IsMaximal"), true);
  // The font values already in s serve as defaults, so a missing key leaves that part of the font
  // unchanged.
  s.MenuFont.name = ini.ReadString(section, key("MenuFontName"), s.MenuFont.name);
  s.MenuFont.charset = ini.ReadInteger(section, key("MenuFontCharset"), s.MenuFont.charset);
  s.MenuFont.size = ini.ReadInteger(section, key("MenuFontSize"), s.MenuFont.size);
  s.MenuFont.style = ini.ReadInteger(section, key("MenuFontStyle"), s.MenuFont.style);
  s.PageControlMenuIndex = ini.ReadInteger(section, key("PageControlMenuIndex"), 0);
  s.ChbnastavovatMenu = ini.ReadBool(section, key("ChbnastavovatMenu"), true);
  bool present = false;
  std::vector<int> history =
      restore_list(ini, section, key("ChbHistorCount"), key("ChbHistorPol"), menu_has, kHistoryMax, present);
  if (present) s.history = std::move(history);
  return true;
}

bool SaveMainWindowSettings(const std::string& path, int company, bool export_variant, int tab,
                            const TMainWindowSettings& s) {
  // stored_tab numbers the keys in the file and n, from 1 to 3, picks the tab in s. They differ
  // only for an export, which writes tab n under the number 0.
  auto write_tab = [&s](core::IniFile& ini, const std::string& section, int stored_tab, int n) {
    const TOwnMenuTab& t = s.own[static_cast<std::size_t>(n - 1)];
    ini.WriteInteger(section, own_key(stored_tab, "Count"), static_cast<long>(t.actions.size()));
    // The count above and this list belong together, since restore_list ignores the list when the
    // count is not positive.
    ini.WriteString(section, own_key(stored_tab, "Pol"), EncodeActionList(t.actions));
    ini.WriteString(section, key("TSVL" + std::to_string(stored_tab)), caption_to_stored(t.caption));
  };
  try {
    if (export_variant) {
      // An export is always of one tab; the -1 that loading accepts would index outside the own
      // tabs here.
      if (tab < 1 || tab > 3) return false;
      core::IniFile ini;
      // The file is read before it is written so that its other contents are kept. A failed read
      // ends the export without saving.
      if (!ini.LoadIntact(path)) return false;
      write_tab(ini, kExportSection, 0, tab);
      return ini.SaveAtomically(path);
    }
    const std::string section = MainTabSection(company);
    // The changes are made on the file object the callback is given, and they touch only keys of
    // this company's section.
    return tableview::UpdateSharedIni(path, [&](core::IniFile& ini) {
      for (int n = 1; n <= 3; ++n) write_tab(ini, section, n, n);
      ini.WriteBool(section, key("VisibleMenu"), s.VisibleMenu);
      ini.WriteInteger(section, key("Width"), s.Width);
      ini.WriteInteger(section, key("Height"), s.Height);
      ini.WriteInteger(section, key("Top"), s.Top);
      ini.WriteInteger(section, key("Left"), s.Left);
      ini.WriteInteger(section, key("DolniPanelWidth"), s.DolniPanelWidth);
      ini.WriteBool(section, key("IsMaximal"), s.IsMaximal);
      ini.WriteString(section, key("MenuFontName"), s.MenuFont.name);
      ini.WriteInteger(section, key("MenuFontCharset"), s.MenuFont.charset);
      ini.WriteInteger(section, key("MenuFontSize"), s.MenuFont.size);
      ini.WriteInteger(section, key("MenuFontStyle"), s.MenuFont.style);
      ini.WriteInteger(section, key("PageControlMenuIndex"), s.PageControlMenuIndex);
      ini.WriteBool(section, key("ChbnastavovatMenu"), s.ChbnastavovatMenu);
      ini.WriteInteger(section, key("ChbHistorCount"), static_cast<long>(s.history.size()));
      ini.WriteString(section, key("ChbHistorPol"), EncodeActionList(s.history));
    });
  } catch (const std::exception&) {
    // Settings are a convenience; the last complete file stays readable.
    return false;
  }
}

// Reads the same kinds of list as the main window from the same company section, but under the
// module's prefix. Window size and font are not part of it. As with the main window, lists that
// are not stored leave those in s as they are, and menu_has filters out actions the menu lacks; an
// empty function lets all through.
bool LoadModuleTabSettings(const std::string& path, int company, std::string_view prefix, TModuleTabSettings& s,
                           const std::function<bool(int)>& menu_has) {
  core::IniFile ini;
  std::string why;
  if (!ini.LoadIntact(core::IniFile::LocateWithFallback(path), &why)) {
    tell_load_error(why);
    return false;
  }
  const std::string section = MainTabSection(company);
  s.ChbnastavovatMenu = ini.ReadBool(section, key("ChbnastavovatMenu", prefix), true);
  bool present = false;
  std::vector<int> history = restore_list(ini, section, key("ChbHistorCount", prefix), key("ChbHistorPol", prefix),
                                          menu_has, kHistoryMax, present);
  if (present) s.history = std::move(history);
  for (int n = 3; n >= 1; --n) {
    std::vector<int> list = restore_list(ini, section, own_key(n, "Count", prefix), own_key(n, "Pol", prefix),
                                         menu_has, 0, present);
    TOwnMenuTab& target = s.own[static_cast<std::size_t>(n - 1)];
    if (present) target.actions = std::move(list);
    const std::string stored = ini.ReadString(section, key("TSVL" + std::to_string(n), prefix));
    // The caption is set even when none is stored, so one already in s is replaced by the default,
    // such as "Vlastní(2)".
    target.caption = stored.empty() ? default_caption(n) : caption_from_stored(stored);
  }
  s.PageControlMenuIndex = ini.ReadInteger(section, key("PageControlMenuIndex", prefix), 0);
  return true;
}

bool SaveModuleTabSettings(const std::string& path, int company, std::string_view prefix,
                           const TModuleTabSettings& s) {
  try {
    const std::string section = MainTabSection(company);
    return tableview::UpdateSharedIni(path, [&](core::IniFile& ini) {
      ini.WriteBool(section, key("ChbnastavovatMenu", prefix), s.ChbnastavovatMenu);
      ini.WriteInteger(section, key("ChbHistorCount", prefix), static_cast<long>(s.history.size()));
      ini.WriteString(section, key("ChbHistorPol", prefix), EncodeActionList(s.history));
      // Each tab has its own numbered keys, so the direction of this loop does not affect what is
      // loaded later.
      for (int n = 3; n >= 1; --n) {
        const TOwnMenuTab& t = s.own[static_cast<std::size_t>(n - 1)];
        ini.WriteInteger(section, own_key(n, "Count", prefix), static_cast<long>(t.actions.size()));
        ini.WriteString(section, own_key(n, "Pol", prefix), EncodeActionList(t.actions));
      }
      ini.WriteInteger(section, key("PageControlMenuIndex", prefix), s.PageControlMenuIndex);
      for (int n = 1; n <= 3; ++n) {
        const TOwnMenuTab& t = s.own[static_cast<std::size_t>(n - 1)];
        // An empty caption is written as the default one, whereas the main window stores it empty
        // and puts in the default on loading.
        ini.WriteString(section, key("TSVL" + std::to_string(n), prefix),
                        caption_to_stored(t.caption.empty() ? default_caption(n) : t.caption));
      }
    });
  } catch (const std::exception&) {
    // The failure is reported by the result alone; no message is shown.
    return false;
  }
}

// Fits the saved window into a work area of the given size and returns the new bounds, leaving s
// unchanged. Each axis is settled separately, and the bottom panel comes last because it depends
// on the final width.
TWindowBounds ComputeSavedBounds(const TMainWindowSettings& s, int work_width, int work_height,
                                 int right_panel_width) {
  TWindowBounds b;
  b.maximised = s.IsMaximal;
  b.height = std::min(s.Height, work_height);
  b.width = std::min(s.Width, work_width);
  // The limit follows the window's own height, not the work area: with a height of 600 the top is
  // at most 580. The axis step keeps this value when the saved extent fits and replaces it
  // otherwise.
  b.top = std::min(s.Top, b.height - 20);
  b.left = std::min(s.Left, b.width - 20);
  // One axis: the saved extent when the work area holds it, else centred or
  // the whole work area.
  auto axis = [](int saved_pos, int saved_size, int work, int minimum, int& pos, int& size) {
    // With top 100 and height 600 the extent is 700. A work height of 1080 keeps both values, 680
    // centres the window at 40, and 600 gives the full work area from 0.
    const int extent = std::max(saved_pos + saved_size, minimum);
    if (work >= extent) {
      size = saved_size;
    } else if (saved_size < work) {
      size = saved_size;
      // Under the default rounding mode a half goes to the even number, so 81 spare pixels give
      // 40.
      pos = std::max(0, static_cast<int>(std::nearbyint((work - saved_size) / 2.0)));
    } else {
      size = work;
      pos = 0;
    }
  };
  // The minimum extents of 600 and 800 make a small window centre on a small work area even where
  // it would fit at its saved place: top 10 and height 300 in a work height of 500 give a top of
  // 100.
  axis(s.Top, s.Height, work_height, 600, b.top, b.height);
  axis(s.Left, s.Width, work_width, 800, b.left, b.width);
  b.bottom_panel_width = s.DolniPanelWidth;
  // When both panels do not fit side by side, the bottom one gives way and leaves 10 free: width
  // 800 with panels of 500 and 400 gives it 390.
  if (b.width < s.DolniPanelWidth + right_panel_width) b.bottom_panel_width = b.width - right_panel_width - 10;
  return b;
}

}  // namespace pel::mainwindow
