// Group sums, total rows and column statistics of the grid form: the texts
// go to the engine (tableview/engine/GridSums) and the results come back as
// grid rows whose cells carry the sum mark.
#include <QApplication>
#include <QMenu>

#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/GridSums.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

// The hourglass and the hidden grid for the length of one operation, put
// back on every way out.
class BusyGrid {
 public:
  explicit BusyGrid(QWidget* grid) : grid_(grid), visible_(grid->isVisible()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grid_->setUpdatesEnabled(false);
  }
  ~BusyGrid() {
    // Turning updates back on makes Qt schedule a repaint, so the changed rows appear once, at the
    // end.
    grid_->setUpdatesEnabled(true);
    grid_->setVisible(visible_);
    QApplication::restoreOverrideCursor();
  }
  BusyGrid(const BusyGrid&) = delete;
  BusyGrid& operator=(const BusyGrid&) = delete;

 private:
  QWidget* grid_;
  bool visible_;
};

}  // namespace

// Only column 1 is asked, so code that makes a sum row must mark at least that cell. SetSumMark
// takes the row first, while the grid's own call takes the column first.
bool THrprik::IsSumRow(int row) const { return Stringgrid->GetCellSumMark(1, row) == 1; }

void THrprik::SetSumMark(int row, int col, std::uint8_t value) { Stringgrid->SetCellSumMark(col, row, value); }

namespace {

// Place 0 stays empty so that the index of a text is its grid column. RulesOf fills its names the
// same way, so texts and rules match by index.
std::vector<TRowTexts> SelectedRowTexts(const ui::TKovraGrid& g, const std::vector<int>& rows) {
  std::vector<TRowTexts> out;
  out.reserve(rows.size());
  for (int r : rows) {
    TRowTexts t(static_cast<std::size_t>(g.ColCount()));
    for (int c = 1; c < g.ColCount(); ++c) t[static_cast<std::size_t>(c)] = g.GetCells(c, r);
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<TSumRule> RulesOf(const ui::TKovraGrid& g, const std::vector<std::string>& keep,
                              const std::vector<std::string>& dash) {
  std::vector<std::string> idents(static_cast<std::size_t>(g.ColCount()));
  for (int c = 1; c < g.ColCount(); ++c) idents[static_cast<std::size_t>(c)] = g.GetColumnName(c);
  return SumRulesForColumns(idents, keep, dash);
}

}  // namespace

void THrprik::SoucetStejnPolSloupec() {
  auto& g = *Stringgrid;
  const int col = g.Col();
  if (col <= 0 || DataRows() < 2 || g.ColCount() < 2) return;
  BusyGrid busy(Stringgrid);
  // All data rows go in, old sum rows too, with total telling them apart. As rows holds 1, 2, 3
  // and so on, a group's first place plus one is its grid row.
  std::vector<int> rows(static_cast<std::size_t>(DataRows()));
  std::vector<bool> total(rows.size());
  for (int r = 1; r <= DataRows(); ++r) {
    rows[static_cast<std::size_t>(r - 1)] = r;
    total[static_cast<std::size_t>(r - 1)] = IsSumRow(r);
  }
  const auto rules = RulesOf(g, FSumKeepColumns, FSumDashColumns);
  const auto groups = GroupRowsByColumn(SelectedRowTexts(g, rows), col, rules, total);
  // Each row is marked for removal, then the first row of each group is taken back. Of three rows
  // with groups starting at places 0 and 1, rows 1 and 2 stay with their group's texts and row 3
  // goes.
  std::vector<bool> remove(rows.size(), true);
  for (const auto& group : groups) {
    const int r = group.first + 1;
    remove[static_cast<std::size_t>(group.first)] = false;
    for (int c = 1; c < g.ColCount(); ++c) {
      if (c != col) g.SetCells(c, r, group.texts[static_cast<std::size_t>(c)]);
      // A group that took in other rows is marked in all its columns; a row that stood alone is
      // marked only where the rule is not Keep.
      if (!group.absorbed || rules[static_cast<std::size_t>(c)] != TSumRule::Keep) SetSumMark(r, c, 1);
    }
    if (group.absorbed || rules[0] != TSumRule::Keep) SetSumMark(r, 0, 1);
  }
  Stringgrid->RemoveDataRows(remove);
  g.InvalidateGrid();
  Ciselnik();
}

void THrprik::SoucetStejnPolSloupecAPridej() {
  auto& g = *Stringgrid;
  const int col = g.Col();
  if (col <= 0 || DataRows() < 2) return;
  BusyGrid busy(Stringgrid);
  std::vector<int> rows;
  // Earlier sum rows are left out, so an amount is not added in twice and no row has to be flagged
  // as a total.
  for (int r = 1; r <= DataRows(); ++r)
    if (!IsSumRow(r)) rows.push_back(r);
  const auto rules = RulesOf(g, FSumKeepColumns, FSumDashColumns);
  const auto groups = GroupRowsByColumn(SelectedRowTexts(g, rows), col, rules, {});
  // The position is fixed before the inserts; at + 1 stays right for each of them, since only rows
  // below the current one move.
  const int at = g.Row();
  // Each group row goes directly below the current row, so the last group
  // ends up first.
  for (const auto& group : groups) {
    g.InsertRow(at + 1);
    DodejDefaultniHodnoty(at + 1);
    for (int c = 1; c < g.ColCount(); ++c) {
      // Written after the defaults, so the group's texts win over a default value.
      g.SetCells(c, at + 1, group.texts[static_cast<std::size_t>(c)]);
      SetSumMark(at + 1, c, 1);
    }
  }
  OdstranPrazDneRadky();
  g.InvalidateGrid();
  Ciselnik();
}

void THrprik::PridejSoucetRadek(bool only_marked) {
  auto& g = *Stringgrid;
  if (DataRows() < 2) return;
  std::vector<int> rows;
  for (int r = 1; r <= DataRows(); ++r)
    if (!IsSumRow(r) && (!only_marked || IsRowMarked(r))) rows.push_back(r);
  if (rows.size() < 2) {
    platform::show_message(platform::kInfoCaption, "Řádky pro součet nenalezeny.", 'W');
    return;
  }
  const auto rules = RulesOf(g, FSumKeepColumns, FSumDashColumns);
  const auto texts = SelectedRowTexts(g, rows);
  // The total starts as a copy of the first row's texts, so the merge begins with the second row.
  // The check above makes sure that there are two, as a lone row would only be repeated.
  TRowTexts total = texts.front();
  for (std::size_t i = 1; i < texts.size(); ++i) MergeSumRow(total, texts[i], rules, -1);
  const int at = g.Row();
  g.InsertRow(at + 1);
  DodejDefaultniHodnoty(at + 1);
  for (int c = 1; c < g.ColCount(); ++c) {
    g.SetCells(c, at + 1, total[static_cast<std::size_t>(c)]);
    SetSumMark(at + 1, c, 1);
  }
  OdstranPrazDneRadky();
  g.InvalidateGrid();
  Ciselnik();
}

void THrprik::RemoveSumRows() {
  auto& g = *Stringgrid;
  std::vector<bool> remove(static_cast<std::size_t>(std::max(DataRows(), 0)), false);
  bool any = false;
  for (int r = 1; r <= DataRows(); ++r)
    if (IsSumRow(r)) any = remove[static_cast<std::size_t>(r - 1)] = true;
  if (!any) return;
  {
    BusyGrid busy(Stringgrid);
    Stringgrid->RemoveDataRows(remove);
    // A table made of sum rows alone gets one new row, so the grid is not left without any.
    if (DataRows() == 0) g.InsertRow(1);
  }
  g.InvalidateGrid();
  Ciselnik();
}

namespace {

// Sum rows are skipped so that totals do not enter the figure again. With only_marked the mark of
// the cell in this column decides, not the row's mark as in PridejSoucetRadek. A column out of
// range gives no texts and no caption for the prompt, and the statistic is then asked of an empty
// list.
std::string ShowStatistic(THrprik& form, int col, bool only_marked, TColumnStat stat) {
  auto& g = *form.Stringgrid;
  std::vector<std::string> texts;
  if (col >= 0 && col < g.ColCount())
    for (int r = 1; r < g.RowCount(); ++r)
      if (!form.IsSumRow(r) && (!only_marked || g.IsCellMarked(col, r))) texts.push_back(g.GetCells(col, r));
  const std::string value = FormatGeneralFloat(ColumnStatistic(texts, stat));
  platform::TextRequest request;
  request.caption = "Info";
  request.prompt = ColumnStatisticPrompt(stat, col >= 0 && col < g.ColCount() ? g.GetCells(col, 0) : "");
  request.initial = value;
  // The box only shows the value so that it can be copied; the answer is of no use.
  (void)platform::dialog_host().ask_text(request);
  return value;
}

}  // namespace

std::string THrprik::ShowColumnSum(int col, bool only_marked) {
  return ShowStatistic(*this, col, only_marked, TColumnStat::Sum);
}
std::string THrprik::ShowColumnAverage(int col, bool only_marked) {
  return ShowStatistic(*this, col, only_marked, TColumnStat::Average);
}
std::string THrprik::ShowColumnExtreme(int col, bool only_marked, bool minimum) {
  return ShowStatistic(*this, col, only_marked, minimum ? TColumnStat::Minimum : TColumnStat::Maximum);
}

void THrprik::SetUpSums() {
  ZobrazitHodnoty = PopMemu->addMenu("Zobrazit hodnoty");
  ZobrazitHodnoty->setObjectName("ZobrazitHodnoty");
  struct Item {
    const char* name;
    const char* caption;
    int kind;  // 0 sum, 1 average, 2 minimum, 3 maximum
  };
  static const Item kItems[] = {
      {"Souethodnotsloupce", "Součet hodnot sloupce", 0},
      {"Prmrnouhodnotusloupce", "Průměrnou hodnotu sloupce", 1},
      {"Minimlnhodnotusloupce", "Minimální hodnotu sloupce", 2},
      {"Maximlnhodnotusloupce", "Maximální hodnotu sloupce", 3},
  };
  // Both branches reuse the same names with 1 or 2 added: the sum item is Souethodnotsloupce1 for
  // all rows and Souethodnotsloupce2 for the marked ones, so the object names stay distinct.
  for (int branch = 0; branch < 2; ++branch) {
    QMenu* sub = ZobrazitHodnoty->addMenu(branch == 0 ? "Pro všechny   " : "Jen označené   ");
    const bool only_marked = branch == 1;
    for (const auto& item : kItems) {
      QAction* a = sub->addAction(QString::fromUtf8(item.caption));
      a->setObjectName(QString::fromUtf8(item.name) + QString::number(branch + 1));
      const int kind = item.kind;
      connect(a, &QAction::triggered, this, [this, kind, only_marked] {
        // The column is read at the click, since the menu is built once and the current column
        // changes later.
        const int col = Stringgrid->Col();
        if (kind == 0) (void)ShowColumnSum(col, only_marked);
        if (kind == 1) (void)ShowColumnAverage(col, only_marked);
        if (kind >= 2) (void)ShowColumnExtreme(col, only_marked, kind == 2);
      });
    }
  }
}

}  // namespace pel::tableview
