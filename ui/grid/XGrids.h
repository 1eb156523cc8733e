#pragma once
// The program's own grid: every list screen, table form and calendar grid
// runs on it. TXCustomGrid is the engine (counts, fixed rows and columns,
// extents, current cell and selection, options, editing and input rules);
// it lies over a QAbstractTableModel in a QTableView: row 0 is the view's
// horizontal header, column 0 its vertical header, and every cell is painted
// by one delegate through DrawCell, so a grid of ten thousand rows costs
// only the cells on screen. TXDrawGrid adds the drawing and editing events,
// TXStringGrid the sparse cell texts and objects; TXInplaceEdit is the
// single editor laid over the current cell.

#include <QTableView>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/S_Typ.h"
#include "ui/grid/XMask.h"
#include "ui/grid/XSparse.h"

class QComboBox;
class QTimer;

namespace pel::core {
class TObject;
}

namespace ui {

class EInvalidGridOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kGridIndexOutOfRange = "Grid index out of range";
inline constexpr const char* kFixedColsTooBig = "Fixed column count must be less than column count";
inline constexpr const char* kFixedRowsTooBig = "Fixed row count must be less than row count";
inline constexpr const char* kTooManyDeleted = "Too many rows or columns deleted";
inline constexpr const char* kGridTooLarge = "Grid too large for operation";

enum TXGridOption : std::uint16_t {
  XgoFixedVertLine = 1 << 0,
  XgoFixedHorzLine = 1 << 1,
  XgoVertLine = 1 << 2,
  XgoHorzLine = 1 << 3,
  XgoRangeSelect = 1 << 4,
  XgoDrawFocusSelected = 1 << 5,
  XgoRowSizing = 1 << 6,
  XgoColSizing = 1 << 7,
  XgoRowMoving = 1 << 8,
  XgoColMoving = 1 << 9,
  XgoEditing = 1 << 10,
  XgoTabs = 1 << 11,
  XgoRowSelect = 1 << 12,
  XgoAlwaysShowEditor = 1 << 13,
  XgoThumbTracking = 1 << 14,
};
using TXGridOptions = std::uint16_t;

enum TXGridDrawStateFlag : std::uint8_t { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TXGridDrawState = std::uint8_t;

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

struct TGridCoord {
  int X = 0, Y = 0;
  bool operator==(const TGridCoord&) const = default;
};
struct TGridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  [[nodiscard]] bool Contains(int col, int row) const {
    return col >= Left && col <= Right && row >= Top && row <= Bottom;
  }
  bool operator==(const TGridRect&) const = default;
};

// Mouse-driven states of the grid.
enum class TXGridState : std::uint8_t { Normal, Selecting, RowSizing, ColSizing, RowMoving, ColMoving };

class TXCustomGrid;
class TXGridModel;
class TXGridDelegate;
class TXHeaderView;

// The one editor the grid lays over its current cell.
class TXInplaceEdit : public TCustomMaskEdit {
  Q_OBJECT
 public:
  explicit TXInplaceEdit(TXCustomGrid* grid);
  [[nodiscard]] TXCustomGrid* Grid() const { return grid_; }
  QComboBox* Combo = nullptr;
  qint64 ClickTime = 0;
  // The maximum length the grid gave; -1 means the cell cannot be changed.
  [[nodiscard]] int EditLimit() const { return edit_limit_; }

  virtual void UpdateContents();
  void Move(const QRect& r);
  void UpdateLoc(const QRect& r);
  // Hides the window; the grid takes the focus when the editor had it.
  void Hide();
  void Deselect();
  [[nodiscard]] bool EditCanModify() const override;
  void PasteFromClipboard() override;
  void CutToClipboard() override;
  // Fixed-width typing of an unmasked cell: text t, caret p (-1 = keep the
  // edit's own), maximum m, overwrite mode; false when the character is
  // refused. Exposed for the screens that type into cells themselves.
  static bool FixedWidthStep(std::u16string& t, int& p, int m, bool overwrite, char16_t c);
  // The text of a free decimal number cell after c is typed over
  // `length` characters at `start` (',' counts as the '.'), with the caret
  // after it; nothing when the number could not take c there: digits, one
  // separator, a leading minus when signed, and at most `whole` places
  // before and `decimals` after the separator.
  static std::optional<QString> DecimalNumberStep(const QString& text, int start, int length, bool overwrite, QChar c,
                                                  int whole, int decimals, bool signed_number, int& caret);

 protected:
  bool KeyDown(int& key, Qt::KeyboardModifiers mods) override;
  void KeyPress(QChar& c) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void place(const QRect& r, bool force);
  bool caretAtLeft() const;
  bool caretAtRight() const;

  TXCustomGrid* grid_;
  int edit_limit_ = 0;
  bool loading_ = false;
  friend class TXCustomGrid;
};

class TXCustomGrid : public QTableView {
  Q_OBJECT
 public:
  explicit TXCustomGrid(QWidget* parent = nullptr);
  ~TXCustomGrid() override;

  // ---- counts and fixed parts
  [[nodiscard]] int ColCount() const { return col_count_; }
  [[nodiscard]] int RowCount() const { return row_count_; }
  void SetColCount(int n);
  void SetRowCount(int n);
  [[nodiscard]] int FixedCols() const { return fixed_cols_; }
  [[nodiscard]] int FixedRows() const { return fixed_rows_; }
  void SetFixedCols(int n);
  void SetFixedRows(int n);

  // ---- extents
  [[nodiscard]] int DefaultColWidth() const { return default_col_width_; }
  [[nodiscard]] int DefaultRowHeight() const { return default_row_height_; }
  void SetDefaultColWidth(int w);
  void SetDefaultRowHeight(int h);
  [[nodiscard]] int ColWidths(int i) const;
  [[nodiscard]] int RowHeights(int i) const;
  void SetColWidths(int i, int w);
  void SetRowHeights(int i, int h);
  [[nodiscard]] bool TabStops(int) const { return true; }
  [[nodiscard]] int GridLineWidth() const { return grid_line_width_; }

  // ---- current cell, selection, view
  [[nodiscard]] int Col() const { return current_.X; }
  [[nodiscard]] int Row() const { return current_.Y; }
  void SetCol(int c);
  void SetRow(int r);
  [[nodiscard]] TGridCoord Current() const { return current_; }
  [[nodiscard]] TGridCoord Anchor() const { return anchor_; }
  [[nodiscard]] TGridRect Selection() const;
  [[nodiscard]] int LeftCol() const;
  [[nodiscard]] int TopRow() const;
  [[nodiscard]] int VisibleColCount() const;
  [[nodiscard]] int VisibleRowCount() const;
  // The top-left cell as far as the view can scroll.
  [[nodiscard]] TGridCoord MaxTopLeft() const;
  void SetTopLeft(int col, int row);

  [[nodiscard]] TXGridOptions Options() const { return options_; }
  void SetOptions(TXGridOptions o);
  [[nodiscard]] bool HasOption(TXGridOption o) const { return (options_ & o) != 0; }
  [[nodiscard]] QColor FixedColor() const { return fixed_color_; }
  [[nodiscard]] TScrollStyle ScrollBars() const { return scroll_bars_; }
  bool DefaultDrawing = true;

  // ---- geometry in the grid's own client coordinates (headers included)
  [[nodiscard]] QRect CellRect(int col, int row) const;
  [[nodiscard]] TGridCoord MouseCoord(int x, int y) const;
  void MouseToCell(int x, int y, int& col, int& row) const;
  void InvalidateCell(int col, int row);
  void InvalidateGrid();
  void InvalidateRect(const TGridRect& r);

  // ---- operations
  void MoveColRow(int col, int row, bool move_anchor, bool show);
  virtual void FocusCell(int col, int row, bool move_anchor);
  void MoveColumn(int from, int to);
  void MoveRow(int from, int to);
  virtual void DeleteColumn(int col);
  virtual void DeleteRow(int row);

  // ---- editor
  [[nodiscard]] bool EditorMode() const { return editor_mode_; }
  void SetEditorMode(bool on);
  void ShowEditor();
  // Opens the editor with c typed into it; key: the key that typed it (0:
  // taken from the character).
  void ShowEditorChar(QChar c, int key = 0);
  void HideEditor();
  void InvalidateEditor();
  void UpdateEdit();
  void UpdateText();
  [[nodiscard]] TXInplaceEdit* InplaceEditor() const { return editor_; }
  [[nodiscard]] int InplaceCol() const { return inplace_col_; }
  [[nodiscard]] int InplaceRow() const { return inplace_row_; }
  [[nodiscard]] bool CanEditModify() const { return can_edit_modify_; }
  [[nodiscard]] TXGridState GridState() const { return grid_state_; }
  [[nodiscard]] bool Sizing(int x, int y) const;

  // ---- editor steering by the screens
  int LMaxLength = -1;
  bool LInsert = false;
  pel::core::TTypDat LTypDaT = pel::core::TTypDat::TDString;
  // A number cell typed as the number itself, not through a mask.
  bool LDecimalNumber = false;
  int LWholeDigits = 0, LDecimals = 0;
  bool LSignedNumber = false;
  bool ComboShown = false;
  Qt::KeyboardModifiers KeyShift = Qt::NoModifier;
  QComboBox* EdNabCombo = nullptr;

  // ---- events
  std::function<void()> OnColResize, OnGridResize, OnClick, OnDblClick;
  std::function<bool(std::string& value, int col, int row)> UdalostFirstText;
  // The screen's key handlers; a key set to 0 (a character to null) is taken.
  std::function<void(int& key, Qt::KeyboardModifiers& shift)> OnKeyDown;
  std::function<void(QChar& c)> OnKeyPress;
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown;
  // After the grid has finished with a released button (grid client point).
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseUp;
  // True when the screen handled the wheel notch itself.
  std::function<bool(int delta)> OnMouseWheel;

  // The grid's own keyboard handling (the editor hands keys over to it).
  void GridKeyDown(int key, Qt::KeyboardModifiers shift);
  // The typed-character half: Enter toggles the editor, characters start it.
  void GridKeyPress(QChar& c);
  void GridWheel(int delta);
  // Key-down half as the grid handles it: the screen's handler first, then
  // the grid's own rules with the shift state the handler left in KeyShift.
  void KeyDownFromScreen(int& key, Qt::KeyboardModifiers shift);

  // ---- overridable behaviour
  virtual bool SelectCell(int col, int row);
  virtual void DrawCell(QPainter& p, int col, int row, const QRect& rect, TXGridDrawState state);
  virtual bool CanEditShow() const;
  virtual std::string GetEditText(int col, int row);
  virtual std::string GetEditMask(int col, int row);
  virtual void SetEditText(int col, int row, const std::string& value);
  virtual int GetEditLimit();
  virtual bool CanEditAcceptKey(QChar) { return true; }
  virtual bool CanGridAcceptKey(int, Qt::KeyboardModifiers) { return true; }
  virtual bool DoUdalostFirstText(std::string& value, int col, int row);
  virtual bool GetIsMaxTypeLength() { return false; }
  // The text the view shows for a cell (the string grid's texts).
  [[nodiscard]] virtual std::string CellText(int col, int row) const;

  // Paints one cell into r (the delegate and header views call it).
  void PaintCell(QPainter& p, const QRect& r, int col, int row);
  [[nodiscard]] int HeaderRows() const { return fixed_rows_ > 0 ? 1 : 0; }
  [[nodiscard]] int HeaderCols() const { return fixed_cols_ > 0 ? 1 : 0; }
  // Number of cell paints since creation (how much a change repainted).
  [[nodiscard]] std::uint64_t PaintedCells() const { return painted_cells_; }

 protected:
  virtual TXInplaceEdit* CreateEditor();
  virtual void ColumnMoved(int from, int to);
  virtual void RowMoved(int from, int to);
  virtual void SizeChanged(int old_cols, int old_rows);
  virtual void TopLeftChanged();
  virtual void TimedScroll(int dx, int dy);
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  virtual bool BeginColumnDrag(int&, int&, QPoint) { return true; }
  virtual bool BeginRowDrag(int&, int&, QPoint) { return true; }
  virtual bool CheckColumnDrag(int&, int&, QPoint) { return true; }
  virtual bool CheckRowDrag(int&, int&, QPoint) { return true; }
  virtual bool EndColumnDrag(int&, int&, QPoint) { return true; }
  virtual bool EndRowDrag(int&, int&, QPoint) { return true; }

  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool focusNextPrevChild(bool next) override;

  // Notifies the view that a cell's text changed (that cell only).
  void CellChanged(int col, int row);
  [[nodiscard]] TXGridModel* Model() const { return model_; }
  [[nodiscard]] bool IsActiveControl() const;

  std::uint64_t painted_cells_ = 0;

 private:
  friend class TXHeaderView;
  friend class TXInplaceEdit;
  void changeSize(int new_cols, int new_rows);
  void applyExtents();
  void applyColWidth(int i);
  void applyRowHeight(int i);
  void moveAnchor(int col, int row);
  void scrollToCell(int col, int row);
  [[nodiscard]] int lastFullVisibleRow() const;
  [[nodiscard]] int lastFullVisibleCol() const;
  void gridMousePress(QMouseEvent* e, QPoint client);
  void gridMouseMove(QMouseEvent* e, QPoint client);
  void gridMouseRelease(QMouseEvent* e, QPoint client);
  void calcSizingState(QPoint client, TXGridState& state, int& index, int& start) const;
  void onScrollTimer();
  void onTopLeftMoved();
  void placeComboOrEditor();

  int col_count_ = 0, row_count_ = 0, fixed_cols_ = 0, fixed_rows_ = 0;
  int default_col_width_ = 64, default_row_height_ = 24, grid_line_width_ = 1;
  std::vector<int> col_widths_, row_heights_;  // empty: every extent is the default
  TXGridOptions options_;
  QColor fixed_color_;
  TScrollStyle scroll_bars_ = TScrollStyle::ssBoth;
  TGridCoord anchor_, current_;
  bool editor_mode_ = false;
  bool can_edit_modify_ = false;
  TXInplaceEdit* editor_ = nullptr;
  int inplace_col_ = -1, inplace_row_ = -1;
  TXGridState grid_state_ = TXGridState::Normal;
  int sizing_index_ = 0, sizing_pos_ = 0, sizing_start_ = 0;
  int move_index_ = 0, move_pos_ = 0;
  QPoint hit_test_;
  QPoint last_mouse_;
  QTimer* scroll_timer_ = nullptr;
  TXGridModel* model_ = nullptr;
  TXGridDelegate* delegate_ = nullptr;
  TXHeaderView* hheader_ = nullptr;
  TXHeaderView* vheader_ = nullptr;
  bool in_key_ = false;
};

class TXCustomDrawGrid : public TXCustomGrid {
  Q_OBJECT
 public:
  using TXCustomGrid::TXCustomGrid;
  std::function<void(int from, int to)> OnColumnMoved, OnRowMoved;
  std::function<void(QPainter&, int col, int row, const QRect&, TXGridDrawState)> OnDrawCell;
  std::function<void(int col, int row, std::string& value)> OnGetEditMask, OnGetEditText;
  std::function<void(int col, int row, bool& can_select)> OnSelectCell;
  std::function<void(int col, int row, const std::string& value)> OnSetEditText;
  std::function<void()> OnTopLeftChanged;

  bool SelectCell(int col, int row) override;
  void DrawCell(QPainter& p, int col, int row, const QRect& rect, TXGridDrawState state) override;
  std::string GetEditMask(int col, int row) override;
  std::string GetEditText(int col, int row) override;
  void SetEditText(int col, int row, const std::string& value) override;

 protected:
  void ColumnMoved(int from, int to) override;
  void RowMoved(int from, int to) override;
  void TopLeftChanged() override;
};

class TXDrawGrid : public TXCustomDrawGrid {
  Q_OBJECT
 public:
  using TXCustomDrawGrid::TXCustomDrawGrid;
};

class TXStringGrid;

// One row of a string grid seen as a list of strings.
class TXStringGridStrings {
 public:
  TXStringGridStrings(TXStringGrid* grid, int row) : grid_(grid), row_(row) {}
  [[nodiscard]] int Count() const;
  [[nodiscard]] std::string Get(int i) const;
  void Put(int i, const std::string& text);
  [[nodiscard]] pel::core::TObject* GetObject(int i) const;
  void PutObject(int i, pel::core::TObject* object);
  void Clear();

 private:
  TXStringGrid* grid_;
  int row_;
};

class TXStringGrid : public TXDrawGrid {
  Q_OBJECT
 public:
  explicit TXStringGrid(QWidget* parent = nullptr);
  ~TXStringGrid() override;

  [[nodiscard]] std::string GetCells(int col, int row) const;
  void SetCells(int col, int row, const std::string& text);
  [[nodiscard]] pel::core::TObject* GetObjects(int col, int row) const;
  void SetObjects(int col, int row, pel::core::TObject* object);
  [[nodiscard]] TXStringGridStrings& GetRows(int index);

  // Holds back the repaints of changed cells until the matching end.
  void BeginUpdate();
  void EndUpdate();

  std::string GetEditText(int col, int row) override;
  void SetEditText(int col, int row, const std::string& value) override;
  void DrawCell(QPainter& p, int col, int row, const QRect& rect, TXGridDrawState state) override;
  [[nodiscard]] std::string CellText(int col, int row) const override { return GetCells(col, row); }
  // A paste sent to the grid goes into the editor of the current cell.
  void PasteToCell();

 protected:
  void ColumnMoved(int from, int to) override;
  void RowMoved(int from, int to) override;
  void SizeChanged(int old_cols, int old_rows) override;
  void keyPressEvent(QKeyEvent* e) override;
  [[nodiscard]] TStringSparseList* RowList(int row) const;
  void UpdateCell(int col, int row);
  // Puts the rows first..first+n-1 into the given order (order[i] is the old
  // row that becomes row first+i), texts and objects together.
  void PermuteRows(int first, const std::vector<int>& order);

 private:
  TStringSparseList* ensureRow(int row);
  std::unique_ptr<TSparseList> data_, rows_;
  int update_depth_ = 0;
  bool needs_updating_ = false;
  int edit_update_ = 0;
};

}  // namespace ui
