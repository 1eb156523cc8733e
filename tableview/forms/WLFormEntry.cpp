// Cell entry of the grid edit form: the saved cell, the pick list laid over
// a cell, the check and commit of an edited cell, the keys of the grid and
// of the pick list, the automatic advance and the status text. The rules
// that need no window are in engine/GridCellEntry.

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <random>

#include "core/app/message_box.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

constexpr const char* kRestoredValue = "V buňce bude obnovena původní hodnota.";
constexpr const char* kLinkedLengths =
    "Došlo k chybě při doplňování Tstrings...nejsou stejně dlouhe.. F : NabidkaExitTest";
constexpr const char* kLinkedNotFound = "Došlo k chybě pri hledani navaz. obj";
constexpr const char* kLinkedError = "Došlo k chybě při doplňování TstringsF : NabidkaExitTest";

std::string Trim(const std::string& s) { return core::TrimSpaces(s); }

// Keys of the pick list, filtered before the combo sees them.
class TNabidkaFilter : public QObject {
 public:
  // The form is the parent, so the filter lives as long as the pointer it keeps.
  explicit TNabidkaFilter(THrprik* form) : QObject(form), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != form_->Nabidka) return false;
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      // A key that still arrives when the list is hidden is swallowed, so it cannot change the
      // text of a closed list.
      if (!form_->Nabidka->isVisible()) return true;
      switch (k->key()) {
        // The exits are told apart by the codes 27, 9 and 13. Tab and Backtab share 9, so the
        // direction is lost here. True keeps the key from the combo, which would otherwise act on
        // it too.
        case Qt::Key_Escape: form_->NabidkaExit(27); return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: form_->NabidkaExit(9); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: form_->NabidkaExit(13); return true;
        // Remembered for NabidkaChange, which would otherwise complete the text again and bring
        // back what was just deleted. False lets the combo do the deleting.
        case Qt::Key_Backspace: form_->FComboKey = 8; return false;
        default: form_->FComboKey = k->key(); return false;
      }
    }
    if (e->type() == QEvent::ShortcutOverride) {
      // Esc, Tab and Enter belong to the pick list while it is open.
      auto* k = static_cast<QKeyEvent*>(e);
      // Accepting the override makes Qt deliver the key as an ordinary key press, handled above,
      // instead of firing a shortcut of the window.
      if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        e->accept();
        return true;
      }
    }
    if (e->type() == QEvent::FocusOut && form_->Nabidka->isVisible()) {
      // Leaving by the mouse for another control of the form is an exit
      // too; a message box over the form gives the focus back to the list.
      QTimer::singleShot(0, form_, [f = form_] {
        // Looked at after the event loop, once the new focus is settled. The list's own drop-down
        // also takes the focus, so an open view is no exit, nor is a change to another window or
        // to none.
        const QWidget* now = QApplication::focusWidget();
        if (f->Nabidka->isVisible() && !f->Nabidka->hasFocus() && !f->Nabidka->view()->isVisible() &&
            now != nullptr && now->window() == f->window())
          f->NabidkaExit(0);
      });
    }
    return false;
  }

 private:
  THrprik* form_;
};

}  // namespace

// Creates the pick list once and connects the grid's events. The list is a child of the grid's
// viewport, so its position is given in viewport coordinates.
void THrprik::SetUpCellEntry() {
  Nabidka = new QComboBox(Stringgrid->viewport());
  Nabidka->setObjectName("Nabidka");
  Nabidka->setEditable(true);
  // NabidkaChange completes the text itself; Qt's own completer would work against it.
  Nabidka->setCompleter(nullptr);
  // Otherwise Enter could add the typed text as a new item, and the combo's indexes would no
  // longer match FPickItems.
  Nabidka->setInsertPolicy(QComboBox::NoInsert);
  Nabidka->setMaxVisibleItems(15);
  Nabidka->hide();
  Nabidka->installEventFilter(new TNabidkaFilter(this));
  Stringgrid->EdNabCombo = Nabidka;
  // textEdited reports the user's typing and not texts set by the program, so callers that want
  // completion after setEditText have to call NabidkaChange themselves.
  connect(Nabidka->lineEdit(), &QLineEdit::textEdited, this, [this] { NabidkaChange(); });

  Stringgrid->OnSelectCell = [this](int col, int row, bool& can) { PStringGridSelectCell(col, row, can); };
  Stringgrid->OnKeyDown = [this](int& key, Qt::KeyboardModifiers& shift) { PStringGridKeyDown(key, shift); };
  Stringgrid->OnKeyPress = [this](QChar& c) { PStringGridKeyPress(c); };
  Stringgrid->OnSetEditText = [this](int col, int row, const std::string& v) { PStringGridSetEditText(col, row, v); };
  Stringgrid->OnGetEditMask = [this](int col, int row, std::string& m) { PStringGridGetEditMask(col, row, m); };
  Stringgrid->OnGetEditText = [this](int col, int row, std::string& t) { PStringGridGetEditText(col, row, t); };
  // No wheel scrolling under an open pick list or a disabled window.
  Stringgrid->OnMouseWheel = [this](int) { return Stringgrid->ComboShown || !isEnabled(); };
  // A blank cell opened for editing is offered the row above's value.
  Stringgrid->UdalostFirstText = [this](std::string& value, int col, int row) {
    // False leaves the editor with the cell's own value. That is the result when the offer is
    // switched off, the cell holds something or the position is in a heading.
    if (!FOfferPrevious || !IsBlankCellText(value) || col < 1 || row < 1) return false;
    int width = 0;
    std::vector<TPickItem> list;
    // Only the list stored with the cell is used; FOnGetPickList is not asked here.
    if (const auto* own = Stringgrid->GetCellPickList(col, row, width))
      for (const std::string& t : *own) list.push_back({t});
    const std::string offered = PreviousRowValue(list, false);
    if (offered.empty()) return false;
    value = offered;
    return true;
  };
}

void THrprik::ShowMessage(const std::string& text) { pel::core::ShowInfoBox(text, 'W'); }

// Takes the snapshot that RestoreSavedCell goes back to. It is renewed after a commit, so a later
// Esc returns to the committed value and not to the first one. OldText keeps the text of the
// previous snapshot, which may belong to another cell.
void THrprik::UlozBunku(int col, int row) {
  FSavedCell.OldText = FSavedCell.Text;
  FSavedCell.Text = Stringgrid->GetCells(col, row);
  FSavedCell.Col = col;
  FSavedCell.Row = row;
  FSavedCell.Message = Stringgrid->GetCellMessage(col, row);
  FSavedCell.CellValue = Stringgrid->GetCellData(col, row);
  FSavedCell.Saved = true;
}

// Tells whether the cell is entered through the pick list. Kind 6 needs a filled list of its own,
// kinds 0 and 3 use the text editor, and the others count even with no list yet, since
// ShowPickList asks the callback for one.
bool THrprik::NovyForm(int col, int row) const {
  if (col < 1 || col >= Stringgrid->ColCount() || row < 1) return false;
  const int kind = Stringgrid->GetColumnEditorKind(col);
  int width = 0;
  const auto* list = Stringgrid->GetCellPickList(col, row, width);
  if (kind == 6) return list != nullptr && !list->empty();
  return kind != 0 && kind != 3;
}

// Column 0 and columns outside the grid get 229, so callers need no range test.
int THrprik::UnitaFormulare(int col) const {
  if (col < 1 || col >= Stringgrid->ColCount()) return 229;
  return Stringgrid->GetColumnFormGroup(col);
}

// The grid has one editing option for the whole table, so it is switched as the cursor moves
// between editable and locked cells. It is written only when it changes.
void THrprik::UpdateEditingOption(int col, int row) {
  const bool on = Edit.EditMode() && col >= 1 && row >= 1 && col < Stringgrid->ColCount() &&
                  row < Stringgrid->RowCount() && Stringgrid->IsCellEditable(col, row);
  const ui::TXGridOptions o = Stringgrid->Options();
  const ui::TXGridOptions want =
      on ? static_cast<ui::TXGridOptions>(o | ui::XgoEditing) : static_cast<ui::TXGridOptions>(o & ~ui::XgoEditing);
  if (want != o) Stringgrid->SetOptions(want);
}

// Opening related data depends on the column alone; supplying them also needs editing on, a form
// kind from the table and an editable cell.
void THrprik::UpdateFollowUpItems(int col, int row) {
  const int kind = col >= 1 && col < Stringgrid->ColCount() ? Stringgrid->GetColumnEditorKind(col) : 0;
  const bool opens = kind == 1 || kind == 4 || kind == 5;
  static constexpr int kSupplyingKinds[] = {-24, -12, -11, -8, -4, -3, -2, -1, -17, -18, -19, 3, 4, 8, 15};
  const bool supplies = opens && Edit.EditMode() && std::ranges::find(kSupplyingKinds, FFormKind) != std::end(kSupplyingKinds);
  POtevtriNavazujcData->setEnabled(opens);
  OtevritNavData->setEnabled(opens);
  const bool supply = supplies && row >= 1 && row < Stringgrid->RowCount() && Stringgrid->IsCellEditable(col, row);
  // While editing, a column that cannot supply leaves the item's visibility as it was and just
  // disables it. It is hidden once editing is off.
  if (supplies) PDodatNavazujcData->setVisible(true);
  else if (!Edit.EditMode()) PDodatNavazujcData->setVisible(false);
  PDodatNavazujcData->setEnabled(supply);
  DodatNavData->setEnabled(supply);
}

// Makes two separate reports: the whole row, column 0 included, to FOnSelectionRow, and for form
// kind 3 the trimmed text of FSelectColumn. An invalid row or column leaves the report out.
void THrprik::ShowSelectionText(int row) {
  if (FOnSelectionRow && row >= 1 && row < Stringgrid->RowCount()) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(Stringgrid->ColCount()));
    for (int col = 0; col < Stringgrid->ColCount(); ++col) cells.push_back(Stringgrid->GetCells(col, row));
    FOnSelectionRow(cells);
  }
  if (FFormKind != 3 || !FOnSelectionText) return;
  if (FSelectColumn < 1 || FSelectColumn >= Stringgrid->ColCount() || row < 1 || row >= Stringgrid->RowCount())
    return;
  FOnSelectionText(Trim(Stringgrid->GetCells(FSelectColumn, row)));
}

// Runs while a move is being decided: `col` and `row` are the target, the grid's Col() and Row()
// still the cell being left. Clearing `can_select` keeps the cursor where it is.
void THrprik::PStringGridSelectCell(int col, int row, bool& can_select) {
  // With FNotifyRowOnly set, moving from column 2 to column 5 of one row sends no notice; without
  // it each call does.
  const bool row_changed = !FNotifyRowOnly || row != FLastNotifiedRow;
  if (row_changed) {
    if (FNotifyRowOnly) FLastNotifiedRow = row;
    if (FOnRowPosition) FOnRowPosition(row, Stringgrid->RowCount() - 1);
    auto* editor = Stringgrid->InplaceEditor();
    const bool editor_active = editor && editor->isVisible() && Stringgrid->EditorMode();
    // An open editor holds back the row notice, though not FOnRowPosition above.
    if (FOnRowSelected && FRowSelectNotify && !editor_active) FOnRowSelected(FDetailRecord, 0, col, row);
  }
  PrekresliNavazujici(row, col);
  // Column 0 gets the notices but no snapshot, so FSavedCell keeps describing the previous cell.
  if (col == 0) return;
  if (Stringgrid->ComboShown) {
    can_select = false;
    return;
  }
  const int old_col = Stringgrid->Col(), old_row = Stringgrid->Row();
  auto* editor = Stringgrid->InplaceEditor();
  // The cell being left is committed first, and a refused value stops the move.
  if (editor && editor->isVisible() && Stringgrid->EditorMode() && Edit.EditMode() && old_col >= 1 &&
      old_row >= 1 && Stringgrid->IsCellEditable(old_col, old_row)) {
    std::string text = Trim(Stringgrid->GetCells(old_col, old_row));
    if (!CheckAndCommitCell(old_col, old_row, true, Stringgrid->GetColumnName(old_col), text)) {
      can_select = false;
      return;
    }
  }
  // Must follow the commit above, which takes a snapshot of the old cell; in the other order
  // FSavedCell would describe the cell already left.
  UlozBunku(col, row);
  ShowSelectionText(row);
  UpdateFollowUpItems(col, row);
  UpdateEditingOption(col, row);
}

void THrprik::PStringGridSetEditText(int col, int row, const std::string& value) {
  // The grid's editor reports real changes only (loading it is silent), so
  // a change is a text that differs from the cell as it was entered.
  if (!FSavedCell.Saved || FSavedCell.Col != col || FSavedCell.Row != row) return;
  // The first report of an unchanged text just arms the notice. Once FCellChanged is set, typing
  // back to the original still counts: "12", "123", "12" leaves the cell changed.
  if (value == FSavedCell.Text && !FCellChanged) {
    FEditNoticeArmed = true;
    return;
  }
  FEditNoticeArmed = true;
  FCellEditing = true;
  FCellChanged = true;
  // A changed value may no longer fit the order of the rows.
  FSorted = false;
}

// Prepares the editor for the cell: besides the mask it sets the grid's data kind, length and
// number shape, which have to be in place before typing starts.
void THrprik::PStringGridGetEditMask(int col, int row, std::string& mask) {
  using core::TTypDat;
  FCellEditing = true;
  // The cell the editor opens on is the one Esc goes back to.
  if (!FSavedCell.Saved || FSavedCell.Col != col || FSavedCell.Row != row) UlozBunku(col, row);
  const auto kind = static_cast<TTypDat>(Stringgrid->GetCellFormatCode(col, row));
  Stringgrid->LTypDaT = kind;
  // One less than the stored length: 11 allows 10 characters.
  Stringgrid->LMaxLength = Stringgrid->GetCellMaxLength(col, row) - 1;
  const std::string column_mask = Stringgrid->GetCellEditMask(col, row);
  // Cleared before any return below, so a number's rules do not carry over to the next cell.
  Stringgrid->LDecimalNumber = false;
  // Text and memo cells are typed freely. A real number keeps its mask only when that contains
  // '#', the other kinds keep theirs as it is.
  if (kind == TTypDat::TDString || kind == TTypDat::TDMemo) mask.clear();
  else if (kind == TTypDat::TDReal) mask = column_mask.find('#') != std::string::npos ? column_mask : std::string();
  else mask = column_mask;
  if (mask.empty() || kind == TTypDat::TDDate || kind == TTypDat::TDHour) return;
  // Hours and amounts are typed as numbers ("10", "10,5"); a mask would
  // have the clerk fill its places ("0010.00").
  if (const auto shape = DecimalNumberMask(mask)) {
    // From here the digits, decimals and sign in the grid's fields guide the typing instead of the
    // mask.
    mask.clear();
    Stringgrid->LDecimalNumber = true;
    Stringgrid->LWholeDigits = shape->whole_digits;
    Stringgrid->LDecimals = shape->decimals;
    Stringgrid->LSignedNumber = shape->signed_number;
  }
}

// Called as the text editor opens, and used to swap it for the pick list where NovyForm asks for
// one. Other cells only get FOnPrepareCellEdit, whose answer is not used.
void THrprik::PStringGridGetEditText(int col, int row, std::string&) {
  if (Edit.Saving() || Nabidka->isVisible() || Stringgrid->ComboShown) return;
  if (!NovyForm(col, row)) {
    if (FOnPrepareCellEdit) (void)FOnPrepareCellEdit(row, col, Stringgrid->GetColumnName(col));
    return;
  }
  // The editor is being opened over a pick-list cell: the pick list takes
  // its place once the grid has finished placing the editor.
  QTimer::singleShot(0, this, [this, col, row] {
    // The cursor may have moved, or a list may have opened, before the timer ran; the request is
    // then out of date.
    if (Stringgrid->Col() != col || Stringgrid->Row() != row || Nabidka->isVisible()) return;
    // Keys typed into the text editor before the pick list took its place
    // go on in the pick list, in their order.
    if (auto* editor = Stringgrid->InplaceEditor(); editor != nullptr && editor->isVisible() && FPendingChar.isEmpty()) {
      // Read before HideEditor, which writes the editor's text into the cell. A text that differs
      // from the cell was typed in the meantime; an equal one was merely loaded.
      const QString typed = editor->text();
      if (Trim(typed.toStdString()) != Trim(Stringgrid->GetCells(col, row))) FPendingChar = typed.trimmed();
    }
    Stringgrid->HideEditor();
    if (ShowPickList(col, row)) FillPickListText(col, row);
    else FPickExitKey = 27;
  });
}

// ComboShown goes up before the callback runs, so the cursor cannot be moved to another cell
// meanwhile. The failure path must take it down again, or the grid would stay locked.
bool THrprik::ShowPickList(int col, int row) {
  Stringgrid->ComboShown = true;
  if (!FSavedCell.Saved || FSavedCell.Col != col || FSavedCell.Row != row) UlozBunku(col, row);
  int width = 0;
  const ui::TStringList* own = Stringgrid->GetCellPickList(col, row, width);
  std::vector<TPickItem> list;
  if (own) {
    list.reserve(own->size());
    for (const std::string& t : *own) list.push_back({t});
  }
  std::string message;
  // The callback starts from the cell's own list and may change it. False brings the general
  // message; true with an empty list brings the callback's own text, if any. Neither opens a list.
  const bool made = FOnGetPickList && FOnGetPickList(list, row, Stringgrid->GetColumnName(col), message);
  if (!made || list.empty()) {
    if (!made) ShowMessage(kBadPickListMessage);
    else if (!message.empty()) ShowMessage(message);
    Stringgrid->ComboShown = false;
    return false;
  }
  // From here the combo and FPickItems hold the same items in the same order, and an index found
  // in one is used in the other.
  FPickItems = std::move(list);
  // Converts grid coordinates to those of the viewport: with the viewport starting at 2, a cell at
  // 50 is placed at 48.
  const QRect cell = Stringgrid->CellRect(col, row).translated(-Stringgrid->viewport()->geometry().topLeft());
  // `width` comes from GetCellPickList and is added to the column: 80 and 40 give a list 120 wide.
  Nabidka->setGeometry(cell.x(), cell.y(), Stringgrid->ColWidths(col) + width, Stringgrid->RowHeights(row));
  // As long as FCompleting is set NabidkaChange returns at once, so filling the list does not
  // count as typing.
  FCompleting = true;
  Nabidka->clear();
  for (const TPickItem& item : FPickItems) Nabidka->addItem(QString::fromStdString(item.text));
  // Qt selects the first item added to an empty combo. That choice is undone before the cell's
  // text goes in, as changing the index would overwrite the text.
  Nabidka->setCurrentIndex(-1);
  Nabidka->setEditText(QString::fromStdString(Trim(Stringgrid->GetCells(col, row))));
  FCompleting = false;
  Nabidka->show();
  Nabidka->raise();
  return true;
}

// Starts the list in one of two ways: characters typed earlier are completed as if typed here,
// otherwise the cell's value, or the one offered for an empty cell, is shown selected.
void THrprik::FillPickListText(int col, int row) {
  if (!FPendingChar.isEmpty()) {
    FCompleting = true;
    Nabidka->setEditText(FPendingChar);
    FCompleting = false;
    // A Backspace left over from the previous list would suppress this completion.
    FComboKey = 0;
    NabidkaChange();
    FPendingChar.clear();
  } else {
    std::string text = Trim(Stringgrid->GetCells(col, row));
    // An empty pick list starts from the previous row's value.
    if (text.empty()) text = PreviousRowValue(FPickItems, true);
    FCompleting = true;
    Nabidka->setEditText(QString::fromStdString(text));
    // The offered value is taken by Enter or Tab; the first key typed
    // replaces it rather than being added after it.
    Nabidka->lineEdit()->selectAll();
    FCompleting = false;
  }
  Nabidka->setFocus();
}

// Completes the typed start to a whole item and selects the added part, so the next key replaces
// it. If "No" finds "Novák", positions 2 to 4 are selected.
void THrprik::NabidkaChange() {
  if (FCompleting) return;
  QLineEdit* edit = Nabidka->lineEdit();
  const QString text = edit->text();
  QString typed = text;
  // The text before the selection is what was really typed. A selection from position 0 covers no
  // typed start, so the whole text is then taken.
  if (edit->hasSelectedText() && edit->selectionStart() > 0) typed = text.left(edit->selectionStart());
  if (FComboKey == 8) {
    FComboKey = 0;
    return;
  }
  FComboKey = 0;
  const int i = CompletePickItem(FPickItems, typed.toStdString());
  // A text that fits no item stays as typed; NabidkaExitTest decides later whether it may be
  // stored.
  if (i < 0) {
    edit->end(false);
    return;
  }
  FCompleting = true;
  // Sets the index that NabidkaExitTest later reads as the selected item.
  Nabidka->setCurrentIndex(i);
  const QString full = Nabidka->itemText(i);
  Nabidka->setEditText(full);
  edit->setSelection(static_cast<int>(typed.size()), static_cast<int>(full.size() - typed.size()));
  FCompleting = false;
}

// Writes the snapshot into the cell under the cursor and not to the position stored with it, so
// callers must make sure that both are the same cell. Message, error mark, text and data return
// together.
void THrprik::RestoreSavedCell() {
  const int col = Stringgrid->Col(), row = Stringgrid->Row();
  if (!FSavedCell.Message.empty()) {
    Stringgrid->SetCellMessage(col, row, FSavedCell.Message);
    Stringgrid->SetCellError(col, row, true);
  } else {
    Stringgrid->SetCellError(col, row, false);
    Stringgrid->SetCellMessage(col, row, "");
  }
  Stringgrid->SetCells(col, row, FSavedCell.Text);
  Stringgrid->SetCellData(col, row, static_cast<std::intptr_t>(FSavedCell.CellValue));
  // Replaces the exit code, even that of Esc. NabidkaExit therefore tests its own `key` as well,
  // and EditorKey sets the field to 0 afterwards.
  FPickExitKey = 9;
}

// Carries a picked item over to the row's other columns of the same form group, so that they
// describe the same record. False tells the caller to restore the edited cell.
bool THrprik::FillLinkedColumns(const TPickExitResult& r, bool show_messages) {
  const int col = Stringgrid->Col(), row = Stringgrid->Row();
  const int unit = Stringgrid->GetColumnFormGroup(col);
  const std::string lookup = Stringgrid->GetColumnLookupName(col);
  for (int c = 1; c < Stringgrid->ColCount(); ++c) {
    // Group 228 has no linked columns. A column with the same lookup name as the edited one is
    // passed over too.
    if (c == col || unit == 228 || Stringgrid->GetColumnFormGroup(c) != unit ||
        Stringgrid->GetColumnLookupName(c) == lookup)
      continue;
    if (FOnPickObjectText) {
      // The item's value is the key for the other texts. The value 0 means no record, shown as
      // "--" with data 0.
      if (r.value != 0) {
        Stringgrid->SetCells(c, row, FOnPickObjectText(r.value, Stringgrid->GetColumnName(c)));
        Stringgrid->SetCellData(c, row, r.value);
      } else {
        Stringgrid->SetCells(c, row, "--");
        Stringgrid->SetCellData(c, row, 0);
      }
      continue;
    }
    int width = 0;
    const ui::TStringList* list = Stringgrid->GetCellPickList(c, row, width);
    // Without the callback the lists must run in parallel, place by place. Different lengths mean
    // that the position cannot be carried over.
    if (!list || list->size() != FPickItems.size()) {
      if (show_messages) ShowMessage(std::string(kLinkedLengths) + "\n\r" + kRestoredValue);
      return false;
    }
    // The grid's own lists carry no order objects: position is the index.
    if (r.position < 0 || r.position >= static_cast<int>(list->size())) {
      if (show_messages) ShowMessage(kLinkedNotFound);
      continue;
    }
    Stringgrid->SetCells(c, row, (*list)[static_cast<std::size_t>(r.position)]);
    Stringgrid->SetCellData(c, row, 0);
  }
  return true;
}

// Collects the state of the list, lets DecidePickExit choose and carries the choice out. True
// means that the list may close, which includes a restored cell; false keeps it open.
bool THrprik::NabidkaExitTest(int key, bool show_messages) {
  const int col = Stringgrid->Col(), row = Stringgrid->Row();
  // Restoring takes the change flag back only when nothing had been changed before, so earlier
  // unsaved edits are not forgotten.
  const bool changed_before = Edit.DataChanged();
  const auto restore = [&] {
    RestoreSavedCell();
    if (!changed_before) NastavPriznakEdit(false);
    return true;
  };
  TPickExitInput in;
  in.key = key;
  in.combo_text = Nabidka->currentText().toStdString();
  in.selected = Nabidka->currentIndex();
  in.editor_kind = Stringgrid->GetColumnEditorKind(col);
  in.kind = static_cast<core::TTypDat>(Stringgrid->GetCellFormatCode(col, row));
  in.short_caption = Stringgrid->GetColumnShortCaption(col);
  // A refusal whose message begins with a quotation mark counts as a warning and lets the value
  // pass. An exception counts as a refusal without a text.
  in.check = [&](std::string& value, std::string& message) {
    if (!FOnCheckEditedCell) return true;
    try {
      return FOnCheckEditedCell(col, row, show_messages, message, Stringgrid->GetColumnName(col), value) ||
             (!message.empty() && message.front() == '"');
    } catch (...) {
      message.clear();
      return false;
    }
  };
  const TPickExitResult r = DecidePickExit(FPickItems, in);
  switch (r.action) {
    case TPickExit::Restore: return restore();
    case TPickExit::Refuse:
      if (show_messages && !r.message.empty()) ShowMessage(r.message);
      return false;
    // Free text belongs to no item, so the cell's data become 0.
    case TPickExit::AcceptFree:
      Stringgrid->SetCells(col, row, r.cell_text);
      Stringgrid->SetCellData(col, row, 0);
      UlozBunku(col, row);
      NastavPriznakEdit(true);
      return true;
    case TPickExit::AcceptItem: break;
  }
  try {
    FCompleting = true;
    Nabidka->setEditText(QString::fromStdString(r.cell_text));
    FCompleting = false;
    Stringgrid->SetCells(col, row, r.cell_text);
    Stringgrid->SetCellData(col, row, r.value);
    NastavPriznakEdit(true);
    const ui::TStringList* links = Stringgrid->GetCellLookupList(col, row);
    // The linked columns are filled once the form is activated and the cell has a lookup list. The
    // old snapshot is still in place here, which is what restore() needs.
    if (FActivated && links && !links->empty() && !FillLinkedColumns(r, show_messages)) return restore();
  } catch (...) {
    // The exception may have come while the flag was set; left so, it would stop all further
    // completion.
    FCompleting = false;
    if (show_messages) ShowMessage(std::string(kLinkedError) + "\n\r" + kRestoredValue);
    return restore();
  }
  // Taken last, because from now on the old value can no longer be restored.
  UlozBunku(col, row);
  return true;
}

// Closes the list through one path for keys and for a lost focus. FInPickExit stops a second exit
// while the first runs, for instance when a message moves the focus.
bool THrprik::NabidkaExit(int key) {
  if (FInPickExit || !Nabidka->isVisible()) return true;
  FInPickExit = true;
  FPickExitKey = key;
  if (!NabidkaExitTest(key, true)) {
    FInPickExit = false;
    // What she types next replaces the refused text.
    Nabidka->setFocus();
    Nabidka->lineEdit()->selectAll();
    return false;
  }
  // Esc is recognised by `key`, since RestoreSavedCell has by then put 9 into FPickExitKey. After
  // Esc the cursor does not advance.
  const bool accepted = FPickExitKey != 27 && !(key == 27);
  if (Stringgrid->Row() == Stringgrid->RowCount() - 1) EnsureTrailingRow();
  // Must be cleared before Advance, as PStringGridSelectCell refuses a new cell while it is set.
  Stringgrid->ComboShown = false;
  Nabidka->hide();
  Stringgrid->HideEditor();
  Stringgrid->setFocus();
  FInPickExit = false;
  if (accepted) Advance(Stringgrid->Col());
  return true;
}

// Normalises, checks and stores a text. The caller gets the normalised form back in `text`, also
// when it is refused. On false the cell carries the error mark and the grid has not been given the
// new text here.
bool THrprik::CheckAndCommitCell(int col, int row, bool show, const std::string& ident, std::string& text) {
  // Numbers and times are stored in their full form ("12,5" as "12,50").
  core::NormalizeMaskedInput(text, Stringgrid->GetCellFormatCode(col, row));
  text = Trim(text);
  std::string message;
  // 1 accepts, 0 refuses and 2 accepts but leaves the message on the cell as a warning.
  int verdict = 1;
  FCellCheckBusy = true;
  // The checks form a chain, and the first that fails decides. Blank texts are exempt from
  // uniqueness, so several rows may stay empty.
  if (Stringgrid->IsColumnUnique(col) && !IsBlankCellText(text) &&
      !Stringgrid->IsValueUniqueInColumn(text, col, false, row)) {
    message = kNotUniqueMessage;
    verdict = 0;
  } else if (Stringgrid->GetCellEditMask(col, row).find('#') != std::string::npos && !MinusSignOk(text)) {
    message = kBadMinusMessage;
    verdict = 0;
  } else if (FOnCheckEditedCell) {
    // A message that begins with a quotation mark turns the refusal into a warning. An exception
    // refuses the value and drops its message.
    try {
      if (!FOnCheckEditedCell(col, row, show, message, ident, text))
        verdict = !message.empty() && message.front() == '"' ? 2 : 0;
    } catch (...) {
      message.clear();
      verdict = 0;
    }
  }
  FCellCheckBusy = false;
  // Only the two messages made here are shown in a box. The callback was given `show` and its text
  // is just put on the cell.
  if (verdict == 0 && (message == kNotUniqueMessage || message == kBadMinusMessage) && show)
    ShowMessage(message);
  if (verdict == 0) {
    Stringgrid->SetCellMessage(col, row, message);
    Stringgrid->SetCellError(col, row, true);
    // The editor stays on the refused cell: what she types next replaces
    // the refused text.
    if (auto* editor = Stringgrid->InplaceEditor(); editor != nullptr && editor->isVisible()) editor->selectAll();
    return false;
  }
  // The cell is written before the snapshot, so that FSavedCell holds the committed text.
  Stringgrid->SetCells(col, row, text);
  UlozBunku(col, row);
  NastavPriznakEdit(true);
  // A commit in the last row may call for another one below it.
  if (Stringgrid->InplaceEditor() && row == Stringgrid->RowCount() - 1) KontrPridaniRadku();
  if (verdict == 2) {
    Stringgrid->SetCellMessage(col, row, message);
    Stringgrid->SetCellError(col, row, true);
  } else {
    Stringgrid->SetCellError(col, row, false);
    Stringgrid->SetCellMessage(col, row, "");
  }
  return true;
}

// Handles the keys that end the text editor. True means finished or nothing to do, false means a
// refused value or a key that is not handled here.
bool THrprik::EditorKey(int key) {
  const int col = Stringgrid->Col(), row = Stringgrid->Row();
  auto* editor = Stringgrid->InplaceEditor();
  if (!Edit.EditMode() || !editor || !editor->isVisible() || !Stringgrid->IsCellEditable(col, row)) return true;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // The cell's own identifier goes before the column's name, so one cell may be checked under a
    // different name than its column.
    std::string ident = Stringgrid->GetCellIdent(col, row);
    if (ident.empty()) ident = Stringgrid->GetColumnName(col);
    std::string text = Stringgrid->GetCells(col, row);
    // A refused cell keeps its editor open with the message on the cell.
    if (!CheckAndCommitCell(col, row, true, ident, text)) return false;
    if (FAutoAdvance) {
      Stringgrid->HideEditor();
      Advance(col);
    }
    return true;
  }
  if (key == Qt::Key_Escape) {
    // The editor goes first: closing it writes its text into the cell.
    Stringgrid->HideEditor();
    RestoreSavedCell();
    // Overrides the 9 that RestoreSavedCell has just stored.
    FPickExitKey = 0;
    FCellEditing = FCellChanged = FEditNoticeArmed = false;
    return true;
  }
  return false;
}

// Moves the cursor to the next cell to fill in. False means that advancing is off or no further
// cell was found, and the cursor stays.
bool THrprik::Advance(int col) {
  if (!FAutoAdvance || col < 0) return false;
  TAdvanceGrid g;
  g.col_count = Stringgrid->ColCount();
  g.row_count = Stringgrid->RowCount();
  // The rule asks for cells as it goes along, so the grid is not copied beforehand.
  g.cell = [this](int c, int r) {
    TAdvanceCell a;
    a.editable = Stringgrid->IsCellEditable(c, r);
    a.unit = Stringgrid->GetColumnFormGroup(c);
    a.lookup = Stringgrid->GetColumnLookupName(c);
    int width = 0;
    const auto* list = Stringgrid->GetCellPickList(c, r, width);
    a.has_value_list = list && !list->empty();
    a.ident = Stringgrid->GetColumnName(c);
    return a;
  };
  const auto next = NextAdvanceCell(g, col, Stringgrid->Row(), FSkipPersonalNumber);
  if (!next) return false;
  Stringgrid->SetRow(next->second);
  Stringgrid->SetCol(next->first);
  return true;
}

// Both arguments are references: changing `key` gives the grid another key, and 0 takes it away.
// The order of the tests matters, as an open editor claims Enter and Esc first.
void THrprik::PStringGridKeyDown(int& key, Qt::KeyboardModifiers& shift) {
  auto* editor = Stringgrid->InplaceEditor();
  const bool editor_shown = editor && editor->isVisible();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && editor_shown) {
    (void)EditorKey(key);
    // Cleared even when the value was refused, so the grid cannot act on the same key and leave
    // the cell.
    key = 0;
    return;
  }
  if (key == Qt::Key_R && shift == Qt::AltModifier) {
    JumpToGroupStart();
    key = 0;
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // With no editor open Enter can hand the row over. Where the form's kind has no hand-over, the
    // key goes on to the grid.
    const TDoubleClickHandOver h = EnterHandOver(FFormKind);
    if (h.kind != TDoubleClickHandOver::TKind::Nothing) {
      key = 0;
      RunHandOver(h);
      return;
    }
  }
  // Shift stays set, so Shift+Insert behaves like Shift+Down: the next step marks the row and the
  // cursor moves down.
  if (key == Qt::Key_Insert && shift == Qt::ShiftModifier) key = Qt::Key_Down;
  // Shift with Up or Down marks the row being left; the cursor still moves.
  if ((key == Qt::Key_Down || key == Qt::Key_Up) && (shift & Qt::ShiftModifier)) InvertRowMarks();
  // The translations below are for plain keys outside the editor; inside it Left and Right move
  // within the text.
  if (editor_shown || (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) return;
  switch (key) {
    case Qt::Key_Escape:
      key = 0;
      // Put off until the grid has finished with this key.
      QTimer::singleShot(0, this, [this] { close(); });
      break;
    case Qt::Key_Left: key = Qt::Key_Backtab; break;
    case Qt::Key_Right: key = Qt::Key_Tab; break;
    default: break;
  }
}

// Setting `c` to a null character uses it up. An open list gets the character, an open text editor
// keeps it, and otherwise a pick-list cell opens its list with it.
void THrprik::PStringGridKeyPress(QChar& c) {
  if (c.isNull()) return;
  if (Stringgrid->ComboShown && Nabidka->isVisible()) {
    // Typed while the grid still had the focus: it belongs to the pick list.
    if (c.unicode() >= 32) {
      // The event is sent by hand because the original one was addressed to the grid. Control
      // characters are dropped.
      QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      Nabidka->setFocus();
      QApplication::sendEvent(Nabidka, &typed);
    }
    c = QChar();
    return;
  }
  auto* editor = Stringgrid->InplaceEditor();
  if (editor && editor->isVisible()) return;
  const int col = Stringgrid->Col(), row = Stringgrid->Row();
  if (Edit.Saving() || !Edit.EditMode() || !Stringgrid->IsCellEditable(col, row) || !NovyForm(col, row)) return;
  // Of the control characters only Enter opens the list.
  if (c != QLatin1Char('\r') && c.unicode() < 32) return;
  // A typed character or Enter on a pick-list cell opens the pick list
  // with that character instead of the text editor.
  if (c != QLatin1Char('\r')) FPendingChar = QString(c);
  c = QChar();
  if (ShowPickList(col, row)) FillPickListText(col, row);
  else {
    // Dropped when no list opened, otherwise it would turn up as typed text in the next one.
    FPendingChar.clear();
    FPickExitKey = 27;
  }
}

// Brings the status line and the two menu ticks into step with the flags, so whoever changes a
// flag has to call it.
void THrprik::ZapisStatusTextForm(const std::string& message) {
  FStatusLine = StatusText(Stringgrid->LInsert, FAutoAdvance, FOfferPrevious, message);
  MInsMode->setChecked(Stringgrid->LInsert);
  MPosunZad->setChecked(FAutoAdvance);
  if (FOnStatusText) FOnStatusText(FStatusLine);
}

// Finds the value to offer for the current cell. Mode 0 offers nothing, 1 the callback's text, 2
// an item of the list and any other mode the row above. `combo_mode` tells the pick list from the
// text editor.
std::string THrprik::PreviousRowValue(const std::vector<TPickItem>& list, bool combo_mode) {
  const int col = Stringgrid->Col(), row = Stringgrid->Row();
  std::string supplied;
  int mode = 3;
  // With the offer switched off the text editor gets nothing, while the pick list still starts
  // from its first item.
  if (!FOfferPrevious) {
    if (!combo_mode) return {};
    mode = 2;
  } else if (FOnPreviousRowValue) {
    mode = FOnPreviousRowValue(Stringgrid->GetColumnName(col), supplied);
  }
  const auto second_mode = [&]() -> std::string {
    // The pick list takes the first item, the text editor the second; a list too short gives an
    // empty text.
    const std::size_t i = combo_mode ? 0 : 1;
    return list.size() > i ? list[i].text : std::string();
  };
  switch (mode) {
    case 0: return {};
    case 1: return supplied;
    case 2: return second_mode();
    default: break;
  }
  // Above row 1 there is just the heading, and a list of fewer than two items is not searched.
  if (row <= 1 || list.size() < 2) return second_mode();
  const std::string above = Trim(Stringgrid->GetCells(col, row - 1));
  int found = FindPickItem(list, above);
  if (found == kAmbiguousPickItem) {
    // Several items share the part before " [": the last of them counts.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0 && found < 0; --i)
      if (core::utf8_equal_no_case(Trim(CutBeforeBracket(list[static_cast<std::size_t>(i)].text)),
                                   CutBeforeBracket(above)))
        found = i;
  }
  // The value above is offered only when the list contains it.
  if (found < 0) return second_mode();
  // Selects the item as well as returning its text, so an exit right away finds an index.
  if (combo_mode) Nabidka->setCurrentIndex(found);
  return above;
}

// Switches editing and then brings the buttons, actions and grid option into line with what was
// reached, which need not be what was asked for.
void THrprik::ZapVypEditClick() {
  if (Edit.Saving()) {
    ShowMessage("Počkejte prosím, probíhá ukládání dat.");
    return;
  }
  // Handed over before the switch, so that NastavEditClick finds the current kind.
  Edit.FFormKind = FFormKind;
  const bool was_on = Edit.EditMode();
  Edit.NastavEditClick();
  // The row items follow editing: on with it, off when it ends or when the
  // lock is refused (then the related data stay reachable).
  if (!was_on && Edit.EditMode()) DisEnableBitBTn(true);
  else if (!Edit.EditMode()) DisEnableBitBTn2(false);
  SyncActions();
  UpdateFollowUpItems(Stringgrid->Col(), Stringgrid->Row());
  UpdateEditingOption(Stringgrid->Col(), Stringgrid->Row());
}

void THrprik::EditDatOn() {
  if (Edit.Saving()) {
    ShowMessage("Počkejte prosím, probíhá ukládání dat.");
    return;
  }
  NastavPriznakEdit(true);
  FCellEditing = false;
}

void THrprik::EditDatOff() {
  if (Edit.Saving()) {
    ShowMessage("Počkejte prosím, probíhá ukládání dat.");
    return;
  }
  NastavPriznakEdit(false);
  FCellEditing = false;
}

// Runs in two passes over the loaded rows. Invalid rows are deleted first, so the second pass
// marks cells by row numbers that no longer shift.
void THrprik::NactiObjektyDoStringGridu1(bool check, const TLoadCheckProgress& progress) {
  if (!check) return;
  if (progress) progress("Mazání neplatných řádků", 0);
  if (FOnRemoveInvalidRows) {
    std::vector<int> rows;
    // False means that the callback has put rows to delete into `rows`; true leaves the table
    // alone.
    if (!FOnRemoveInvalidRows(rows)) DeleteRowsByList(rows);
  }
  if (progress) progress("Kontrola načtených dat", 0);
  if (!FOnCheckLoadedCell) return;
  // The bar moves every few rows, not at each one.
  std::mt19937 rng(std::random_device{}());
  // The step is drawn once for the whole check: with 5 the progress is reported at rows 5, 10, 15.
  // Empty rows are passed over before this test.
  const int every = std::uniform_int_distribution<int>(4, 11)(rng);
  bool any = false;
  for (int r = 1; r < Stringgrid->RowCount(); ++r) {
    if (JeprazdnyRadek(r)) continue;
    if (progress && r % every == 0) progress("Kontrola načtených dat", r);
    for (int c = 1; c < Stringgrid->ColCount(); ++c) {
      std::string message;
      if (FOnCheckLoadedCell(c, r, message, Stringgrid->GetColumnName(c), Trim(Stringgrid->GetCells(c, r)))) continue;
      Stringgrid->SetCellError(c, r, true);
      Stringgrid->SetCellMessage(c, r, message);
      any = true;
      // With FShowCheckMarks off, a failed cell also sets the change flag.
      if (!FShowCheckMarks) NastavPriznakEdit(true);
    }
  }
  // One repaint for all marks, and none when the check found nothing.
  if (any) Stringgrid->viewport()->update();
}

void THrprik::MInsModeClick() {
  Stringgrid->LInsert = !Stringgrid->LInsert;
  ZapisStatusTextForm();
}

void THrprik::MPosunZadClick() {
  FAutoAdvance = !FAutoAdvance;
  ZapisStatusTextForm();
}

// Note the order of the arguments, row before column. A position outside the grid clears the
// message bar instead of reading a cell.
void THrprik::PrekresliNavazujici(int row, int col) {
  const bool inside = row >= 0 && col >= 0 && row < Stringgrid->RowCount() && col < Stringgrid->ColCount();
  // For this kind the message belongs to the row and is read from column 0. The same text is the
  // starting value of the note and of the message, and each callback may replace its own.
  if (FFormKind == -9) {
    std::string text = inside ? Stringgrid->GetCellMessage(0, row) : std::string();
    std::string note = text;
    if (FOnGetRowNote) FOnGetRowNote(col, row, note);
    VypisPoznamkuBar(note);
    if (FOnGetRowMessage) FOnGetRowMessage(col, row, text);
    VypisHlaskuBar(text);
  } else {
    VypisHlaskuBar(inside ? Stringgrid->GetCellMessage(col, row) : std::string());
  }
  if (inside) VykresliRam(row, col);
}

void THrprik::OtevriDalsIform() {
  const int col = Stringgrid->Col(), row = Stringgrid->Row();
  // Stored before the form opens, because CursorToOpenSource of the opened form reads it from its
  // parent to find the matching row.
  FFollowUpValue = Trim(Stringgrid->GetCells(col, row));
  const int kind = Stringgrid->GetColumnEditorKind(col);
  // The same kinds for which UpdateFollowUpItems enables the opening items. For any other column
  // the call just gives the focus back.
  if (col >= 1 && (kind == 1 || kind == 4 || kind == 5)) {
    if (FOnOpenRelatedForm) FOnOpenRelatedForm(UnitaFormulare(col), -1, Stringgrid->GetCellLookupName(col, row));
    return;
  }
  if (Nabidka->isVisible()) Nabidka->setFocus();
  else Stringgrid->setFocus();
}

}  // namespace pel::tableview
