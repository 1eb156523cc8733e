/*
 * Keeps a state for single cells of a text grid, and draws, searches and edits the grid by it. A
 * column points at a definition and has a ready-made cell; untouched cells read that one, and the
 * first change gives a cell its own TParBunky, stored as the grid's object at that place.
 * Definitions, column cells and grid columns share one index, so code that adds, removes or moves
 * a column must keep them in step, and the states of removed cells are freed by hand. LookOfCell
 * turns state and selection into colours and font, and DrawCell paints them. The find and replace
 * dialogs call back into the search methods, which walk the rows and focus what they find.
 */
#include "ui/grid/KovraGrid.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTableWidget>
#include <QToolTip>
#include <algorithm>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/dialogs/FindDialog.h"

namespace ui {

// The grid's own find and replace dialogs.
class ThledDial : public TFDialog {
 public:
  using TFDialog::TFDialog;
};
class TNahradDial : public TRDialog {
 public:
  using TRDialog::TRDialog;
};

namespace {
std::string upper(const std::string& s) { return pel::core::utf8_upper(s); }
std::string trim(const std::string& s) { return pel::core::TrimSpaces(s); }
// Without case sensitivity both sides are upper-cased on each call. An empty needle is found in
// every text, as std::string::find returns 0 for it.
bool contains(const std::string& hay, const std::string& needle, bool case_sensitive) {
  return case_sensitive ? hay.find(needle) != std::string::npos : upper(hay).find(upper(needle)) != std::string::npos;
}
// The cut goes through the UTF-8 helper because std::string::substr counts bytes and could split
// an accented letter in two.
std::string cut255(const std::string& m) { return pel::core::utf8_substr(m, 0, 255); }
}  // namespace

// ---- column definitions ----------------------------------------------------------------

std::unique_ptr<TSloupecRol> TSloupecRol::CreateFull(
    std::string ident, std::string short_caption, std::string edit_mask, int width, std::uint8_t alignment,
    std::string field_name, std::uint8_t format_code, int max_length, bool editable, std::uint8_t editor_kind,
    std::uint8_t form_group, const TStringList* value_list, std::string long_caption, std::string lookup_form,
    const TStringList* lookup_list, bool unique, bool required, int numeric_id) {
  auto c = std::make_unique<TSloupecRol>();
  c->Ident = std::move(ident);
  c->ShortCaption = std::move(short_caption);
  c->EditMask = std::move(edit_mask);
  c->Width = width;
  c->Alignment = alignment;
  c->FieldName = std::move(field_name);
  c->FormatCode = format_code;
  c->MaxLength = max_length;
  c->Editable = editable;
  c->EditorKind = editor_kind;
  c->FormGroup = form_group;
  c->ValueList = value_list;
  c->LongCaption = std::move(long_caption);
  c->LookupForm = std::move(lookup_form);
  c->LookupList = lookup_list;
  c->Unique = unique;
  c->Required = required;
  c->NumericId = numeric_id;
  c->FieldDefinition[50] = 6;
  return c;
}

std::unique_ptr<TSloupecRol> TSloupecRol::Create(std::string ident, std::string short_caption, std::string edit_mask,
                                                 int width, std::uint8_t alignment, std::string field_name,
                                                 std::uint8_t format_code, int max_length, bool editable,
                                                 std::uint8_t editor_kind, std::uint8_t form_group,
                                                 const TStringList* value_list, std::string long_caption,
                                                 std::string lookup_form, const TStringList* lookup_list,
                                                 bool unique, bool required) {
  return CreateFull(std::move(ident), std::move(short_caption), std::move(edit_mask), width, alignment,
                    std::move(field_name), format_code, max_length, editable, editor_kind, form_group, value_list,
                    std::move(long_caption), std::move(lookup_form), lookup_list, unique, required, -1);
}

std::unique_ptr<TSloupecRol> TSloupecRol::CreateNumbered(int ident, std::string short_caption, std::string edit_mask,
                                                         int width, std::uint8_t alignment, int field_name,
                                                         std::uint8_t format_code, int max_length, bool editable,
                                                         std::uint8_t editor_kind, std::uint8_t form_group,
                                                         const TStringList* value_list, std::string long_caption,
                                                         std::string lookup_form, const TStringList* lookup_list,
                                                         bool unique, bool required, int numeric_id) {
  return CreateFull(std::to_string(ident), std::move(short_caption), std::move(edit_mask), width, alignment,
                    std::to_string(field_name), format_code, max_length, editable, editor_kind, form_group,
                    value_list, std::move(long_caption), std::move(lookup_form), lookup_list, unique, required,
                    numeric_id);
}

// An index outside the list gives nullptr, so callers have to test the result. The list keeps
// ownership of the definition.
TSloupecRol* TSeznamSloupcu::Items(int i) const {
  return i >= 0 && i < Count() ? items_[static_cast<std::size_t>(i)].get() : nullptr;
}
// Linear search by exact, case-sensitive identifier. With duplicates the lowest index wins; -1
// means that none matched.
int TSeznamSloupcu::IndexOfName(const std::string& ident) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<std::size_t>(i)]->Ident == ident) return i;
  return -1;
}

// Columns without a definition of their own point at this one by raw pointer, so it has to live as
// long as they do. It makes them editable, centred (alignment 2), with a maximum length of 6.
TNastaveniSloupcu::TNastaveniSloupcu()
    : DefaultDefinition(TSloupecRol::CreateFull("", "", "", 5, 2, "-1", 1, 6, true, 0, 228, nullptr, "", "1",
                                                nullptr, true, false, 1)) {}

// Copies just the values that a single cell may override. The rest, such as alignment, edit mask
// and long caption, stays in the definition and is reached through Column, so that link has to
// name the cell's column. The value list is copied as a pointer and not owned.
TParBunky TParBunky::FromDefinition(const TSloupecRol& d, int column) {
  TParBunky b;
  b.Editable = d.Editable;
  b.ValueList = d.ValueList;
  b.Ident = d.Ident;
  b.FormatCode = d.FormatCode;
  b.MaxLength = d.MaxLength;
  b.PickListWidth = d.PickListWidth;
  b.Column = column;
  return b;
}

// ---- the grid ------------------------------------------------------------------------

TKovraGrid::TKovraGrid(QWidget* parent) : TXStringGrid(parent) {
  // While the base constructor runs, virtual calls do not reach this class, so SizeChanged here
  // cannot have prepared the columns that exist already. They get the default definition and their
  // column cell now.
  for (int c = 0; c < ColCount(); ++c) {
    settings_.Columns.push_back({settings_.DefaultDefinition.get(), 0});
    refreshColumnCell(c);
  }
  // Qt reports a point size of -1 for a font set in pixels; 10 is taken then.
  def_font_size_ = font().pointSize() > 0 ? font().pointSize() : 10;
  SetNumberOfColors(0);
}

// The cell states are freed while the base grid still exists, because they are found through its
// object table. The dialogs are closed first, as their callbacks hold a pointer to this grid.
TKovraGrid::~TKovraGrid() {
  if (hled_dial_) hled_dial_->close();
  if (nahrad_dial_) nahrad_dial_->close();
  for (int r = 0; r < RowCount(); ++r) freeRowParams(r);
}

const TSloupecRol* TKovraGrid::columnDefinition(int col) const {
  if (col < 0 || col >= static_cast<int>(settings_.Columns.size())) return nullptr;
  return settings_.Columns[static_cast<std::size_t>(col)].Definition;
}

TParBunky TKovraGrid::columnCell(int col) const {
  if (col >= 0 && col < static_cast<int>(column_cells_.size())) return column_cells_[static_cast<std::size_t>(col)];
  return {};
}

// Rebuilds the cell that the untouched cells of the column read. It has to run after a definition
// is set or replaced, otherwise those cells go on showing the old values. A column without a
// definition gets a default-constructed cell.
void TKovraGrid::refreshColumnCell(int col) {
  if (col < 0 || col >= static_cast<int>(settings_.Columns.size())) return;
  if (column_cells_.size() < settings_.Columns.size()) column_cells_.resize(settings_.Columns.size());
  const TSloupecRol* d = columnDefinition(col);
  column_cells_[static_cast<std::size_t>(col)] = d ? TParBunky::FromDefinition(*d, col) : TParBunky{};
}

// Writes the present position into each cell state after columns have moved. The states travel
// with their cells but still carry the old number; cellDefinition would then read another column's
// definition.
void TKovraGrid::fixColumnLinks() {
  for (int r = 0; r < RowCount(); ++r)
    if (TStringSparseList* l = RowList(r))
      l->ForEach([](int c, const std::string&, pel::core::TObject* o) {
        if (auto* b = dynamic_cast<TParBunky*>(o)) b->Column = c;
      });
}

// Looks for the cell's own state first and falls back to the shared cell of its column; nullptr
// means a place outside the grid or a column without a prepared cell. The pointer may lead into
// column_cells_, so it must not be kept across a change of the column count.
const TParBunky* TKovraGrid::CellParams(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return nullptr;
  if (auto* own = dynamic_cast<const TParBunky*>(GetObjects(col, row))) return own;
  // Every untouched cell of a column reads the column's cell.
  if (col >= static_cast<int>(column_cells_.size())) return nullptr;
  return &column_cells_[static_cast<std::size_t>(col)];
}

// Gives the cell a state of its own, starting as a copy of the column's cell. From then on it no
// longer follows changes of the definition until it is reloaded. The grid's object table holds the
// raw pointer, and freeRowParams or SizeChanged deletes it.
TParBunky* TKovraGrid::MutableCellParams(int col, int row) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return nullptr;
  if (auto* own = dynamic_cast<TParBunky*>(GetObjects(col, row))) return own;
  auto* own = new TParBunky(columnCell(col));
  SetObjects(col, row, own);
  return own;
}

// Changes a copy and stores it afterwards, because the state found may be the column's shared cell
// and writing there would change the whole column. For example, marking untouched cell (2, 5)
// copies column 2's cell, sets Marked in the copy and stores it for row 5 alone; row 6 still reads
// the shared cell. False means that the cell does not exist.
template <typename F>
bool TKovraGrid::changeCell(int col, int row, F&& f) {
  const TParBunky* now = CellParams(col, row);
  if (!now) return false;
  TParBunky copy = *now;
  f(copy);
  TParBunky* own = MutableCellParams(col, row);
  *own = copy;
  InvalidateCell(col, row);
  return true;
}

// Deletes the states of one row and leaves objects of other types alone, since the cast gives null
// for them. The table entry is cleared before the delete, so it does not point at freed memory.
void TKovraGrid::freeRowParams(int row) {
  for (int c = 0; c < ColCount(); ++c)
    if (auto* own = dynamic_cast<TParBunky*>(GetObjects(c, row))) {
      SetObjects(c, row, nullptr);
      delete own;
    }
}

void TKovraGrid::SetColObjectCount(int n) {
  // A count of zero or less, or the present count, is ignored.
  if (n <= 0 || n == ColCount()) return;
  // The column parameters and cell states follow in SizeChanged.
  SetColCount(n);
}

void TKovraGrid::SetRowObjectCount(int n) {
  if (n <= 0 || n == RowCount()) return;
  // Removed rows lose their states in SizeChanged; new rows read each
  // column's cell, which follows the column's definition.
  SetRowCount(n);
}

// Runs after the counts have changed: RowCount() and ColCount() are new, the arguments old. The
// first loop pair frees removed rows over their full old width, the second the removed columns of
// the rows that stay. Going from 5 columns and 10 rows to 4 and 8 frees rows 8 and 9 in columns 0
// to 4, then column 4 in rows 0 to 7, so no state is deleted twice.
void TKovraGrid::SizeChanged(int old_cols, int old_rows) {
  // Cell states beyond the new counts belong to nobody any more.
  auto free_own = [this](int c, int r) {
    if (auto* own = dynamic_cast<TParBunky*>(GetObjects(c, r))) {
      SetObjects(c, r, nullptr);
      delete own;
    }
  };
  for (int r = RowCount(); r < old_rows; ++r)
    for (int c = 0; c < old_cols; ++c) free_own(c, r);
  for (int r = 0; r < std::min(RowCount(), old_rows); ++r)
    for (int c = ColCount(); c < old_cols; ++c) free_own(c, r);
  // However the count changed, every column has its parameters.
  while (static_cast<int>(settings_.Columns.size()) > ColCount()) {
    // Both lists shrink together, as they are read by the same index.
    settings_.Columns.pop_back();
    column_cells_.pop_back();
  }
  while (static_cast<int>(settings_.Columns.size()) < ColCount()) {
    settings_.Columns.push_back({settings_.DefaultDefinition.get(), 0});
    refreshColumnCell(static_cast<int>(settings_.Columns.size()) - 1);
  }
  TXStringGrid::SizeChanged(old_cols, old_rows);
}

// The new row is appended and then moved into place, so the rows below take their texts and states
// along. With 5 rows, InsertRow(2) creates row 5 and moves it to 2, and the old rows 2 to 4 become
// 3 to 5. A row equal to RowCount() appends.
void TKovraGrid::InsertRow(int row) {
  if (row < 0 || row > RowCount()) return;
  SetRowObjectCount(RowCount() + 1);
  const int last = RowCount() - 1;
  // The texts are blanked before the move, so the inserted row starts empty whatever the list held
  // at that index.
  for (int c = 0; c < ColCount(); ++c) SetCells(c, last, {});
  MoveRow(last, row);
}

void TKovraGrid::DeleteRow(int row) {
  if (row < 0 || RowCount() == 0 || row >= RowCount()) return;
  // Moving the row to the end closes the gap for the rows below it, so just the last row has to be
  // dropped.
  MoveRow(row, RowCount() - 1);
  const int last = RowCount() - 1;
  // The states go before the row is cleared, while the row still leads to them.
  freeRowParams(last);
  GetRows(last).Clear();
  // SetRowCount is called directly because SetRowObjectCount ignores zero, which is the count
  // wanted when the last remaining row is deleted.
  SetRowCount(last);
}

bool TKovraGrid::MoveRowUpDown(int row, bool up) {
  if (up) {
    // Row 1 cannot go up, since that would swap it with the header in row 0.
    if (row < 2) return false;
    MoveRow(row, row - 1);
    return true;
  }
  if (row >= RowCount() - 1 || row < 0) return false;
  MoveRow(row, row + 1);
  return true;
}

void TKovraGrid::DeleteColumn(int col) {
  if (col < 0 || col > ColCount() - 1) return;
  MoveColumn(col, ColCount() - 1);
  // The rotations repeat for the definitions and column cells what MoveColumn did to the grid.
  // Deleting column 1 of 4 turns the order 0, 1, 2, 3 into 0, 2, 3, 1 in all of them, and the
  // shrinking at the end then drops the right entry from each.
  std::rotate(settings_.Columns.begin() + col, settings_.Columns.begin() + col + 1, settings_.Columns.end());
  std::rotate(column_cells_.begin() + col, column_cells_.begin() + col + 1, column_cells_.end());
  // The links are renumbered after the rotation, first in the column cells, then in the cells with
  // their own state.
  for (int c = 0; c < static_cast<int>(column_cells_.size()); ++c) column_cells_[static_cast<std::size_t>(c)].Column = c;
  fixColumnLinks();
  // The widths moved with their columns; shifting them once more would give
  // each following column the width of its right neighbour.
  SetColObjectCount(ColCount() - 1);
}

// The pointer leads into a vector and is good until the number of columns changes. After a new
// Definition is set through it, ReloadCellParamsFromColumn has to be called so that the column's
// cell follows.
TParSloupce* TKovraGrid::GetColumnParams(int col) {
  if (col < 0 || col >= static_cast<int>(settings_.Columns.size())) return nullptr;
  return &settings_.Columns[static_cast<std::size_t>(col)];
}

// Takes the values of the definition over again. Refreshing the column's cell reaches all
// untouched cells of the column at once; of those with their own state just the one in this row is
// updated. Its marks, error level, message and data are kept.
void TKovraGrid::ReloadCellParamsFromColumn(int col, int row) {
  const TSloupecRol* d = columnDefinition(col);
  if (!d) return;
  refreshColumnCell(col);
  if (auto* own = dynamic_cast<TParBunky*>(GetObjects(col, row))) {
    own->Editable = d->Editable;
    own->ValueList = d->ValueList;
    own->Ident = d->Ident;
    own->FormatCode = d->FormatCode;
    own->MaxLength = d->MaxLength;
    own->PickListWidth = d->PickListWidth;
  }
  // Cells without their own state follow the column already.
  InvalidateCell(col, row);
}

void TKovraGrid::ReloadCellParams(int col, int row) {
  const TParBunky* p = CellParams(col, row);
  if (!p) return;
  // The cell's link decides which column is read; a negative link falls back to the cell's own
  // position.
  ReloadCellParamsFromColumn(p->Column >= 0 ? p->Column : col, row);
}

// Values that a cell cannot override are looked up here, through the link in its state.
const TSloupecRol* TKovraGrid::cellDefinition(int col, int row) const {
  const TParBunky* p = CellParams(col, row);
  return p ? columnDefinition(p->Column) : nullptr;
}

// ---- cell accessors --------------------------------------------------------------------

#define PEL_GET(expr, def)                 \
  const TParBunky* p = CellParams(col, row); \
  return p ? (expr) : (def)

// PEL_GET supplies the whole body of a getter: it looks up p for the parameters named col and row,
// then returns the first argument, or the second when the cell does not exist. The first is
// evaluated only with p set.
bool TKovraGrid::IsCellEditable(int col, int row) const { PEL_GET(p->Editable, false); }
void TKovraGrid::SetCellEditable(int col, int row, bool v) { changeCell(col, row, [&](TParBunky& b) { b.Editable = v; }); }
std::string TKovraGrid::GetCellMessage(int col, int row) const { PEL_GET(p->Message, std::string()); }
void TKovraGrid::SetCellMessage(int col, int row, const std::string& m) {
  changeCell(col, row, [&](TParBunky& b) { b.Message = cut255(m); });
}
std::uint8_t TKovraGrid::IsCellMarked(int col, int row) const { PEL_GET(p->Marked, std::uint8_t{0}); }
// True only when the value really changed. The comparison comes before changeCell, so unmarking an
// untouched cell neither creates a state nor repaints. The cancelled and unread setters work the
// same way.
bool TKovraGrid::SetCellMarked(int col, int row, std::uint8_t v) {
  const TParBunky* p = CellParams(col, row);
  if (!p || p->Marked == v) return false;
  return changeCell(col, row, [&](TParBunky& b) { b.Marked = v; });
}
bool TKovraGrid::MarkRow(int row, std::uint8_t v) {
  bool any = false;
  // The call stands left of the ||; the other way round, the first changed cell would stop the
  // marking of the rest.
  for (int c = 1; c < ColCount(); ++c) any = SetCellMarked(c, row, v) || any;
  // Column 0 is not marked itself, but DrawCell draws the row's frame there from the mark of
  // column 1, so it has to be repainted too.
  if (any) InvalidateCell(0, row);
  return any;
}
std::uint8_t TKovraGrid::IsCellCancelled(int col, int row) const { PEL_GET(p->Cancelled, std::uint8_t{0}); }
bool TKovraGrid::SetCellCancelled(int col, int row, std::uint8_t v) {
  const TParBunky* p = CellParams(col, row);
  if (!p || p->Cancelled == v) return false;
  return changeCell(col, row, [&](TParBunky& b) { b.Cancelled = v; });
}
std::uint8_t TKovraGrid::IsCellUnread(int col, int row) const { PEL_GET(p->Unread, std::uint8_t{0}); }
bool TKovraGrid::SetCellUnread(int col, int row, std::uint8_t v) {
  const TParBunky* p = CellParams(col, row);
  if (!p || p->Unread == v) return false;
  return changeCell(col, row, [&](TParBunky& b) { b.Unread = v; });
}
int TKovraGrid::GetCellTab(int col, int row) const { PEL_GET(p->TabNumber, 0); }
// Unlike the mark setters, this one does not compare first: even an equal value gives the cell its
// own state and repaints it.
void TKovraGrid::SetCellTab(int col, int row, int v) { changeCell(col, row, [&](TParBunky& b) { b.TabNumber = v; }); }
int TKovraGrid::GetCellCheckMark(int col, int row) const { PEL_GET(p->CheckMark, 0); }
void TKovraGrid::SetCellCheckMark(int col, int row, int v) {
  changeCell(col, row, [&](TParBunky& b) { b.CheckMark = v; });
}
std::uint8_t TKovraGrid::GetCellErrorLevel(int col, int row) const { PEL_GET(p->ErrorLevel, std::uint8_t{0}); }
void TKovraGrid::SetCellErrorLevel(int col, int row, std::uint8_t v) {
  changeCell(col, row, [&](TParBunky& b) { b.ErrorLevel = v; });
}
void TKovraGrid::ClearAllErrors() {
  // Only cells with their own state can hold an error.
  for (int r = 0; r < RowCount(); ++r) {
    TStringSparseList* l = RowList(r);
    if (!l) continue;
    l->ForEach([&](int, const std::string&, pel::core::TObject* o) {
      if (auto* b = dynamic_cast<TParBunky*>(o)) {
        // The fields are reset directly instead of through changeCell, and one repaint follows for
        // the whole grid. The states themselves stay, since they may hold marks or data as well.
        b->ErrorLevel = 0;
        b->Message.clear();
      }
    });
  }
  InvalidateGrid();
}
std::uint8_t TKovraGrid::GetCellSumMark(int col, int row) const { PEL_GET(p->SumMark, std::uint8_t{0}); }
void TKovraGrid::SetCellSumMark(int col, int row, std::uint8_t v) {
  changeCell(col, row, [&](TParBunky& b) { b.SumMark = v; });
}
std::uint8_t TKovraGrid::GetCellDayCode(int col, int row) const { PEL_GET(p->DayCode, std::uint8_t{0}); }
void TKovraGrid::SetCellDayCode(int col, int row, std::uint8_t v) {
  changeCell(col, row, [&](TParBunky& b) { b.DayCode = v; });
}
int TKovraGrid::GetCellMaxLength(int col, int row) const { PEL_GET(p->MaxLength, -1); }
int TKovraGrid::GetCellFormatCode(int col, int row) const { PEL_GET(p->FormatCode, 1); }
// The list belongs to someone else. Width comes from the same state and is set to 0 when the cell
// does not exist, so the caller's variable is written in either case.
const TStringList* TKovraGrid::GetCellPickList(int col, int row, int& width) const {
  const TParBunky* p = CellParams(col, row);
  width = p ? p->PickListWidth : 0;
  return p ? p->ValueList : nullptr;
}
void TKovraGrid::SetCellPickList(int col, int row, const TStringList* list) {
  changeCell(col, row, [&](TParBunky& b) { b.ValueList = list; });
}
// Comes from the definition, so SetCellPickList, which replaces the cell's ValueList, has no
// effect on it.
const TStringList* TKovraGrid::GetCellLookupList(int col, int row) const {
  const TSloupecRol* d = cellDefinition(col, row);
  return d ? d->LookupList : nullptr;
}
std::string TKovraGrid::GetCellIdent(int col, int row) const {
  const TParBunky* p = CellParams(col, row);
  // For a row outside the grid the column's name is used: with 10 rows, GetCellIdent(2, 99)
  // answers with the identifier of cell (2, 0).
  return p ? p->Ident : GetColumnName(col);
}
void TKovraGrid::SetCellIdent(int col, int row, const std::string& ident) {
  changeCell(col, row, [&](TParBunky& b) { b.Ident = ident; });
}
std::intptr_t TKovraGrid::GetCellData(int col, int row) const {
  PEL_GET(reinterpret_cast<std::intptr_t>(p->Data), std::intptr_t{0});
}
void TKovraGrid::SetCellData(int col, int row, std::intptr_t v) {
  // Stores the number in the same field that SetCellRecord uses for an object, so each replaces
  // what the other stored. RecordIndex is left as it was.
  changeCell(col, row, [&](TParBunky& b) { b.Data = reinterpret_cast<pel::core::TObject*>(v); });
}
int TKovraGrid::GetCellRecordIndex(int col, int row) const { PEL_GET(p->RecordIndex, -1); }
void TKovraGrid::SetCellRecord(int col, int row, pel::core::TObject* o, int index) {
  changeCell(col, row, [&](TParBunky& b) {
    b.Data = o;
    b.RecordIndex = index;
  });
}
#undef PEL_GET

int TKovraGrid::GetCellAlignment(int col, int row) const {
  const TSloupecRol* d = cellDefinition(col, row);
  // A cell without a definition is aligned to the right (1), as DrawCell reads the code.
  return d ? d->Alignment : 1;
}
std::string TKovraGrid::GetCellLongCaption(int col, int row) const {
  if (col >= static_cast<int>(settings_.Columns.size())) return {};
  const TSloupecRol* d = cellDefinition(col, row);
  return d ? d->LongCaption : std::string();
}
std::string TKovraGrid::GetCellEditMask(int col, int row) const {
  const TSloupecRol* d = cellDefinition(col, row);
  return d ? d->EditMask : std::string();
}
std::string TKovraGrid::GetCellLookupName(int col, int row) const {
  const TSloupecRol* d = cellDefinition(col, row);
  return d ? d->LookupForm : std::string();
}

std::uint8_t TKovraGrid::GetColumnColour(int col) const {
  return col >= 0 && col < static_cast<int>(settings_.Columns.size()) ? settings_.Columns[static_cast<std::size_t>(col)].Colour : 0;
}
void TKovraGrid::SetColumnColour(int col, std::uint8_t c) {
  if (TParSloupce* p = GetColumnParams(col)) {
    p->Colour = c;
    InvalidateGrid();
  }
}
// Answers from the definition; cells changed through SetCellEditable may differ from it.
bool TKovraGrid::GetColumnEditable(int col) const {
  const TSloupecRol* d = columnDefinition(col);
  return d && d->Editable;
}
int TKovraGrid::GetColumnFormGroup(int col) const {
  const TSloupecRol* d = columnDefinition(col);
  return d ? d->FormGroup : 228;
}
bool TKovraGrid::IsColumnUnique(int col) const {
  const TSloupecRol* d = columnDefinition(col);
  return d && d->Unique;
}
bool TKovraGrid::IsColumnRequired(int col) const {
  const TSloupecRol* d = columnDefinition(col);
  return d && d->Required;
}
std::string TKovraGrid::GetColumnLookupName(int col) const {
  const TSloupecRol* d = columnDefinition(col);
  return d ? d->LookupForm : std::string();
}
// The name is the identifier of the header cell, not of the definition, so a name set for row 0
// takes precedence.
std::string TKovraGrid::GetColumnName(int col) const {
  if (col < 0 || col >= ColCount()) return {};
  const TParBunky* p = CellParams(col, 0);
  // Reached when the grid has no row 0 or the column has no prepared cell.
  if (!p) {
    platform::show_message(platform::kInfoCaption,
                           "Chyba - nenaplnen object bunky - řádek 0, sloupec " + std::to_string(col), 'E');
    return {};
  }
  return p->Ident;
}
// Renames the header cell alone. The cells below keep the identifier they have, so GetCellIdent
// can answer differently there.
void TKovraGrid::SetColumnName(int col, const std::string& ident) { SetCellIdent(col, 0, ident); }
std::string TKovraGrid::GetColumnShortCaption(int col) const {
  const TSloupecRol* d = columnDefinition(col);
  return d ? d->ShortCaption : std::string();
}
bool TKovraGrid::IsSumColumn(int col) const {
  const TSloupecRol* d = columnDefinition(col);
  return d && d->Summed;
}
int TKovraGrid::GetColumnEditorKind(int col) const {
  const TSloupecRol* d = columnDefinition(col);
  return d ? d->EditorKind : 0;
}

// ---- behaviour --------------------------------------------------------------------------

void TKovraGrid::SetSortIndicator(bool active, TSortIndicatorDir dir, int col) {
  // A column outside the grid switches the arrow off. A negative one also leaves the remembered
  // column as it was.
  if (col < 0 || col > ColCount() - 1) active = false;
  sort_active_ = active;
  sort_dir_ = dir;
  if (col >= 0) sort_col_ = col;
  InvalidateHeaderCells();
}

// Adds the texts of both end rows and the rows between. Cells with sum mark 1 are left out: for
// 10, 5 and a marked 15 the result is 15, not 30. Blank cells and a lone decimal sign are skipped,
// other unreadable text counts as 0, and an exception while summing gives -1.
double TKovraGrid::SumColumn(int col, int from_row, int to_row) const {
  if (col == -1 || col > ColCount() - 1 || to_row < from_row) return 0;
  try {
    long double sum = 0;
    for (int r = from_row; r <= to_row; ++r) {
      if (GetCellSumMark(col, r) == 1) continue;
      const std::string t = trim(GetCells(col, r));
      if (t.empty() || t == "." || t == ",") continue;
      sum += pel::core::StrToRealDefLocale(t, 0);
    }
    return static_cast<double>(sum);
  } catch (...) {
    return -1;
  }
}

// Compares trimmed texts from row 1 down; blank cells do not count as duplicates. With
// ignore_leading_zeros "007" and "7" are the same value. except_row lets a cell being edited leave
// out its own row.
bool TKovraGrid::IsValueUniqueInColumn(const std::string& text, int col, bool ignore_leading_zeros,
                                       int except_row) const {
  const std::string value = trim(text);
  auto norm = [&](std::string s) {
    // In the case-sensitive setting the text is compared as it stands, and ignore_leading_zeros
    // has no effect.
    if (TestVeSloupciCaseSensitiv) return s;
    if (ignore_leading_zeros) s = pel::core::TrimLeadingZeros(s);
    return upper(s);
  };
  const std::string v = norm(value);
  for (int r = 1; r < RowCount(); ++r) {
    if (r == except_row) continue;
    const std::string cell = trim(GetCells(col, r));
    if (cell.empty()) continue;
    if (norm(cell) == v) return false;
  }
  return true;
}

// Works in two ways. With only_errors it stops at the first cell from column 1 that has both an
// error level and a message. Otherwise it joins all messages of the row, column 0 included,
// without a separator. With "a" in column 0 and "b" as an error in column 3 the results are "b"
// with column 3, and "ab" with column 0.
void TKovraGrid::GetRowMessages(int row, int& first_col, std::string& text, bool only_errors) const {
  text.clear();
  first_col = -1;
  for (int c = only_errors ? 1 : 0; c < ColCount(); ++c) {
    if (only_errors) {
      const std::string m = trim(GetCellMessage(c, row));
      if (GetCellErrorLevel(c, row) != 0 && !m.empty()) {
        first_col = c;
        text = m;
        return;
      }
    } else {
      const std::string m = GetCellMessage(c, row);
      if (!m.empty() && first_col < 0) first_col = c;
      text += m;
    }
  }
}

// Gives one entry for each row that has a message. first_row and col describe the first such row,
// so the caller can jump there; both stay -1 when the list is empty.
TStringList TKovraGrid::CollectRowMessages(bool only_errors, int& first_row, bool with_row_numbers, int& col) const {
  TStringList out;
  first_row = -1;
  col = -1;
  for (int r = 1; r < RowCount(); ++r) {
    int c = -1;
    std::string m;
    GetRowMessages(r, c, m, only_errors);
    m = trim(m);
    if (m.empty()) continue;
    if (first_row < 0) {
      first_row = r;
      col = c;
    }
    out.push_back(with_row_numbers ? "řádek(" + std::to_string(r) + ") : " + m : m);
  }
  return out;
}

int TKovraGrid::GetEditLimit() { return IsMaxTypeLength ? LMaxLength : 0; }

void TKovraGrid::SetDefFontSize(int n) {
  // The size is kept as given, even zero or less, while the font itself falls back to 10. DrawCell
  // allows for such a size.
  def_font_size_ = n;
  QFont f = font();
  f.setPointSize(n > 0 ? n : 10);
  setFont(f);
}

// The indexes are the roles LookOfCell uses: 0 and 1 for the current editable cell, 2 for a
// current cell that is not editable, 3 and 4 for the rest of the current row (not editable,
// editable), 5 for other cells that are not editable. Changing the order means changing LookOfCell
// as well.
void TKovraGrid::SetNumberOfColors(int n) {
  number_of_colors_ = n;
  colours_[0] = colours_[1] = QColor(Qt::yellow);
  if (n < 9) {
    colours_[2] = QColor(0, 255, 0);      // lime
    colours_[3] = QColor(0, 128, 128);    // teal
    colours_[4] = QColor(255, 251, 240);  // cream
    colours_[5] = QColor(192, 220, 192);  // money green
  } else {
    colours_[2] = QColor(21, 213, 0);
    colours_[3] = QColor(50, 255, 28);
    colours_[4] = QColor(255, 255, 176);
    colours_[5] = QColor(207, 255, 176);
  }
  InvalidateGrid();
}

// The headers are widgets with their own viewports, which an update of the table's viewport does
// not repaint.
void TKovraGrid::InvalidateHeaderCells() {
  horizontalHeader()->viewport()->update();
  verticalHeader()->viewport()->update();
}

// ---- drawing -------------------------------------------------------------------------------

namespace {
QColor cell_palette(int code, const QColor& base, const QColor& face) {
  switch (code) {
    case 0: case 4: return face;
    case 1: return Qt::white;
    case 2: return QColor(0, 128, 255);
    case 3: return QColor(255, 51, 51);
    default: return base;
  }
}
// Besides fonts, this table also supplies the background of coloured columns in LookOfCell. It
// differs from cell_palette in codes 1 and 2, which here give black and plain blue.
QColor font_palette(int code, const QColor& base, const QColor& face) {
  switch (code) {
    case 0: case 4: return face;
    case 1: return Qt::black;
    case 2: return Qt::blue;
    case 3: return QColor(255, 51, 51);
    default: return base;
  }
}
const QColor kPurple(128, 0, 128);
}  // namespace

// Works out colours and font without painting. Later assignments override earlier ones, so the
// order of the steps is their priority: for a body cell the row highlight, then the column colour,
// the sum mark, the error, and last the blue text of a mark. Moving a step changes which state the
// user sees.
TKovraGrid::CellLook TKovraGrid::LookOfCell(int col, int row) const {
  CellLook look;
  const QColor face = palette().color(QPalette::Button);
  const bool fixed = col < FixedCols() || row < FixedRows();
  look.background = fixed ? FixedColor() : palette().color(QPalette::Base);
  look.font = Qt::black;
  look.point_size = def_font_size_;
  const TGridRect sel = Selection();
  const bool one_col = sel.Left == sel.Right, one_row = sel.Top == sel.Bottom;
  const TParBunky* p = CellParams(col, row);
  // A place without a state keeps the plain look set above.
  if (!p) return look;
  if (StandardDraw) {
    if (row == 0 && one_col && sel.Left == col) look.bold = true;
    if (col == 0 && row > 0) {
      // The error colours follow and replace the purple, so a row with an error in column 0 shows
      // red or blue there even when it has a tab number.
      if (GetCellTab(0, row)) look.font = kPurple;
      if (p->ErrorLevel == 1) {
        look.font = Qt::red;
        look.bold = true;
      } else if (p->ErrorLevel == 2) {
        look.font = QColor(81, 159, 255);
        look.bold = true;
      }
    }
    if (col == 0 && row == 0) return look;
    // Format code 2 counts as editable for the colours only; IsCellEditable still goes by the
    // Editable flag.
    const bool editable = p->Editable || p->FormatCode == 2;
    const bool current = col == Col() && row == Row();
    if (!fixed) {
      if (!editable) look.background = colours_[5];
      if (p->Unread) {
        look.bold = true;
        look.point_size = def_font_size_ - 1;
      }
      if (p->Cancelled) look.strike = true;
      // The row is highlighted only while the selection is one row high. The current cell gets a
      // stronger colour than its neighbours, and cells that are not editable have colours of their
      // own.
      if (one_row && row == sel.Top) {
        if (current) {
          if (editable) {
            look.background = CurrentCellColourVariant == 1 ? colours_[1] : colours_[0];
            if (!IsActiveControl()) look.font = Qt::black;
          } else {
            look.background = colours_[2];
          }
        } else {
          look.background = editable ? colours_[4] : colours_[3];
        }
      }
      // Colour 0 means none. Another code replaces the highlight too, even in the current cell.
      if (const std::uint8_t cc = GetColumnColour(col)) look.background = font_palette(cc, colours_[5], face);
      if (p->SumMark == 1) look.background = current ? QColor(145, 200, 255) : QColor(187, 221, 255);
      if (p->ErrorLevel == 1) {
        // The text takes over the background reached so far before the error colour replaces it.
        // An editable cell beside the current one thus turns from black on cream to cream on red;
        // swapping these two lines would make text and background equal.
        look.font = look.background;
        look.background = current ? QColor(168, 13, 0) : QColor(Qt::red);
      } else if (p->ErrorLevel == 2) {
        look.font = look.background;
        look.background = QColor(81, 159, 255);
      }
      if (p->Marked) look.font = Qt::blue;
    } else {
      if (row == 0 && one_col && sel.Left == col) look.background = face;
      if (col == 0 && one_row && sel.Top == row) look.background = face;
    }
  } else {
    if (fixed) {
      look.bold = (row == 0 && one_col && sel.Left == col) || (col == 0 && one_row && sel.Top == row);
      return look;
    }
    // In this drawing mode the day code colours the background, but the current cell is yellow and
    // shows the code in its text instead. Code 3 is a red cell, and red text on yellow once the
    // cell is current.
    if (one_col && one_row && col == Col() && row == Row()) {
      look.background = colours_[0];
      look.font = font_palette(p->DayCode, colours_[5], face);
    } else {
      look.background = cell_palette(p->DayCode, colours_[5], face);
      look.font = Qt::black;
    }
    if (p->ErrorLevel == 1 || p->ErrorLevel == 2) {
      look.font = look.background;
      look.background = p->ErrorLevel == 1 ? QColor(Qt::red) : QColor(81, 159, 255);
    }
    if (p->Marked) look.font = Qt::blue;
  }
  return look;
}

void TKovraGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect, TXGridDrawState state) {
  if (!DrawingEnabled) return;
  const CellLook look = LookOfCell(col, row);
  painter.fillRect(rect, look.background);
  const std::string cell_text = trim(GetCells(col, row));
  // A plain cell is drawn with the font the painter already has, which saves building a font for
  // each cell. Size matters in the body only, since line and column headers ignore
  // look.point_size.
  const bool plain = !look.bold && !look.strike && (row == 0 || col == 0 || look.point_size == font().pointSize());
  if (!plain || (row == 0 && font().family() == QLatin1String("Fulvia Condensed"))) {
    QFont f = font();
    // This font at 8 points is drawn at 6 in the header row; other sizes stay as they are.
    if (row == 0 && f.family() == QLatin1String("Fulvia Condensed") && f.pointSize() == 8) f.setPointSize(6);
    // A size of zero or less, which SetDefFontSize can leave behind, must not reach Qt; the grid's
    // font size is used then.
    if (row > 0 && col > 0 && look.point_size > 0) f.setPointSize(look.point_size);
    f.setBold(look.bold);
    f.setStrikeOut(look.strike);
    painter.setFont(f);
  }
  painter.setPen(look.font);
  // An empty body cell is finished once filled. Row 0 and column 0 go on, because the sort arrow,
  // the frames and the check box are drawn even without text.
  if (cell_text.empty() && row > 0 && col > 0) return;
  const QString text = QString::fromStdString(cell_text);
  // Half an "X" of the grid's font keeps texts off the cell edges.
  if (half_x_font_ != font()) {
    half_x_font_ = font();
    half_x_ = QFontMetrics(font()).horizontalAdvance(QLatin1Char('X')) / 2;
  }
  const int half_x = half_x_;
  if (row > 0) {
    // The codes are 0 for left, 1 for right and 2 for centred.
    const int align = GetCellAlignment(col, row);
    QRect r = rect.adjusted(half_x, 0, -half_x, 0);
    if (align == 0) painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
    else if (align == 1) painter.drawText(r, Qt::AlignRight | Qt::AlignVCenter, text);
    else if (align == 2) painter.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, text);
  } else {
    QRect r = rect;
    // Makes room for the sort arrow. With the cell's left edge at 100 the arrow covers 102 to 110
    // and the text area begins at 113.
    if (sort_active_ && col == sort_col_) r.setLeft(r.left() + 13);
    painter.drawText(r, Qt::AlignCenter, text);
  }
  if (col == 0 && row > 0 && StandardDraw) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The row's mark is read from column 1 because MarkRow leaves column 0 out. A marked row gets
    // a blue rounded frame, with a purple one inside it when there is a tab number too; a tab
    // number alone gives a thick purple rectangle.
    const bool marked = IsCellMarked(1, row) != 0;
    const bool tab = GetCellTab(0, row) != 0;
    if (marked) {
      painter.setPen(QPen(Qt::blue, 1));
      painter.drawRoundedRect(rect.adjusted(2, 2, -2, -2), 5, 5);
      if (tab) {
        painter.setPen(QPen(kPurple, 1));
        painter.drawRoundedRect(rect.adjusted(4, 4, -4, -4), 5, 5);
      }
    } else if (tab) {
      painter.setPen(QPen(kPurple, 3));
      painter.drawRect(rect.adjusted(2, 2, -2, -2));
    }
    if (IsTrueMarktable) {
      const QRect box(rect.left() + 4, rect.top() + 4, 16, 16);
      painter.fillRect(box, palette().color(QPalette::Base));
      painter.setPen(palette().color(QPalette::Dark));
      painter.drawRect(box.adjusted(0, 0, -1, -1));
      if (GetCellCheckMark(0, row)) {
        painter.setPen(QPen(Qt::black, 2));
        const QPoint o = box.topLeft();
        painter.drawPolyline(QPolygon({o + QPoint(2, 6), o + QPoint(7, 11), o + QPoint(13, 5)}));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(box.adjusted(2, 2, -3, -3));
      }
    }
    painter.restore();
  }
  if (row == 0 && sort_active_ && col == sort_col_) {
    // The sort arrow, 9 by 9, 2 pixels from the left, 4 above the bottom.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const int x = rect.left() + 2, bottom = rect.bottom() - 4;
    QPolygon tri;
    // Qt's y axis points down, so the upward arrow has its base at bottom and its tip 8 pixels
    // less.
    if (sort_dir_ == TSortIndicatorDir::Up) tri << QPoint(x, bottom) << QPoint(x + 8, bottom) << QPoint(x + 4, bottom - 8);
    else tri << QPoint(x, bottom - 8) << QPoint(x + 8, bottom - 8) << QPoint(x + 4, bottom);
    painter.setBrush(Qt::darkGray);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(tri);
    painter.restore();
  }
  (void)state;
}

void TKovraGrid::mouseMoveEvent(QMouseEvent* e) {
  TXStringGrid::mouseMoveEvent(e);
  if (!header_hints_) return;
  // The event counts from the viewport's corner, while MouseCoord is given coordinates that
  // include the headers. With the viewport at (40, 25), an event at (10, 5) becomes (50, 30).
  const QPoint client = e->position().toPoint() + viewport()->geometry().topLeft();
  const TGridCoord c = MouseCoord(client.x(), client.y());
  const TGridRect sel = Selection();
  // The long caption appears over the header row and over the first and last selected rows;
  // elsewhere the old hint is cleared.
  if (c.X >= 0 && (c.Y == 0 || c.Y == sel.Top || c.Y == sel.Bottom))
    setToolTip(QString::fromStdString(GetCellLongCaption(c.X, c.Y)));
  else
    setToolTip(QString());
}

void TKovraGrid::scrollContentsBy(int dx, int dy) {
  // The offer combo of a cell being edited keeps the view where it is.
  if (ComboShown) return;
  TXStringGrid::scrollContentsBy(dx, dy);
}

// ---- searching ------------------------------------------------------------------------------

bool TKovraGrid::FindText(const std::string& text, bool backwards, bool mark_all, bool case_sensitive) {
  // Searches columns 1 to last_col from the current cell onwards and then, if needed, from the
  // start. With mark_all it walks all rows, marks each row with a hit and focuses the last hit
  // met, which is the topmost when walking backwards.
  const int last_row = RowCount() - 1, last_col = ColCount() - 1;
  auto walk = [&](int from_row, int to_row, int skip) {
    int found_col = -1, found_row = -1;
    const int step = backwards ? -1 : 1;
    const int start = backwards ? to_row : from_row, end = backwards ? from_row : to_row;
    for (int r = start; backwards ? r >= end : r <= end; r += step) {
      for (int k = 0; k < last_col; ++k) {
        const int c = backwards ? last_col - k : 1 + k;
        // Passes over the cells at the beginning of the first row walked, up to and including the
        // current one. What is left of skip carries over, so from the last column the search
        // begins in the next row.
        if (skip > 0) {
          --skip;
          continue;
        }
        if (!contains(GetCells(c, r), text, case_sensitive)) continue;
        found_col = c;
        found_row = r;
        if (!mark_all) {
          FocusCell(c, r, true);
          return true;
        }
        MarkRow(r, 1);
      }
    }
    if (found_row >= 0) {
      FocusCell(found_col, found_row, true);
      return true;
    }
    return false;
  };
  if (mark_all) return walk(1, last_row, 0);
  // Counts the cells to pass over in walking direction. With 5 searchable columns and the cursor
  // in 3, forwards skips 1, 2, 3 and begins at 4; backwards skips 5 - 3 + 1 = 3 cells, namely 5,
  // 4, 3, and begins at 2.
  const int skip = backwards ? last_col - Col() + 1 : Col();
  const bool whole = backwards ? Row() == last_row : Row() <= 1;
  if (backwards ? walk(1, Row(), skip) : walk(Row(), last_row, skip)) return true;
  // A walk that began in the first data row, or backwards in the last, is not repeated. Otherwise
  // the whole grid is walked without skipping, so the current cell itself can be the answer.
  if (whole) return false;
  return walk(1, last_row, 0);
}

// Finds rows in which every given key matches its column. With next the search begins below the
// current row, otherwise at row 1, and it does not start over at the end.
bool TKovraGrid::FindByKeys(const TStringList& keys, bool next, bool mark_all, bool whole_record, bool case_sensitive) {
  std::vector<std::pair<int, std::string>> active;  // column, prepared key
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::string k = trim(keys[i]);
    if (k.empty()) continue;
    // Key i belongs to column i + 1, because column 0 is not searched. Blank keys put no condition
    // on their column but keep their place, so the order matches the rows of the dialog.
    active.emplace_back(static_cast<int>(i) + 1, case_sensitive ? k : upper(k));
  }
  if (active.empty()) return false;
  auto matches = [&](int r) {
    for (const auto& [c, k] : active) {
      std::string t = trim(GetCells(c, r));
      if (!case_sensitive) t = upper(t);
      // Trimmed texts must be equal with whole_record; otherwise the key only has to occur in the
      // cell.
      if (whole_record ? t != k : t.find(k) == std::string::npos) return false;
    }
    return true;
  };
  int last_found = -1;
  for (int r = next ? Row() + 1 : 1; r < RowCount(); ++r) {
    if (!matches(r)) continue;
    if (!mark_all) {
      FocusCell(Col(), r, true);
      return true;
    }
    MarkRow(r, 1);
    last_found = r;
  }
  if (last_found < 0) return false;
  // The cursor is in that row already, so repainting the marks is enough.
  if (last_found == Row()) InvalidateGrid();
  else FocusCell(Col(), last_found, true);
  return true;
}

bool TKovraGrid::SearchAndReplace(const std::string& search, const std::string& replacement, bool only_marked,
                                  bool whole_cell, bool replace_all, bool replace, bool case_sensitive,
                                  bool only_current_col) {
  // A single star matches every cell, and the replacement then takes the place of the cell's whole
  // text.
  const bool star = search == "*";
  const int start_col = Col(), start_row = Row();
  const int last_row = RowCount() - 1, last_col = ColCount() - 1;
  bool result = false, passed_over = false, replaced_one = false;
  int visits_of_start = 0;
  auto cell_matches = [&](int c, int r) {
    // Column 1 stands for the row's mark, as MarkRow sets it and leaves column 0 out.
    if (only_marked && !IsCellMarked(1, r)) return false;
    if (star) return true;
    const std::string t = GetCells(c, r);
    if (whole_cell) return case_sensitive ? trim(t) == search : upper(trim(t)) == upper(search);
    return contains(t, search, case_sensitive);
  };
  auto replaced_text = [&](const std::string& t) {
    if (star) return replacement;
    // An empty search text must not reach the loop below: find would return the same position
    // again and again, and pos would not advance.
    if (case_sensitive || search.empty()) return pel::core::ReplaceAllText(t, search, replacement);
    const std::string ut = upper(t), us = upper(search);
    // Upper-casing that changes a text's length cannot map positions back.
    if (ut.size() != t.size()) return pel::core::ReplaceAllText(t, search, replacement);
    std::string out;
    std::size_t pos = 0;
    // Hits are found in the upper-cased copy and cut out of the original at the same byte
    // positions, so the rest keeps its case. Replacing "ab" by "x" in "abcABd" finds hits at 0 and
    // 3 and gives "xcxd".
    for (std::size_t f; (f = ut.find(us, pos)) != std::string::npos; pos = f + us.size())
      out += t.substr(pos, f - pos) + replacement;
    return out + t.substr(pos);
  };
  // Visits one cell; true when the walk ends there.
  auto visit = [&](int c, int r) {
    // On the first visit a plain search passes over the start cell, so a repeated search moves on,
    // while a replacement treats it like the others. The second visit comes after starting over
    // and ends the walk, before it reaches the cells already treated.
    if (r == start_row && c == start_col) {
      if (++visits_of_start == 2) {
        FocusCell(c, r, true);
        return true;
      }
      if (!replace) return false;
    }
    if (!cell_matches(c, r)) return false;
    if (!replace) {
      FocusCell(c, r, true);
      result = true;
      return true;
    }
    if (!IsCellEditable(c, r)) {
      passed_over = true;
      return false;
    }
    // After a single replacement the walk goes on to the next match and only focuses it. With
    // matches in columns 3 and 5 and the cursor on 3, one call replaces 3 and stops on 5, ready
    // for the next call.
    if (replaced_one && !replace_all) {
      FocusCell(c, r, true);
      result = true;
      return true;
    }
    SetCells(c, r, replaced_text(GetCells(c, r)));
    result = true;
    if (!replace_all) {
      replaced_one = true;
      FocusCell(c, r, true);
    }
    return false;
  };
  auto walk = [&](int from_row, int from_col) {
    for (int r = from_row; r <= last_row; ++r) {
      // Only the first row begins at from_col; the following ones begin at column 1. With
      // only_current_col each row has just the one cell.
      const int c0 = only_current_col ? start_col : (r == from_row ? from_col : 1);
      const int c1 = only_current_col ? start_col : last_col;
      for (int c = c0; c <= c1; ++c)
        if (visit(c, r)) return true;
    }
    return false;
  };
  if (walk(start_row, start_col)) return result;
  // The whole grid was walked: a replacement made on the way is still one
  // (the dialog would otherwise report "not found" after replacing).
  if (start_row <= 1 && (start_col <= 1 || only_current_col)) return result;
  // A match in a cell that may not be edited counts as found: the answer is true and the walk does
  // not start over.
  if (passed_over) return true;
  walk(1, 1);
  return result;
}

// ---- dialogs ------------------------------------------------------------------------------

void TKovraGrid::ShowFindDialog(QWidget*, int left, int top) {
  // The dialog is made once and kept, so later calls just bring it forward; their position is not
  // used.
  if (hled_dial_) {
    hled_dial_->show();
    hled_dial_->activateWindow();
    return;
  }
  hled_dial_ = std::make_unique<ThledDial>();
  // A value of -99 in either argument leaves the placement to the window system. Otherwise the
  // position is capped so that the dialog fits the screen: at 1920 pixels and a dialog 400 wide,
  // left is at most 1490, and 1800 becomes 1490.
  if (left != -99 && top != -99) {
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    hled_dial_->move(std::min(std::abs(left), std::abs(screen.width() - hled_dial_->width() - 30)),
                     std::min(std::abs(top), std::abs(screen.height() - hled_dial_->height() - 20)));
  }
  hled_dial_->GeneralAllowed = true;
  hled_dial_->KeysAllowed = true;
  // The callbacks keep a bare pointer to the grid. This holds because the grid owns the dialog and
  // closes it in its destructor.
  hled_dial_->GeneralSearch = [this](const std::string& t, bool up, bool all, bool cs) {
    return FindTextFromDialog(t, up, all, cs);
  };
  hled_dial_->KeySearch = [this](const std::vector<std::string>& k, bool next, bool all, bool whole, bool cs) {
    return FindByKeys(k, next, all, whole, cs);
  };
  std::vector<std::string> headers;
  int widest = 0;
  // The key rows begin with column 1 and skip none, which is what FindByKeys expects when it
  // assigns key i to column i + 1.
  for (int c = 1; c < ColCount(); ++c) {
    headers.push_back(GetCells(c, 0));
    widest = std::max(widest, ColWidths(c));
  }
  hled_dial_->SetKeyRows(headers);
  hled_dial_->TabGrid->setColumnWidth(0, widest <= 140 ? widest : 150);
  hled_dial_->TabGrid->setColumnWidth(1, hled_dial_->width() / 2);
  hled_dial_->show();
  hled_dial_->activateWindow();
}

void TKovraGrid::ShowReplaceDialog(QWidget* owner) {
  if (nahrad_dial_) {
    nahrad_dial_->show();
    nahrad_dial_->activateWindow();
    return;
  }
  nahrad_dial_ = std::make_unique<TNahradDial>(owner);
  nahrad_dial_->ReplaceAllowed = true;
  nahrad_dial_->ReplaceSearch = [this](const std::string& s, const std::string& r, bool marked, bool whole,
                                       bool all, bool repl, bool cs, bool current_col) {
    return ReplaceFromDialog(s, r, marked, whole, all, repl, cs, current_col);
  };
  nahrad_dial_->Notify = [this] {
    // The handler is tested at the time of the call, so it may be set or removed after the dialog
    // was opened.
    if (OnReplace) OnReplace();
  };
  nahrad_dial_->show();
  nahrad_dial_->activateWindow();
}

bool TKovraGrid::IsFindDialogVisible() const { return hled_dial_ && hled_dial_->isVisible(); }
bool TKovraGrid::IsReplaceDialogVisible() const { return nahrad_dial_ && nahrad_dial_->isVisible(); }
bool TKovraGrid::HideFindDialog() {
  if (!IsFindDialogVisible()) return false;
  // Disabling is the sign by which RestoreFindDialog knows a dialog hidden here from one the user
  // has closed; the latter stays closed.
  hled_dial_->setEnabled(false);
  hled_dial_->hide();
  return true;
}
bool TKovraGrid::HideReplaceDialog() {
  if (!IsReplaceDialogVisible()) return false;
  nahrad_dial_->hide();
  return true;
}
void TKovraGrid::RestoreFindDialog() {
  if (hled_dial_ && !hled_dial_->isEnabled()) {
    hled_dial_->setEnabled(true);
    hled_dial_->show();
  }
}
void TKovraGrid::RestoreReplaceDialog() {
  // The replace dialog carries no such sign, so it is shown whenever it has been created.
  if (nahrad_dial_) nahrad_dial_->show();
}
// Null until the dialog was first shown; the grid keeps ownership.
TFDialog* TKovraGrid::HledDial() const { return hled_dial_.get(); }
TRDialog* TKovraGrid::NahradDial() const { return nahrad_dial_.get(); }

}  // namespace ui
