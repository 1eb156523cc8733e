/*
 * Runs a spreadsheet-like grid on top of QTableView, with fixed cells, one in-place editor, range
 * selection and mouse resizing or moving of rows and columns. Grid coordinates count the header
 * cells, so HeaderCols() and HeaderRows() are the offsets to model indexes and header sections.
 * PaintCell draws data cells, headers and the corner alike, and mouse events from the view and its
 * headers are mapped to grid coordinates before one set of handlers sees them. Moves of the
 * current cell pass through MoveColRow, after which UpdateEdit brings the editor into line with
 * current_. The editor remembers its own cell in inplace_col_ and inplace_row_, so text is written
 * back correctly even after current_ has moved on. TXStringGrid adds sparse storage for texts and
 * objects through the virtual hooks.
 */
#include "ui/grid/XGrids.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

#include "core/recordlist/TObject.h"

namespace ui {

// ---- the view's model, delegate and headers ------------------------------------

// The view's model is only the grid's window onto its cells: counts, and the
// texts for accessibility; painting goes through the grid itself.
class TXGridModel : public QAbstractTableModel {
 public:
  explicit TXGridModel(TXCustomGrid* g) : QAbstractTableModel(g), g_(g) {}
  // A valid parent means the question is about the children of a cell. A table has none, and any
  // other answer would make the model look like a tree.
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : rows; }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : cols; }
  QVariant data(const QModelIndex& i, int role) const override {
    if (role != Qt::DisplayRole || !i.isValid()) return {};
    // Model indexes leave out the header cells. With one header row and one header column, model
    // index (0, 0) is grid cell (1, 1).
    return QString::fromStdString(g_->CellText(i.column() + g_->HeaderCols(), i.row() + g_->HeaderRows()));
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return o == Qt::Horizontal ? QString::fromStdString(g_->CellText(section + g_->HeaderCols(), 0))
                               : QString::fromStdString(g_->CellText(0, section + g_->HeaderRows()));
  }
  // Takes model coordinates: CellChanged has already subtracted the header offsets.
  void cellChanged(int r, int c) { emit dataChanged(index(r, c), index(r, c), {Qt::DisplayRole}); }
  void headerChanged(Qt::Orientation o, int s) { emit headerDataChanged(o, s, s); }
  // Brings the model's counts in line with the grid's. Qt requires the counts to change between
  // the begin and end calls, because attached views read them on both sides. A full reset is asked
  // for when the header offsets changed, since every index then stands for a different cell.
  void resize(int new_rows, int new_cols, bool reset) {
    if (reset) {
      beginResetModel();
      rows = new_rows;
      cols = new_cols;
      endResetModel();
      return;
    }
    // Rows are announced as added or removed at the end: going from 3 to 5 inserts 3 to 4, going
    // from 5 to 3 removes 3 to 4. Moves inside the grid are not reported here.
    if (new_rows > rows) {
      beginInsertRows({}, rows, new_rows - 1);
      rows = new_rows;
      endInsertRows();
    } else if (new_rows < rows) {
      beginRemoveRows({}, new_rows, rows - 1);
      rows = new_rows;
      endRemoveRows();
    }
    if (new_cols > cols) {
      beginInsertColumns({}, cols, new_cols - 1);
      cols = new_cols;
      endInsertColumns();
    } else if (new_cols < cols) {
      beginRemoveColumns({}, new_cols, cols - 1);
      cols = new_cols;
      endRemoveColumns();
    }
  }
  void refresh() {
    beginResetModel();
    endResetModel();
  }
  // Data cells alone, without the header row and column. The grid reads these directly for its
  // bounds checks, so they have to match the Qt sections.
  int rows = 0, cols = 0;

 private:
  TXCustomGrid* g_;
};

// Paints every data cell through the grid and creates, loads and stores the
// one in-place editor.
class TXGridDelegate : public QStyledItemDelegate {
 public:
  explicit TXGridDelegate(TXCustomGrid* g) : QStyledItemDelegate(g), g_(g) {}
  // The style's own item painting is bypassed entirely, so background, text, lines and focus frame
  // all come from PaintCell.
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    g_->PaintCell(*p, o.rect, i.column() + g_->HeaderCols(), i.row() + g_->HeaderRows());
  }
  // The parent argument can be ignored because TXInplaceEdit makes itself a child of the grid's
  // viewport. The option and index are unused too, which lets CreateEditor pass empty ones.
  QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override {
    return new TXInplaceEdit(g_);
  }
  // The cell is taken from the grid's current_, not from the index, so current_ has to be set
  // before the editor is loaded. UpdateEdit relies on this when it passes an empty index.
  void setEditorData(QWidget* e, const QModelIndex&) const override {
    static_cast<TXInplaceEdit*>(e)->UpdateContents();
  }
  // The model argument stays unused: the model keeps no texts, and the value goes to the grid's
  // SetEditText hook in grid coordinates.
  void setModelData(QWidget* e, QAbstractItemModel*, const QModelIndex& i) const override {
    g_->SetEditText(i.column() + g_->HeaderCols(), i.row() + g_->HeaderRows(),
                    static_cast<TXInplaceEdit*>(e)->Text().toStdString());
  }
  void updateEditorGeometry(QWidget* e, const QStyleOptionViewItem& o, const QModelIndex&) const override {
    e->setGeometry(o.rect);
  }

 private:
  TXCustomGrid* g_;
};

// Row 0 (horizontal) and column 0 (vertical) of the grid.
class TXHeaderView : public QHeaderView {
 public:
  // Sections are sized by the grid's own drag handling, so Qt's interactive resizing and clicking
  // are turned off. The minimum size of 1 lets very narrow columns through; a width of 0 or less
  // is shown by hiding the section.
  TXHeaderView(Qt::Orientation o, TXCustomGrid* g) : QHeaderView(o, g), g_(g) {
    setSectionResizeMode(QHeaderView::Fixed);
    setHighlightSections(false);
    setSectionsClickable(false);
    setMinimumSectionSize(1);
  }

 protected:
  // The section number lacks the header offset, which is added back here. The other coordinate is
  // 0 because a header view shows just the first row or column.
  void paintSection(QPainter* p, const QRect& r, int logical) const override {
    if (orientation() == Qt::Horizontal)
      g_->PaintCell(*p, r, logical + g_->HeaderCols(), 0);
    else
      g_->PaintCell(*p, r, 0, logical + g_->HeaderRows());
  }
  // Positions are mapped to the grid widget, the system CellRect and MouseCoord use. A drag that
  // starts on a header can then be followed by the same code as one in the data area.
  void mousePressEvent(QMouseEvent* e) override { g_->gridMousePress(e, mapTo(g_, e->position().toPoint())); }
  void mouseMoveEvent(QMouseEvent* e) override { g_->gridMouseMove(e, mapTo(g_, e->position().toPoint())); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    g_->gridMouseRelease(e, mapTo(g_, e->position().toPoint()));
  }
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (g_->OnDblClick) g_->OnDblClick();
  }

 private:
  TXCustomGrid* g_;
};

namespace {
// The top-left cell sits where the two header views meet, on the view's
// corner button: it is painted there as the grid's cell (0, 0).
class TXCornerPainter : public QObject {
 public:
  explicit TXCornerPainter(TXCustomGrid* g) : QObject(g), g_(g) {}
  // Returning true swallows the paint event, so the button does not draw itself over the cell.
  // Other events pass through untouched. The cast holds because the filter is installed on a
  // widget, the corner button.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* corner = static_cast<QWidget*>(watched);
    QPainter p(corner);
    g_->PaintCell(p, corner->rect(), 0, 0);
    return true;
  }

 private:
  TXCustomGrid* g_;
};

// Upper limit for either count; changeSize tests it before it alters anything.
constexpr int kMaxCount = 134217725;
QColor silver() { return QColor(192, 192, 192); }
}  // namespace

// ---- construction ---------------------------------------------------------------

TXCustomGrid::TXCustomGrid(QWidget* parent) : QTableView(parent) {
  // Editing is not among the starting options, so a new grid selects ranges until XgoEditing is
  // set.
  options_ = XgoFixedVertLine | XgoVertLine | XgoHorzLine | XgoRangeSelect;
  fixed_color_ = palette().color(QPalette::Button);
  model_ = new TXGridModel(this);
  delegate_ = new TXGridDelegate(this);
  hheader_ = new TXHeaderView(Qt::Horizontal, this);
  vheader_ = new TXHeaderView(Qt::Vertical, this);
  setHorizontalHeader(hheader_);
  setVerticalHeader(vheader_);
  setModel(model_);
  setItemDelegate(delegate_);
  // The grid keeps its own current cell, selection and editor, and PaintCell draws the lines. Qt's
  // versions are switched off so that the two do not compete.
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setCornerButtonEnabled(false);
  // The corner button is the view's direct child button. If none is found, no filter is installed
  // and cell (0, 0) is not painted by the grid.
  if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
    corner->installEventFilter(new TXCornerPainter(this));
  // Scrolling during a drag comes from scroll_timer_ and Tab is handled in GridKeyDown, so the
  // view's own handling of both is disabled.
  setAutoScroll(false);
  setTabKeyNavigation(false);
  setWordWrap(false);
  // Per-item scrolling makes a scroll bar count sections instead of pixels, and SetTopLeft depends
  // on that. changeSize switches the horizontal mode when a single data column is left.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  // Delivers moves with no button held, which the default branch of gridMouseMove uses to choose
  // the cursor.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  scroll_timer_ = new QTimer(this);
  scroll_timer_->setInterval(60);
  connect(scroll_timer_, &QTimer::timeout, this, [this] { onScrollTimer(); });
  // Both bars report here whether the user or the code scrolled, so the editor or combo follows
  // its cell in either case.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { onTopLeftMoved(); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onTopLeftMoved(); });
  // The counts are set directly instead of through changeSize, so no size hook runs during
  // construction. Two rows and columns with one fixed each leave a model of 1 by 1.
  col_count_ = 2;
  row_count_ = 2;
  fixed_cols_ = 1;
  fixed_rows_ = 1;
  model_->resize(1, 1, true);
  applyExtents();
  anchor_ = current_ = {1, 1};
  resize(col_count_ * default_col_width_, row_count_ * default_row_height_);
}

// The model, delegate, headers, timer and corner filter are QObject children of the grid, and the
// editor is a child of its viewport, so Qt deletes them all.
TXCustomGrid::~TXCustomGrid() = default;

// ---- counts ------------------------------------------------------------------------

void TXCustomGrid::SetColCount(int n) {
  if (n == col_count_) return;
  // A grid keeps at least one column; a request for 0 or less is treated as 1.
  if (n < 1) n = 1;
  changeSize(n, row_count_);
  // In row selection the anchor sits in the last column so that the selection spans the whole row.
  // It has to follow when the last column changes.
  if (HasOption(XgoRowSelect)) {
    anchor_.X = col_count_ - 1;
    InvalidateGrid();
  }
}

void TXCustomGrid::SetRowCount(int n) {
  if (n == row_count_) return;
  if (n < 1) n = 1;
  changeSize(col_count_, n);
}

// Applies both counts in a fixed order: fixed counts and stored sizes first, then the model, then
// the header sections, then the current cell, and last the SizeChanged hook. The sections exist
// only after the model has grown, so sizes cannot be applied earlier. The limit check comes first,
// so a refused size leaves the grid unchanged.
void TXCustomGrid::changeSize(int new_cols, int new_rows) {
  if (new_cols > kMaxCount || new_rows > kMaxCount) throw EInvalidGridOperation(kGridTooLarge);
  const int old_cols = col_count_, old_rows = row_count_;
  const int old_hc = HeaderCols(), old_hr = HeaderRows();
  col_count_ = new_cols;
  row_count_ = new_rows;
  // At least one cell in each direction stays unfixed: shrinking to 1 column gives 0 fixed
  // columns. Growing again does not restore the former number.
  if (fixed_cols_ >= col_count_) fixed_cols_ = col_count_ - 1;
  if (fixed_rows_ >= row_count_) fixed_rows_ = row_count_ - 1;
  // An empty vector means that all columns have the default width. Only a filled one has to keep
  // step with the count, and its new entries start at the default.
  if (!col_widths_.empty()) col_widths_.resize(static_cast<std::size_t>(col_count_), default_col_width_);
  if (!row_heights_.empty()) row_heights_.resize(static_cast<std::size_t>(row_count_), default_row_height_);
  // Changed header offsets shift what every model index stands for, so rows cannot simply be added
  // or removed. After a reset all sizes have to be applied again.
  const bool reset = old_hc != HeaderCols() || old_hr != HeaderRows();
  model_->resize(row_count_ - HeaderRows(), col_count_ - HeaderCols(), reset);
  if (reset) applyExtents();
  else {
    // New sections start at the header's default size, so this is needed only when individual
    // widths are stored. When the grid shrinks the loop has nothing to do.
    for (int i = old_cols; i < col_count_ && !col_widths_.empty(); ++i) applyColWidth(i);
    for (int i = old_rows; i < row_count_ && !row_heights_.empty(); ++i) applyRowHeight(i);
  }
  // With a single data column, per-item scrolling could not reveal the rest of a column wider than
  // the view, so that case scrolls by pixels. One step is then the width of a zero.
  setHorizontalScrollMode(col_count_ - HeaderCols() == 1 ? QAbstractItemView::ScrollPerPixel
                                                         : QAbstractItemView::ScrollPerItem);
  if (col_count_ - HeaderCols() == 1) horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('0')));
  // Pulls the current cell back inside the new bounds without asking SelectCell: with 3 columns
  // left, (4, 2) becomes (2, 2). If the anchor was outside too, the selection collapses to that
  // cell; otherwise the anchor is only clamped.
  const TGridCoord cur{std::clamp(current_.X, 0, col_count_ - 1), std::clamp(current_.Y, 0, row_count_ - 1)};
  if (!(cur == current_)) {
    current_ = cur;
    if (anchor_.X >= col_count_ || anchor_.Y >= row_count_) anchor_ = current_;
  }
  anchor_.X = std::min(anchor_.X, col_count_ - 1);
  anchor_.Y = std::min(anchor_.Y, row_count_ - 1);
  // Called last among the state changes, so overrides see the new counts and can compare them with
  // the old ones passed in.
  SizeChanged(old_cols, old_rows);
  viewport()->update();
}

// Refuses a value that would leave no unfixed column. The checks come before any assignment, so a
// throw leaves the grid as it was.
void TXCustomGrid::SetFixedCols(int n) {
  if (n == fixed_cols_) return;
  if (n < 0) throw EInvalidGridOperation(kGridIndexOutOfRange);
  if (n >= col_count_) throw EInvalidGridOperation(kFixedColsTooBig);
  const int old_hc = HeaderCols();
  fixed_cols_ = n;
  // If HeaderCols() stays the same, the model keeps its shape and the costly reset is skipped.
  if (old_hc != HeaderCols()) {
    model_->resize(row_count_ - HeaderRows(), col_count_ - HeaderCols(), true);
    applyExtents();
  }
  // The old current cell may now lie in the fixed part, so the view scrolls back and the selection
  // restarts at the first unfixed cell. This bypasses SelectCell and OnClick.
  horizontalScrollBar()->setValue(0);
  current_ = anchor_ = {fixed_cols_, fixed_rows_};
  if (HasOption(XgoRowSelect)) anchor_.X = col_count_ - 1;
  InvalidateGrid();
}

// Works as SetFixedCols does for columns, and also sends the current cell back to the first
// unfixed cell in both directions, not just to the first unfixed row.
void TXCustomGrid::SetFixedRows(int n) {
  if (n == fixed_rows_) return;
  if (n < 0) throw EInvalidGridOperation(kGridIndexOutOfRange);
  if (n >= row_count_) throw EInvalidGridOperation(kFixedRowsTooBig);
  const int old_hr = HeaderRows();
  fixed_rows_ = n;
  if (old_hr != HeaderRows()) {
    model_->resize(row_count_ - HeaderRows(), col_count_ - HeaderCols(), true);
    applyExtents();
  }
  verticalScrollBar()->setValue(0);
  current_ = anchor_ = {fixed_cols_, fixed_rows_};
  if (HasOption(XgoRowSelect)) anchor_.X = col_count_ - 1;
  InvalidateGrid();
}

// ---- extents ------------------------------------------------------------------------

int TXCustomGrid::ColWidths(int i) const {
  // Out-of-range columns also answer with the default width, so callers need no bounds check of
  // their own.
  if (col_widths_.empty() || i < 0 || i >= col_count_) return default_col_width_;
  return col_widths_[static_cast<std::size_t>(i)];
}

int TXCustomGrid::RowHeights(int i) const {
  if (row_heights_.empty() || i < 0 || i >= row_count_) return default_row_height_;
  return row_heights_[static_cast<std::size_t>(i)];
}

void TXCustomGrid::SetColWidths(int i, int w) {
  if (i < 0 || i >= col_count_) throw EInvalidGridOperation(kGridIndexOutOfRange);
  // The first individual width creates an entry for every column. From then on each column is
  // looked up in the vector until SetDefaultColWidth clears it.
  if (col_widths_.empty()) col_widths_.assign(static_cast<std::size_t>(col_count_), default_col_width_);
  // An unchanged width returns before the notification, so OnColResize is not called for nothing.
  if (col_widths_[static_cast<std::size_t>(i)] == w) return;
  col_widths_[static_cast<std::size_t>(i)] = w;
  applyColWidth(i);
  ColWidthsChanged();
}

// Heights follow the same scheme as widths: the first individual height fills the vector for all
// rows, and an equal height ends here without a notification.
void TXCustomGrid::SetRowHeights(int i, int h) {
  if (i < 0 || i >= row_count_) throw EInvalidGridOperation(kGridIndexOutOfRange);
  if (row_heights_.empty()) row_heights_.assign(static_cast<std::size_t>(row_count_), default_row_height_);
  if (row_heights_[static_cast<std::size_t>(i)] == h) return;
  row_heights_[static_cast<std::size_t>(i)] = h;
  applyRowHeight(i);
  RowHeightsChanged();
}

// A new default discards all individual widths. Without any, column 0 still needs its own call: as
// a header column its width belongs to the vertical header widget, which a default section size
// does not touch.
void TXCustomGrid::SetDefaultColWidth(int w) {
  const bool had = !col_widths_.empty();
  col_widths_.clear();
  default_col_width_ = w;
  // The header gets at least 1, while default_col_width_ keeps the value as given, so that
  // applyColWidth can still tell that 0 or less means hidden.
  hheader_->setDefaultSectionSize(std::max(1, w));
  if (had) applyExtents();
  else applyColWidth(0);
  ColWidthsChanged();
  InvalidateGrid();
}

void TXCustomGrid::SetDefaultRowHeight(int h) {
  const bool had = !row_heights_.empty();
  row_heights_.clear();
  default_row_height_ = h;
  vheader_->setDefaultSectionSize(std::max(1, h));
  if (had) applyExtents();
  else applyRowHeight(0);
  RowHeightsChanged();
  InvalidateGrid();
}

// Carries a stored width over to Qt. A header column is the width of the whole vertical header
// widget, any other column is a section of the horizontal header. A width of 0 or less hides it,
// since sections have a minimum of 1.
void TXCustomGrid::applyColWidth(int i) {
  const int w = ColWidths(i);
  if (i < HeaderCols()) {
    vheader_->setFixedWidth(std::max(0, w));
    vheader_->setVisible(w > 0);
    return;
  }
  const int mc = i - HeaderCols();
  // A column the model does not have yet has no section to resize.
  if (mc >= model_->cols) return;
  if (w <= 0) {
    hheader_->setSectionHidden(mc, true);
  } else {
    if (hheader_->isSectionHidden(mc)) hheader_->setSectionHidden(mc, false);
    hheader_->resizeSection(mc, w);
  }
}

// The headers are crosswise here: the height of row 0 is the height of the horizontal header
// widget, while the rows below are sections of the vertical header.
void TXCustomGrid::applyRowHeight(int i) {
  const int h = RowHeights(i);
  if (i < HeaderRows()) {
    hheader_->setFixedHeight(std::max(0, h));
    hheader_->setVisible(h > 0);
    return;
  }
  const int mr = i - HeaderRows();
  if (mr >= model_->rows) return;
  if (h <= 0) {
    vheader_->setSectionHidden(mr, true);
  } else {
    if (vheader_->isSectionHidden(mr)) vheader_->setSectionHidden(mr, false);
    vheader_->resizeSection(mr, h);
  }
}

// Rebuilds all visible sizes from the stored ones. It is needed after a model reset, where the
// columns and rows no longer match the sections that were sized before.
void TXCustomGrid::applyExtents() {
  hheader_->setDefaultSectionSize(std::max(1, default_col_width_));
  vheader_->setDefaultSectionSize(std::max(1, default_row_height_));
  // Visibility by header count comes first, because the calls for row 0 and column 0 below may
  // hide a header again when its size is 0 or less.
  hheader_->setVisible(HeaderRows() > 0);
  vheader_->setVisible(HeaderCols() > 0);
  if (HeaderRows()) applyRowHeight(0);
  if (HeaderCols()) applyColWidth(0);
  // Columns are touched only where widths are stored or a section differs from the default. Rows
  // are walked only when individual heights exist, which spares a long grid a pass over all its
  // rows.
  for (int i = HeaderCols(); i < col_count_; ++i)
    if (!col_widths_.empty() || hheader_->sectionSize(i - HeaderCols()) != default_col_width_ ||
        hheader_->isSectionHidden(i - HeaderCols()))
      applyColWidth(i);
  if (!row_heights_.empty())
    for (int i = HeaderRows(); i < row_count_; ++i) applyRowHeight(i);
}

// ---- current cell and view ---------------------------------------------------------

TGridRect TXCustomGrid::Selection() const {
  // The anchor and current cell may lie in any order and are sorted here: anchor (5, 2) with
  // current (3, 7) gives columns 3 to 5 and rows 2 to 7. The result covers at least one cell.
  return {std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y), std::max(anchor_.X, current_.X),
          std::max(anchor_.Y, current_.Y)};
}

// Goes through FocusCell, so the SelectCell check, scrolling, the editor and OnClick all apply as
// for a user's move.
void TXCustomGrid::SetCol(int c) {
  if (c != current_.X) FocusCell(c, current_.Y, true);
}

void TXCustomGrid::SetRow(int r) {
  if (r != current_.Y) FocusCell(current_.X, r, true);
}

// columnAt gives -1 when no column lies at the left edge; the first data column is then reported.
int TXCustomGrid::LeftCol() const {
  const int c = columnAt(0);
  return (c < 0 ? 0 : c) + HeaderCols();
}

int TXCustomGrid::TopRow() const {
  const int r = rowAt(0);
  return (r < 0 ? 0 : r) + HeaderRows();
}

// A row cut off by the lower edge does not count. With a height of 100 and rows of 30, rowAt(99)
// is 3, which ends at 120, so the answer is model row 2, or grid row 3 with one header row. The
// top row is kept even if it alone is taller than the view. A result of -1 means that the rows end
// above the edge, so the last row is fully visible.
int TXCustomGrid::lastFullVisibleRow() const {
  const int h = viewport()->height();
  int r = rowAt(h - 1);
  if (r < 0) return row_count_ - 1;
  if (rowViewportPosition(r) + rowHeight(r) > h && r > rowAt(0)) --r;
  return r + HeaderRows();
}

int TXCustomGrid::lastFullVisibleCol() const {
  const int w = viewport()->width();
  int c = columnAt(w - 1);
  if (c < 0) return col_count_ - 1;
  if (columnViewportPosition(c) + columnWidth(c) > w && c > columnAt(0)) --c;
  return c + HeaderCols();
}

int TXCustomGrid::VisibleColCount() const { return lastFullVisibleCol() - LeftCol() + 1; }
int TXCustomGrid::VisibleRowCount() const { return lastFullVisibleRow() - TopRow() + 1; }

// Finds the furthest position worth scrolling to, where the last cell just fits. Sizes are summed
// from the end: with 10 rows of 20 and a height of 70, three rows make 60 and a fourth would make
// 80, so model row 7 is first. Hidden sections are skipped. If not even the last one fits, that
// last one is returned.
TGridCoord TXCustomGrid::MaxTopLeft() const {
  auto max_first = [](const QHeaderView* h, int count, int room) {
    int sum = 0, first = count;
    for (int v = count - 1; v >= 0; --v) {
      const int logical = h->logicalIndex(v);
      const int size = h->isSectionHidden(logical) ? 0 : h->sectionSize(logical);
      if (size <= 0) continue;
      if (sum + size > room) break;
      sum += size;
      first = v;
    }
    return std::min(first, std::max(0, count - 1));
  };
  return {max_first(hheader_, model_->cols, viewport()->width()) + HeaderCols(),
          max_first(vheader_, model_->rows, viewport()->height()) + HeaderRows()};
}

// Header positions are ignored and positions past the end are cut to the last section. The
// horizontal part is skipped in pixel mode, where the bar's value is not a section number.
void TXCustomGrid::SetTopLeft(int col, int row) {
  if (row >= HeaderRows() && model_->rows > 0)
    verticalScrollBar()->setValue(vheader_->visualIndex(std::min(row - HeaderRows(), model_->rows - 1)));
  if (col >= HeaderCols() && model_->cols > 0) {
    if (horizontalScrollMode() == QAbstractItemView::ScrollPerItem)
      horizontalScrollBar()->setValue(hheader_->visualIndex(std::min(col - HeaderCols(), model_->cols - 1)));
  }
}

// Header cells do not scroll. For a cell in a header column the row is still brought into view,
// using the leftmost visible column so that the horizontal position stays put.
void TXCustomGrid::scrollToCell(int col, int row) {
  if (col < HeaderCols() || row < HeaderRows()) {
    if (row >= HeaderRows() && model_->rows > 0 && model_->cols > 0)
      scrollTo(model_->index(row - HeaderRows(), std::max(0, LeftCol() - HeaderCols())));
    return;
  }
  if (row - HeaderRows() < model_->rows && col - HeaderCols() < model_->cols)
    scrollTo(model_->index(row - HeaderRows(), col - HeaderCols()), QAbstractItemView::EnsureVisible);
}

void TXCustomGrid::SetOptions(TXGridOptions o) {
  // Row selection and a permanently shown editor exclude each other. The bit is removed before the
  // comparison, so asking for both again counts as no change.
  if (o & XgoRowSelect) o &= static_cast<TXGridOptions>(~XgoAlwaysShowEditor);
  if (o == options_) return;
  options_ = o;
  // An editor that is already in use is left alone; the option takes effect here only when editor
  // mode is off.
  if (!editor_mode_) {
    if (HasOption(XgoAlwaysShowEditor)) ShowEditor();
    else HideEditor();
  }
  // The anchor in the last column and the current cell in the first unfixed one make the selection
  // cover the row.
  if (HasOption(XgoRowSelect)) {
    anchor_ = {col_count_ - 1, current_.Y};
    current_.X = fixed_cols_;
  }
  InvalidateGrid();
}

// ---- geometry -----------------------------------------------------------------------

QRect TXCustomGrid::CellRect(int col, int row) const {
  // Results are in the grid widget's coordinates, not the viewport's, so users of the data area
  // subtract the viewport's origin. An empty rectangle stands for a cell that is out of range,
  // hidden or scrolled away.
  if (col < 0 || row < 0 || col >= col_count_ || row >= row_count_) return {};
  const QRect vp = viewport()->geometry();
  int x = 0, w = 0, y = 0, h = 0;
  if (col < HeaderCols()) {
    if (!vheader_->isVisible()) return {};
    x = vheader_->geometry().x();
    w = vheader_->width();
  } else {
    const int mc = col - HeaderCols();
    if (hheader_->isSectionHidden(mc)) return {};
    const int pos = hheader_->sectionViewportPosition(mc);
    w = hheader_->sectionSize(mc);
    // A partly visible cell keeps its full rectangle: position -10 with width 30 still counts,
    // while position -30 with width 30 ends at 0 and is gone.
    if (pos + w <= 0 || pos >= vp.width()) return {};
    x = vp.x() + pos;
  }
  if (row < HeaderRows()) {
    if (!hheader_->isVisible()) return {};
    y = hheader_->geometry().y();
    h = hheader_->height();
  } else {
    const int mr = row - HeaderRows();
    if (vheader_->isSectionHidden(mr)) return {};
    const int pos = vheader_->sectionViewportPosition(mr);
    h = vheader_->sectionSize(mr);
    if (pos + h <= 0 || pos >= vp.height()) return {};
    y = vp.y() + pos;
  }
  return {x, y, w, h};
}

// Column and row are found independently, then combined. If either is missing, both become -1, so
// callers can test one of them.
TGridCoord TXCustomGrid::MouseCoord(int x, int y) const {
  const QRect vp = viewport()->geometry();
  int col = -1, row = -1;
  // The header's own y is used for the test so that only x decides. Otherwise the corner, which
  // lies beside the header's rectangle, would not be found as column 0.
  if (vheader_->isVisible() && vheader_->geometry().contains(x, vheader_->geometry().y()))
    col = 0;
  else if (x >= vp.left() && x <= vp.right()) {
    const int mc = hheader_->logicalIndexAt(x - vp.x());
    if (mc >= 0) col = mc + HeaderCols();
  }
  if (hheader_->isVisible() && hheader_->geometry().contains(hheader_->geometry().x(), y))
    row = 0;
  else if (y >= vp.top() && y <= vp.bottom()) {
    const int mr = vheader_->logicalIndexAt(y - vp.y());
    if (mr >= 0) row = mr + HeaderRows();
  }
  if (col < 0 || row < 0) return {-1, -1};
  return {col, row};
}

void TXCustomGrid::MouseToCell(int x, int y, int& col, int& row) const {
  const TGridCoord c = MouseCoord(x, y);
  col = c.X;
  row = c.Y;
}

// Data cells, headers and corner belong to different widgets. The rectangle is shifted to the
// origin of the widget that paints the cell, as updating the wrong one would leave the old
// picture.
void TXCustomGrid::InvalidateCell(int col, int row) {
  const QRect r = CellRect(col, row);
  if (r.isEmpty()) return;
  if (col < HeaderCols() && row < HeaderRows()) update(r);
  else if (row < HeaderRows()) hheader_->viewport()->update(r.translated(-hheader_->geometry().topLeft()));
  else if (col < HeaderCols()) vheader_->viewport()->update(r.translated(-vheader_->geometry().topLeft()));
  else viewport()->update(r.translated(-viewport()->geometry().topLeft()));
}

void TXCustomGrid::InvalidateRect(const TGridRect& g) {
  // Only the part on screen is repainted.
  const int l = std::max(g.Left, LeftCol()), t = std::max(g.Top, TopRow());
  // One cell beyond the last full one is included, to catch a partly visible cell at the edge. A
  // selection of thousands of rows thus loops over just the few on screen.
  const int r = std::min(g.Right, lastFullVisibleCol() + 1), b = std::min(g.Bottom, lastFullVisibleRow() + 1);
  QRect area;
  for (int row = t; row <= b && row < row_count_; ++row)
    for (int col = l; col <= r && col < col_count_; ++col) area |= CellRect(col, row);
  if (!area.isEmpty()) viewport()->update(area.translated(-viewport()->geometry().topLeft()));
  // Cells in row 0 and column 0 next to the range are refreshed as well, since the headers are
  // separate widgets that the viewport update does not reach.
  for (int row = std::max(g.Top, TopRow()); row <= b && row < row_count_; ++row) InvalidateCell(0, row);
  for (int col = std::max(g.Left, LeftCol()); col <= r && col < col_count_; ++col) InvalidateCell(col, 0);
}

// The data area and the two headers repaint separately, so each needs its own request.
void TXCustomGrid::InvalidateGrid() {
  viewport()->update();
  hheader_->viewport()->update();
  vheader_->viewport()->update();
}

// Reports a new text to the model's listeners, as header data or cell data depending on the place,
// and then repaints. The corner has no model index or section, so it is left out.
void TXCustomGrid::CellChanged(int col, int row) {
  if (row < HeaderRows() && col < HeaderCols()) return;
  if (row < HeaderRows()) model_->headerChanged(Qt::Horizontal, col - HeaderCols());
  else if (col < HeaderCols()) model_->headerChanged(Qt::Vertical, row - HeaderRows());
  else model_->cellChanged(row - HeaderRows(), col - HeaderCols());
  InvalidateCell(col, row);
}

// ---- painting -----------------------------------------------------------------------

bool TXCustomGrid::IsActiveControl() const {
  // The window's focus widget is remembered while the window is inactive, so the current cell
  // keeps its marking while a message box is open. Focus in the editor counts as focus in the
  // grid.
  const QWidget* f = window() ? window()->focusWidget() : nullptr;
  return hasFocus() || (editor_ && editor_->hasFocus()) || f == this || (editor_ && f == editor_);
}

// Draws one cell in layers: background, DrawCell's content, grid lines, then the focus frame.
// Later layers have to stay on top, so content cannot cover lines or frame.
void TXCustomGrid::PaintCell(QPainter& p, const QRect& r, int col, int row) {
  ++painted_cells_;
  // Tested against the fixed counts and not the header counts, so a fixed cell looks fixed even
  // when it lies in the scrolling view.
  const bool fixed = col < fixed_cols_ || row < fixed_rows_;
  TXGridDrawState state = fixed ? gdFixed : 0;
  const bool focused = !fixed && col == current_.X && row == current_.Y && IsActiveControl();
  if (focused) state |= gdFocused;
  if (!fixed && Selection().Contains(col, row)) state |= gdSelected;
  // The visible editor covers this cell. Leaving before the first save() keeps the painter's save
  // and restore calls balanced.
  if (focused && HasOption(XgoEditing) && editor_mode_ && editor_ && editor_->isVisible()) return;
  p.save();
  const QColor text_colour = palette().color(QPalette::Text);
  QColor text = text_colour;
  if (DefaultDrawing) {
    QColor bg = fixed ? fixed_color_ : palette().color(QPalette::Base);
    // The focused cell normally keeps the plain background, which sets it apart from the rest of
    // the selection. XgoDrawFocusSelected or row selection highlights it too.
    if ((state & gdSelected) && (!focused || HasOption(XgoDrawFocusSelected) || HasOption(XgoRowSelect))) {
      bg = palette().color(QPalette::Highlight);
      text = palette().color(QPalette::HighlightedText);
    }
    p.fillRect(r, bg);
  }
  p.setPen(text);
  // Clipping keeps a long text out of the neighbouring cell; the restore() after DrawCell removes
  // it again.
  p.setClipRect(r);
  DrawCell(p, col, row, r, state);
  p.restore();
  const int lw = grid_line_width_;
  if (lw > 0) {
    bool vert = false, horz = false;
    QColor line;
    if (fixed) {
      // In fixed cells this one option switches the lines in both directions.
      vert = horz = HasOption(XgoFixedVertLine);
      line = Qt::black;
    } else {
      vert = HasOption(XgoVertLine);
      horz = HasOption(XgoHorzLine);
      // Lines are silver, or gray on a silver background, where silver could not be seen.
      line = palette().color(QPalette::Base) == silver() ? QColor(Qt::gray) : silver();
    }
    p.save();
    // Lines lie inside the cell at its right and lower edge. A cell from 0 with width 50 ends at
    // 49, so a line of width 1 fills pixel 49.
    if (vert) p.fillRect(QRect(r.right() - lw + 1, r.top(), lw, r.height()), line);
    if (horz) p.fillRect(QRect(r.left(), r.bottom() - lw + 1, r.width(), lw), line);
    if (fixed && DefaultDrawing && HasOption(XgoFixedVertLine)) {
      // The raised edge of a header cell.
      p.setPen(Qt::white);
      p.drawLine(r.left(), r.top(), r.right() - lw, r.top());
      p.drawLine(r.left(), r.top(), r.left(), r.bottom() - lw);
      p.setPen(palette().color(QPalette::Dark));
      p.drawLine(r.right() - lw, r.top(), r.right() - lw, r.bottom() - lw);
      p.drawLine(r.left(), r.bottom() - lw, r.right() - lw, r.bottom() - lw);
    }
    p.restore();
  }
  if (DefaultDrawing && focused && !HasOption(XgoRowSelect) &&
      !(HasOption(XgoEditing) && HasOption(XgoAlwaysShowEditor))) {
    p.save();
    QPen pen(palette().color(QPalette::Text));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    // drawRect covers one pixel more than the rectangle's width. For a cell 50 wide with a line of
    // 1, the frame runs from 0 to 48 and leaves the line at 49 free.
    p.drawRect(r.adjusted(0, 0, -lw - 1, -lw - 1));
    p.restore();
  }
  // Each cell draws just the top and bottom part of the frame, so that neighbouring cells join
  // into one frame around the row.
  if (DefaultDrawing && HasOption(XgoRowSelect) && !fixed && row == current_.Y && IsActiveControl()) {
    p.save();
    QPen pen(palette().color(QPalette::Text));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.left(), r.bottom() - lw, r.right(), r.bottom() - lw);
    p.restore();
  }
}

// The base grid has no content. When an override is called, the background is already filled and
// the painter's pen and clip are set for the cell.
void TXCustomGrid::DrawCell(QPainter&, int, int, const QRect&, TXGridDrawState) {}

std::string TXCustomGrid::CellText(int, int) const { return {}; }

// ---- moving the current cell --------------------------------------------------------

bool TXCustomGrid::SelectCell(int, int) { return true; }

// The single way to move the current cell with its checks. A bad position throws and a refusal by
// SelectCell returns silently, both before anything has changed.
void TXCustomGrid::MoveColRow(int col, int row, bool move_anchor, bool show) {
  if (col < 0 || row < 0 || col >= col_count_ || row >= row_count_)
    throw EInvalidGridOperation(kGridIndexOutOfRange);
  if (!SelectCell(col, row)) return;
  const TGridRect old_sel = Selection();
  const TGridCoord old_cur = current_;
  current_ = {col, row};
  // Safe to do after current_ has changed, because pending text is written to the cell in
  // inplace_col_ and inplace_row_, not to the new current cell.
  if (!HasOption(XgoAlwaysShowEditor)) HideEditor();
  // Keeping the anchor extends the selection, as for Shift with an arrow key. Without range
  // selection the anchor follows every time, so the selection stays at one cell.
  if (move_anchor || !HasOption(XgoRangeSelect)) {
    anchor_ = current_;
    if (HasOption(XgoRowSelect)) anchor_.X = col_count_ - 1;
  }
  // Comes after the anchor is set from current_. In row selection the current cell stays in the
  // first unfixed column whatever column was asked for.
  if (HasOption(XgoRowSelect)) current_.X = fixed_cols_;
  // Scrolling comes before the repaint requests, which work out their rectangles from the scroll
  // position.
  if (show) scrollToCell(current_.X, current_.Y);
  const TGridRect new_sel = Selection();
  if (!(old_sel == new_sel)) {
    InvalidateRect(old_sel);
    InvalidateRect(new_sel);
  }
  InvalidateCell(old_cur.X, old_cur.Y);
  InvalidateCell(current_.X, current_.Y);
}

// A complete move as the user sees it: cell, editor, then OnClick. OnClick also follows when
// SelectCell refused and the cell stayed where it was.
void TXCustomGrid::FocusCell(int col, int row, bool move_anchor) {
  MoveColRow(col, row, move_anchor, true);
  UpdateEdit();
  if (OnClick) OnClick();
}

// In a selecting drag the anchor is the end that moves and current_ stays put, the reverse of
// Shift with arrow keys. SelectCell is not asked for this. With editing on, or without range
// selection, the current cell is moved instead.
void TXCustomGrid::moveAnchor(int col, int row) {
  if (HasOption(XgoRangeSelect) && !HasOption(XgoEditing)) {
    const TGridRect old_sel = Selection();
    anchor_ = {col, row};
    if (HasOption(XgoRowSelect)) anchor_.X = col_count_ - 1;
    scrollToCell(col, row);
    InvalidateRect(old_sel);
    InvalidateRect(Selection());
  } else {
    MoveColRow(col, row, true, true);
  }
}

namespace {
// Gives the new index of an entry after another was moved. For a move from 1 to 3, 1 becomes 3, 2
// becomes 1 and 3 becomes 2, while 0 and 4 stay. For 3 to 1, 1 and 2 each go up by one.
int follow(int pos, int from, int to) {
  if (pos == from) return to;
  if (from < to && pos > from && pos <= to) return pos - 1;
  if (from > to && pos >= to && pos < from) return pos + 1;
  return pos;
}
// The target is the index in the finished list. Moving 1 to 3 in 10, 20, 30, 40 first leaves 10,
// 30, 40 and then gives 10, 30, 40, 20. An empty list means uniform sizes, so nothing needs to
// move.
void move_entry(std::vector<int>& v, int from, int to) {
  if (v.empty()) return;
  const int x = v[static_cast<std::size_t>(from)];
  v.erase(v.begin() + from);
  v.insert(v.begin() + to, x);
}
}  // namespace

// Moves widths, current cell, anchor and editor position together, and leaves the cell contents to
// the ColumnMoved hook. The selection therefore stays on the same contents, not on the same place.
void TXCustomGrid::MoveColumn(int from, int to) {
  if (from == to) return;
  if (from < 0 || to < 0 || from >= col_count_ || to >= col_count_) throw EInvalidGridOperation(kGridIndexOutOfRange);
  const bool had = !col_widths_.empty();
  move_entry(col_widths_, from, to);
  current_.X = follow(current_.X, from, to);
  anchor_.X = follow(anchor_.X, from, to);
  // The editor's cell has to follow before UpdateEdit runs, or its text would be taken as
  // belonging to the column that slid into the old place. -1 means that no cell is loaded.
  if (inplace_col_ >= 0) inplace_col_ = follow(inplace_col_, from, to);
  ColumnMoved(from, to);
  // Only the columns between the two positions have changed places, so the others keep their
  // sections.
  if (had) {
    for (int i = std::min(from, to); i <= std::max(from, to); ++i) applyColWidth(i);
    ColWidthsChanged();
  }
  InvalidateGrid();
  UpdateEdit();
}

// Follows the same steps as MoveColumn: heights and positions first, then the RowMoved hook for
// the contents, then the visible sizes and the editor.
void TXCustomGrid::MoveRow(int from, int to) {
  if (from == to) return;
  if (from < 0 || to < 0 || from >= row_count_ || to >= row_count_) throw EInvalidGridOperation(kGridIndexOutOfRange);
  const bool had = !row_heights_.empty();
  move_entry(row_heights_, from, to);
  current_.Y = follow(current_.Y, from, to);
  anchor_.Y = follow(anchor_.Y, from, to);
  if (inplace_row_ >= 0) inplace_row_ = follow(inplace_row_, from, to);
  RowMoved(from, to);
  if (had) {
    for (int i = std::min(from, to); i <= std::max(from, to); ++i) applyRowHeight(i);
    RowHeightsChanged();
  }
  InvalidateGrid();
  UpdateEdit();
}

// Moving the column to the end first lets widths, contents and positions follow the usual path,
// and shrinking then drops it. In a grid with one column SetColCount raises the 0 back to 1, so
// the column remains.
void TXCustomGrid::DeleteColumn(int col) {
  MoveColumn(col, col_count_ - 1);
  SetColCount(col_count_ - 1);
}

void TXCustomGrid::DeleteRow(int row) {
  MoveRow(row, row_count_ - 1);
  SetRowCount(row_count_ - 1);
}

// ---- hooks ----------------------------------------------------------------------------

void TXCustomGrid::ColumnMoved(int, int) {}
void TXCustomGrid::RowMoved(int, int) {}
void TXCustomGrid::SizeChanged(int, int) {}
// Moves the dragged end of the selection one step from the anchor. Clamping keeps it on unfixed
// cells, so repeated ticks at the edge stop at the last row or column.
void TXCustomGrid::TimedScroll(int dx, int dy) {
  int c = anchor_.X + dx, r = anchor_.Y + dy;
  c = std::clamp(c, fixed_cols_, col_count_ - 1);
  r = std::clamp(r, fixed_rows_, row_count_ - 1);
  moveAnchor(c, r);
}
void TXCustomGrid::ColWidthsChanged() {
  UpdateEdit();
  if (OnColResize) OnColResize();
}
void TXCustomGrid::RowHeightsChanged() { UpdateEdit(); }
std::string TXCustomGrid::GetEditText(int, int) { return {}; }
std::string TXCustomGrid::GetEditMask(int, int) { return {}; }
void TXCustomGrid::SetEditText(int, int, const std::string&) {}
// 0 sets no limit on pasted text, while -1 makes UpdateEdit mark the cell as not modifiable.
int TXCustomGrid::GetEditLimit() { return 0; }
// The handler may change the value in place; true tells ShowEditor to put the changed text into
// the editor and the cell.
bool TXCustomGrid::DoUdalostFirstText(std::string& value, int col, int row) {
  return UdalostFirstText ? UdalostFirstText(value, col, row) : false;
}

void TXCustomGrid::onTopLeftMoved() {
  TopLeftChanged();
}

void TXCustomGrid::TopLeftChanged() { placeComboOrEditor(); }

// Runs on every scroll. While the combo is shown the editor stays hidden and the combo is laid
// over the current cell; otherwise the editor moves along without reloading its text.
void TXCustomGrid::placeComboOrEditor() {
  if (ComboShown) {
    if (editor_mode_ && editor_) editor_->hide();
    if (editor_ && editor_->Combo) {
      QRect r = CellRect(current_.X, current_.Y);
      // A current cell outside the view is scrolled back first, so the combo has a place to go.
      // That moves a scroll bar and enters this method again, where the cell is then found
      // visible.
      if (r.isEmpty() && !(current_ == TGridCoord{0, 0})) {
        scrollToCell(current_.X, current_.Y);
        r = CellRect(current_.X, current_.Y);
      }
      QWidget* cp = editor_->Combo->parentWidget();
      // The combo's geometry counts in its parent's coordinates. If the parent is some other
      // widget than the grid, the point is converted by way of the screen.
      const QPoint at = cp && cp != this ? cp->mapFromGlobal(mapToGlobal(r.topLeft())) : r.topLeft();
      editor_->Combo->setGeometry(QRect(at, QSize(ColWidths(current_.X), RowHeights(current_.Y))));
    }
  } else if (editor_mode_ && editor_) {
    // A cell scrolled out of view gives an empty rectangle, and the editor hides itself on that.
    editor_->UpdateLoc(CellRect(current_.X, current_.Y).translated(-viewport()->geometry().topLeft()));
  }
}

// ---- editor -----------------------------------------------------------------------------

TXInplaceEdit* TXCustomGrid::CreateEditor() {
  return static_cast<TXInplaceEdit*>(delegate_->createEditor(viewport(), {}, {}));
}

// The editor needs editing mode and an unfixed current cell, and row selection rules it out. Focus
// in the grid is also required unless the editor is set to show permanently.
bool TXCustomGrid::CanEditShow() const {
  return HasOption(XgoEditing) && !HasOption(XgoRowSelect) && editor_mode_ &&
         (HasOption(XgoAlwaysShowEditor) || IsActiveControl()) && current_.X >= fixed_cols_ &&
         current_.Y >= fixed_rows_;
}

// Brings the editor into line with the current cell: creates it on first use, reloads it if it
// holds another cell, and places it. Calling it again for the same cell just places it and keeps
// what was typed.
void TXCustomGrid::UpdateEdit() {
  if (!CanEditShow()) return;
  auto load = [this] {
    inplace_col_ = current_.X;
    inplace_row_ = current_.Y;
    delegate_->setEditorData(editor_, {});
    can_edit_modify_ = editor_->EditLimit() != -1;
    if (LInsert) editor_->selectAll();
  };
  if (!editor_) {
    editor_ = CreateEditor();
    editor_->Combo = EdNabCombo;
    load();
  } else if (inplace_col_ != current_.X || inplace_row_ != current_.Y) {
    // Changed text belongs to the cell the editor came from and has to be stored before load()
    // replaces it.
    if (editor_->isModified()) UpdateText();
    editor_->Hide();
    load();
  }
  // Loading and storing run hooks and handlers, which may have ended editor mode or moved the
  // cell, so the condition is tested again.
  if (CanEditShow()) editor_->Move(CellRect(current_.X, current_.Y).translated(-viewport()->geometry().topLeft()));
}

// Typing reaches the cell as it goes (the editor's text change); an editor
// left untouched since it was loaded is not written back when it moves or
// hides, which would put its padded masked form ("931 ") over the value the
// screen committed.
void TXCustomGrid::UpdateText() {
  if (editor_ && inplace_col_ >= 0 && inplace_row_ >= 0)
    SetEditText(inplace_col_, inplace_row_, editor_->Text().toStdString());
}

// Forgetting the cell makes UpdateEdit reload it, because -1 differs from any current cell.
// UpdateText does nothing at -1, so the editor's old text cannot overwrite the new value.
void TXCustomGrid::InvalidateEditor() {
  inplace_col_ = inplace_row_ = -1;
  UpdateEdit();
}

// Opens the editor on the current cell, then lets DoUdalostFirstText alter the text shown first.
// Focus goes to the editor if it appeared and back to the grid if it could not.
void TXCustomGrid::ShowEditor() {
  editor_mode_ = true;
  UpdateEdit();
  if (ComboShown || !editor_ || inplace_col_ < 0) return;
  std::string value = editor_->Text().toStdString();
  if (DoUdalostFirstText(value, inplace_col_, inplace_row_)) {
    // Suppresses the write on text change, so that the new text is stored once, by the UpdateText
    // call below.
    editor_->loading_ = true;
    editor_->SetText(QString::fromStdString(value));
    editor_->loading_ = false;
    UpdateText();
    if (LInsert) editor_->selectAll();
  } else if (editor_->isVisible()) {
    editor_->setFocus();
  } else {
    setFocus();
  }
}

// Opens the editor and replays the key that opened it, so the first character typed is not lost.
void TXCustomGrid::ShowEditorChar(QChar c, int key) {
  ShowEditor();
  if (!editor_ || !editor_->isVisible()) return;
  // The editor gets the character with its key: to the editor a key of 0 is
  // one a handler has taken, and the first character typed would be lost.
  if (c.unicode() == 8) key = Qt::Key_Backspace;
  else if (key == 0) key = c.toUpper().unicode();
  // sendEvent delivers before it returns, so the event can live on the stack. Backspace carries no
  // text, since it removes instead of inserting.
  QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, c.unicode() == 8 ? QString() : QString(c));
  QApplication::sendEvent(editor_, &ev);
}

void TXCustomGrid::HideEditor() {
  // Cleared first, so that an UpdateEdit set off by the handlers or the focus change below cannot
  // bring the editor back.
  editor_mode_ = false;
  if (!editor_) return;
  // If storing the text fails, the editor is still hidden and its cell forgotten before the error
  // goes on. Otherwise it would stay open over a cell while editor mode is off.
  try {
    if (editor_->isModified()) UpdateText();
  } catch (...) {
    inplace_col_ = inplace_row_ = -1;
    editor_->Hide();
    throw;
  }
  inplace_col_ = inplace_row_ = -1;
  editor_->Hide();
}

void TXCustomGrid::SetEditorMode(bool on) {
  if (!on) {
    HideEditor();
  } else {
    ShowEditor();
    // Puts the caret at the end without a selection, so the next key adds to the text instead of
    // replacing it.
    if (editor_) editor_->Deselect();
  }
}

// ---- keyboard -------------------------------------------------------------------------

bool TXCustomGrid::focusNextPrevChild(bool next) {
  // Refusing the focus change makes Qt deliver Tab as a normal key, which GridKeyDown then uses to
  // move between cells.
  if (HasOption(XgoTabs)) return false;
  return QTableView::focusNextPrevChild(next);
}

// OnKeyDown gets the key by reference and can replace it or set it to 0 to consume it. The editor
// sends its keys through here as well, and sees the changed value.
void TXCustomGrid::KeyDownFromScreen(int& key, Qt::KeyboardModifiers shift) {
  KeyShift = shift;
  if (OnKeyDown) OnKeyDown(key, KeyShift);
  if (key != 0) GridKeyDown(key, KeyShift);
}

void TXCustomGrid::keyPressEvent(QKeyEvent* e) {
  int key = e->key();
  if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste)) {
    QTableView::keyPressEvent(e);
    return;
  }
  KeyDownFromScreen(key, e->modifiers());
  e->accept();
  // A handler that consumed the key also suppresses its character, so no editor opens for it.
  if (key == 0) return;
  QChar c;
  // Turns the key into a character: 13 for Enter, 8 for Backspace, otherwise the text from code 32
  // up. With Ctrl held no character results, so shortcuts do not open the editor.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) c = QLatin1Char('\r');
  else if (e->key() == Qt::Key_Backspace) c = QChar(8);
  else if (!e->text().isEmpty() && e->text()[0].unicode() >= 32 && !(e->modifiers() & Qt::ControlModifier))
    c = e->text()[0];
  if (c.isNull()) return;
  GridKeyPress(c);
  if (!c.isNull() && HasOption(XgoEditing) && (c.unicode() == 8 || c.unicode() >= 32)) ShowEditorChar(c, e->key());
}

// Enter switches the editor on or off and is then consumed by clearing the character. With a
// permanently shown editor it is passed on, and the editor uses it to select or deselect its text.
void TXCustomGrid::GridKeyPress(QChar& c) {
  if (OnKeyPress) OnKeyPress(c);
  if (c.isNull()) return;
  if (c == QLatin1Char('\r') && !HasOption(XgoAlwaysShowEditor)) {
    if (editor_mode_) HideEditor();
    else ShowEditor();
    c = QChar();
  }
}

// Works on copies of the current cell and the scroll position, which the cases may push beyond the
// grid. Both are clamped at the end, and only a real change is carried out.
void TXCustomGrid::GridKeyDown(int key, Qt::KeyboardModifiers shift) {
  if (!CanGridAcceptKey(key, shift)) return;
  const bool ctrl = shift & Qt::ControlModifier, alt = shift & Qt::AltModifier;
  bool sh = shift & Qt::ShiftModifier;
  const bool row_select = HasOption(XgoRowSelect);
  // A page is one less than the fully visible cells, which keeps one row in common: with rows 1 to
  // 10 visible it is 9, so the row at 10 comes to the top. It is at least 1, so the key moves even
  // in a tiny view.
  const int page_w = std::max(1, lastFullVisibleCol() - LeftCol());
  const int page_h = std::max(1, lastFullVisibleRow() - TopRow());
  TGridCoord cur = current_;
  TGridCoord tl{LeftCol(), TopRow()};
  const TGridCoord old_tl = tl;
  switch (key) {
    // With Ctrl only the scroll position changes and the current cell stays.
    case Qt::Key_Up: ctrl ? --tl.Y : --cur.Y; break;
    case Qt::Key_Down: ctrl ? ++tl.Y : ++cur.Y; break;
    case Qt::Key_Left:
      if (row_select) --cur.Y;
      else if (ctrl) { cur.X -= page_w; tl.X -= page_w; }
      else --cur.X;
      break;
    case Qt::Key_Right:
      if (row_select) ++cur.Y;
      else if (ctrl) { cur.X += page_w; tl.X += page_w; }
      else ++cur.X;
      break;
    case Qt::Key_PageUp:
      if (ctrl) cur.Y = tl.Y;
      else { cur.Y -= page_h; tl.Y -= page_h; }
      break;
    case Qt::Key_PageDown:
      if (ctrl) cur.Y = lastFullVisibleRow();
      else { cur.Y += page_h; tl.Y += page_h; }
      break;
    case Qt::Key_Home:
      if (ctrl) cur = {fixed_cols_, fixed_rows_};
      else if (alt || row_select) cur.Y = fixed_rows_;
      else cur.X = fixed_cols_;
      break;
    case Qt::Key_End:
      if (ctrl) cur = {col_count_ - 1, row_count_ - 1};
      else if (alt || row_select) cur.Y = row_count_ - 1;
      else cur.X = col_count_ - 1;
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      if (alt) break;
      const bool back = sh || key == Qt::Key_Backtab;
      // With Tab, Shift means backwards. It is cleared so that the move below does not extend the
      // selection.
      sh = false;
      const int start = cur.X;
      // Skips columns without a tab stop and wraps at the ends: with 4 columns and 1 fixed, Tab at
      // (3, 2) goes to (1, 3). Coming back to the starting column ends the search, so it finishes
      // even if no column has a tab stop.
      do {
        if (!back) {
          if (++cur.X >= col_count_) {
            cur.X = fixed_cols_;
            if (++cur.Y >= row_count_) cur.Y = fixed_rows_;
          }
        } else if (--cur.X < fixed_cols_) {
          cur.X = col_count_ - 1;
          if (--cur.Y < fixed_rows_) cur.Y = row_count_ - 1;
        }
      } while (!TabStops(cur.X) && cur.X != start);
      break;
    }
    default: return;
  }
  const TGridCoord max_tl = MaxTopLeft();
  // The inner max keeps the upper bound from falling below the lower one, for which std::clamp is
  // undefined.
  tl.X = std::clamp(tl.X, fixed_cols_, std::max(fixed_cols_, max_tl.X));
  tl.Y = std::clamp(tl.Y, fixed_rows_, std::max(fixed_rows_, max_tl.Y));
  if (!(tl == old_tl)) SetTopLeft(tl.X, tl.Y);
  cur.X = std::clamp(cur.X, fixed_cols_, col_count_ - 1);
  cur.Y = std::clamp(cur.Y, fixed_rows_, row_count_ - 1);
  if (!(cur == current_)) FocusCell(cur.X, cur.Y, !sh);
}

// The wheel moves the current cell by one row whatever the size of the turn, and scrolling follows
// from that. It stops at the first unfixed row and the last row.
void TXCustomGrid::GridWheel(int delta) {
  if (delta < 0 && current_.Y < row_count_ - 1) FocusCell(current_.X, current_.Y + 1, true);
  else if (delta > 0 && current_.Y > fixed_rows_) FocusCell(current_.X, current_.Y - 1, true);
}

void TXCustomGrid::wheelEvent(QWheelEvent* e) {
  const int delta = e->angleDelta().y();
  e->accept();
  if (delta == 0) return;
  // A handler that returns true has dealt with the wheel itself.
  if (OnMouseWheel && OnMouseWheel(delta)) return;
  GridWheel(delta);
}

// ---- mouse ----------------------------------------------------------------------------

void TXCustomGrid::calcSizingState(QPoint client, TXGridState& state, int& index, int& start) const {
  state = TXGridState::Normal;
  if (!HasOption(XgoRowSizing) && !HasOption(XgoColSizing)) return;
  const QRect vp = viewport()->geometry();
  const int lw = grid_line_width_;
  // The zone for grabbing a border is at least 7 pixels and centred on the line. With line width 1
  // and a cell ending at 100, before is 3 and the zone runs from 96 to 102 around the line at 99.
  const int zone = std::max(lw, 7);
  const int before = zone > lw ? (7 - lw) / 2 : 0;
  if (HasOption(XgoColSizing) && client.x() >= vp.x() && hheader_->isVisible() &&
      hheader_->geometry().contains(hheader_->geometry().x(), client.y())) {
    // Walks the sections in visual order from the first visible one; -1 for an empty header ends
    // the loop at once. Hidden sections are skipped, so they cannot be grabbed.
    for (int v = hheader_->visualIndexAt(0); v >= 0 && v < model_->cols; ++v) {
      const int logical = hheader_->logicalIndex(v);
      if (hheader_->isSectionHidden(logical)) continue;
      const int s = vp.x() + hheader_->sectionViewportPosition(logical);
      const int end = s + hheader_->sectionSize(logical);
      if (s > vp.right() + 1) break;
      if (client.x() >= end - before - lw && client.x() < end - before - lw + zone) {
        state = TXGridState::ColSizing;
        index = logical + HeaderCols();
        // The left edge in grid coordinates: on release the new width is the mouse position minus
        // this value.
        start = s;
        return;
      }
    }
  }
  if (HasOption(XgoRowSizing) && client.y() >= vp.y() && vheader_->isVisible() &&
      vheader_->geometry().contains(client.x(), vheader_->geometry().y())) {
    for (int v = vheader_->visualIndexAt(0); v >= 0 && v < model_->rows; ++v) {
      const int logical = vheader_->logicalIndex(v);
      if (vheader_->isSectionHidden(logical)) continue;
      const int s = vp.y() + vheader_->sectionViewportPosition(logical);
      const int end = s + vheader_->sectionSize(logical);
      if (s > vp.bottom() + 1) break;
      if (client.y() >= end - before - lw && client.y() < end - before - lw + zone) {
        state = TXGridState::RowSizing;
        index = logical + HeaderRows();
        start = s;
        return;
      }
    }
  }
}

bool TXCustomGrid::Sizing(int x, int y) const {
  TXGridState st;
  int i = 0, s = 0;
  calcSizingState({x, y}, st, i, s);
  return st != TXGridState::Normal;
}

// The event counts from the viewport's corner. Adding its origin gives the grid coordinates that
// the headers pass as well.
void TXCustomGrid::mousePressEvent(QMouseEvent* e) {
  gridMousePress(e, e->position().toPoint() + viewport()->geometry().topLeft());
}
void TXCustomGrid::mouseMoveEvent(QMouseEvent* e) {
  gridMouseMove(e, e->position().toPoint() + viewport()->geometry().topLeft());
}
void TXCustomGrid::mouseReleaseEvent(QMouseEvent* e) {
  gridMouseRelease(e, e->position().toPoint() + viewport()->geometry().topLeft());
}
void TXCustomGrid::mouseDoubleClickEvent(QMouseEvent*) {
  if (OnDblClick) OnDblClick();
}

void TXCustomGrid::gridMousePress(QMouseEvent* e, QPoint client) {
  hit_test_ = client;
  // Stores the typed text before the click can move the current cell. Editor mode stays on, so a
  // later UpdateEdit can show the editor again.
  if (editor_ && editor_->isVisible()) {
    UpdateText();
    editor_->Hide();
  }
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  if (e->button() == Qt::LeftButton) {
    // The first click may bring the editor up under the mouse, and the second then lands in it.
    // This time lets the editor recognise the pair as a double click.
    if (editor_) editor_->ClickTime = QDateTime::currentMSecsSinceEpoch();
    TXGridState st;
    int index = 0, start = 0;
    // Asked before the cell is looked up, because the zone around a border reaches into the
    // neighbouring header cells.
    calcSizingState(client, st, index, start);
    if (st != TXGridState::Normal) {
      grid_state_ = st;
      sizing_index_ = index;
      sizing_start_ = start;
      sizing_pos_ = st == TXGridState::ColSizing ? client.x() : client.y();
    } else {
      const TGridCoord cell = MouseCoord(client.x(), client.y());
      if (cell.X >= 0) {
        if (cell.X < fixed_cols_ || cell.Y < fixed_rows_) {
          int a = cell.Y, b = cell.Y;
          int c1 = cell.X, c2 = cell.X;
          // A row is picked up at its fixed cell and a column at its own; the corner starts
          // neither. The Begin hooks can refuse the drag.
          if (HasOption(XgoRowMoving) && cell.X < fixed_cols_ && cell.Y >= fixed_rows_ &&
              BeginRowDrag(a, b, client)) {
            grid_state_ = TXGridState::RowMoving;
            // Start and target are equal at first, so releasing without moving changes nothing.
            move_index_ = move_pos_ = cell.Y;
            scroll_timer_->start();
          } else if (HasOption(XgoColMoving) && cell.Y < fixed_rows_ && cell.X >= fixed_cols_ &&
                     BeginColumnDrag(c1, c2, client)) {
            grid_state_ = TXGridState::ColMoving;
            move_index_ = move_pos_ = cell.X;
            scroll_timer_->start();
          }
        } else if (HasOption(XgoEditing)) {
          // The first click on a cell moves there and a second one opens the editor. After a move
          // UpdateEdit shows the editor only if editor mode survived, as it does with a
          // permanently shown editor.
          if (cell == current_) {
            ShowEditor();
          } else {
            MoveColRow(cell.X, cell.Y, true, true);
            UpdateEdit();
          }
          if (OnClick) OnClick();
        } else {
          grid_state_ = TXGridState::Selecting;
          scroll_timer_->start();
          // Shift extends the selection from the current cell; a plain click starts a new one.
          // OnClick follows on release in this mode.
          if (e->modifiers() & Qt::ShiftModifier) moveAnchor(cell.X, cell.Y);
          else MoveColRow(cell.X, cell.Y, true, true);
        }
      }
    }
  }
  if (OnMouseDown) OnMouseDown(e->button(), e->modifiers(), client.x(), client.y());
}

void TXCustomGrid::gridMouseMove(QMouseEvent*, QPoint client) {
  // Kept for the timer, since no move events arrive while the mouse rests outside the view.
  last_mouse_ = client;
  switch (grid_state_) {
    case TXGridState::Selecting: {
      const TGridCoord cell = MouseCoord(client.x(), client.y());
      // One partly visible cell past the edge is accepted. Further scrolling is left to the timer,
      // and a cell equal to the anchor needs no work.
      if (cell.X >= fixed_cols_ && cell.Y >= fixed_rows_ && cell.X <= lastFullVisibleCol() + 1 &&
          cell.Y <= lastFullVisibleRow() + 1 && !(cell == anchor_))
        moveAnchor(cell.X, cell.Y);
      break;
    }
    // Only the position is noted; the size itself changes on release.
    case TXGridState::ColSizing: sizing_pos_ = client.x(); break;
    case TXGridState::RowSizing: sizing_pos_ = client.y(); break;
    case TXGridState::RowMoving:
    case TXGridState::ColMoving: {
      const TGridCoord cell = MouseCoord(client.x(), client.y());
      const bool rows = grid_state_ == TXGridState::RowMoving;
      int target = rows ? cell.Y : cell.X;
      int origin = move_index_;
      // Fixed cells and places without a cell, which give -1, are not valid targets. The last
      // accepted target then stays in force.
      if (target >= (rows ? fixed_rows_ : fixed_cols_) &&
          (rows ? CheckRowDrag(origin, target, client) : CheckColumnDrag(origin, target, client)))
        move_pos_ = target;
      break;
    }
    default: {
      TXGridState st;
      int i = 0, s = 0;
      calcSizingState(client, st, i, s);
      setCursor(st == TXGridState::ColSizing ? Qt::SplitHCursor
                : st == TXGridState::RowSizing ? Qt::SplitVCursor
                                               : Qt::ArrowCursor);
    }
  }
}

void TXCustomGrid::gridMouseRelease(QMouseEvent* e, QPoint client) {
  const TXGridState st = grid_state_;
  // Reset before any hook or handler runs, so they no longer find a drag in progress.
  grid_state_ = TXGridState::Normal;
  switch (st) {
    case TXGridState::Selecting:
      // The state is put back for one call, so that the release position counts as the last move
      // of the selection.
      grid_state_ = st;
      gridMouseMove(e, client);
      grid_state_ = TXGridState::Normal;
      scroll_timer_->stop();
      UpdateEdit();
      if (OnClick) OnClick();
      break;
    case TXGridState::ColSizing:
    case TXGridState::RowSizing: {
      // With the left edge at 60 and the mouse released at 140, the new size is 80.
      const int extent = sizing_pos_ - sizing_start_;
      // A column dragged to 1 pixel or less keeps its width.
      if (extent > 1) {
        if (st == TXGridState::ColSizing) SetColWidths(sizing_index_, extent);
        else SetRowHeights(sizing_index_, extent);
      }
      break;
    }
    case TXGridState::RowMoving:
    case TXGridState::ColMoving: {
      scroll_timer_->stop();
      int origin = move_index_, target = move_pos_;
      const bool rows = st == TXGridState::RowMoving;
      // The End hook is asked even if the position did not change, and can still refuse the move.
      if ((rows ? EndRowDrag(origin, target, client) : EndColumnDrag(origin, target, client)) &&
          move_pos_ != move_index_)
        rows ? MoveRow(move_index_, move_pos_) : MoveColumn(move_index_, move_pos_);
      UpdateEdit();
      break;
    }
    // Brings back the editor that the press had hidden, where its conditions still hold.
    default: UpdateEdit();
  }
  if (OnMouseUp) OnMouseUp(e->button(), e->modifiers(), client.x(), client.y());
}

// Repeats while the button is held, so the selection keeps growing when the mouse rests outside
// the data area. Beyond a corner it moves in both directions at once.
void TXCustomGrid::onScrollTimer() {
  if (grid_state_ == TXGridState::Selecting) {
    const QRect vp = viewport()->geometry();
    int dx = 0, dy = 0;
    if (last_mouse_.x() < vp.left()) dx = -1;
    else if (last_mouse_.x() > vp.right()) dx = 1;
    if (last_mouse_.y() < vp.top()) dy = -1;
    else if (last_mouse_.y() > vp.bottom()) dy = 1;
    if (dx || dy) TimedScroll(dx, dy);
  } else if (grid_state_ != TXGridState::RowMoving && grid_state_ != TXGridState::ColMoving) {
    // The drag has ended, so the timer stops itself.
    scroll_timer_->stop();
  }
}

// ---- focus and size ----------------------------------------------------------------------

void TXCustomGrid::focusInEvent(QFocusEvent* e) {
  QTableView::focusInEvent(e);
  // The look of the current cell depends on focus, so the selection is redrawn here and again when
  // focus leaves.
  InvalidateRect(Selection());
  // While a screen's offer combo covers the cell the editor stays hidden.
  if (!ComboShown) UpdateEdit();
}

// The focus gone to another window (a message box over the grid's) comes
// back to the cell the clerk was typing in when that window closes: only a
// control of the grid's own window takes the editor away.
namespace {
// No focus widget at all, as when the whole application is inactive, does not count as leaving for
// the own window.
bool FocusLeftForOwnWindow(const QWidget* grid, const QWidget* now) {
  return now != nullptr && now->window() == grid->window();
}
}  // namespace

void TXCustomGrid::focusOutEvent(QFocusEvent* e) {
  QTableView::focusOutEvent(e);
  QWidget* now = QApplication::focusWidget();
  // Focus going to the grid's own editor is not a departure.
  if (editor_ && now == editor_) return;
  InvalidateRect(Selection());
  if (!FocusLeftForOwnWindow(this, now)) return;
  // Plain hide() is used because Hide() may hand the focus back to the grid, which has just lost
  // it. HideEditor then finds the editor invisible and only clears its state.
  if (editor_ && editor_->isVisible()) {
    UpdateText();
    editor_->hide();
  }
  if (!HasOption(XgoAlwaysShowEditor)) HideEditor();
}

void TXCustomGrid::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  if (OnGridResize) OnGridResize();
}

// ---- draw grid --------------------------------------------------------------------------

bool TXCustomDrawGrid::SelectCell(int col, int row) {
  // Moving is allowed unless the handler sets this to false.
  bool can = true;
  if (OnSelectCell) OnSelectCell(col, row, can);
  return can;
}

void TXCustomDrawGrid::DrawCell(QPainter& p, int col, int row, const QRect& rect, TXGridDrawState state) {
  if (OnDrawCell) OnDrawCell(p, col, row, rect, state);
}

std::string TXCustomDrawGrid::GetEditMask(int col, int row) {
  std::string v;
  if (OnGetEditMask) OnGetEditMask(col, row, v);
  return v;
}

std::string TXCustomDrawGrid::GetEditText(int col, int row) {
  std::string v;
  if (OnGetEditText) OnGetEditText(col, row, v);
  return v;
}

void TXCustomDrawGrid::SetEditText(int col, int row, const std::string& value) {
  if (OnSetEditText) OnSetEditText(col, row, value);
}

void TXCustomDrawGrid::ColumnMoved(int from, int to) {
  if (OnColumnMoved) OnColumnMoved(from, to);
}

void TXCustomDrawGrid::RowMoved(int from, int to) {
  if (OnRowMoved) OnRowMoved(from, to);
}

// The base class moves the editor or combo first, so the handler finds them at their new place.
void TXCustomDrawGrid::TopLeftChanged() {
  TXCustomGrid::TopLeftChanged();
  if (OnTopLeftChanged) OnTopLeftChanged();
}

// ---- in-place editor -----------------------------------------------------------------------

TXInplaceEdit::TXInplaceEdit(TXCustomGrid* grid) : TCustomMaskEdit(grid->viewport()), grid_(grid) {
  setFrame(false);
  // The editor takes focus by mouse or from code, but is not a stop of its own in the Tab order.
  setFocusPolicy(Qt::ClickFocus);
  setTextMargins(2, 2, 2, 0);
  setFont(grid->font());
  hide();
  // Each change of the text goes straight to the cell. Texts set by the code itself are kept out
  // by loading_, and without a loaded cell there is nowhere to write.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!loading_ && grid_->inplace_col_ >= 0) grid_->UpdateText();
  });
}

// Loads the current cell. Mask and text may pass through several states on the way, so loading_
// keeps them from being written to the cell.
void TXInplaceEdit::UpdateContents() {
  loading_ = true;
  const int col = grid_->Current().X, row = grid_->Current().Y;
  // The old text goes before the mask changes, and the new text comes after it, so each value
  // meets only its own mask.
  SetText(QString());
  SetEditMask(QString::fromStdString(grid_->GetEditMask(col, row)));
  SetText(QString::fromStdString(grid_->GetEditText(col, row)));
  edit_limit_ = grid_->GetEditLimit();
  SetMaxLength(edit_limit_);
  if (grid_->LTypDaT == pel::core::TTypDat::TDReal && !IsMasked()) {
    // A number loaded right-aligned is shown from the left, keeping its width.
    const QString t = text();
    // For example, a text of three blanks and 12 becomes 12 followed by three blanks, still 5
    // characters wide.
    QLineEdit::setText(t.trimmed().leftJustified(static_cast<int>(t.size()), QLatin1Char(' ')));
  }
  if (IsMasked() && !grid_->LInsert) {
    // Typing goes on after the value, as in an unmasked cell: a caret left
    // past the mask's last place would drop every key typed ("10__").
    const QString shown = text();
    // Finds the place after the last filled position, skipping the mask's literals, blanks and
    // spaces: for "10__" the caret goes to 2.
    int end = 0;
    for (int i = 0; i < shown.size(); ++i)
      if (!Rules().IsLiteral(i) && shown[i] != MaskBlank() && shown[i] != QLatin1Char(' ')) end = i + 1;
    setCursorPosition(end);
  }
  // The loaded text counts as untouched, which keeps it from being written back when the editor
  // moves or hides.
  setModified(false);
  loading_ = false;
}

// Shows the editor over a cell, or hides it when the cell has no visible rectangle. It takes the
// focus only if the grid is active, so scrolling does not pull it from another control.
void TXInplaceEdit::place(const QRect& r, bool force) {
  if (r.isEmpty()) {
    Hide();
    return;
  }
  const bool was_hidden = !isVisible();
  setGeometry(r);
  show();
  if (force || was_hidden) update();
  if (grid_->hasFocus() || grid_->IsActiveControl()) setFocus();
}

void TXInplaceEdit::Move(const QRect& r) { place(r, true); }
void TXInplaceEdit::UpdateLoc(const QRect& r) { place(r, false); }

void TXInplaceEdit::Hide() {
  if (!isVisible()) return;
  // Noted before hide(), after which the focus has gone. The window's focus widget covers the case
  // of an inactive window.
  const bool had_focus = hasFocus() || (window() && window()->focusWidget() == this);
  const QRect g = geometry();
  hide();
  // PaintCell left out this cell while the editor covered it, so it has to be drawn now.
  grid_->viewport()->update(g);
  if (had_focus) grid_->setFocus();
}

// Setting the caret also clears any selection in a line edit.
void TXInplaceEdit::Deselect() { setCursorPosition(static_cast<int>(text().size())); }

bool TXInplaceEdit::EditCanModify() const { return grid_->CanEditModify(); }

// True if the caret stands at the start with nothing selected or with the whole text selected. A
// partial selection from 0 to 2 in "123" gives false, so the key still works inside the text.
bool TXInplaceEdit::caretAtLeft() const {
  const int sel_start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int sel_end = hasSelectedText() ? selectionEnd() : cursorPosition();
  return cursorPosition() == 0 && sel_start == 0 && (sel_end == 0 || sel_end == text().size());
}

bool TXInplaceEdit::caretAtRight() const {
  const int len = static_cast<int>(text().size());
  const int sel_start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int sel_end = hasSelectedText() ? selectionEnd() : cursorPosition();
  return cursorPosition() == len && (sel_start == 0 || !hasSelectedText()) && sel_end == len;
}

// Returns true when the key is dealt with and must not reach the line edit. Keys that move between
// rows go to the grid; those that move the caret stay here except at the edge of the text.
bool TXInplaceEdit::KeyDown(int& key, Qt::KeyboardModifiers mods) {
  const bool ctrl = mods & Qt::ControlModifier;
  const bool always = grid_->HasOption(XgoAlwaysShowEditor);
  auto to_grid = [&] {
    grid_->KeyDownFromScreen(key, mods);
    return true;
  };
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape: return to_grid();
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (!(mods & Qt::AltModifier)) return to_grid();
      break;
    case Qt::Key_Left:
    case Qt::Key_Home:
      // Left and Home leave the cell only with a permanently shown editor, and then with Ctrl or
      // when the caret can go no further. Right and End mirror this.
      if (always && (ctrl || caretAtLeft())) return to_grid();
      break;
    case Qt::Key_Right:
    case Qt::Key_End:
      if (always && (ctrl || caretAtRight())) return to_grid();
      break;
    case Qt::Key_Insert:
      if (mods == Qt::NoModifier) return to_grid();
      // Shift with Insert pastes, so a cell that may not change swallows it, as it does Delete
      // below.
      if (mods == Qt::ShiftModifier && !EditCanModify()) return true;
      break;
    case Qt::Key_Delete:
      if (ctrl) return to_grid();
      if (!EditCanModify()) return true;
      break;
    case Qt::Key_F2:
      // The handler goes first and may replace the key. An unchanged F2 drops the selection and
      // puts the caret at the end; 0 means the handler took it.
      if (grid_->OnKeyDown) {
        Qt::KeyboardModifiers s = mods;
        grid_->OnKeyDown(key, s);
      }
      if (key == Qt::Key_F2) {
        Deselect();
        return true;
      }
      return key == 0;
    default: break;
  }
  // Keys sent to the grid have had their OnKeyDown there, so this call serves the ones that stay
  // in the editor.
  if (grid_->OnKeyDown) {
    Qt::KeyboardModifiers s = mods;
    grid_->OnKeyDown(key, s);
    if (key == 0) return true;
  }
  return TCustomMaskEdit::KeyDown(key, mods);
}

// Decides whether one more character fits into a text of fixed width m; false refuses it. The
// character itself is not inserted here. A p of -1 tells the caller to leave the caret alone.
bool TXInplaceEdit::FixedWidthStep(std::u16string& t, int& p, int m, bool overwrite, char16_t c) {
  if (overwrite) {
    // When overwriting, the character at the caret is removed to make room: "12345" at 1 becomes
    // "1345", and a 9 inserted afterwards gives "19345".
    if (p < m) {
      if (c >= 32 && p < static_cast<int>(t.size())) t.erase(static_cast<std::size_t>(p), 1);
      return true;
    }
    p = -1;
    return false;
  }
  if (p >= m) {
    p = -1;
    return false;
  }
  // Trailing blanks are padding, not content: "12" followed by three blanks fills only 2 of 5
  // places, so more can be typed.
  std::size_t trimmed = t.size();
  while (trimmed > 0 && t[trimmed - 1] == u' ') --trimmed;
  if (static_cast<int>(trimmed) >= m) {
    p = -1;
    return false;
  }
  if (static_cast<int>(t.size()) < m) {
    p = -1;
    return true;
  }
  t.resize(static_cast<std::size_t>(m));
  return true;
}

// Works out the text that typing c would give and returns it if it is still a valid number, else
// nothing. The editor is not touched. With 3 whole digits and 2 decimals, a 4 after "12.3" gives
// "12.34", and another digit is refused.
std::optional<QString> TXInplaceEdit::DecimalNumberStep(const QString& text, int start, int length, bool overwrite,
                                                      QChar c, int whole, int decimals, bool signed_number,
                                                      int& caret) {
  if (c == QLatin1Char(',')) c = QLatin1Char('.');
  const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
  if (!digit && c != QLatin1Char('.') && c != QLatin1Char('-')) return std::nullopt;
  QString t = text;
  // The caller subtracts leading blanks, so a caret standing among them arrives as a negative
  // start.
  start = std::clamp(start, 0, static_cast<int>(t.size()));
  length = std::clamp(length, 0, static_cast<int>(t.size()) - start);
  // Overwriting without a selection replaces the one character at the caret.
  if (length == 0 && overwrite && start < t.size()) length = 1;
  t.replace(start, length, QString(c));
  const bool negative = t.startsWith(QLatin1Char('-'));
  if (negative && !signed_number) return std::nullopt;
  const QString number = negative ? t.mid(1) : t;
  if (number.contains(QLatin1Char('-'))) return std::nullopt;
  const qsizetype point = number.indexOf(QLatin1Char('.'));
  if (point >= 0 && (decimals == 0 || number.indexOf(QLatin1Char('.'), point + 1) >= 0)) return std::nullopt;
  // With 3 whole digits allowed, 123 and -12 pass, while -123 has three digits against the 2 left
  // beside the sign.
  const qsizetype whole_part = point >= 0 ? point : number.size();
  // The sign takes the place of the mask's first digit.
  if (whole_part > whole - (negative ? 1 : 0) || (point >= 0 && number.size() - point - 1 > decimals))
    return std::nullopt;
  caret = start + 1;
  return t;
}

// Clearing c consumes the character; one that is still set at the end goes on to be inserted. The
// grid and its handler see it first and may change it.
void TXInplaceEdit::KeyPress(QChar& c) {
  grid_->GridKeyPress(c);
  if (c.isNull()) return;
  bool reject = false;
  if (!IsMasked()) {
    if (grid_->LDecimalNumber && c.unicode() >= 32) {
      // The number is typed without the blanks of its loaded width.
      const QString shown = text();
      const QString number = shown.trimmed();
      // Caret positions count the blanks before the number: with three blanks and 12 shown, a
      // caret at 4 becomes 1 in "12".
      const int lead = number.isEmpty() ? 0 : static_cast<int>(shown.indexOf(number.front()));
      const int start = (hasSelectedText() ? selectionStart() : cursorPosition()) - lead;
      const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
      int caret = 0;
      const std::optional<QString> typed =
          DecimalNumberStep(number, start, length, grid_->LInsert, c, grid_->LWholeDigits, grid_->LDecimals,
                            grid_->LSignedNumber, caret);
      const bool accepted = typed && grid_->CanEditAcceptKey(c) && EditCanModify();
      // Cleared in both cases, because an accepted character is already part of the new text and
      // would otherwise be inserted twice.
      c = QChar();
      if (!accepted) return;
      // setText clears the modified flag and moves the caret to the end, so both are set again
      // below. Its change signal writes the number to the cell.
      QLineEdit::setText(*typed);
      setModified(true);
      setCursorPosition(caret);
      return;
    }
    if (grid_->LTypDaT == pel::core::TTypDat::TDReal) {
      static const QString allowed = QStringLiteral(" #$%&'(.");
      const bool ok = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c.unicode() == 8 || allowed.contains(c);
      if (!ok) {
        c = QChar();
        return;
      }
    }
    // Backspace only removes: the fixed width never refuses it.
    if (c.unicode() >= 32) {
      QString q = text();
      std::u16string t(reinterpret_cast<const char16_t*>(q.utf16()), static_cast<std::size_t>(q.size()));
      int p = cursorPosition();
      const std::u16string before = t;
      // What is typed replaces the selected text (a refused cell's editor
      // holds it selected): a full cell takes it.
      const int selected_from = hasSelectedText() ? selectionStart() : -1;
      if (selected_from >= 0) {
        p = selected_from;
        t.erase(static_cast<std::size_t>(p), static_cast<std::size_t>(selectionLength()));
      }
      // The refusal is only noted for now, because the text and caret still have to be settled
      // below.
      reject = !FixedWidthStep(t, p, grid_->LMaxLength, grid_->LInsert, c.unicode());
      if (t != before) {
        // The text still lacks the typed character at this point, so this in-between state is kept
        // from the cell.
        loading_ = true;
        QLineEdit::setText(QString::fromStdU16String(t));
        loading_ = false;
        setModified(true);
      }
      // setText has moved the caret to the end. If p was given up after a selection was removed,
      // the caret returns to where the selection began; without a selection the text was not
      // altered in that case.
      if (p != -1) setCursorPosition(p);
      else if (selected_from >= 0) setCursorPosition(selected_from);
    }
  }
  if (Rules().IsMasked() && EditMask().contains(QLatin1Char('#')) && c == QLatin1Char('+')) reject = true;
  if (c.unicode() >= 32 && (!grid_->CanEditAcceptKey(c) || reject)) {
    c = QChar();
    return;
  }
  // Backspace, the codes of Ctrl+V and Ctrl+X and all printable characters would change the text,
  // so a cell that may not change drops them.
  if ((c.unicode() == 8 || c.unicode() == 0x16 || c.unicode() == 0x18 || c.unicode() >= 32) && !EditCanModify()) {
    c = QChar();
    return;
  }
  // Tab and Escape act as keys in KeyDown, so their characters must not end up in the text.
  if (c.unicode() == 9 || c.unicode() == 27) {
    c = QChar();
    return;
  }
  // Reached when GridKeyPress has let Enter through, as with a permanently shown editor. It
  // switches between the whole text selected and none.
  if (c == QLatin1Char('\r')) {
    if (hasSelectedText() && selectedText().size() == text().size()) Deselect();
    else selectAll();
    c = QChar();
  }
}

void TXInplaceEdit::PasteFromClipboard() {
  if (!EditCanModify()) return;
  if (IsMasked() || grid_->LTypDaT != pel::core::TTypDat::TDReal) {
    TCustomMaskEdit::PasteFromClipboard();
    return;
  }
  const QString clip = QGuiApplication::clipboard()->text();
  // Read before del(), which removes the selection it is taken from.
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  if (hasSelectedText()) del();
  const int limit = edit_limit_;
  // The limit cuts the clipboard before the filter does: with a limit of 4, "1 234" is cut to "1
  // 23" and gives 123. A limit of 0 or less does not cut.
  const QString head = limit > 0 ? clip.left(limit) : clip;
  QString digits;
  for (QChar ch : head)
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) digits += ch;
  QString t = text();
  t.insert(start, digits);
  // Existing text and new digits together may exceed the limit, so the end is cut once more.
  if (limit > 0 && t.size() > limit) t.truncate(limit);
  QLineEdit::setText(t);
  setModified(true);
  setCursorPosition(start);
}

void TXInplaceEdit::CutToClipboard() {
  // A cell that may not change is copied instead of cut.
  if (!EditCanModify()) {
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
    return;
  }
  TCustomMaskEdit::CutToClipboard();
}

void TXInplaceEdit::keyReleaseEvent(QKeyEvent* e) { TCustomMaskEdit::keyReleaseEvent(e); }

// A press soon after the one that opened the editor counts as the second half of a double click.
// The time is set back to 0 so that a third click is an ordinary one.
void TXInplaceEdit::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && ClickTime &&
      QDateTime::currentMSecsSinceEpoch() - ClickTime < QApplication::doubleClickInterval()) {
    ClickTime = 0;
    if (grid_->OnDblClick) grid_->OnDblClick();
    return;
  }
  ClickTime = 0;
  TCustomMaskEdit::mousePressEvent(e);
}

void TXInplaceEdit::mouseDoubleClickEvent(QMouseEvent*) {
  if (grid_->OnDblClick) grid_->OnDblClick();
}

// Treats the wheel as the grid does, so the current row moves the same way whichever of the two is
// under the mouse.
void TXInplaceEdit::wheelEvent(QWheelEvent* e) {
  const int delta = e->angleDelta().y();
  e->accept();
  if (delta == 0) return;
  if (grid_->OnMouseWheel && grid_->OnMouseWheel(delta)) return;
  grid_->GridWheel(delta);
}

void TXInplaceEdit::focusOutEvent(QFocusEvent* e) {
  TCustomMaskEdit::focusOutEvent(e);
  QWidget* now = QApplication::focusWidget();
  // Editing ends when focus goes to another control of the same window. Focus going to the grid,
  // or to another window, leaves the editor open.
  if (FocusLeftForOwnWindow(grid_, now) && now != grid_ && now != this && !grid_->HasOption(XgoAlwaysShowEditor))
    grid_->HideEditor();
}

// ---- string grid ----------------------------------------------------------------------------

TXStringGrid::TXStringGrid(QWidget* parent) : TXDrawGrid(parent) {
  // data_ holds one list of cells per row and rows_ the views handed out by GetRows. The block
  // size is chosen once from the row count at construction.
  data_ = std::make_unique<TSparseList>(RowCount() > 256 ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall);
  rows_ = std::make_unique<TSparseList>(RowCount() > 256 ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall);
}

TXStringGrid::~TXStringGrid() {
  // The sparse lists store plain pointers, so the grid has to delete the row lists and row views
  // itself before the lists go.
  data_->ForAll([](int, void* p) {
    delete static_cast<TStringSparseList*>(p);
    return 0;
  });
  rows_->ForAll([](int, void* p) {
    delete static_cast<TXStringGridStrings*>(p);
    return 0;
  });
}

// Returns null for a row that was never written and for an index the list refuses. Readers take
// null as an empty row.
TStringSparseList* TXStringGrid::RowList(int row) const {
  if (row < 0) return nullptr;
  try {
    return static_cast<TStringSparseList*>(data_->Get(row));
  } catch (...) {
    return nullptr;
  }
}

// Creates a row's list at the first write. Reading goes through RowList instead, so looking at
// empty rows takes no storage.
TStringSparseList* TXStringGrid::ensureRow(int row) {
  if (TStringSparseList* l = RowList(row)) return l;
  auto* l = new TStringSparseList(ColCount() > 512 ? TSPAQuantum::SPALarge : TSPAQuantum::SPASmall);
  data_->Put(row, l);
  return l;
}

std::string TXStringGrid::GetCells(int col, int row) const {
  const TStringSparseList* l = RowList(row);
  return l && col >= 0 ? l->Strings(col) : std::string();
}

void TXStringGrid::SetCells(int col, int row, const std::string& text) {
  ensureRow(row)->PutString(col, text);
  UpdateCell(col, row);
}

pel::core::TObject* TXStringGrid::GetObjects(int col, int row) const {
  const TStringSparseList* l = RowList(row);
  return l && col >= 0 ? l->Objects(col) : nullptr;
}

void TXStringGrid::SetObjects(int col, int row, pel::core::TObject* object) {
  ensureRow(row)->PutObject(col, object);
  UpdateCell(col, row);
}

// Views are made on first request and kept until the grid is destroyed, so the reference stays
// valid. A view is tied to a row number, not to contents: after a row move it shows whatever now
// stands there.
TXStringGridStrings& TXStringGrid::GetRows(int index) {
  auto* v = static_cast<TXStringGridStrings*>(rows_->Get(index));
  if (!v) {
    v = new TXStringGridStrings(this, index);
    rows_->Put(index, v);
  }
  return *v;
}

// Between BeginUpdate and EndUpdate only a flag is set, and one repaint follows at the end.
void TXStringGrid::UpdateCell(int col, int row) {
  if (update_depth_ > 0) {
    needs_updating_ = true;
  } else {
    CellChanged(col, row);
  }
  // A value set by the program has to appear in an open editor. Writes coming from the editor
  // itself are excluded by edit_update_, or every key typed would reload the text and move the
  // caret.
  if (col == Col() && row == Row() && edit_update_ == 0 && InplaceEditor()) InvalidateEditor();
}

void TXStringGrid::BeginUpdate() { ++update_depth_; }

void TXStringGrid::EndUpdate() {
  // Calls may be nested, and only the outermost one repaints. A call without a matching
  // BeginUpdate does nothing.
  if (update_depth_ > 0 && --update_depth_ == 0 && needs_updating_) {
    needs_updating_ = false;
    InvalidateGrid();
  }
}

std::string TXStringGrid::GetEditText(int col, int row) {
  std::string v = GetCells(col, row);
  // The handler can replace the stored text, so the editor may show something else than the cell.
  if (OnGetEditText) OnGetEditText(col, row, v);
  return v;
}

// The counter marks the write as coming from the editor and has to go down even on an error, or
// later program changes would no longer reach the editor.
void TXStringGrid::SetEditText(int col, int row, const std::string& value) {
  ++edit_update_;
  try {
    // An equal text is not stored again, which saves a repaint. OnSetEditText is called below
    // either way, after the counter is down, so a handler that writes the cell does refresh the
    // editor.
    if (GetCells(col, row) != value) SetCells(col, row, value);
  } catch (...) {
    --edit_update_;
    throw;
  }
  --edit_update_;
  TXDrawGrid::SetEditText(col, row, value);
}

void TXStringGrid::DrawCell(QPainter& p, int col, int row, const QRect& rect, TXGridDrawState state) {
  // The offset of 2 matches the editor's text margins, so the text does not jump when the editor
  // opens. OnDrawCell runs afterwards and can paint over it.
  if (DefaultDrawing)
    p.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               QString::fromStdString(GetCells(col, row)));
  TXDrawGrid::DrawCell(p, col, row, rect, state);
}

void TXStringGrid::ColumnMoved(int from, int to) {
  // Each stored row moves its own column entry; rows never written have nothing to move.
  data_->ForAll([&](int, void* p) {
    static_cast<TStringSparseList*>(p)->Move(from, to);
    return 0;
  });
  InvalidateGrid();
  TXDrawGrid::ColumnMoved(from, to);
}

void TXStringGrid::RowMoved(int from, int to) {
  // Moving a row shifts the pointers to whole row lists, so no cell is copied.
  data_->Move(from, to);
  InvalidateGrid();
  TXDrawGrid::RowMoved(from, to);
}

void TXStringGrid::SizeChanged(int old_cols, int old_rows) {
  // Cells beyond the new counts are emptied, so that growing again shows
  // empty cells and not what was there before.
  for (int r = RowCount(); r < old_rows; ++r)
    if (TStringSparseList* l = RowList(r)) l->Clear();
  if (ColCount() < old_cols)
    data_->ForAll([&](int, void* p) {
      auto* l = static_cast<TStringSparseList*>(p);
      // Runs from the right: going from 5 to 3 columns empties 4, then 3. It writes to the lists
      // directly, so no repaint is asked for per cell.
      for (int c = old_cols - 1; c >= ColCount(); --c) {
        l->PutObject(c, nullptr);
        l->PutString(c, {});
      }
      return 0;
    });
  TXDrawGrid::SizeChanged(old_cols, old_rows);
}

// Rearranges the contents of a block of rows: order[i] is the old row that goes to first + i. With
// first 1 and order 3, 1, 2, row 1 gets the old row 3. The order has to be a true permutation of
// that block, as a repeated row would put one list in two places and the destructor would delete
// it twice. Current cell and row heights stay where they are.
void TXStringGrid::PermuteRows(int first, const std::vector<int>& order) {
  std::vector<void*> lists;
  lists.reserve(order.size());
  // All lists are collected before the first is stored, since writing in place would overwrite
  // rows still to be read.
  for (int old : order) lists.push_back(data_->Get(old));
  for (std::size_t i = 0; i < lists.size(); ++i) data_->Put(first + static_cast<int>(i), lists[i]);
  InvalidateGrid();
  if (InplaceEditor()) InvalidateEditor();
}

void TXStringGrid::keyPressEvent(QKeyEvent* e) {
  // Caught here because the base grid hands Paste to QTableView, which does not go through the
  // cell editor.
  if (e->matches(QKeySequence::Paste)) {
    PasteToCell();
    e->accept();
    return;
  }
  TXDrawGrid::keyPressEvent(e);
}

// Pastes by way of the editor, so the cell's mask, limit and number rules apply. If the editor
// cannot be shown and focused, nothing is pasted.
void TXStringGrid::PasteToCell() {
  auto editor_focused = [this] {
    TXInplaceEdit* ed = InplaceEditor();
    return ed && ed->isVisible() && (ed->hasFocus() || (window() && window()->focusWidget() == ed));
  };
  if (!editor_focused()) ShowEditor();
  if (!editor_focused()) return;
  UpdateText();
  InplaceEditor()->PasteFromClipboard();
  UpdateText();
}

// ---- row views ---------------------------------------------------------------------------------

int TXStringGridStrings::Count() const { return grid_->ColCount(); }

std::string TXStringGridStrings::Get(int i) const { return grid_->GetCells(i, row_); }

void TXStringGridStrings::Put(int i, const std::string& text) { grid_->SetCells(i, row_, text); }

pel::core::TObject* TXStringGridStrings::GetObject(int i) const { return grid_->GetObjects(i, row_); }

void TXStringGridStrings::PutObject(int i, pel::core::TObject* object) { grid_->SetObjects(i, row_, object); }

void TXStringGridStrings::Clear() {
  // Only cells that hold something are written. Writing the empty ones too would create a list for
  // a row that has none.
  for (int i = 0; i < Count(); ++i)
    if (!Get(i).empty() || GetObject(i)) {
      PutObject(i, nullptr);
      Put(i, {});
    }
}

}  // namespace ui
