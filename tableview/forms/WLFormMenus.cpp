// Row removal of the edit menu, the date reversal of a column and the pop-up
// items that list screens add to the grid form.

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/forms/GridFormServices.h"
#include "tableview/forms/TabVyberKmenF.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

// Counts code points, not bytes: continuation bytes, whose top two bits are 10, are skipped. "Kč"
// takes three bytes and gives 2, so the width used for padding matches what the user sees.
int CharCount(const std::string& utf8) {
  int n = 0;
  for (unsigned char ch : utf8) n += (ch & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The items go above the menu's own, in the order given.
void InsertOnTop(THrprik& form, QMenu* menu, const std::vector<std::pair<const char*, std::function<void()>>>& items) {
  // The first action is read once and stays the insertion point, so items inserted one after
  // another keep their given order above it. An empty menu gives null here, and Qt then appends.
  QAction* before = menu->actions().value(0);
  for (const auto& [caption, run] : items) {
    auto* a = new QAction(QString::fromUtf8(caption), &form);
    // A caption of "-" makes a separator, which is never connected. An ordinary item with a null
    // function would show but do nothing.
    if (std::string(caption) == "-") a->setSeparator(true);
    else if (run) QObject::connect(a, &QAction::triggered, &form, run);
    menu->insertAction(before, a);
  }
}

}  // namespace

// One pass instead of a row at a time, so that a table of thousands of rows
// is cleared at once.
void THrprik::RemoveRowsAtOnce(std::vector<int> rows) {
  // RowRemovable may show its message only for the first refused row, so clearing many refused
  // rows gives one box and not hundreds. Refused rows leave the list and the others go on.
  bool refused = false;
  std::erase_if(rows, [&](int r) {
    if (RowRemovable(r, !refused)) return false;
    refused = true;
    return true;
  });
  if (rows.empty()) return;
  auto& g = *Stringgrid;
  // Must be worked out before the deletion, since the texts are gone afterwards. Removing only
  // empty rows leaves the edit flag alone.
  bool changed = false;
  for (int r : rows) changed = changed || !JeprazdnyRadek(r);
  // The last row is emptied, not removed: it takes its columns' editing
  // again only then, a kept row stays as closed as it was.
  const bool last_emptied = std::find(rows.begin(), rows.end(), g.RowCount() - 1) != rows.end();
  DeleteRowsByList(rows);
  // DeleteRowsByList opens the last row's cells to empty them; here they get their columns'
  // setting back. The row is looked up by the new count: with rows 2 and 5 of 5 removed, the
  // emptied row is now row 4.
  const int last = g.RowCount() - 1;
  if (last_emptied)
    for (int c = 0; c < g.ColCount(); ++c) g.SetCellEditable(c, last, g.GetColumnEditable(c));
  if (changed) NastavPriznakEdit(true);
  UlozBunku(g.Col(), g.Row());
  RowDeletedNotice();
  RefreshLowerTotals(false);
  if (FMaxRows >= g.RowCount()) NastavRozmery();
}

// Row 0 is the header and stays. RemoveRowsAtOnce decides which of the listed rows may go, and the
// last one is emptied there, not removed.
void THrprik::AOdstrRadky() {
  if (!FocusGrid()) return;
  std::vector<int> rows;
  for (int r = Stringgrid->RowCount() - 1; r >= 1; --r) rows.push_back(r);
  RemoveRowsAtOnce(rows);
}

void THrprik::AOdstrOznRadky() {
  if (!FocusGrid()) return;
  std::vector<int> rows;
  for (int r = Stringgrid->RowCount() - 1; r >= 1; --r)
    if (IsRowMarked(r)) rows.push_back(r);
  RemoveRowsAtOnce(rows);
}

void THrprik::MnUpravPolTabClick() { ShowTableItemChoice(FTableId); }

void THrprik::ReverseDateColumn() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Puts the cursor back on the early return and on an exception as well.
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  auto& g = *Stringgrid;
  const int col = g.Col();
  // The format is read from the first data row, so a table with only its header does not count as
  // a date column by format. Any answer but Yes leaves the column as it is.
  const bool date_kind = g.RowCount() > 1 && static_cast<core::TTypDat>(g.GetCellFormatCode(col, 1)) ==
                                                 core::TTypDat::TDDate;
  if (g.GetColumnName(col).find("abc") == std::string::npos && !date_kind &&
      platform::ask("Kovra", "Sloupec pravděpodobně není datum, chcete jej opravdu otočit ?.", 'W',
                    platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
    return;
  for (int r = g.RowCount() - 1; r >= 1; --r) {
    const std::string text = g.GetCells(col, r);
    const std::string trimmed = core::TrimSpaces(text);
    // The width passed is the cell's length before trimming, counted in characters: a
    // ten-character date with two blanks asks for 12, an empty cell for 0.
    g.SetCells(col, r, core::PadRightToWidth(" ", ReverseDottedDate(trimmed), CharCount(text)));
  }
  g.viewport()->update();
}

void THrprik::ConnectZoomKeys() {
  connect(ZoomPlus, &QAction::triggered, this, [this] { GridZoom(*this, kZoomIn); });
  connect(ZoomMinus, &QAction::triggered, this, [this] { GridZoom(*this, kZoomOut); });
}

void THrprik::PridejExpMenuTyp3() {
  // Both inserts go before the item that was first on entry, so the date item comes first and the
  // separator under it.
  QAction* before = PopMemu->actions().value(0);
  auto* a = new QAction("Otoč datum", this);
  a->setToolTip("Otočí datum ve sloupci");
  connect(a, &QAction::triggered, this, [this] { ReverseDateColumn(); });
  PopMemu->insertAction(before, a);
  auto* sep = new QAction("-", this);
  sep->setSeparator(true);
  PopMemu->insertAction(before, sep);
}

void THrprik::PridejExpMenu() {
  auto* menu = new QMenu("Export do souboru", this);
  menu->setObjectName("MExportDoSouboru");
  QAction* marked = menu->addAction("Jen označené");
  connect(marked, &QAction::triggered, this, [this] { AExportOznacenaDataToFileExecute(); });
  QAction* all = menu->addAction("Všechny");
  connect(all, &QAction::triggered, this, [this] { AExportDataToFileExecute(); });
  menuBar()->insertMenu(menuBar()->actions().value(0), menu);
  MUlozitZmeny->setVisible(false);
  InsertOnTop(*this, PopMemu,
              {{"Přidej součtový řádek - Jen označené", [this] { FnPridejSoucetRadekVybrani(); }},
               {"Přidej součtový řádek", [this] { FnPridejSoucetRadek(); }},
               {"-", nullptr},
               {"Sečti stejné položky sloupce a přidej", [this] { SoucetStejnPolSloupecAPridej(); }},
               {"Sečti stejné položky sloupce", [this] { SoucetStejnPolSloupec(); }},
               {"Odeber součtové řádky", [this] { RemoveSumRows(); }},
               {"-", nullptr},
               {"Zamkni po sloupec", [this] { LockColumnsUpTo(*this, Stringgrid->Col()); }},
               {"Odemkni všechny sloupce", [this] { UnlockColumns(*this); }},
               {"-", nullptr},
               {"Skryj nulové a prázdné sloupce", [this] { SkryjPrazdneANuloveSloupce(); }},
               {"Skryj sloupec", [this] { HideCurrentColumn(*this); }},
               {"Zobraz všechny skryté sloupce", [this] { ShowHiddenColumns(*this); }}});
  // Called last so that the date item and its separator land above the block just inserted; called
  // before InsertOnTop they would end up under it.
  PridejExpMenuTyp3();
}

void THrprik::PridejExpMenuTyp4() {
  InsertOnTop(*this, PopMemu,
              {{"Přidej součtový řádek", [this] { FnPridejSoucetRadek(); }},
               {"Přidej součtový řádek - Jen označené", [this] { FnPridejSoucetRadekVybrani(); }},
               {"Odeber součtové řádky", [this] { RemoveSumRows(); }}});
}

void THrprik::PridejExpMenuTyp2() {
  InsertOnTop(*this, PopMemu,
              {{"-", nullptr},
               {"Sečti stejné položky sloupce a přidej", [this] { SoucetStejnPolSloupecAPridej(); }},
               {"Odeber součtové řádky", [this] { RemoveSumRows(); }},
               {"-", nullptr},
               {"Skryj nulové a prázdné sloupce", [this] { SkryjPrazdneANuloveSloupce(); }},
               {"Skryj sloupec", [this] { HideCurrentColumn(*this); }},
               {"Zobraz všechny skryté sloupce", [this] { ShowHiddenColumns(*this); }}});
}

}  // namespace pel::tableview
