// Row marks of the grid edit form: marked rows, bookmarks and check marks
// with their key lists, the selection commands, copying, the hand-off to the
// table print, the one routine that stores a cell, the saved marks put back
// after a load and the read marks kept in the shared index file.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/text/S_STR.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

std::string Trim(const std::string& s) { return core::TrimSpaces(s); }

QAction* MarkAction(QObject* owner, const char* name, const char* caption) {
  auto* a = new QAction(QString::fromUtf8(caption), owner);
  a->setObjectName(name);
  a->setShortcutContext(Qt::WindowShortcut);
  return a;
}

}  // namespace

void THrprik::SetUpMarks() {
  MOznacitVe1 = MarkAction(this, "MOznacitVe1", "Označit/Odznačit  vše");
  MOznacitVe1->setShortcut(QKeySequence("Ctrl+A"));
  MInvertVyb = MarkAction(this, "MInvertVyb", "Invertovat výběr");
  MOznacitRadek = MarkAction(this, "MOznacitRadek", "Označit/Vybrat řádek     Shift + Šipky (Nahoru, Dolů)");
  MOznacitDleSpec = MarkAction(this, "MOznacitDleSpec", "Označit řádky dle spec. výběru");
  MOznacitDleSpec->setEnabled(false);
  MKopirovat = MarkAction(this, "MKopirovat", "Kopírovat");
  MKopirovat->setShortcut(QKeySequence("Ctrl+C"));
  AVyjmout = MarkAction(this, "AVyjmout", "Vyjmout");
  AVyjmout->setShortcut(QKeySequence("Ctrl+X"));
  AVlozit = MarkAction(this, "AVlozit", "Vložit");
  AVlozit->setShortcut(QKeySequence("Ctrl+V"));
  AZpet1 = MarkAction(this, "AZpet1", "Zpět");
  AOdstranit = MarkAction(this, "AOdstranit", "Odstranit");
  AOdstranit->setShortcut(QKeySequence("Ctrl+Delete"));
  for (QAction* a : {AVyjmout, AVlozit, AZpet1, AOdstranit}) addAction(a);
  connect(AVyjmout, &QAction::triggered, this, [this] { AVyjmoutExecute(); });
  connect(AVlozit, &QAction::triggered, this, [this] { AVlozitExecute(); });
  connect(AZpet1, &QAction::triggered, this, [this] { AZpet1Execute(); });
  connect(AOdstranit, &QAction::triggered, this, [this] { AOdstranitExecute(); });
  MTisk = MarkAction(this, "MTisk", "Tisk");
  MTisk->setShortcuts({QKeySequence("Ctrl+P"), QKeySequence("Alt+T")});
  MTiskMenu->addAction(MTisk);
  TiskJenVybran = MarkAction(this, "TiskJenVybran", "Jen vybrané");
  MTiskMenu->addAction(TiskJenVybran);
  connect(TiskJenVybran, &QAction::triggered, this, [this] { TiskJenVybranClick(); });
  mnBookmarZamestnanec =
      MarkAction(this, "mnBookmarZamestnanec", "Nastav/zruš záložku na zaměstnance (Ctrl+Click první sloupec)");
  mnCancelBookmarZamestnanec = MarkAction(this, "mnCancelBookmarZamestnanec", "Zruš záložky zaměstnanců");
  OznacitBookMarkTabulka = MarkAction(this, "OznacitBookMarkTabulka", "Vybrat (označit) záložky zaměstnance");
  MnNastavitZalVybr = MarkAction(this, "MnNastavitZalVybr", "Nastavit záložku na vybrané (označené) řádky tabulky");
  mnCancelTrueMarkTabulka = MarkAction(this, "mnCancelTrueMarkTabulka", "Zruš zatrhnuté řádky tabulky");
  OznacitTrueMarkTabulka = MarkAction(this, "OznacitTrueMarkTabulka", "Vybrat (označit) zatrhnuté řádky tabulky");
  mnOznacitZatrhnute = MarkAction(this, "mnOznacitZatrhnute", "Zatrhnout  vybrané (označené) řádky tabulky");
  MPrectenaAkt = MarkAction(this, "MPrectenaAkt", "Označit jako Přečtené/Nepřečtené");
  MPrectenaAkt->setVisible(false);
  MOznaceneDoTrueMarkTabulky = MarkAction(this, "MOznaceneDoTrueMarkTabulky", "Označené nastavit do záložek tabulky");
  // The selection items of "Editace" and the pop-up's bookmark and
  // check-mark group.
  MEditace->addSeparator();
  for (QAction* a : {MInvertVyb, MOznacitRadek, MOznacitVe1, MOznacitDleSpec, MOznaceneDoTrueMarkTabulky})
    MEditace->addAction(a);
  MEditace->addAction(Vytvoitgraf1);
  connect(MOznacitRadek, &QAction::triggered, this, [this] { InvertRowMarks(); });
  PopMemu->addSeparator();
  for (QAction* a : {mnBookmarZamestnanec, mnCancelBookmarZamestnanec, OznacitBookMarkTabulka, MnNastavitZalVybr,
                     mnCancelTrueMarkTabulka, OznacitTrueMarkTabulka, mnOznacitZatrhnute, MPrectenaAkt})
    PopMemu->addAction(a);
  connect(MOznaceneDoTrueMarkTabulky, &QAction::triggered, this, [this] { MOznaceneDoTrueMarkTabulkyClick(); });
  connect(MnNastavitZalVybr, &QAction::triggered, this, [this] { MnNastavitZalVybrClick(); });
  connect(OznacitTrueMarkTabulka, &QAction::triggered, this, [this] { OznacitTrueMarkTabulkaClick(); });
  for (QAction* a : {MOznacitVe1, MInvertVyb, MKopirovat, MTisk, mnBookmarZamestnanec, mnCancelBookmarZamestnanec,
                     OznacitBookMarkTabulka, mnCancelTrueMarkTabulka, mnOznacitZatrhnute, MPrectenaAkt})
    addAction(a);
  connect(MOznacitVe1, &QAction::triggered, this, [this] { MOznacitVe1Click(); });
  connect(MInvertVyb, &QAction::triggered, this, [this] { MInvertVybClick(); });
  connect(MKopirovat, &QAction::triggered, this, [this] { MKopirovatClick(); });
  connect(MTisk, &QAction::triggered, this, [this] { MTiskClick(); });
  connect(mnBookmarZamestnanec, &QAction::triggered, this, [this] { SetBookmark(-1); });
  connect(mnCancelBookmarZamestnanec, &QAction::triggered, this, [this] { ClearAllBookmarks(); });
  connect(OznacitBookMarkTabulka, &QAction::triggered, this, [this] { OznacitBookMarkTabulkaClick(); });
  connect(mnCancelTrueMarkTabulka, &QAction::triggered, this, [this] { ClearAllCheckMarks(); });
  connect(mnOznacitZatrhnute, &QAction::triggered, this, [this] { mnOznacitZatrhnuteClick(); });
  connect(MPrectenaAkt, &QAction::triggered, this, [this] { MPrectenaAktClick(); });
  Stringgrid->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    StringgridMouseUp(b, m, x, y);
  };
}

// ---- marked rows

bool THrprik::IsRowMarked(int row) const { return Stringgrid->IsCellMarked(1, row) != 0; }

int THrprik::MarkedRowCount() const {
  int n = 0;
  for (int r = 1; r < Stringgrid->RowCount(); ++r) n += IsRowMarked(r) ? 1 : 0;
  return n;
}

void THrprik::InvertRowMarks() {
  const int row = Stringgrid->Row();
  if (row < 1) return;
  bool any = false;
  for (int c = 1; c < Stringgrid->ColCount(); ++c)
    any = Stringgrid->SetCellMarked(c, row, Stringgrid->IsCellMarked(c, row) ? 0 : 1) || any;
  if (any) Stringgrid->viewport()->update();
}

void THrprik::MarkRow(int row) { (void)Stringgrid->MarkRow(row, 1); }

void THrprik::MOznacitVe1Click() {
  FMarkAllTag = FMarkAllTag == 1 ? 0 : 1;
  for (int r = 1; r < Stringgrid->RowCount(); ++r) (void)Stringgrid->MarkRow(r, FMarkAllTag ? 1 : 0);
  Stringgrid->viewport()->update();
}

void THrprik::MInvertVybClick() {
  for (int r = 1; r < Stringgrid->RowCount(); ++r)
    for (int c = 1; c < Stringgrid->ColCount(); ++c)
      (void)Stringgrid->SetCellMarked(c, r, Stringgrid->IsCellMarked(c, r) ? 0 : 1);
  Stringgrid->viewport()->update();
}

void THrprik::OdznacVse() {
  for (int r = 1; r < Stringgrid->RowCount(); ++r) (void)Stringgrid->MarkRow(r, 0);
  Stringgrid->viewport()->update();
}

void THrprik::StornujRadek(int row) {
  bool any = false;
  for (int c = 1; c < Stringgrid->ColCount(); ++c) any = Stringgrid->SetCellCancelled(c, row, 1) || any;
  if (any) Stringgrid->viewport()->update();
}

void THrprik::OdStornujRadek(int row) {
  bool any = false;
  for (int c = 1; c < Stringgrid->ColCount(); ++c) any = Stringgrid->SetCellCancelled(c, row, 0) || any;
  if (any) Stringgrid->viewport()->update();
}

void THrprik::UnreadujRadek(int row) {
  bool any = false;
  for (int c = 1; c < Stringgrid->ColCount(); ++c) any = Stringgrid->SetCellUnread(c, row, 1) || any;
  if (any) Stringgrid->viewport()->update();
}

void THrprik::OdUnreadujRadek(int row) {
  bool any = false;
  for (int c = 1; c < Stringgrid->ColCount(); ++c) any = Stringgrid->SetCellUnread(c, row, 0) || any;
  if (any) Stringgrid->viewport()->update();
}

bool THrprik::UnreadujPolozku(int col, int row) { return Stringgrid->SetCellUnread(col, row, 1); }
bool THrprik::OdUnreadujPolozku(int col, int row) { return Stringgrid->SetCellUnread(col, row, 0); }

// ---- bookmarks and check marks

TKeyColumnSource THrprik::KeySource() const {
  return {Stringgrid->ColCount(), [this](int c) { return Stringgrid->GetColumnName(c); },
          [this](int c) {
            const std::string header = Stringgrid->GetCells(c, 0);
            return header.empty() ? Stringgrid->GetColumnShortCaption(c) : header;
          }};
}

TKeyColumn THrprik::KeyColumnFor(TKeyList& list) const {
  const TKeyColumn k = FindRowKeyColumn(KeySource(), FFormKind == 16);
  if (k.col >= 0) list.kind = k.kind;
  return k;
}

void THrprik::SetRowMarkOf(TKeyList& list, bool bookmark, int row, bool set) {
  if (row < 0) row = Stringgrid->Row();
  if (row < 1 || row >= Stringgrid->RowCount()) return;
  const auto mark = [&](int v) {
    if (bookmark) Stringgrid->SetCellTab(0, row, v);
    else Stringgrid->SetCellCheckMark(0, row, v);
  };
  const TKeyColumn k = KeyColumnFor(list);
  if (k.col < 0) {
    // Without a key the mark could not be kept: the row loses it.
    mark(0);
    return;
  }
  const std::string key = Trim(Stringgrid->GetCells(k.col, row));
  if (set) list.Add(key);
  else list.Remove(key);
  mark(set ? 1 : 0);
  if (isVisible()) Stringgrid->viewport()->update();
}

void THrprik::ClearMarksOf(TKeyList& list, bool bookmark, bool empty_list) {
  for (int r = 1; r < Stringgrid->RowCount(); ++r) {
    if (bookmark) Stringgrid->SetCellTab(0, r, 0);
    else Stringgrid->SetCellCheckMark(0, r, 0);
  }
  if (empty_list) list.Clear();
  if (isVisible()) Stringgrid->viewport()->update();
}

void THrprik::SetBookmark(int row) { SetRowMarkOf(FBookmarks, true, row, true); }
void THrprik::ClearBookmark(int row) { SetRowMarkOf(FBookmarks, true, row, false); }
void THrprik::ClearAllBookmarks() { ClearMarksOf(FBookmarks, true, true); }
void THrprik::SetCheckMark(int row) { SetRowMarkOf(FCheckMarks, false, row, true); }
void THrprik::ClearCheckMark(int row) { SetRowMarkOf(FCheckMarks, false, row, false); }
void THrprik::ClearAllCheckMarks() { ClearMarksOf(FCheckMarks, false, true); }

void THrprik::AddToSavedSelection(int row) {
  if (row < 0) row = Stringgrid->Row();
  if (row < 1 || row >= Stringgrid->RowCount()) return;
  const TKeyColumn k = KeyColumnFor(FSavedSelection);
  if (k.col >= 0) FSavedSelection.Add(Trim(Stringgrid->GetCells(k.col, row)));
}

void THrprik::MOznaceneDoTrueMarkTabulkyClick() {
  const TKeyColumn k = KeyColumnFor(FCheckMarks);
  if (k.col < 0) return;
  bool any = false;
  for (int r = 1; r < Stringgrid->RowCount(); ++r) {
    if (!IsRowMarked(r)) continue;
    FCheckMarks.Add(Trim(Stringgrid->GetCells(k.col, r)));
    Stringgrid->SetCellCheckMark(0, r, 1);
    any = true;
  }
  if (any && isVisible()) Stringgrid->viewport()->update();
}

void THrprik::OznacitBookMarkTabulkaClick() {
  for (int r = 1; r < Stringgrid->RowCount(); ++r) (void)Stringgrid->MarkRow(r, Stringgrid->GetCellTab(0, r) != 0);
  Stringgrid->viewport()->update();
  FSelectionLock = false;
}

void THrprik::OznacitTrueMarkTabulkaClick() {
  for (int r = 1; r < Stringgrid->RowCount(); ++r)
    (void)Stringgrid->MarkRow(r, Stringgrid->GetCellCheckMark(0, r) != 0);
  Stringgrid->viewport()->update();
  FSelectionLock = false;
}

void THrprik::MnNastavitZalVybrClick() {
  for (int r = 1; r < Stringgrid->RowCount(); ++r)
    for (int c = 1; c < Stringgrid->ColCount(); ++c) {
      const bool marked = Stringgrid->IsCellMarked(c, r) != 0;
      const bool has = Stringgrid->GetCellTab(0, r) != 0;
      if (marked && !has) SetBookmark(r);
      else if (!marked && has) ClearBookmark(r);
    }
  Stringgrid->viewport()->update();
  FSelectionLock = false;
}

void THrprik::UlozOznacene() {
  FSavedSelection.items.reset();
  for (int r = 1; r < Stringgrid->RowCount(); ++r)
    if (IsRowMarked(r)) AddToSavedSelection(r);
}

// ---- selection confirmations

void THrprik::SelectionCall(int code, const std::string& text) {
  const bool find_shown = Stringgrid->IsFindDialogVisible() && Stringgrid->HideFindDialog();
  FOnProcessSelection(code, text);
  if (find_shown) Stringgrid->RestoreFindDialog();
}

void THrprik::FunkceZahlavi() {
  if (FOnHeaderFunction) {
    const bool find_shown = Stringgrid->IsFindDialogVisible() && Stringgrid->HideFindDialog();
    FOnHeaderFunction(0);
    if (find_shown) Stringgrid->RestoreFindDialog();
  }
  OdznacVse();
}

void THrprik::VymazNeEditacniPolozky() {
  for (int r = 1; r < Stringgrid->RowCount(); ++r)
    for (int c = 1; c < Stringgrid->ColCount(); ++c)
      if (!Stringgrid->IsCellEditable(c, r)) Stringgrid->SetCells(c, r, {});
}

void THrprik::PovolitTisk() {
  FSelectionLock = false;
  close();
}

void THrprik::VyberVsechnyRadky() {
  FMarkAllTag = 1;
  for (int r = 1; r < Stringgrid->RowCount(); ++r) (void)Stringgrid->MarkRow(r, 1);
  FSelectionLock = false;
  close();
}

void THrprik::OznacZatrhleRadky() {
  FMarkAllTag = 1;
  for (int r = 1; r < Stringgrid->RowCount(); ++r)
    (void)Stringgrid->MarkRow(r, Stringgrid->GetCellCheckMark(0, r) != 0);
  FSelectionLock = false;
  close();
}

void THrprik::PovolitTiskNoClose() {
  FSelectionLock = false;
  if (FOnProcessSelection) SelectionCall(0, {});
}

void THrprik::PovolitTiskNoCloseDeselect() {
  FSelectionLock = false;
  if (FOnProcessSelection) SelectionCall(0, {});
  OdznacVse();
}

void THrprik::VyberVsechnyRadkyNoClose() {
  FMarkAllTag = 1;
  for (int r = 1; r < Stringgrid->RowCount(); ++r) (void)Stringgrid->MarkRow(r, 1);
  FSelectionLock = false;
  if (!FOnProcessSelection) return;
  SelectionCall(0, {});
  OdznacVse();
}

void THrprik::VyberVsechnyZatrhleRadkyNoClose() {
  FSelectionLock = false;
  if (FOnProcessSelection) SelectionCall(0, "xxx");
}

// ---- the table print hand-off

void THrprik::MTiskClick() {
  FPrintOnlyMarked = false;
  FTisk();
}

void THrprik::TiskJenVybranClick() {
  FPrintOnlyMarked = true;
  FTisk();
}

bool THrprik::IsPrintWithSouctovani() const {
  if (FPrintWithoutSumRow) return false;
  for (int c = 1; c < Stringgrid->ColCount(); ++c)
    if (Stringgrid->IsSumColumn(c)) return true;
  return false;
}

void THrprik::PridejSouctovyRadek(int row, bool only_marked) {
  for (int c = 1; c < Stringgrid->ColCount(); ++c) {
    if (!Stringgrid->IsSumColumn(c)) {
      Stringgrid->SetCells(c, row, "--");
      continue;
    }
    std::vector<std::string> texts;
    for (int r = 1; r <= Stringgrid->RowCount() - 2; ++r)
      if (!only_marked || IsRowMarked(r)) texts.push_back(Stringgrid->GetCells(c, r));
    Stringgrid->SetCells(c, row, SumColumnText(texts));
  }
}

void THrprik::FTisk() {
  if (Nabidka->hasFocus() && !NabidkaExitTest(FPickExitKey, true)) {
    Stringgrid->setFocus();
    return;
  }
  const bool find_shown = Stringgrid->IsFindDialogVisible() && Stringgrid->HideFindDialog();
  const bool own_info = !FPrintInfoLines.has_value();
  if (own_info) FPrintInfoLines.emplace();
  FPrintInfoLines->push_back("Počet vyb. řádků : " +
                             std::to_string(FPrintOnlyMarked ? MarkedRowCount() : DataRows()));
  const bool with_sums = IsPrintWithSouctovani();
  if (with_sums) {
    Stringgrid->SetRowObjectCount(Stringgrid->RowCount() + 1);
    const int sum_row = Stringgrid->RowCount() - 1;
    if (FPrintOnlyMarked) MarkRow(sum_row);
    PridejSouctovyRadek(sum_row, FPrintOnlyMarked);
  }
  try {
    const auto* openers = Context().FindLayerOpeners<TGridFormOpeners>();
    if (FOnPrintTable) FOnPrintTable(FPrintOnlyMarked, *FPrintInfoLines);
    else if (openers != nullptr && openers->table_print) openers->table_print(*this, FPrintOnlyMarked, *FPrintInfoLines);
  } catch (...) {
    // The print job reports its own failures; the table is put back below.
  }
  if (with_sums) Stringgrid->DeleteRow(Stringgrid->RowCount() - 1);
  if (own_info) FPrintInfoLines.reset();
  else FPrintInfoLines->pop_back();
  Stringgrid->viewport()->update();
  if (find_shown) Stringgrid->RestoreFindDialog();
}

// ---- copy and the cell store

void THrprik::MKopirovatClick() {
  QClipboard* clip = QApplication::clipboard();
  auto* editor = Stringgrid->InplaceEditor();
  if (Stringgrid->ComboShown) {
    Nabidka->lineEdit()->copy();
    return;
  }
  if (editor && editor->hasFocus()) {
    clip->setText(editor->selectedText().replace(QLatin1Char('_'), QLatin1Char(' ')));
    return;
  }
  TCopySource src;
  src.col_count = Stringgrid->ColCount();
  src.row_count = Stringgrid->RowCount();
  src.marked = [this](int c, int r) { return Stringgrid->IsCellMarked(c, r) != 0; };
  src.text = [this](int c, int r) { return Stringgrid->GetCells(c, r); };
  src.max_length = [this](int c) { return Stringgrid->RowCount() > 1 ? Stringgrid->GetCellMaxLength(c, 1) : 0; };
  const auto text = CopyMarkedCells(src);
  clip->setText(QString::fromStdString(
      text ? *text : Trim(Stringgrid->GetCells(Stringgrid->Col(), Stringgrid->Row()))));
}

namespace {

enum class TEditCommand { Cut, Paste, Undo, Clear };

// The command sent to a text control (a combo box's line included).
void SendEditCommand(QWidget* w, TEditCommand cmd) {
  if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
  if (auto* line = qobject_cast<QLineEdit*>(w)) {
    switch (cmd) {
      case TEditCommand::Cut: line->cut(); break;
      case TEditCommand::Paste: line->paste(); break;
      case TEditCommand::Undo: line->undo(); break;
      // Clearing takes the selection away, nothing more.
      case TEditCommand::Clear:
        if (line->hasSelectedText()) line->del();
        break;
    }
    return;
  }
  auto* plain = qobject_cast<QPlainTextEdit*>(w);
  auto* rich = qobject_cast<QTextEdit*>(w);
  if (!plain && !rich) return;
  switch (cmd) {
    case TEditCommand::Cut: plain ? plain->cut() : rich->cut(); break;
    case TEditCommand::Paste: plain ? plain->paste() : rich->paste(); break;
    case TEditCommand::Undo: plain ? plain->undo() : rich->undo(); break;
    case TEditCommand::Clear: {
      QTextCursor cur = plain ? plain->textCursor() : rich->textCursor();
      cur.removeSelectedText();
      plain ? plain->setTextCursor(cur) : rich->setTextCursor(cur);
      break;
    }
  }
}

}  // namespace

void THrprik::AVyjmoutExecute() {
  auto* editor = Stringgrid->InplaceEditor();
  SendEditCommand(editor && editor->hasFocus() ? editor : QApplication::focusWidget(), TEditCommand::Cut);
}

void THrprik::AVlozitExecute() {
  if (QApplication::focusWidget() == Stringgrid && !Stringgrid->ComboShown) {
    Stringgrid->PasteToCell();
    // The paste may have opened the pick list: it gets the text too.
    if (Stringgrid->ComboShown) SendEditCommand(QApplication::focusWidget(), TEditCommand::Paste);
    return;
  }
  SendEditCommand(QApplication::focusWidget(), TEditCommand::Paste);
}

void THrprik::AZpet1Execute() {
  auto* editor = Stringgrid->InplaceEditor();
  SendEditCommand(editor && editor->hasFocus() ? editor : QApplication::focusWidget(), TEditCommand::Undo);
}

void THrprik::AOdstranitExecute() { SendEditCommand(QApplication::focusWidget(), TEditCommand::Clear); }

void THrprik::ZarovnejAUlozData(int row, int col, std::intptr_t value, bool repaint, const std::string& text) {
  // Zero-based, the header row not counted, as the lower frames take it.
  if (FOnRowPosition) FOnRowPosition(Stringgrid->Row() - 1, Stringgrid->RowCount() - 1);
  if (value != 0) Stringgrid->SetCellData(col, row, value);
  std::string aligned;
  const int alignment = Stringgrid->GetCellAlignment(col, row);
  if (Stringgrid->GetColumnEditorKind(col) == 3) aligned = Trim(text);
  else if (alignment == 0 || alignment == 2) aligned = text;
  else if (alignment == 1) aligned = FitCellWidth(text, Stringgrid->GetCellMaxLength(col, row));
  else aligned = Trim(text);
  Stringgrid->SetCells(col, row, aligned);
  RefreshLowerTotals(true);
  if (repaint) Stringgrid->InvalidateCell(col, row);
}

// ---- saved marks put back

int THrprik::ResolveStoredKind(const TKeyList& list, int found_col, const std::string& found_kind) const {
  if (list.kind.empty() || list.kind == found_kind) return found_col;
  return FindKeyColumnOfKind(KeySource(), list.kind == "OC" ? "OC" : "ID").col;
}

namespace {

// Rows whose trimmed key equals a trimmed entry exactly; one entry may
// match several rows.
template <typename Mark>
bool ApplyKeys(const ui::TKovraGrid& g, const TKeyList& list, int key_col, Mark mark) {
  if (!list.items || list.items->empty() || key_col < 1) return false;
  std::vector<std::string> keys;
  keys.reserve(list.items->size());
  for (const std::string& k : *list.items) keys.push_back(core::TrimSpaces(k));
  std::sort(keys.begin(), keys.end());
  bool any = false;
  for (int r = 1; r < g.RowCount(); ++r)
    if (std::binary_search(keys.begin(), keys.end(), core::TrimSpaces(g.GetCells(key_col, r)))) {
      mark(r);
      any = true;
    }
  return any;
}

// The marks of every row set under one repaint: a change signal for each row
// would have the row header lay itself out again for each of them.
template <typename Apply>
bool InOneUpdate(ui::TKovraGrid& g, Apply apply) {
  g.BeginUpdate();
  bool any = false;
  try {
    any = apply();
  } catch (...) {
    g.EndUpdate();
    throw;
  }
  g.EndUpdate();
  return any;
}

}  // namespace

bool THrprik::ApplySavedBookmarks(const std::string&, int key_col) {
  const bool any = InOneUpdate(*Stringgrid, [&] {
    for (int r = 1; r < Stringgrid->RowCount(); ++r) Stringgrid->SetCellTab(0, r, 0);
    return ApplyKeys(*Stringgrid, FBookmarks, key_col, [this](int r) { Stringgrid->SetCellTab(0, r, 1); });
  });
  FGoToBookmark = any;
  return any;
}

bool THrprik::ApplySavedCheckMarks(const std::string&, int key_col) {
  return InOneUpdate(*Stringgrid, [&] {
    for (int r = 1; r < Stringgrid->RowCount(); ++r) Stringgrid->SetCellCheckMark(0, r, 0);
    return ApplyKeys(*Stringgrid, FCheckMarks, key_col, [this](int r) { Stringgrid->SetCellCheckMark(0, r, 1); });
  });
}

bool THrprik::ApplySavedMarkedRows(const std::string&, int key_col) {
  if (!FSavedSelection.items || FSavedSelection.items->empty()) return false;
  return InOneUpdate(*Stringgrid, [&] {
    for (int r = 1; r < Stringgrid->RowCount(); ++r) (void)Stringgrid->MarkRow(r, 0);
    return ApplyKeys(*Stringgrid, FSavedSelection, key_col, [this](int r) { (void)Stringgrid->MarkRow(r, 1); });
  });
}

void THrprik::ZobrazUlozeneZalozky() {
  const TKeyColumn k = FindRowKeyColumn(KeySource(), FFormKind == 16);
  mnBookmarZamestnanec->setEnabled(k.col >= 0);
  mnCancelBookmarZamestnanec->setEnabled(k.col >= 0);
  MnNastavitZalVybr->setEnabled(k.col >= 0);
  if (k.col < 0) return;
  const int col = ResolveStoredKind(FBookmarks, k.col, k.kind);
  if (col >= 0) ApplySavedBookmarks(FBookmarks.kind, col);
  Stringgrid->viewport()->update();
}

void THrprik::ZobrazUlozeneTrueZalozky() {
  const TKeyColumn k = FindRowKeyColumn(KeySource(), FFormKind == 16);
  OznacitBookMarkTabulka->setEnabled(k.col >= 0);
  mnCancelTrueMarkTabulka->setEnabled(k.col >= 0 && FReadOnly);
  if (k.col < 0) return;
  const int col = ResolveStoredKind(FCheckMarks, k.col, k.kind);
  if (col >= 0) ApplySavedCheckMarks(FCheckMarks.kind, col);
  Stringgrid->viewport()->update();
}

void THrprik::ZobrazUlozeneOznaceneRadky() {
  const TKeyColumn k = FindRowKeyColumn(KeySource(), FFormKind == 16);
  if (k.col < 0) return;
  const int col = ResolveStoredKind(FSavedSelection, k.col, k.kind);
  if (col >= 0) ApplySavedMarkedRows(FSavedSelection.kind, col);
  Stringgrid->viewport()->update();
}

bool THrprik::ZjistiZdaMaCTrueZalozku(const std::string& key) const {
  if (!FCheckMarks.items) return false;
  for (const std::string& k : *FCheckMarks.items)
    if (Trim(k) == key) return true;
  return false;
}

bool THrprik::PresunRadekNazalozku() {
  for (int r = 1; r < Stringgrid->RowCount(); ++r)
    if (Stringgrid->GetCellTab(0, r) > 0) {
      Stringgrid->SetRow(r);
      return true;
    }
  return false;
}

bool THrprik::PresunRadekNaPolozkuvAliasSloupci(const std::string& ident, const std::string& value) {
  for (int c = 1; c < Stringgrid->ColCount(); ++c)
    if (Stringgrid->GetColumnName(c) == ident) return PresunRadekNaPolozkuvSloupci(c, value);
  return false;
}

bool THrprik::PresunRadekNaPolozkuvSloupci(int col, const std::string& value) {
  const std::string want = Trim(value);
  for (int r = 1; r < Stringgrid->RowCount(); ++r)
    if (Trim(Stringgrid->GetCells(col, r)) == want) {
      Stringgrid->SetRow(r);
      return true;
    }
  return false;
}

void THrprik::StringgridMouseUp(Qt::MouseButton, Qt::KeyboardModifiers mods, int x, int y) {
  int col = -1, row = -1;
  Stringgrid->MouseToCell(x, y, col, row);
  if (row < 1 || row >= Stringgrid->RowCount()) return;
  const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;
  const bool bookmarks = mnBookmarZamestnanec->isEnabled();
  const bool checks = OznacitBookMarkTabulka->isEnabled();
  if (ctrl) {
    if (bookmarks && col == 0) {
      if (Stringgrid->GetCellTab(0, row) <= 0) SetBookmark(row);
      else ClearBookmark(row);
    }
    return;
  }
  if (alt) {
    if (checks && col == 0) {
      if (Stringgrid->GetCellCheckMark(0, row) <= 0) SetCheckMark(row);
      else ClearCheckMark(row);
    }
    return;
  }
  if (checks && col == 0) {
    const QRect cell = Stringgrid->CellRect(0, row);
    const QRect box(cell.left() + 4, cell.top() + 4, 16, 16);
    if (box.contains(x, y)) {
      if (Stringgrid->GetCellCheckMark(0, row) <= 0) SetCheckMark(row);
      else ClearCheckMark(row);
    }
  }
  if (col < Stringgrid->FixedCols()) Stringgrid->SetRow(row);
}

void THrprik::mnOznacitZatrhnuteClick() {
  for (int r = 1; r < Stringgrid->RowCount(); ++r)
    for (int c = 1; c < Stringgrid->ColCount(); ++c) {
      const bool marked = Stringgrid->IsCellMarked(c, r) != 0;
      const bool has = Stringgrid->GetCellCheckMark(0, r) != 0;
      if (marked && !has) SetCheckMark(r);
      else if (!marked && has) ClearCheckMark(r);
    }
  Stringgrid->viewport()->update();
  FSelectionLock = false;
}

// ---- read marks

void THrprik::MarkRowRead(int row, bool repaint) {
  for (int c = 1; c < Stringgrid->ColCount(); ++c) (void)Stringgrid->SetCellUnread(c, row, 0);
  if (repaint) Stringgrid->viewport()->update();
  if (FReadMarks.FReadMarkColumn < 0) return;
  FReadMarks.SetEntryRead(
      FReadMarks.EntryOf(Stringgrid->GetCells(FReadMarks.FReadMarkColumn, row),
                         FReadMarks.FReadKeyColumn >= 0 ? Stringgrid->GetCells(FReadMarks.FReadKeyColumn, row) : ""),
      true);
}

void THrprik::MarkRowUnread(int row, bool repaint) {
  for (int c = 1; c < Stringgrid->ColCount(); ++c) (void)Stringgrid->SetCellUnread(c, row, 1);
  if (repaint) Stringgrid->viewport()->update();
  if (FReadMarks.FReadMarkColumn < 0) return;
  FReadMarks.SetEntryRead(
      FReadMarks.EntryOf(Stringgrid->GetCells(FReadMarks.FReadMarkColumn, row),
                         FReadMarks.FReadKeyColumn >= 0 ? Stringgrid->GetCells(FReadMarks.FReadKeyColumn, row) : ""),
      false);
}

void THrprik::SetMarkedRowsRead(bool read) {
  for (int r = 1; r < Stringgrid->RowCount(); ++r)
    if (IsRowMarked(r)) read ? MarkRowRead(r, false) : MarkRowUnread(r, false);
  Stringgrid->viewport()->update();
}

void THrprik::MPrectenaAktClick() {
  const int row = Stringgrid->Row();
  if (row < 1) return;
  const bool unread = Stringgrid->IsCellUnread(1, row) != 0;
  if (IsRowMarked(row)) SetMarkedRowsRead(unread);
  else if (unread) MarkRowRead(row, true);
  else MarkRowUnread(row, true);
}

void THrprik::RefreshReadMarks() {
  if (FReadMarks.FReadMarkColumn < 0 && FReadMarks.FReadKeyColumn < 0) return;
  if (FReadMarks.ChangedOnDisk()) (void)FReadMarks.NactiIndexFile();
  for (int r = 1; r < Stringgrid->RowCount(); ++r) {
    const std::string entry = FReadMarks.EntryOf(
        Stringgrid->GetCells(std::max(0, FReadMarks.FReadMarkColumn), r),
        FReadMarks.FReadKeyColumn >= 0 ? Stringgrid->GetCells(FReadMarks.FReadKeyColumn, r) : "");
    const bool unread = !entry.empty() && FReadMarks.JePolozkaNePrectena(entry);
    for (int c = 1; c < Stringgrid->ColCount(); ++c) (void)Stringgrid->SetCellUnread(c, r, unread ? 1 : 0);
  }
  Stringgrid->viewport()->update();
}

// ---- key lists kept between runs

void THrprik::LoadKeyLists() {
  const std::string& folder = FSettingsPlace.marks_folder;
  if (folder.empty()) return;
  try {
    FCheckMarks.items =
        LoadKeyList(folder + "MarkFile.ini", KeyPrefix(FTableId, FFormKind) + "*", "MarkStrings");
    FBookmarks.items = LoadKeyList(folder + "BookFile.ini",
                                   UserSection(FSettingsPlace.company, FSettingsPlace.user_id) + "*", "BookStrings");
  } catch (...) {
    // A list that cannot be read stays as far as it was filled.
  }
  FBookmarks.kind = FCheckMarks.kind = FSettings.GlobalZalozkaAlias;
}

void THrprik::SaveKeyLists() {
  const std::string& folder = FSettingsPlace.marks_folder;
  if (folder.empty()) return;
  (void)SaveKeyList(folder + "MarkFile.ini", KeyPrefix(FTableId, FFormKind) + "*", "MarkStrings", FCheckMarks.items);
  (void)SaveKeyList(folder + "BookFile.ini", UserSection(FSettingsPlace.company, FSettingsPlace.user_id) + "*",
                    "BookStrings", FBookmarks.items);
}

}  // namespace pel::tableview
