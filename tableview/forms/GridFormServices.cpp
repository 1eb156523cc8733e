/*
 * Works directly on the grid of an edit form, with nothing kept between calls except what the
 * form, the grid and its column definitions hold. Row 0 is the header and column 0 the row
 * numbers, which is why several loops and checks start at 1. Hiding and showing work as a pair: a
 * width of 0 marks a hidden column, and its former width waits in the column's definition.
 */
#include "tableview/forms/GridFormServices.h"

#include <QFontMetrics>
#include <QPalette>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "tableview/engine/WU_RolujCore.h"

namespace pel::tableview {

namespace {

// Pixel sizes are scaled the way the form always did: to the nearest
// integer, halves to the even one (not money, so not the rounding helper).
int RoundPixels(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

void ZapisHlasku(THrprik& form, int row, int col, const std::string& text) {
  form.Stringgrid->SetCellMessage(col, row, core::utf8_substr(text, 0, 255));
  if (col == form.Stringgrid->Col() && row == form.Stringgrid->Row()) form.PrekresliNavazujici(row, col);
}

int ZjistiPoradiSloupce(const THrprik& form, const std::string& ident, bool only_editable) {
  const ui::TKovraGrid& g = *form.Stringgrid;
  for (int c = 0; c < g.ColCount(); ++c) {
    if (!SameIdent(g.GetColumnName(c), ident)) continue;
    if (only_editable && !g.GetColumnEditable(c)) continue;
    return c;
  }
  return -1;
}

void PosunNaAliasSloupec(THrprik& form, const std::string& ident) {
  ui::TKovraGrid& g = *form.Stringgrid;
  int found = -1;
  for (int c = 0; c < g.ColCount(); ++c) {
    if (!SameIdent(g.GetColumnName(c), ident)) continue;
    // A second match ends the search with the cursor unmoved, so the whole grid is scanned before
    // any jump.
    if (found >= 0) return;  // several columns carry it
    found = c;
  }
  if (found >= 0 && g.isEnabled()) g.SetCol(found);
}

void HideColumn(THrprik& form, int col) {
  ui::TKovraGrid& g = *form.Stringgrid;
  if (col < 0 || col >= g.ColCount()) return;
  // The width must be kept before it is set to 0. Hiding a column that is already hidden keeps 0,
  // and ShowHiddenColumns then measures the texts instead.
  if (ui::TParSloupce* p = g.GetColumnParams(col); p != nullptr && p->Definition != nullptr)
    p->Definition->Width = g.ColWidths(col);
  g.SetColWidths(col, 0);
}

void HideCurrentColumn(THrprik& form) {
  const ui::TKovraGrid& g = *form.Stringgrid;
  if (g.Col() != 0 && g.Row() != 0) HideColumn(form, g.Col());
}

void ShowHiddenColumns(THrprik& form) {
  ui::TKovraGrid& g = *form.Stringgrid;
  const QFontMetrics metrics(g.font());
  for (int c = 1; c < g.ColCount(); ++c) {
    if (g.ColWidths(c) != 0) continue;
    const ui::TParSloupce* p = g.GetColumnParams(c);
    int width = p != nullptr && p->Definition != nullptr ? p->Definition->Width : 10;
    // Each text gets 8 extra pixels, so a column of empty cells comes back 8 wide and stays
    // visible.
    if (width == 0) {
      // The widest text of the column, header included.
      for (int r = 0; r < g.RowCount(); ++r)
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(g.GetCells(c, r))) + 8);
    }
    g.SetColWidths(c, width);
  }
}

void LockColumnsUpTo(THrprik& form, int col) {
  ui::TKovraGrid& g = *form.Stringgrid;
  // Column 0 alone is refused, and at least one column must stay unfixed: with 5 columns, col 3
  // fixes columns 0 to 3, while col 4 does nothing.
  if (col >= 1 && col + 1 < g.ColCount()) g.SetFixedCols(col + 1);
}

void UnlockColumns(THrprik& form) { form.Stringgrid->SetFixedCols(1); }

void GridZoom(THrprik& form, double factor) {
  ui::TKovraGrid& g = *form.Stringgrid;
  const double f = core::StoreAsReal48(factor);
  // Rounding at each step makes small sizes uneven: a row of 18 stays 18 at 1.025 (18.45) but
  // drops to 17 at 0.97 (17.46).
  for (int c = 0; c < g.ColCount(); ++c) g.SetColWidths(c, RoundPixels(g.ColWidths(c) * f));
  for (int r = 0; r < g.RowCount(); ++r) g.SetRowHeights(r, RoundPixels(g.RowHeights(r) * f));
  // Needs the row heights already scaled: a new header height of 18 gives 11.7, so font size 12,
  // and never less than 1.
  g.SetDefFontSize(std::max(1, RoundPixels(g.RowHeights(0) * 0.65)));
  const QRect cell = g.CellRect(0, 0);
  form.SortButton->setGeometry(cell.left() + 2, cell.top() + 2, cell.width(), cell.height());
}

void NastavReadOnlyColor(THrprik& form) {
  QPalette pal = form.Stringgrid->palette();
  pal.setColor(QPalette::Base, QColor(0xB0, 0xFF, 0xCF));
  form.Stringgrid->setPalette(pal);
}

void SortByDefaultState(THrprik& form, int row) {
  if (form.FLastSortColumn != 0) {
    form.Stringrid1Sort(form.FSortColumn, form.Stringgrid->Row(), form.FSortAscending);
  } else {
    form.SortByKeys(form.Stringgrid->Row(), true);
  }
  // Set after the sort, so the number means a position in the new order, not the record that stood
  // there before.
  if (row >= 1 && row < form.Stringgrid->RowCount()) form.Stringgrid->SetRow(row);
}

}  // namespace pel::tableview
