#include "payments/fundforms/ModuleTabs.h"

#include <algorithm>
#include <vector>

#include "mainwindow/engine/MainTabSettings.h"
#include "mainwindow/forms/OwnMenus.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "ui/menu/TKMenu.h"
#include "ui/menu/TVMenuClasses.h"

namespace pel::payments::fundforms {

void LoadModuleHistory(std::string_view prefix, ui::TKovraMenu& module_menu, ui::TKovraMenu& history) {
  const params::TParamSpust_obj* sp = params::StartParamsOrNull();
  if (!sp) return;
  mainwindow::TModuleTabSettings s;
  const auto menu_has = [&](int action) { return mainwindow::FindMenuItemDeep(module_menu.Items(), action) != nullptr; };
  if (!mainwindow::LoadModuleTabSettings(sp->GetGlobalWinDir() + mainwindow::kMainTabFileName, sp->GetCompanyNumber(),
                                         prefix, s, menu_has))
    return;
  // The list runs top to bottom; each insertion puts its item on top.
  std::reverse(s.history.begin(), s.history.end());
  mainwindow::FillMenuFromActionList(s.history, module_menu.Items(), history.Items());
}

void SaveModuleHistory(std::string_view prefix, ui::TKovraMenu& history) {
  const params::TParamSpust_obj* sp = params::StartParamsOrNull();
  if (!sp) return;
  mainwindow::TModuleTabSettings s;
  for (int i = 0; i < history.Items().Count(); ++i) s.history.push_back(history.Items().Items(i)->Action());
  (void)mainwindow::SaveModuleTabSettings(sp->GetGlobalWinDir() + mainwindow::kMainTabFileName, sp->GetCompanyNumber(),
                                          prefix, s);
}

}  // namespace pel::payments::fundforms
