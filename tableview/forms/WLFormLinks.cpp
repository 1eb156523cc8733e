// The grid form hands actions of its frames and menus to the list screen.

#include <QApplication>

#include "core/app/message_box.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

bool IsBatchAction(int code) {
  return code == 108 || code == 109 || code == 110 || code == 111 || code == 113 || code == 120;
}

}  // namespace

void THrprik::BPosliRadekClick(int code) {
  if (FRowHandOverBusy) return;
  if (IsBatchAction(code)) {
    if (FOnExecuteAction) FOnExecuteAction(code);
    const bool needs_choice = code != 110 && code != 111;
    if (needs_choice && (!FChosenEmployeeCount || FChosenEmployeeCount() <= 0)) {
      pel::core::ShowInfoBox(code == 113 ? "Není vybrán žádný zaměstnanec."
                                         : "Není vybrán žádný zaměstnanec..výpočet se neprovede.",
                             'W');
      return;
    }
    if (code != 113) close();
    return;
  }
  if (FOnExecuteAction) {
    const bool find_shown = Stringgrid->IsFindDialogVisible() && Stringgrid->HideFindDialog();
    FRowHandOverBusy = true;
    const int handed =
        code == 1 && FRowNumberHandOver && Stringgrid->isVisible() ? -Stringgrid->Row() : code;
    try {
      FOnExecuteAction(handed);
    } catch (...) {
      FRowHandOverBusy = false;
      if (find_shown) Stringgrid->RestoreFindDialog();
      throw;
    }
    FRowHandOverBusy = false;
    if (find_shown) Stringgrid->RestoreFindDialog();
  }
  if (code >= 122 && code <= 125) return;
  if (isVisible() && Stringgrid->isVisible() && Stringgrid->isEnabled()) Stringgrid->setFocus();
}

}  // namespace pel::tableview
