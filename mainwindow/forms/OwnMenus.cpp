#include "mainwindow/forms/OwnMenus.h"

#include "core/text/S_STR.h"
#include "mainwindow/engine/CommandParser.h"
#include "ui/menu/TVMenuClasses.h"

namespace pel::mainwindow {

namespace {

ui::TKovraMenuItem* InsertCopy(ui::TKovraMenuCollection& tab, int position, const std::string& caption,
                               const ui::TKovraMenuItem& from) {
  ui::TKovraMenuItem* copy = tab.InsertItem(position, caption, from.Hint(), from.Action(), from.IndexText());
  copy->SetEnabled(from.Enabled());
  copy->SetImageIndex(from.HasSubmenu() || from.ImageIndex() == -2 ? -2 : -1);
  return copy;
}

}  // namespace

int FindOwnMenuItem(const ui::TKovraMenuCollection& tab, const ui::TKovraMenuItem& item) {
  for (int i = 0; i < tab.Count(); ++i) {
    const ui::TKovraMenuItem* it = tab.Items(i);
    if (it->Action() != item.Action()) continue;
    if (item.Action() == -1 && it->Hint() != item.Hint()) continue;
    return i;
  }
  return -1;
}

void AddToMenuList(ui::TKovraMenuItem& item, ui::TKovraMenuCollection& tab, int path_base) {
  // The list rule is the engine's; the tab's items are its entries, and each
  // keeps its enabled flag across the rebuild.
  std::vector<TMenuListEntry> list;
  std::vector<bool> enabled;
  for (int i = 0; i < tab.Count(); ++i) {
    const ui::TKovraMenuItem* it = tab.Items(i);
    list.push_back({it->Action(), it->Caption(), it->Hint(), it->IndexText(), it->ImageIndex()});
    enabled.push_back(it->Enabled());
  }
  if (FindOwnMenuItem(tab, item) == 0) return;
  const std::string path = item.BuildIndexPath(path_base);
  const TMenuListEntry entry{item.Action(), " -" + path + " " + item.Caption(), item.Hint(), path,
                             item.HasSubmenu() ? -2 : -1};
  const std::vector<TMenuListEntry> before = list;
  pel::mainwindow::AddToMenuList(list, entry, kOwnMenuMaxItems);
  tab.BeginUpdate();
  tab.Clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TMenuListEntry& e = list[i];
    ui::TKovraMenuItem* copy = tab.InsertItem(static_cast<int>(i), e.caption, e.hint, e.action, e.index_path);
    copy->SetImageIndex(e.image_index);
    bool on = item.Enabled();
    if (i > 0)
      for (std::size_t j = 0; j < before.size(); ++j)
        if (before[j].action == e.action && before[j].hint == e.hint) on = enabled[j];
    copy->SetEnabled(on);
  }
  tab.EndUpdate();
}

ui::TKovraMenuItem* FindMenuItemDeep(const ui::TKovraMenuCollection& menu, int action) {
  for (int i = 0; i < menu.Count(); ++i) {
    ui::TKovraMenuItem* it = menu.Items(i);
    if (it->Action() == action && !it->Separator()) return it;
    if (it->HasSubmenu())
      if (ui::TKovraMenuItem* found = FindMenuItemDeep(it->Submenu(), action)) return found;
  }
  return nullptr;
}

void AddRunItemToHistory(ui::TKovraMenuItem& item, const ui::TKovraMenuCollection& menu,
                         ui::TKovraMenuCollection& history) {
  // A shown submenu counts its heading row as its first item; the tree has
  // none.
  if (ui::TKovraMenuItem* in_tree = item.Action() >= 0 ? FindMenuItemDeep(menu, item.Action()) : nullptr)
    AddToMenuList(*in_tree, history, 1);
  else
    AddToMenuList(item, history, 0);
}

void FillMenuFromActionList(const std::vector<int>& actions, const ui::TKovraMenuCollection& main_menu,
                            ui::TKovraMenuCollection& tab) {
  for (int action : actions)
    // The main menu's levels have no heading row: their items count from one.
    if (ui::TKovraMenuItem* it = FindMenuItemDeep(main_menu, action)) AddToMenuList(*it, tab, 1);
}

void SyncOwnMenuEnabled(ui::TKovraMenuCollection& tab, const ui::TKovraMenuCollection& main_menu) {
  for (int i = 0; i < tab.Count(); ++i) {
    ui::TKovraMenuItem* it = tab.Items(i);
    if (const ui::TKovraMenuItem* source = FindMenuItemDeep(main_menu, it->Action()))
      it->SetEnabled(source->Enabled());
  }
}

bool MoveOwnMenuItem(ui::TKovraMenuCollection& tab, int position, int direction) {
  if (tab.Count() < 2 || position < 0 || position >= tab.Count()) return false;
  const int target = position + direction;
  if (target < 0 || target >= tab.Count()) return false;
  const ui::TKovraMenuItem* item = tab.Items(position);
  const std::string caption = item->Caption();
  // The copy goes in above (below) the item, then the item itself goes.
  const int insert_at = direction < 0 ? target : target + 1;
  InsertCopy(tab, insert_at, caption, *item);
  tab.Delete(direction < 0 ? position + 1 : position);
  return true;
}

std::string OwnTabCaption(const std::string& answer, int tab) {
  const std::string number = "(" + std::to_string(tab) + ")";
  std::string caption = core::TrimSpaces(answer);
  if (caption.empty()) return "Vlastní" + number;
  if (caption.find(number) == std::string::npos) caption += number;
  return caption;
}

std::string OwnTabCaptionForTab(const std::string& caption, int tab) {
  std::string c = caption;
  for (int other = 1; other <= 3; ++other) {
    const std::string mark = "(" + std::to_string(other) + ")";
    if (other == tab) continue;
    for (std::size_t at = c.find(mark); at != std::string::npos; at = c.find(mark))
      c.replace(at, mark.size(), "(" + std::to_string(tab) + ")");
  }
  return OwnTabCaption(c, tab);
}

}  // namespace pel::mainwindow
