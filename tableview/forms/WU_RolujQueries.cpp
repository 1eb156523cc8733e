// What list screens read back from their form: values of the current row,
// of all, marked or bookmarked rows, keys made of two columns, marks and
// counts; the cell-level operations; copying another grid's rows.
#include <algorithm>
#include <functional>
#include <set>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "tableview/forms/GridFormServices.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::tableview {

namespace {

enum class RowSet { All, Marked, Bookmarked };

bool RowMarked(const ui::TKovraGrid& g, int grid_row) { return g.IsCellMarked(1, grid_row) != 0; }
bool RowBookmarked(const ui::TKovraGrid& g, int grid_row) { return g.GetCellCheckMark(0, grid_row) != 0; }

bool InSet(const ui::TKovraGrid& g, RowSet set, int grid_row) {
  switch (set) {
    case RowSet::All: return true;
    case RowSet::Marked: return RowMarked(g, grid_row);
    case RowSet::Bookmarked: return RowBookmarked(g, grid_row);
  }
  return false;
}

int SetCount(const ui::TKovraGrid& g, RowSet set) {
  int n = 0;
  for (int r = 1; r < g.RowCount(); ++r) n += InSet(g, set, r) ? 1 : 0;
  return n;
}

// The trimmed text of a data row's cell of a column of the screen.
std::string Cell(const ui::TKovraGrid& g, int data_row, int col) {
  return core::TrimSpaces(g.GetCells(col + 1, data_row + 1));
}

// A pick-list item compared by its part before " [".
std::string PickKey(const std::string& item) {
  const std::size_t at = item.find(" [");
  return core::utf8_upper(core::TrimSpaces(at == std::string::npos ? item : item.substr(0, at)));
}

}  // namespace

// ---- current row ------------------------------------------------------------------------

void TKovraRol::GetCurrentRowValue(const std::string& column, TRolTexts& values, std::vector<int>& rows) {
  values.clear();
  rows.clear();
  if (!Form) return;
  const int row = Form->Stringgrid->Row() - 1;
  values.push_back(Cell(*Form->Stringgrid, row, ColumnIndexByName(column)));
  rows.push_back(row);
}

void TKovraRol::GetCurrentRowInteger(const std::string& column, std::vector<std::int32_t>& values) {
  values.clear();
  if (!Form) return;
  values.push_back(CellInteger(Cell(*Form->Stringgrid, Form->Stringgrid->Row() - 1, ColumnIndexByName(column))));
}

void TKovraRol::GetCurrentRowCompositeKey(const std::string& first, const std::string& second,
                                          std::vector<std::int32_t>& values, std::vector<int>& rows, int factor) {
  values.clear();
  rows.clear();
  if (!Form) return;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  const int row = g.Row() - 1;
  values.push_back(
      MakeCompositeKey(Cell(g, row, ColumnIndexByName(first)), Cell(g, row, ColumnIndexByName(second)), factor));
  rows.push_back(row);
}

void TKovraRol::GetCurrentRowKeyPair(const std::string& first, const std::string& second,
                                     std::vector<std::int32_t>& values, std::vector<int>& rows) {
  values.clear();
  if (!Form) {
    rows.clear();
    return;
  }
  const ui::TKovraGrid& g = *Form->Stringgrid;
  const int row = g.Row() - 1;
  const std::int32_t a = CellInteger(Cell(g, row, ColumnIndexByName(first)));
  const std::int32_t b = CellInteger(Cell(g, row, ColumnIndexByName(second)));
  values.push_back(DecimalKey(a, PairedIndex(b)));
  values.push_back(DecimalKey(a, b));
}

int TKovraRol::GetCurrentRowRecordIndex() {
  if (!Form) return -1;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  if (g.ColCount() < 2 || g.Row() < 1 || g.Row() >= g.RowCount()) return -1;
  return g.GetCellRecordIndex(1, g.Row());
}

// ---- row sets ------------------------------------------------------------------------------

namespace {

// Texts of one column over a row set, with their grid rows.
void CollectTexts(const ui::TKovraGrid& g, int col, RowSet set, TRolTexts& values, std::vector<int>& rows) {
  values.clear();
  rows.clear();
  values.reserve(static_cast<std::size_t>(SetCount(g, set)));
  for (int r = 1; r < g.RowCount(); ++r) {
    if (!InSet(g, set, r)) continue;
    values.push_back(Cell(g, r - 1, col));
    rows.push_back(r);
  }
}

// Integers of a value column over the rows of a set. The array keeps its
// first size, zero-filled, when the set is empty.
int CollectMatching(const ui::TKovraGrid& g, int value_col, RowSet set, std::vector<std::int32_t>& values) {
  values.assign(static_cast<std::size_t>(set == RowSet::All ? g.RowCount() - 1 : SetCount(g, set)), 0);
  std::size_t found = 0;
  for (int r = 1; r < g.RowCount(); ++r) {
    if (!InSet(g, set, r)) continue;
    if (found < values.size()) values[found] = CellIntegerOrZero(Cell(g, r - 1, value_col));
    ++found;
  }
  if (found > 0) values.resize(found);
  return static_cast<int>(found);
}

// Two passes: the partner keys of the selected rows, then every row that
// is selected or whose own key is one of those.
void CollectKeys(const ui::TKovraGrid& g, const std::function<bool(int)>& selected,
                 const std::function<std::int32_t(int)>& own_key, const std::function<std::int32_t(int)>& partner,
                 std::vector<std::int32_t>& values, std::vector<int>& rows) {
  std::set<std::int32_t> partners;
  for (int r = 1; r < g.RowCount(); ++r)
    if (selected(r)) partners.insert(partner(r));
  values.assign(static_cast<std::size_t>(std::max(0, g.RowCount() - 1)), 0);
  rows.assign(values.size(), 0);
  std::size_t found = 0;
  for (int r = 1; r < g.RowCount(); ++r) {
    const std::int32_t key = own_key(r);
    if (!selected(r) && partners.count(key) == 0) continue;
    values[found] = key;
    rows[found] = r;
    ++found;
  }
  if (found > 0) {
    values.resize(found);
    rows.resize(found);
  }
}

}  // namespace

void TKovraRol::GetColumnValues(const std::string& column, TRolTexts& values, std::vector<int>& rows, bool all_rows) {
  values.clear();
  rows.clear();
  if (Form) CollectTexts(*Form->Stringgrid, ColumnIndexByName(column), all_rows ? RowSet::All : RowSet::Marked, values,
                         rows);
}

void TKovraRol::GetColumnValuesBookmarked(const std::string& column, TRolTexts& values, std::vector<int>& rows,
                                          bool all_rows) {
  values.clear();
  rows.clear();
  if (Form)
    CollectTexts(*Form->Stringgrid, ColumnIndexByName(column), all_rows ? RowSet::All : RowSet::Bookmarked, values,
                 rows);
}

bool TKovraRol::GetAllColumnValues(const std::string& column, TRolTexts& values) {
  values.clear();
  if (!Form) return false;
  const int col = ColumnIndexByName(column);
  if (col < 0 || Form->Stringgrid->RowCount() < 2) return false;
  std::vector<int> rows;
  CollectTexts(*Form->Stringgrid, col, RowSet::All, values, rows);
  return true;
}

bool TKovraRol::GetMarkedColumnValues(const std::string& column, TRolTexts& values, std::uint8_t& lock) {
  values.clear();
  if (SelectionLock != 0) {
    lock = SelectionLock;
    return false;
  }
  if (!Form) return false;
  std::vector<int> rows;
  CollectTexts(*Form->Stringgrid, ColumnIndexByName(column), RowSet::Marked, values, rows);
  return !values.empty();
}

bool TKovraRol::GetBookmarkedColumnValues(const std::string& column, TRolTexts& values, std::uint8_t& lock) {
  values.clear();
  if (SelectionLock != 0) {
    lock = SelectionLock;
    return false;
  }
  if (!Form) return false;
  std::vector<int> rows;
  CollectTexts(*Form->Stringgrid, ColumnIndexByName(column), RowSet::Bookmarked, values, rows);
  return !values.empty();
}

bool TKovraRol::GetMarkedColumnIntegers(const std::string& column, std::vector<std::int32_t>& values,
                                        std::uint8_t& lock) {
  values.clear();
  if (SelectionLock != 0) {
    lock = SelectionLock;
    return false;
  }
  if (!Form) return false;
  TRolTexts texts;
  std::vector<int> rows;
  CollectTexts(*Form->Stringgrid, ColumnIndexByName(column), RowSet::Marked, texts, rows);
  for (const auto& t : texts) values.push_back(CellInteger(t));
  return !values.empty();
}

int TKovraRol::GetAllColumnIntegers(const std::string& column, std::vector<std::int32_t>& values) {
  values.clear();
  if (!Form) return 0;
  (void)CollectMatching(*Form->Stringgrid, ColumnIndexByName(column), RowSet::All, values);
  return Form->Stringgrid->RowCount() - 1;
}

int TKovraRol::GetMarkedIntegers(const std::string& column, std::vector<std::int32_t>& values) {
  values.clear();
  return Form ? CollectMatching(*Form->Stringgrid, ColumnIndexByName(column), RowSet::Marked, values) : 0;
}

int TKovraRol::GetBookmarkedIntegers(const std::string& column, std::vector<std::int32_t>& values) {
  values.clear();
  return Form ? CollectMatching(*Form->Stringgrid, ColumnIndexByName(column), RowSet::Bookmarked, values)
              : 0;
}

void TKovraRol::GetMarkedRowsJoinedValues(const std::string& first, const std::string& second,
                                          const std::string& third, TRolTexts& values, std::vector<int>& rows) {
  values.clear();
  rows.clear();
  if (!Form) return;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  const int a = ColumnIndexByName(first), b = ColumnIndexByName(second), c = ColumnIndexByName(third);
  for (int r = 1; r < g.RowCount(); ++r) {
    if (!RowMarked(g, r)) continue;
    values.push_back(Cell(g, r - 1, a) + Cell(g, r - 1, b) + Cell(g, r - 1, c));
    rows.push_back(r);
  }
}

// ---- key sets ------------------------------------------------------------------------------

void TKovraRol::GetPairKeys(const std::string& first, const std::string& second, std::vector<std::int32_t>& values,
                            std::vector<int>& rows, bool all_rows) {
  values.clear();
  rows.clear();
  if (!Form) return;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  const int a = ColumnIndexByName(first), b = ColumnIndexByName(second);
  const auto part = [&](int r, int col) { return CellInteger(Cell(g, r - 1, col)); };
  CollectKeys(
      g, [&](int r) { return all_rows || RowMarked(g, r); }, [&](int r) { return DecimalKey(part(r, a), part(r, b)); },
      [&](int r) { return DecimalKey(part(r, a), PairedIndex(part(r, b))); }, values, rows);
}

void TKovraRol::GetCompositeKeys(const std::string& first, const std::string& second,
                                 std::vector<std::int32_t>& values, std::vector<int>& rows, int factor, bool all_rows) {
  values.clear();
  rows.clear();
  if (!Form) return;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  const int a = ColumnIndexByName(first), b = ColumnIndexByName(second);
  const auto key = [&](int r) { return MakeCompositeKey(Cell(g, r - 1, a), Cell(g, r - 1, b), factor); };
  CollectKeys(g, [&](int r) { return all_rows || RowMarked(g, r); }, key, key, values, rows);
}

void TKovraRol::GetCompositeKeysBookmarked(const std::string& first, const std::string& second,
                                           std::vector<std::int32_t>& values, std::vector<int>& rows, int factor,
                                           bool all_rows) {
  values.clear();
  rows.clear();
  if (!Form) return;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  const int a = ColumnIndexByName(first), b = ColumnIndexByName(second);
  const auto key = [&](int r) { return MakeCompositeKey(Cell(g, r - 1, a), Cell(g, r - 1, b), factor); };
  CollectKeys(g, [&](int r) { return all_rows || RowBookmarked(g, r); }, key, key, values, rows);
}

void TKovraRol::GetCompositeKeysMatching(const std::string& first, const std::string& second,
                                         const std::string& match_column, const std::string& match_text,
                                         std::vector<std::int32_t>& values, std::vector<int>& rows, int factor) {
  values.clear();
  rows.clear();
  if (!Form) return;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  const int a = ColumnIndexByName(first), b = ColumnIndexByName(second), m = ColumnIndexByName(match_column);
  const auto key = [&](int r) { return MakeCompositeKey(Cell(g, r - 1, a), Cell(g, r - 1, b), factor); };
  CollectKeys(g, [&](int r) { return Cell(g, r - 1, m) == match_text; }, key, key, values, rows);
}

// ---- marks, counts, columns -------------------------------------------------------------------

bool TKovraRol::HasMarkedRows() {
  if (!Form) return false;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  for (int r = 0; r < g.RowCount(); ++r)
    if (RowMarked(g, r)) return true;
  return false;
}

bool TKovraRol::IsRowMarked(int grid_row) {
  if (!Form) return false;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  if (grid_row < 1 || grid_row > g.RowCount() - 1) return false;
  return RowMarked(g, grid_row) || RowBookmarked(g, grid_row);
}

bool TKovraRol::IsRowChecked(int grid_row) { return IsRowMarked(grid_row); }

int TKovraRol::GetDataRowCount() {
  if (!Form) return 0;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  int n = g.RowCount() - 1;
  if (n > 0) {
    bool empty = true;
    for (int c = 1; c < g.ColCount() && empty; ++c) empty = core::TrimSpaces(g.GetCells(c, g.RowCount() - 1)).empty();
    if (empty) --n;
  }
  return std::max(n, 0);
}

std::unique_ptr<TRolTexts> TKovraRol::RowRecordIndexList() {
  if (!Form || Form->Stringgrid->RowCount() <= 1 || Form->Stringgrid->ColCount() < 2) return nullptr;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  auto list = std::make_unique<TRolTexts>();
  list->reserve(static_cast<std::size_t>(g.RowCount()));
  for (int r = 0; r < g.RowCount(); ++r) list->push_back(std::to_string(g.GetCellRecordIndex(1, r)));
  return list;
}

int TKovraRol::ColumnIndexByName(const std::string& name) {
  if (Form) return ZjistiPoradiSloupce(*Form, name, false) - 1;
  return Columns.IndexOfName(name);
}

// ---- cell operations ------------------------------------------------------------------------

bool TKovraRol::IsCellEditable(int grid_col, int data_row) {
  if (!Form || grid_col < 0 || data_row < 0) return false;
  return Form->Stringgrid->IsCellEditable(grid_col, data_row + 1);
}

void TKovraRol::SetCellEditable(int grid_col, int data_row, bool flag) {
  if (!Form || grid_col < 0 || data_row < 0) return;
  Form->Stringgrid->SetCellEditable(grid_col, data_row + 1, flag);
  if (AutoRefresh) RepaintGrid();
}

void TKovraRol::SetRowEditable(int grid_row, bool flag) {
  if (!Form) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  if (grid_row < 0 || grid_row >= g.RowCount()) return;
  for (int c = 1; c < g.ColCount(); ++c) g.SetCellEditable(c, grid_row, flag);
  if (AutoRefresh) RepaintGrid();
}

int TKovraRol::FirstNonEditableRow() {
  if (!Form) return -1;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  for (int r = 1; r < g.RowCount(); ++r)
    if (!g.IsCellEditable(1, r)) return r;
  return -1;
}

bool TKovraRol::IsValueInPickList(int grid_col, int data_row, const std::string& text) {
  if (!Form) return true;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  if (grid_col < 0 || grid_col >= g.ColCount() || data_row < 0 || data_row + 1 >= g.RowCount()) return true;
  int width = 0;
  const ui::TStringList* list = g.GetCellPickList(grid_col, data_row + 1, width);
  if (list == nullptr || list->empty()) return true;
  const std::string key = PickKey(text);
  return std::any_of(list->begin(), list->end(), [&](const std::string& item) { return PickKey(item) == key; });
}

void TKovraRol::SetCellPickList(int grid_col, int data_row, const ui::TStringList* list) {
  if (!Form) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  if (grid_col < 0 || grid_col >= g.ColCount() || data_row < 0 || data_row + 1 >= g.RowCount()) {
    core::ShowInfoBox("Nelze provest načtení Comba na  pozice ", 'W');
    return;
  }
  g.SetCellPickList(grid_col, data_row + 1, list);
}

void TKovraRol::SetGridCellText(int grid_row, int grid_col, const std::string& text) {
  if (Form) Form->Stringgrid->SetCells(grid_col, grid_row, text);
}

std::string TKovraRol::GetGridCellText(int grid_row, int grid_col) {
  return Form ? core::TrimSpaces(Form->Stringgrid->GetCells(grid_col, grid_row)) : std::string();
}

// ---- copying rows ---------------------------------------------------------------------------------

void TKovraRol::AppendRowsFromGrid(ui::TKovraGrid* source, bool append) {
  if (!Form) return;
  // Repaints wait for the end of the copy; AutoRefresh is on again after it.
  AutoRefresh = false;
  struct Restore {
    TKovraRol& screen;
    ~Restore() { screen.AutoRefresh = true; }
  } restore{*this};
  if (source == nullptr || source->RowCount() < 2) return;
  if (!append) InvalidRows.reset();
  ui::TKovraGrid& g = *Form->Stringgrid;
  g.ClearAllErrors();
  for (int r = 0; r < g.RowCount(); ++r)
    for (int c = 0; c < g.ColCount(); ++c)
      if (!g.GetCellMessage(c, r).empty()) g.SetCellMessage(c, r, "");
  const int n = g.RowCount() - 1;
  const int s = source->RowCount() - 1;
  // The source's header row names its columns.
  std::vector<int> source_col(static_cast<std::size_t>(Columns.Count()), -1);
  for (int j = 0; j < Columns.Count(); ++j)
    for (int c = 0; c < source->ColCount(); ++c)
      if (source->GetCells(c, 0) == Columns.Items(j)->Ident) {
        source_col[static_cast<std::size_t>(j)] = c;
        break;
      }
  g.BeginUpdate();
  int first = 1;
  if (append) {
    g.SetRowObjectCount(n + s + 1);
    first = n + 1;
  } else {
    for (int r = 1; r < g.RowCount(); ++r)
      for (int c = 1; c < g.ColCount(); ++c) {
        std::string empty;
        FormatCellText(g.GetColumnName(c), g.GetCellFormatCode(c, r), empty);
        g.SetCells(c, r, empty);
      }
    if (s > n) g.SetRowObjectCount(s + 1);
  }
  for (int i = 0; i < s; ++i) {
    const int row = first + i;
    for (int j = 0; j < Columns.Count(); ++j) {
      const int sc = source_col[static_cast<std::size_t>(j)];
      std::string text = sc >= 0 ? source->GetCells(sc, i + 1) : std::string();
      FormatCellText(Columns.Items(j)->Ident, Columns.Items(j)->FormatCode, text);
      g.SetCells(j + 1, row, text);
    }
    if (g.ColCount() > 1) g.SetCellRecord(1, row, nullptr, row - 1);
  }
  g.EndUpdate();
  RemoveListedInvalidRows();
  RemoveEmptyRows();
  if (g.RowCount() > 1) g.SetRow(1);
  Form->NastavPriznakEdit(true);
}

void TKovraRol::RefreshRowsByRecordIndex(TRolTexts& list) {
  if (!Form || Form->Stringgrid->ColCount() < 2) return;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  for (int r = 1; r < g.RowCount() && !list.empty(); ++r) {
    const int index = g.GetCellRecordIndex(1, r);
    const auto it = std::find(list.begin(), list.end(), std::to_string(index));
    if (it == list.end()) continue;
    list.erase(it);
    RefreshRowTexts(r, index);
  }
}

// ---- saved searches ----------------------------------------------------------------------------

void TKovraRol::LoadSearchFromIni(const std::string& path, const std::string& section, bool load,
                                  const TSearchItemLookup& lookup) {
  if (!load) return;
  for (const TSavedSearchColumn& c : ReadSavedSearch(path, section, lookup)) {
    auto column = ui::TSloupecRol::CreateFull(c.ident, c.short_caption, "", c.length * 8, c.alignment, c.ident,
                                              c.format_code, c.length + 1, false, 0, 228, nullptr, c.long_caption,
                                              "", nullptr, false, false, c.data_id);
    column->Tag = 0;
    AddColumn(std::move(column));
  }
}

}  // namespace pel::tableview
