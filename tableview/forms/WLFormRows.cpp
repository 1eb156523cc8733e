// Rows of the grid edit form: empty cells and rows, the trailing empty row,
// inserting, deleting and renumbering rows, removing invalid and empty rows.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include "core/app/message_box.h"
#include "tableview/forms/GridFormServices.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

// Shift+Insert is turned into Shift+Down for the base grid, with a key press made here on the
// stack. The original event is accepted so that it is not passed on to a parent widget.
void TRolGrid::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::ShiftModifier) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
    ui::TKovraGrid::keyPressEvent(&down);
    e->accept();
    return;
  }
  ui::TKovraGrid::keyPressEvent(e);
}

// Removal is a stable reorder followed by a cut: kept rows come first in their old order, removed
// ones after them, then the row count drops. With rows 1 to 4 and row 2 marked, the order is 1, 3,
// 4, 2 and the count becomes 4 with the header. The vector needs an entry for each data row, entry
// 0 standing for row 1.
void TRolGrid::RemoveDataRows(const std::vector<bool>& remove) {
  const int rows = RowCount() - 1;
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(rows));
  int kept = 0;
  for (int r = 1; r <= rows; ++r)
    if (!remove[static_cast<std::size_t>(r - 1)]) order.push_back(r);
  kept = static_cast<int>(order.size());
  if (kept == rows) return;
  for (int r = 1; r <= rows; ++r)
    if (remove[static_cast<std::size_t>(r - 1)]) order.push_back(r);
  ApplyRowOrder(order);
  // Shrinking frees the states and texts of the rows beyond the count.
  SetRowCount(kept + 1);
}

// A row outside the data, the header included, counts as empty. Column 0 is left out because
// Ciselnik writes the row number there, and with it no numbered row would be empty.
bool THrprik::JeprazdnyRadek(int row) const {
  if (row <= 0 || row >= Stringgrid->RowCount()) return true;
  for (int c = 1; c < Stringgrid->ColCount(); ++c)
    if (!IsEmptyCellText(Stringgrid->GetCells(c, row))) return false;
  return true;
}

bool THrprik::JePrazdnySloupec(int col, bool zeros_empty) const {
  if (col <= 0) return true;
  for (int r = 1; r < Stringgrid->RowCount(); ++r)
    if (!IsEmptyColumnText(Stringgrid->GetCells(col, r), zeros_empty)) return false;
  return true;
}

bool THrprik::IsTableEmpty() const {
  for (int r = 1; r < Stringgrid->RowCount(); ++r)
    if (!JeprazdnyRadek(r)) return false;
  return true;
}

void THrprik::Ciselnik() {
  // One repaint for all the numbers: a change signal for each row would have
  // the row header lay itself out again ten thousand times on a large list.
  Stringgrid->BeginUpdate();
  try {
    for (int r = 1; r < Stringgrid->RowCount(); ++r) Stringgrid->SetCells(0, r, std::to_string(r));
  } catch (...) {
    Stringgrid->EndUpdate();
    throw;
  }
  Stringgrid->EndUpdate();
}

void THrprik::KontrPridaniRadku() {
  if (FReadOnly || JePoslprazdny() || DataRows() >= FMaxRows) return;
  Stringgrid->SetRowObjectCount(Stringgrid->RowCount() + 1);
  Ciselnik();
}

void THrprik::EnsureTrailingRow() {
  const int rows = DataRows();
  // A table whose rows cannot change gets a row only when it has none.
  const bool editable = !FReadOnly && FRowsEditable;
  // An editable table gets a new row when it has none or when JePoslprazdny says no, as long as
  // the limit allows: with a limit of 100 and 100 rows the count stays. The numbers are rewritten
  // even when nothing is added, since rows may have been removed just before.
  const bool add = editable ? rows < FMaxRows && (rows == 0 || !JePoslprazdny()) : rows == 0;
  if (add) Stringgrid->SetRowObjectCount(Stringgrid->RowCount() + 1);
  Ciselnik();
}

void THrprik::DodejDefaultniHodnoty(int) {}

// True only when the focus really arrived in the grid or in a child of it, such as a cell editor;
// setFocus has no effect on a disabled widget, for instance. Inserting and deleting rows stop on
// false.
bool THrprik::FocusGrid() {
  Stringgrid->setFocus();
  QWidget* now = QApplication::focusWidget();
  return now && (now == Stringgrid || Stringgrid->isAncestorOf(now));
}

void THrprik::VlozButtonClick() {
  if (!FocusGrid()) return;
  // An empty row is no change of data, but it may be saved.
  MUlozitZmeny->setEnabled(true);
  const int row = Stringgrid->Row();
  if (row >= 1) {
    if (DataRows() >= FMaxRows) {
      pel::core::ShowInfoBox("Již načteno maximum řádků", 'W');
      return;
    }
    Stringgrid->InsertRow(row);
    Ciselnik();
    DodejDefaultniHodnoty(row);
  }
}

bool THrprik::RowRemovable(int row, bool shown) {
  std::string message;
  // Without a handler each row may go. The box appears only when the caller asks for it and the
  // handler gave a text; a refusal without a text is silent.
  if (!FOnRowRemovable || FOnRowRemovable(row, message)) return true;
  if (shown && !message.empty()) pel::core::ShowInfoBox(message, 'W');
  return false;
}

void THrprik::VymButtonClick() {
  if (!FRowsEditable || !Edit.EditMode()) return;
  if (!FocusGrid()) return;
  if (!RowRemovable(Stringgrid->Row())) return;
  DeleteGridRow(Stringgrid->Row());
  ShowSelectionText(Stringgrid->Row());
}

void THrprik::RowDeletedNotice() {
  if (FOnRowPosition) FOnRowPosition(Stringgrid->Row(), DataRows());
  PrekresliNavazujici(Stringgrid->Row(), Stringgrid->Col());
  if (FOnRowSelected && FRowSelectNotify) FOnRowSelected(FDetailRecord, 1, Stringgrid->Col(), Stringgrid->Row());
}

void THrprik::DeleteGridRow(int row) {
  if (!FocusGrid() || row < 1 || row > Stringgrid->RowCount() - 1) return;
  if (!JeprazdnyRadek(row)) NastavPriznakEdit(true);
  if (row == Stringgrid->RowCount() - 1) {
    // The table keeps its last row: it is emptied instead.
    for (int c = 0; c < Stringgrid->ColCount(); ++c) {
      // The cells are opened for the write and then take their column's setting, so an emptied row
      // keeps no cell setting of its own.
      const bool editable = Stringgrid->GetColumnEditable(c);
      Stringgrid->SetCellEditable(c, row, true);
      Stringgrid->SetCells(c, row, {});
      Stringgrid->SetCellEditable(c, row, editable);
    }
  } else {
    Stringgrid->DeleteRow(row);
  }
  Ciselnik();
  UlozBunku(Stringgrid->Col(), Stringgrid->Row());
  RowDeletedNotice();
  RefreshLowerTotals(false);
}

void THrprik::DeleteRowsByList(const std::vector<int>& rows) {
  const int last = Stringgrid->RowCount() - 1;
  std::vector<bool> remove(static_cast<std::size_t>(std::max(0, last)), false);
  bool any = false;
  for (int r : rows) {
    if (r < 1 || r > last) continue;
    // The last row's cells stay editable after this, and RemoveRowsAtOnce sets them back. A row
    // listed twice is marked once. Since the emptied row is never marked for removal, at least one
    // data row remains.
    if (r == last) {
      for (int c = 0; c < Stringgrid->ColCount(); ++c) {
        Stringgrid->SetCellEditable(c, r, true);
        Stringgrid->SetCells(c, r, {});
      }
    } else {
      remove[static_cast<std::size_t>(r - 1)] = true;
      any = true;
    }
  }
  if (any) Stringgrid->RemoveDataRows(remove);
  Ciselnik();
}

void THrprik::OdstranNeplatneRadky(const std::vector<std::string>& states, int& current_row) {
  const int rows = DataRows();
  if (states.empty() || rows < 1) return;
  std::vector<bool> remove(static_cast<std::size_t>(rows), false);
  int removed = 0;
  // Going from the bottom keeps current_row right: with rows 3 and 4 removed and row 5 current, it
  // becomes 4, then 3. From the top, row 3 would make it 4 and row 4 would no longer count. When
  // each row has the state "2", row 1 is the one left to be cleared.
  for (int i = std::min(static_cast<int>(states.size()), rows) - 1; i >= 0; --i) {
    if (states[static_cast<std::size_t>(i)] != "2") continue;
    const int row = i + 1;
    if (rows - removed > 1) {
      remove[static_cast<std::size_t>(i)] = true;
      ++removed;
      if (current_row > row) --current_row;
    } else {
      // The only row left is cleared, not deleted.
      for (int c = 1; c < Stringgrid->ColCount(); ++c) Stringgrid->SetCells(c, row, {});
    }
  }
  Stringgrid->hide();
  try {
    Stringgrid->RemoveDataRows(remove);
  } catch (...) {
    Stringgrid->show();
    EnsureTrailingRow();
    throw;
  }
  Stringgrid->show();
  EnsureTrailingRow();
}

void THrprik::OdstranPrazDneRadky() {
  const int rows = DataRows();
  if (!FRowsEditable || rows < 2) return;
  std::vector<bool> remove(static_cast<std::size_t>(rows), false);
  bool any = false;
  for (int r = 1; r <= rows; ++r)
    if (JeprazdnyRadek(r)) any = remove[static_cast<std::size_t>(r - 1)] = true;
  if (any) Stringgrid->RemoveDataRows(remove);
  EnsureTrailingRow();
}

namespace {

// The four row items of the main menu and the two of the pop-up.
void SetRowItems(THrprik& f, bool on) {
  for (QAction* a : {f.VymRadek, f.ADellAllRows, f.ADelSelRows, f.VloztRadek}) a->setEnabled(on);
  for (QAction* a : {f.PVymRadek, f.PVloztRadek}) {
    a->setEnabled(on);
    a->setVisible(on);
  }
}

}  // namespace

// Switching on only shows PDodatNavazujcData, while switching off hides and disables it and
// disables the two main menu items as well. DisEnableBitBTn2(true) is what enables OtevritNavData.
void THrprik::DisEnableBitBTn(bool on) {
  if (on) {
    PDodatNavazujcData->setVisible(true);
    if (FRowsEditable) SetRowItems(*this, true);
    return;
  }
  SetRowItems(*this, false);
  PDodatNavazujcData->setVisible(false);
  PDodatNavazujcData->setEnabled(false);
  OtevritNavData->setEnabled(false);
  DodatNavData->setEnabled(false);
}

void THrprik::DisEnableBitBTn2(bool on) {
  if (on) {
    OtevritNavData->setEnabled(true);
    POtevtriNavazujcData->setEnabled(true);
  }
  SetRowItems(*this, on && FRowsEditable);
}

void THrprik::SkryjPrazdneANuloveSloupce() {
  if (Stringgrid->ColCount() - 1 < 2) return;
  for (int c = Stringgrid->ColCount() - 1; c >= 1; --c)
    if (JePrazdnySloupec(c, true)) HideColumn(*this, c);
}

void THrprik::RefreshLowerTotals(bool own_value_for_every_field) {
  if (!FLowerTotals.show || FLowerTotals.cols[0] <= 0) return;
  const int last = Stringgrid->RowCount() - 1;
  for (int i = 0; i < 3; ++i) {
    const int col = FLowerTotals.cols[i];
    if (col <= 0 || col >= Stringgrid->ColCount()) continue;
    std::optional<double> v;
    // Field 1 asks own_value each time, fields 0 and 2 only when the caller wants it. Without a
    // value the column's sum over the data rows is shown. A field whose column is out of range is
    // passed over and not written.
    if ((own_value_for_every_field || i == 1) && FLowerTotals.own_value) v = FLowerTotals.own_value(col);
    FLowerTotals.show(i, FormatGeneralNumber(v ? *v : Stringgrid->SumColumn(col, 1, last)));
  }
}

// Empty rows are removed first, so the row in the answer is a number after the removal and fits
// the grid as it then stands. Rows still empty, such as the one for typing, are passed over. A
// cell counts when it may be edited and its column is unique or required.
std::optional<TMissingCell> THrprik::FirstEmptyRequiredCell() {
  OdstranPrazDneRadky();
  for (int r = 1; r < Stringgrid->RowCount(); ++r) {
    if (JeprazdnyRadek(r)) continue;
    for (int c = 1; c < Stringgrid->ColCount(); ++c) {
      if (!Stringgrid->IsCellEditable(c, r)) continue;
      if (!Stringgrid->IsColumnUnique(c) && !Stringgrid->IsColumnRequired(c)) continue;
      if (IsBlankCellText(Stringgrid->GetCells(c, r)))
        return TMissingCell{r, c, Stringgrid->GetCellLongCaption(c, r)};
    }
  }
  return std::nullopt;
}

}  // namespace pel::tableview
