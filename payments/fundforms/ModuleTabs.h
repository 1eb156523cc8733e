#pragma once
// The history tab of a module window kept in MainTab.ini beside the main
// window's, under the module's own key prefix, through the main window's
// settings and own-menu functions.

#include <string_view>

namespace ui {
class TKovraMenu;
}

namespace pel::payments::fundforms {

void LoadModuleHistory(std::string_view prefix, ui::TKovraMenu& module_menu, ui::TKovraMenu& history);
void SaveModuleHistory(std::string_view prefix, ui::TKovraMenu& history);

}  // namespace pel::payments::fundforms
