// The grid edit form's first activation: after the list screen has built
// and sized the form, the first time the window comes up it puts editing,
// the sort and the cursor into their opening state and, when the user's
// option asks for it, switches editing on under the data lock.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <charconv>
#include <exception>
#include <system_error>

#include "core/app/app_helpers.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "tableview/engine/GridQuickFind.h"
#include "tableview/forms/OpenSources.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

void THrprik::MAutPustEedClick() {
  if (Edit.Saving()) {
    // The item toggled itself; a running save keeps it as it was.
    MAutPustEed->setChecked(!MAutPustEed->isChecked());
    ShowMessage("Počkejte prosím, probíhá ukládání dat.");
  }
}

void THrprik::FormActivate() {
  // An activation while the form sorts its own rows waits for the sort.
  if (FActivating) return;
  if (FFirstActivation) {
    FActivating = true;
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{FActivating};
    FirstActivation();
  }
  const bool first = FFirstActivation;
  FFirstActivation = false;
  // Coming back from a dialog keeps the control that had the focus (an open
  // cell editor, a frame's field); only a form without one gets the grid.
  if (isVisible() && (first || !isAncestorOf(QApplication::focusWidget()))) Stringgrid->setFocus();
}

void THrprik::StartCursorRow() {
  const int rows = Stringgrid->RowCount();
  if (FGoToBookmark && PresunRadekNazalozku()) return;
  int row = 1;
  if (MKurPrvRadek->isChecked()) row = 1;
  else if (MKurPoslRadek->isChecked()) row = rows - 1;
  else if (FLastUsedRow >= 1 && FLastUsedRow <= rows - 1) row = FLastUsedRow;
  if (row >= 1 && row < rows) Stringgrid->SetRow(row);
}

void THrprik::CursorToOpenSource() {
  ui::TKovraGrid& g = *Stringgrid;
  const std::string alias = core::TrimSpaces(FSelectAlias);
  int col = -1;
  std::string wanted;
  if (auto* lines = dynamic_cast<TLinesOpenSource*>(FOpenSource)) {
    // Here the alias is the column's number.
    int number = 0;
    const auto [end, error] = std::from_chars(alias.data(), alias.data() + alias.size(), number);
    if (error != std::errc{} || end != alias.data() + alias.size() || number <= 0) return;
    if (number < g.ColCount()) FSelectColumn = number;
    if (lines->Lines.empty()) return;
    wanted = core::TrimSpaces(lines->Lines.front());
    lines->Lines.clear();
    if (number >= g.ColCount()) return;
    col = number;
  } else {
    const auto* preset = dynamic_cast<const core::TSetFomType*>(FOpenSource);
    const auto* parent = dynamic_cast<const TParentFormOpenSource*>(FOpenSource);
    if (preset == nullptr && parent == nullptr) return;
    // The named column, only when one column alone bears the name.
    for (int c = 1; !alias.empty() && c < g.ColCount(); ++c) {
      const ui::TParBunky* p = g.CellParams(c, 0);
      if (p == nullptr || core::TrimSpaces(p->Ident) != alias) continue;
      if (col >= 0) {
        col = -1;
        break;
      }
      col = c;
    }
    FSelectColumn = col;
    if (col < 0) return;
    if (preset != nullptr) {
      wanted = core::TrimSpaces(preset->SearchText);
    } else {
      if (parent->Parent == nullptr) return;
      wanted = core::TrimSpaces(parent->Parent->FFollowUpValue);
    }
  }
  // The cell that holds the text itself first, then one that begins with it
  // as the type-ahead find takes it.
  if (wanted.empty()) return;
  const int rows = g.RowCount();
  int row = -1;
  for (int r = 1; r < rows && row < 0; ++r)
    if (core::TrimSpaces(g.GetCells(col, r)) == wanted) row = r;
  const TQuickFindText loose(wanted);
  for (int r = 1; r < rows && row < 0; ++r)
    if (loose.Prefixes(g.GetCells(col, r))) row = r;
  if (row > 0) g.FocusCell(col, row, true);
}

void THrprik::FirstActivation() {
  // 1. A fresh cell state; the save item follows what the build changed.
  FCellChanged = false;
  FEditNoticeArmed = false;
  FCellEditing = false;
  FSavedCell = TBunka{};
  FSortColumn = 1;
  Stringgrid->SetHeaderHints(true);
  // 2. The sort items follow whether the screen may be sorted.
  MSetridit->setEnabled(FSortAllowed);
  Vzestupne->setEnabled(FSortAllowed);
  Sestupn->setEnabled(FSortAllowed);
  for (QAction* a : {PVzestupne, PSestupne}) {
    a->setEnabled(FSortAllowed);
    a->setVisible(FSortAllowed);
  }
  // 3. A read-only table never edits, so it never asks for the data lock.
  if (FReadOnly) {
    Edit.SetEditAllowed(false);
    Editace->setEnabled(false);
    DisEnableBitBTn(false);
    for (QAction* a : {VloztRadek, VymRadek, ADellAllRows, ADelSelRows, PVloztRadek, PVymRadek}) a->setEnabled(false);
  }
  // 4. Editing starts off.
  Edit.SetEditMode(false);
  if (Edit.callbacks.FOnLowerFrameEdit) Edit.callbacks.FOnLowerFrameEdit(false);
  SyncActions();
  // 5.
  SortButton->setVisible(FSortAllowed);
  // 6. The opening sort; a screen that handed `FSortReady` off keeps the
  // order of its rows (the request only re-arms sorting).
  if (FLastSortColumn < 0 || FLastSortColumn > Stringgrid->ColCount() - 1) FLastSortColumn = 1;
  Stringgrid->BeginUpdate();
  try {
    if (FLastSortColumn != 0) Stringrid1Sort(FLastSortColumn, 1, FSortAscending);
    else SortByKeys(1, FSortAscending);
  } catch (...) {
    Stringgrid->EndUpdate();
    throw;
  }
  Stringgrid->EndUpdate();
  // 9.
  const QRect cell = Stringgrid->CellRect(0, 0);
  SortButton->setGeometry(cell.x() + 2, cell.y() + 2, cell.width(), cell.height());
  SortButton->raise();
  // 10-11.
  StartCursorRow();
  VykresliRam(1, 1);
  // 12.
  CursorToOpenSource();
  // 13. The current cell as if the user had chosen it.
  bool can_select = true;
  PStringGridSelectCell(Stringgrid->Col(), Stringgrid->Row(), can_select);
  FActivated = true;
  // 15. Editing switched on by the user's option; kind -24 never, a
  // follow-up table (kind 3) always.
  if (FFormKind == -24) MAutPustEed->setChecked(false);
  if (!FReadOnly) {
    try {
      if (FFormKind == 3) {
        MAutPustEed->setChecked(true);
        MAutPustEed->setEnabled(false);
      }
      if (MAutPustEed->isChecked() && AutoEditOnStartAllowed && !Edit.EditMode()) ZapVypEditClick();
    } catch (const std::exception&) {
      pel::core::ShowInfoBox("Chyba při automatickém zapnutí editace formuláře.", 'W');
    }
  }
}

}  // namespace pel::tableview
