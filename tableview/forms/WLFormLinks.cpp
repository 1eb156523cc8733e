// The grid form hands actions of its frames and menus to the list screen.

#include <QAction>
#include <QApplication>
#include <algorithm>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "tableview/engine/WU_RolujCore.h"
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

namespace {

// The text of a pick-list item before its " [" note.
std::string PickValue(const std::string& item) {
  const auto at = item.find(" [");
  return core::TrimSpaces(at == std::string::npos ? item : item.substr(0, at));
}

}  // namespace

int THrprik::NajdiPoziciAliasu(const std::vector<TChoiceItem>& list, const std::string& name) {
  const std::string wanted = core::TrimSpaces(name);
  int found = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!SameIdent(core::TrimSpaces(list[i].ident), wanted)) continue;
    if (found >= 0) return -2;
    found = static_cast<int>(i);
  }
  return found;
}

void THrprik::PDodatNavazujcDataClick() {
  auto& g = *Stringgrid;
  const int col = g.Col(), row = g.Row();
  if (col < 1 || row < 1) return;
  const bool changed_before = Edit.DataChanged();
  FFollowUpValue = core::TrimSpaces(g.GetCells(col, row));
  if (!FSavedCell.Saved || FSavedCell.Col != col || FSavedCell.Row != row) UlozBunku(col, row);
  const TBunka saved = FSavedCell;
  const auto finish = [&] {
    FChoiceList.reset();
    if (row == g.RowCount() - 1) KontrPridaniRadku();
  };
  const int kind = g.GetColumnEditorKind(col);
  if (!(kind == 1 || kind == 4 || kind == 5)) return finish();

  // The cell's pick list: the column's own values, then the screen's.
  int width = 0;
  std::vector<TPickItem> picks;
  if (const ui::TStringList* own = g.GetCellPickList(col, row, width))
    for (const std::string& t : *own) picks.push_back({t});
  std::string pick_message;
  if (FOnGetPickList) (void)FOnGetPickList(picks, row, g.GetColumnName(col), pick_message);

  const std::string lookup = g.GetCellLookupName(col, row);
  bool changed_in_loop = false;
  bool checked = false;
  for (;;) {
    FChoiceList.emplace();
    if (FOnOpenRelatedForm) FOnOpenRelatedForm(UnitaFormulare(col), 3, lookup);
    const std::vector<TChoiceItem>& list = *FChoiceList;
    // A name found twice is taken as not found: the cell stays as it was.
    const int at = list.empty() ? -1 : NajdiPoziciAliasu(list, lookup);
    if (at < 0 || list[static_cast<std::size_t>(at)].text.empty()) break;
    const TChoiceItem& chosen = list[static_cast<std::size_t>(at)];
    std::string value = chosen.text;
    const TPickItem* match = nullptr;
    for (const TPickItem& p : picks)
      if (chosen.record >= 0 && p.value == chosen.record) {
        match = &p;
        break;
      }
    if (!match) {
      value = core::TrimSpaces(value);
      for (const TPickItem& p : picks)
        if (PickValue(p.text) == value) {
          match = &p;
          break;
        }
    }
    if (!match) break;
    ZarovnejAUlozPaint(row, col, 0, value);
    changed_in_loop = true;
    std::string text = value;
    if (CheckAndCommitCell(col, row, true, lookup, text)) {
      checked = true;
      break;
    }
    // The chosen value was refused: the user chooses again.
  }

  if (!checked) {
    bool in_list = false;
    for (const TPickItem& p : picks) in_list = in_list || PickValue(p.text) == core::TrimSpaces(saved.Text);
    if (!in_list) {
      ZarovnejAUlozPaint(row, col, 0, {});
      NastavPriznakEdit(true);
    } else {
      g.SetCellMessage(col, row, saved.Message);
      g.SetCellErrorLevel(col, row, saved.Message.empty() ? 0 : 1);
      ZarovnejAUlozPaint(row, col, 0, saved.Text);
      if (!changed_before && !changed_in_loop) NastavPriznakEdit(false);
    }
    FChoiceList.reset();
    return;
  }

  NastavPriznakEdit(true);
  const int unit = g.GetColumnFormGroup(col);
  const ui::TStringList* linked = g.GetCellLookupList(col, row);
  if (linked && !linked->empty() && unit != 228) {
    try {
      for (int c = 1; c < g.ColCount(); ++c) {
        if (c == col || g.GetColumnFormGroup(c) != unit) continue;
        const std::string name = g.GetColumnLookupName(c);
        if (name == lookup || std::find(linked->begin(), linked->end(), name) == linked->end()) continue;
        const int at = NajdiPoziciAliasu(*FChoiceList, name);
        if (at == -2) {
          pel::core::ShowInfoBox("Došlo k chybě při doplňování vice možných položek ..PDodatNavazujcDataClick", 'W');
        } else if (at > 0) {
          ZarovnejAUlozPaint(row, c, 0, (*FChoiceList)[static_cast<std::size_t>(at)].text);
        }
      }
    } catch (const std::exception&) {
      pel::core::ShowInfoBox("Došlo k chybě při doplňování z Tstrings P : PDodatNavazujcDataClick", 'W');
    }
  }
  finish();
}

void THrprik::BPrevzitClick() {
  if (Edit.EditMode() && MUlozitZmeny->isVisible() && MUlozitZmeny->isEnabled()) {
    pel::core::ShowInfoBox("Nejprve uložte data a pak dejte převzít !!!", 'W');
    return;
  }
  // Without a choice list in the opener there is nothing to hand back to;
  // the table only closes.
  if (FOpenerForm && FOpenerForm->FChoiceList) {
    const auto& g = *Stringgrid;
    const int row = g.Row();
    for (int c = 0; c < g.ColCount(); ++c)
      FOpenerForm->FChoiceList->push_back({g.GetCells(c, row), g.GetColumnName(c), g.GetCellRecordIndex(c, row)});
  }
  close();
}

}  // namespace pel::tableview
