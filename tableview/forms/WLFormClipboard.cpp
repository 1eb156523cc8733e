// Text replace, pasting rows or a column from the clipboard and copying the
// current row or column; the texts are built in engine/GridClipboard.
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "platform/dialogs/dialog_host.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::tableview {

namespace {

// The owner is the action's parent and so deletes it. Adding the action to the owner's own list is
// what lets its window-wide shortcut work even when no menu holds it. A null `keys` leaves it
// without a shortcut.
QAction* ClipAction(QWidget* owner, const char* name, const char* caption, const char* keys) {
  auto* a = new QAction(QString::fromUtf8(caption), owner);
  a->setObjectName(name);
  a->setShortcutContext(Qt::WindowShortcut);
  if (keys) a->setShortcut(QKeySequence(QString::fromUtf8(keys)));
  owner->addAction(a);
  return a;
}

// The old content goes even when `text` is empty, which happens when Koprovatoznaendky1Click finds
// no marked row.
void SetClipboardText(const std::string& text) {
  QClipboard* clip = QApplication::clipboard();
  clip->clear();
  clip->setText(QString::fromStdString(text));
}

}  // namespace

// Must run before MPovolVkladatSchranku, which uses these pointers. Until that call replacing is
// disabled and the paste items are hidden.
void THrprik::SetUpClipboard() {
  MNahradtext = ClipAction(this, "MNahradtext", "Nahraď text", "Ctrl+R");
  MNahradtext->setEnabled(false);
  MPovolReplace = ClipAction(this, "MPovolReplace", "Povolit replace", "Ctrl+Alt+R");
  VlozRdSchranka = ClipAction(this, "VlozRdSchranka", "Vložit data ze schránky", "Ctrl+Shift+V");
  VlozRdSchranka->setVisible(false);
  MnVlozitRadkySchr = ClipAction(this, "MnVlozitRadkySchr", "Vložit data ze schránky", nullptr);
  MnVlozitSloupecSchr = ClipAction(this, "MnVlozitSloupecSchr", "Vložit sloupec ze schránky", nullptr);
  for (QAction* a : {MnVlozitRadkySchr, MnVlozitSloupecSchr}) {
    a->setVisible(false);
    PopMemu->addAction(a);
  }
  KopirovatRadekAkt = ClipAction(this, "KopirovatRadekAkt", "Kopírovat aktuální řádek", nullptr);
  KopirovatSloupec = ClipAction(this, "KopirovatSloupec", "Kopírovat aktualni sloupec", nullptr);
  // The pop-up menu has copy items of its own. Both items of a pair are connected to one handler
  // below, so a change in the handler reaches both.
  auto* pop_row = PopMemu->addAction("Kopírovat aktuální řádek");
  pop_row->setObjectName("PKopirovatRadek");
  auto* pop_col = PopMemu->addAction("Kopírovat aktuální sloupec");
  pop_col->setObjectName("PKopirovatSloupec");
  Koprovatoznaendky1 = ClipAction(this, "Koprovatoznaendky1", "Kopírovat označené  řádky", nullptr);
  connect(Koprovatoznaendky1, &QAction::triggered, this, [this] { Koprovatoznaendky1Click(); });
  connect(MnVlozitSloupecSchr, &QAction::triggered, this, [this] { MnVlozitSloupecSchrClick(); });
  connect(MNahradtext, &QAction::triggered, this, [this] { MNahradtextClick(); });
  connect(MPovolReplace, &QAction::triggered, this, [this] { MPovolReplaceExecute(); });
  for (QAction* a : {VlozRdSchranka, MnVlozitRadkySchr})
    connect(a, &QAction::triggered, this, [this] { MnVlozitRadkySchrClick(); });
  for (QAction* a : {KopirovatRadekAkt, pop_row}) connect(a, &QAction::triggered, this, [this] { KopirovatRadek(); });
  for (QAction* a : {KopirovatSloupec, pop_col})
    connect(a, &QAction::triggered, this, [this] { KopirovatSloupecClick(); });
}

// Replacing is greyed out or enabled, while the paste items disappear or appear. Qt does not fire
// the shortcut of an invisible action, so hiding VlozRdSchranka turns Ctrl+Shift+V off as well.
void THrprik::MPovolVkladatSchranku(bool enable) {
  MNahradtext->setEnabled(enable);
  for (QAction* a : {VlozRdSchranka, MnVlozitRadkySchr, MnVlozitSloupecSchr}) a->setVisible(enable);
}

// A cancelled dialog gives an empty answer and, like a phrase that does not match, changes nothing
// and shows no message. This path can only switch the items on.
void THrprik::MPovolReplaceExecute() {
  platform::TextRequest request;
  request.caption = "Replace(programové nastavení)";
  request.prompt = "Zadej povolení replace";
  request.secret = true;  // a passphrase is not echoed
  const auto answer = platform::dialog_host().ask_text(request);
  if (answer && IsReplacePassphrase(*answer)) MPovolVkladatSchranku(true);
}

void THrprik::MNahradtextClick() {
  // Covers a direct call of the method; Qt itself does not trigger a disabled action.
  if (!MNahradtext->isEnabled()) return;
  if (Edit.Saving()) {
    VarovaniNaUkladani();
    return;
  }
  Stringgrid->setFocus();
  Stringgrid->ShowReplaceDialog(this);
}

// Lays the clipboard over the grid from the selection's top left corner. With Left 2 and Top 5,
// the third field of the second line (k = 2, m = 1) goes to column 4, row 6.
void THrprik::MnVlozitRadkySchrClick() {
  const std::string text = QApplication::clipboard()->text().toStdString();
  if (text.empty()) return;
  // Set once for the whole paste and after the test for empty text, so an empty clipboard leaves
  // the flag alone.
  NastavPriznakEdit(true);
  auto& g = *Stringgrid;
  const auto sel = g.Selection();
  const auto lines = ClipboardLines(text, false);
  for (std::size_t m = 0; m < lines.size(); ++m) {
    const int row = sel.Top + static_cast<int>(m);
    // Lines that reach past the last row are dropped, no row is added for them. Fields past the
    // last column are dropped the same way.
    if (row >= g.RowCount()) break;
    const auto fields = SplitTabFields(lines[m]);
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const int col = sel.Left + static_cast<int>(k);
      if (col >= g.ColCount()) break;
      // A cell that may not be edited still uses up its field, so the fields after it keep their
      // columns.
      if (g.IsCellEditable(col, row)) g.SetCells(col, row, fields[k]);
    }
  }
  g.InvalidateGrid();
}

// Works downwards from the current cell, one line to a row: from row 4 the third line meets row 6.
// The selection plays no part here, unlike in the paste of rows.
void THrprik::VlozSloupecSchranky(TPasteColumnMode mode) {
  const std::string text = QApplication::clipboard()->text().toStdString();
  if (text.empty()) return;
  NastavPriznakEdit(true);
  auto& g = *Stringgrid;
  const int col = g.Col();
  const auto lines = ClipboardLines(text, true);
  for (std::size_t m = 0; m < lines.size(); ++m) {
    const int row = g.Row() + static_cast<int>(m);
    if (row >= g.RowCount()) break;
    // The cell's present text is read before it is overwritten, because adding, subtracting and
    // joining need it. A locked cell uses up its line.
    if (g.IsCellEditable(col, row)) g.SetCells(col, row, PasteColumnText(mode, g.GetCells(col, row), lines[m]));
  }
  g.InvalidateGrid();
}

void THrprik::MnVlozitSloupecSchrClick() {
  if (QApplication::clipboard()->text().isEmpty()) return;
  const std::vector<std::string> items{"Nahradit", "Přičíst", "Odečíst", "Přidat za", "Přidat před"};
  const int choice = FChoosePasteMode ? FChoosePasteMode(items)
                                      : ui::ShowSelectionDialog(items, 1, "Vyberte způsob vložení", "");
  // The order must match `items`, since the dialog's answer is a position counted from 1: choice
  // 4, "Přidat za", takes index 3, which is Append.
  static constexpr TPasteColumnMode kModes[] = {TPasteColumnMode::Replace, TPasteColumnMode::Add,
                                                TPasteColumnMode::Subtract, TPasteColumnMode::Append,
                                                TPasteColumnMode::Prepend};
  // Keeps the index below inside the table; an answer outside 1 to 5 gives the paste up.
  if (choice < 1 || choice > 5) return;
  VlozSloupecSchranky(kModes[choice - 1]);
}

// Gathers the marked rows from top to bottom. The loop starts at row 0, so a marked header row is
// copied too, while column 0 is left out.
void THrprik::Koprovatoznaendky1Click() {
  auto& g = *Stringgrid;
  std::string text;
  std::vector<std::string> texts;
  for (int r = 0; r < g.RowCount(); ++r) {
    // A row counts as marked by its cell in column 1, so the grid's width is tested before that
    // cell is asked about.
    if (g.ColCount() < 2 || !g.IsCellMarked(1, r)) continue;
    texts.clear();
    for (int c = 1; c < g.ColCount(); ++c) texts.push_back(g.GetCells(c, r));
    text += ClipboardRowText(texts);
  }
  SetClipboardText(text);
}

void THrprik::KopirovatRadek() {
  auto& g = *Stringgrid;
  std::vector<std::string> texts;
  for (int c = 1; c < g.ColCount(); ++c) texts.push_back(g.GetCells(c, g.Row()));
  SetClipboardText(ClipboardRowText(texts));
}

// Starts at row 1, so the column's heading stays out of the copied text.
void THrprik::KopirovatSloupecClick() {
  auto& g = *Stringgrid;
  std::vector<std::string> texts;
  for (int r = 1; r < g.RowCount(); ++r) texts.push_back(g.GetCells(g.Col(), r));
  SetClipboardText(ClipboardColumnText(texts));
}

}  // namespace pel::tableview
