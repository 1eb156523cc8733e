// The grid form's column-group frame (four thin panels round the columns
// of a group), its message and note bars, the sort button and help.

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include "core/text/S_STR.h"
#include "tableview/engine/WU_RolujCore.h"
#include "tableview/forms/FSortDlg.h"
#include "tableview/forms/GridFormServices.h"
#include "tableview/forms/WLForm.h"
#include "ui/viewers/FileInfo.h"

namespace pel::tableview {

namespace {

// The only column carrying the identifier: -1 none, -2 several.
int GroupColumn(const ui::TKovraGrid& g, const std::string& ident) {
  const std::string wanted = core::TrimSpaces(ident);
  int found = -1;
  for (int c = 0; c < g.ColCount(); ++c) {
    if (!SameIdent(core::TrimSpaces(g.GetColumnName(c)), wanted)) continue;
    if (found >= 0) return -2;
    found = c;
  }
  return found;
}

}  // namespace

void THrprik::VypisHlaskuBar(const std::string& text) {
  FMessageBar = text;
  if (FOnMessageBar) FOnMessageBar(text);
}

void THrprik::VypisPoznamkuBar(const std::string& text) {
  FNoteBar = text;
  if (FOnNoteBar) FOnNoteBar(text);
}

// ---- the frame's panels

namespace {

struct TFrameLimits {
  int left, top, right, bottom;
};

TFrameLimits Limits(const THrprik& f) {
  const QRect g = f.Stringgrid->geometry();
  // The panels may reach down to the bottom of the area the grid sits in.
  const QWidget* area = f.Stringgrid->parentWidget();
  const int bottom = area ? area->height() : g.bottom() + 1;
  return {g.left(), g.top(), g.left() + g.width(), std::max(g.top(), bottom)};
}

}  // namespace

void THrprik::SetFrameLeft(int x) {
  const TFrameLimits l = Limits(*this);
  FFrameLeft = std::clamp(x, l.left, l.right);
  if (FFrameLeft + FFrameWidth > l.right) FFrameWidth = l.right - FFrameLeft;
  Panel1L->setGeometry(FFrameLeft, FFrameTop, Panel1L->width(), FFrameHeight);
  Panel2H->setGeometry(FFrameLeft, FFrameTop, FFrameWidth, Panel2H->height());
  Panel3D->setGeometry(FFrameLeft, FFrameTop + FFrameHeight - Panel3D->height(), FFrameWidth, Panel3D->height());
  Panel4P->move(FFrameLeft + FFrameWidth - Panel4P->width(), FFrameTop);
}

void THrprik::SetFrameTop(int y) {
  const TFrameLimits l = Limits(*this);
  FFrameTop = std::clamp(y, l.top, l.bottom);
  if (FFrameTop + FFrameHeight > l.bottom) FFrameHeight = l.bottom - FFrameTop;
  Panel1L->setGeometry(FFrameLeft, FFrameTop, Panel1L->width(), FFrameHeight);
  Panel2H->move(FFrameLeft, FFrameTop);
  Panel4P->setGeometry(FFrameLeft + FFrameWidth - Panel4P->width(), FFrameTop, Panel4P->width(), FFrameHeight);
  Panel3D->move(FFrameLeft, FFrameTop + FFrameHeight - Panel3D->height());
}

void THrprik::SetFrameWidth(int w) {
  const TFrameLimits l = Limits(*this);
  FFrameWidth = std::max(0, std::min(w, l.right - FFrameLeft));
  Panel2H->resize(FFrameWidth, Panel2H->height());
  Panel3D->resize(FFrameWidth, Panel3D->height());
  Panel4P->move(FFrameLeft + FFrameWidth - Panel4P->width(), FFrameTop);
}

void THrprik::SetFrameHeight(int h) {
  const TFrameLimits l = Limits(*this);
  FFrameHeight = std::max(0, std::min(h, l.bottom - FFrameTop));
  Panel1L->resize(Panel1L->width(), FFrameHeight);
  Panel4P->resize(Panel4P->width(), FFrameHeight);
  Panel3D->move(FFrameLeft, FFrameTop + FFrameHeight - Panel3D->height());
}

bool THrprik::PlaceGroupFrame(int row, int col, bool flag, bool* in_group) {
  if (in_group) *in_group = false;
  ui::TKovraGrid& g = *Stringgrid;
  if (!g.isVisible() || g.RowCount() < 1 || g.ColCount() < 1 || g.VisibleRowCount() < 1 ||
      g.VisibleColCount() < 1)
    return false;
  if (!FOnCellFrame) return true;
  if (col < 0 || col >= g.ColCount()) return false;
  std::string first = g.GetColumnName(col);
  std::string last = first;
  if (!FOnCellFrame(first, last, flag)) return true;
  if (in_group) *in_group = true;
  int first_col = GroupColumn(g, first);
  int last_col = GroupColumn(g, last);
  if (first_col == -1 || last_col == -1) return false;
  if (first_col == -2) first_col = col;
  if (last_col == -2) last_col = col;
  first_col = std::max(first_col, g.LeftCol());
  if (last_col < first_col) return false;
  const QRect grid = g.geometry();
  const int top_row = std::max(0, std::min(row, g.RowCount() - 1));
  const int left = grid.left() + g.CellRect(first_col, top_row).left();
  const int last_visible = g.LeftCol() + g.VisibleColCount() - 1;
  const int width = last_col > last_visible ? grid.left() + grid.width() - left + 4
                                            : grid.left() + g.CellRect(last_col, top_row).right() + 1 - left + 4;
  // Down to the last visible row, and a little further: the setters clip it.
  const int last_row = std::min(g.RowCount() - 1, g.TopRow() + g.VisibleRowCount() - 1);
  const int height = g.CellRect(first_col, last_row).bottom() + 1 + 20;
  FFrameWidth = 0;
  FFrameHeight = 0;
  SetFrameLeft(left);
  SetFrameTop(grid.top());
  SetFrameWidth(width);
  SetFrameHeight(height);
  return true;
}

void THrprik::VykresliRam(int row, int col, bool flag) {
  if (row < 0) row = Stringgrid->Row();
  if (col < 0) col = Stringgrid->Col();
  bool in_group = false;
  // A column outside every group shows no frame, rather than the last
  // group's frame where it stood.
  const bool show = FOnCellFrame && PlaceGroupFrame(row, col, flag, &in_group) && in_group;
  for (QWidget* p : {Panel1L, Panel2H, Panel3D, Panel4P}) {
    p->setVisible(show);
    if (show) p->raise();
  }
}

void THrprik::JumpToGroupStart() {
  if (!FOnCellFrame) return;
  std::string first = Stringgrid->GetColumnName(Stringgrid->Col());
  std::string last = first;
  bool flag = false;
  if (FOnCellFrame(first, last, flag)) PosunNaAliasSloupec(*this, first);
}

// ---- sorting from the "S" button

bool THrprik::NastavSort() {
  TSortDlg dlg(this);
  auto& g = *Stringgrid;
  dlg.SortGrid->setRowCount(std::max(0, g.ColCount() - 1));
  if (FSortItems.empty()) NastavSortPol(FSortText);
  for (int i = 0; i < static_cast<int>(FSortItems.size()) && i < dlg.SortGrid->rowCount(); ++i) {
    const std::string& item = FSortItems[static_cast<std::size_t>(i)];
    if (item.empty()) continue;
    const int col = ZjistiPoradiSloupce(*this, item.substr(0, item.size() - 1), false);
    auto* caption = new QTableWidgetItem(col >= 0 ? QString::fromStdString(g.GetCells(col, 0)) : QString());
    // The row carries its column with it when the user moves it.
    caption->setData(Qt::UserRole, QString::fromStdString(col >= 0 ? g.GetColumnName(col) : std::string()));
    dlg.SortGrid->setItem(i, 1, caption);
    dlg.SortGrid->setItem(i, 2, new QTableWidgetItem(item.back() == 'S' ? "Sestupně" : "Vzestupně"));
  }
  dlg.SortGrid->setColumnWidth(1, 150);
  dlg.SortGrid->setColumnWidth(0, 20);
  dlg.SetCiselnik();
  if (dlg.exec() != QDialog::Accepted) return false;
  FSortItems.clear();
  for (int r = 0; r < dlg.SortGrid->rowCount(); ++r) {
    const QTableWidgetItem* caption = dlg.SortGrid->item(r, 1);
    const QTableWidgetItem* direction = dlg.SortGrid->item(r, 2);
    if (!caption || !direction || direction->text().isEmpty()) continue;
    FSortItems.push_back(caption->data(Qt::UserRole).toString().toUpper().toStdString() +
                         direction->text().left(1).toStdString());
  }
  return true;
}

void THrprik::SortButtonMouseUp(Qt::MouseButton button) {
  if (button == Qt::RightButton) {
    if (!NastavSort()) return;
    SaveSettings();
  } else if (button != Qt::LeftButton) {
    return;
  }
  SortByKeys(Stringgrid->Row(), true);
}

// ---- help

void THrprik::SetHelpContexts(int context) {
  FHelpContext = context;
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Stringgrid)})
    w->setProperty("helpContext", context);
}

void THrprik::Aktuln1Click() {
  Context().ShowHelp(FHelpContext);
}

void THrprik::Obsah1Click() {
  Context().ShowHelp(50000);
}

void THrprik::MVerzeClick() { ui::ShowVersionDialog(this); }

}  // namespace pel::tableview
