#pragma once
// The own tabs and the history tab of the main window hold copies of main
// menu items: " -" + the item's dotted position + " " + its caption, with
// its action, hint and enabled flag. At most 15 per tab, newest on top.

#include <string>
#include <vector>

namespace ui {
class TKovraMenuCollection;
class TKovraMenuItem;
}  // namespace ui

namespace pel::mainwindow {

inline constexpr int kOwnMenuMaxItems = 15;

// The position of the copy of the item in the tab, -1 when absent: the same
// action number, and for an item without its own action (-1) the same hint.
[[nodiscard]] int FindOwnMenuItem(const ui::TKovraMenuCollection& tab, const ui::TKovraMenuItem& item);
// Puts a copy of the item at the top of the tab (a present copy moves up;
// a 16th item drops the 15th).
void AddToMenuList(ui::TKovraMenuItem& item, ui::TKovraMenuCollection& tab, int path_base);
// Puts an item just run into the history tab as the menu tree's own item,
// its path numbered as the tiles show it: a shown submenu's items are copies
// without their place in the tree, and the tree's levels have no heading
// row, so their items count from one. An item the tree lacks goes in as it
// is.
void AddRunItemToHistory(ui::TKovraMenuItem& item, const ui::TKovraMenuCollection& menu,
                         ui::TKovraMenuCollection& history);
// Adds the main menu's items of the actions in this order (so the last one
// ends on top); numbers the main menu no longer has are skipped.
void FillMenuFromActionList(const std::vector<int>& actions, const ui::TKovraMenuCollection& main_menu,
                            ui::TKovraMenuCollection& tab);
// Each copy takes the enabled flag of the main menu's item of its action.
void SyncOwnMenuEnabled(ui::TKovraMenuCollection& tab, const ui::TKovraMenuCollection& main_menu);
// Moves the item at a position one up (-1) or down (+1); false when it
// cannot move.
bool MoveOwnMenuItem(ui::TKovraMenuCollection& tab, int position, int direction);
// The tab's new caption from the user's answer: trimmed, "Vlastní(n)" when
// empty, "(n)" appended when the answer lacks it.
[[nodiscard]] std::string OwnTabCaption(const std::string& answer, int tab);
// An imported tab's caption on another tab: the number in brackets of the
// tab it was exported from becomes this tab's ("Banka(2)" on tab 3:
// "Banka(3)").
[[nodiscard]] std::string OwnTabCaptionForTab(const std::string& caption, int tab);
// The item of an action anywhere in the menu tree, submenus included.
[[nodiscard]] ui::TKovraMenuItem* FindMenuItemDeep(const ui::TKovraMenuCollection& menu, int action);

}  // namespace pel::mainwindow
