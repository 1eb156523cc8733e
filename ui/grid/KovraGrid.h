/*
 * Data passes through three layers here. Column definitions live on the heap in a list that owns
 * them, the grid's per-column entries borrow them by raw pointer, and cell states are made from
 * them as values. Reading a cell goes through a const state that may be the one its whole column
 * shares, while writing needs the cell's own copy first. Because the layers are linked by plain
 * pointers, a definition list has to outlive each grid whose columns point into it. The two search
 * dialogs are the exception: the grid owns them outright.
 */
#pragma once
// The program's standard list grid: the string grid with a column model
// (TSloupecRol definitions in TSeznamSloupcu lists), a state per cell
// (TParBunky: editable, marked, cancelled, unread, error with message, tab,
// check mark, sum mark, day code, record and attached object), drawing by
// that state, search, replace, sorting, sums and uniqueness tests.
//
// Cell states are plain values: a cell that was never given its own state
// reads the state its column gives every cell; the first write to a cell
// gives it its own copy, kept as the cell's object in the string grid so
// that it travels with its row. A grid of ten thousand rows keeps no object
// per untouched cell.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFont>

#include "core/recordlist/TObject.h"
#include "ui/grid/XGrids.h"

class QPixmap;

namespace ui {

class TFDialog;
class TRDialog;
class ThledDial;
class TNahradDial;

using TStringList = std::vector<std::string>;

// Describes one column and can serve several grids at once, since a grid only points to it. The
// strings are its own, but ValueList and LookupList are borrowed: the lists behind them must live
// as long as the definition and the cell states that took the pointer over.
class TSloupecRol : public pel::core::TObject {
 public:
  std::string ShortCaption, LongCaption, Ident, FieldName;
  int Width = 0;
  std::uint8_t Alignment = 0;
  std::string EditMask;
  std::uint8_t FormatCode = 0;
  int MaxLength = 0;
  bool Editable = false;
  std::uint8_t EditorKind = 0;
  std::uint8_t FormGroup = 228;
  const TStringList* ValueList = nullptr;
  std::string LookupForm;
  const TStringList* LookupList = nullptr;
  int PickListWidth = 0;
  bool Unique = false, Required = false;
  int NumericId = -1;
  // No factory below has a parameter for Summed, Tag, DefaultValue, PickListWidth or the field
  // definition bytes. A caller who needs particular values there sets them on the returned object.
  bool Summed = false;
  int Tag = 0;
  double DefaultValue = -1;
  std::array<std::uint8_t, 152> FieldDefinition{};
  std::uint8_t FieldDefinitionExtra = 0;

  // The short caption is the second argument and the long one the thirteenth, and both are
  // strings, so swapping them compiles without a warning. The same goes for the neighbouring flags
  // unique and required at the end.
  static std::unique_ptr<TSloupecRol> Create(std::string ident, std::string short_caption, std::string edit_mask,
                                             int width, std::uint8_t alignment, std::string field_name,
                                             std::uint8_t format_code, int max_length, bool editable,
                                             std::uint8_t editor_kind, std::uint8_t form_group,
                                             const TStringList* value_list, std::string long_caption,
                                             std::string lookup_form, const TStringList* lookup_list, bool unique,
                                             bool required);
  // Takes ident and field_name as numbers although the fields Ident and FieldName hold text. The
  // last argument, numeric_id, is passed separately, so a caller who wants it equal to ident has
  // to give the number twice.
  static std::unique_ptr<TSloupecRol> CreateNumbered(int ident, std::string short_caption, std::string edit_mask,
                                                     int width, std::uint8_t alignment, int field_name,
                                                     std::uint8_t format_code, int max_length, bool editable,
                                                     std::uint8_t editor_kind, std::uint8_t form_group,
                                                     const TStringList* value_list, std::string long_caption,
                                                     std::string lookup_form, const TStringList* lookup_list,
                                                     bool unique, bool required, int numeric_id);
  static std::unique_ptr<TSloupecRol> CreateFull(std::string ident, std::string short_caption, std::string edit_mask,
                                                 int width, std::uint8_t alignment, std::string field_name,
                                                 std::uint8_t format_code, int max_length, bool editable,
                                                 std::uint8_t editor_kind, std::uint8_t form_group,
                                                 const TStringList* value_list, std::string long_caption,
                                                 std::string lookup_form, const TStringList* lookup_list,
                                                 bool unique, bool required, int numeric_id);
};

// Owns its definitions. Each sits in its own heap block, so a pointer got from the list stays good
// while the vector grows and moves its elements; it dies with the list. The unique_ptr elements
// also mean the list can be moved but not copied.
class TSeznamSloupcu {
 public:
  // Takes the definition over, leaving the caller's pointer null. It goes to the end: added to a
  // list of 3, it gets index 3 and Count() becomes 4. Neither a null pointer nor an ident already
  // in the list is tested for here.
  void Add(std::unique_ptr<TSloupecRol> c) { items_.push_back(std::move(c)); }
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] TSloupecRol* Items(int i) const;
  [[nodiscard]] int IndexOfName(const std::string& ident) const;
  // Despite its name it forwards to IndexOfName, so both give the same result for the same ident,
  // found or not.
  [[nodiscard]] int IndexOfNameNoCheck(const std::string& ident) const { return IndexOfName(ident); }

 private:
  std::vector<std::unique_ptr<TSloupecRol>> items_;
};

// What a column gives its cells: the definition (shared, not owned) and a
// colour code.
struct TParSloupce {
  TSloupecRol* Definition = nullptr;
  std::uint8_t Colour = 0;
};

// Mixes two kinds of ownership: DefaultDefinition belongs to this object, while the entries in
// Columns only point to definitions. If an entry is made to point at the default one, it must be
// redirected before DefaultDefinition is replaced.
class TNastaveniSloupcu {
 public:
  TNastaveniSloupcu();
  std::vector<TParSloupce> Columns;
  std::unique_ptr<TSloupecRol> DefaultDefinition;
};

// The state of one cell.
class TParBunky : public pel::core::TObject {
 public:
  std::string Ident;
  int RecordIndex = -1;
  bool Editable = false;
  bool Filled = false;
  const TStringList* ValueList = nullptr;
  int PickListWidth = 0;
  // These are bytes, not flags, so they can carry more than on and off. An int passed to the
  // matching setters is narrowed to 0 to 255: 256 would arrive as 0 and read as not set.
  std::uint8_t Marked = 0, Cancelled = 0, Unread = 0, ErrorLevel = 0, DayCode = 0, SumMark = 0;
  // A default-made state starts at 1 in this field and the next, while a default-made TSloupecRol
  // starts both at 0. An empty TParBunky is therefore no substitute for a state built from a
  // definition.
  int MaxLength = 1;
  int FormatCode = 1;
  // Not owned: the class has no destructor that would delete it. Whoever attaches the object keeps
  // it alive for as long as a cell refers to it, including through copies of the state.
  pel::core::TObject* Data = nullptr;
  // std::string does not enforce the limit, so code that writes this field directly through
  // MutableCellParams has to cut the text itself.
  std::string Message;  // at most 255 characters
  int TabNumber = 0;
  int CheckMark = 0;
  int Column = -1;  // the column whose parameters the cell follows

  // A cell as its column's definition makes it.
  static TParBunky FromDefinition(const TSloupecRol& d, int column);
};

enum class TSortIndicatorDir { Up, Down };

// Use CellParams to look and MutableCellParams to change. The first may return the state shared by
// the untouched cells of a column, so casting its const away would alter them together. Keep
// neither pointer across a change in the number of rows or columns, because the state behind it
// may have moved or gone.
class TKovraGrid : public TXStringGrid {
  Q_OBJECT
 public:
  explicit TKovraGrid(QWidget* parent = nullptr);
  // The destructor has to be defined in a source file where ThledDial and TNahradDial are complete
  // types. Here they are only forward declared, and unique_ptr cannot delete an incomplete type,
  // so defaulting it inside the class would not compile.
  ~TKovraGrid() override;

  // ---- counts, keeping column and cell states in step
  [[nodiscard]] int ColObjectCount() const { return ColCount(); }
  // Like the column count above, this reads the string grid's own number instead of keeping a
  // second one, so the two cannot drift apart.
  [[nodiscard]] int RowObjectCount() const { return RowCount(); }
  void SetColObjectCount(int n);
  void SetRowObjectCount(int n);
  void InsertRow(int row);
  // Overrides the base method, as DeleteColumn does, so a deletion asked for through a
  // TXStringGrid pointer also arrives here, where cell and column states can be kept in step.
  void DeleteRow(int row) override;
  bool MoveRowUpDown(int row, bool up);
  void DeleteColumn(int col) override;

  [[nodiscard]] TParSloupce* GetColumnParams(int col);
  void ReloadCellParams(int col, int row);
  void ReloadCellParamsFromColumn(int col, int row);
  // The state of a cell as the grid has it (own or the column's); null
  // outside the grid.
  [[nodiscard]] const TParBunky* CellParams(int col, int row) const;
  // The cell's own state, made on first use.
  TParBunky* MutableCellParams(int col, int row);

  // ---- cell accessors
  [[nodiscard]] bool IsCellEditable(int col, int row) const;
  void SetCellEditable(int col, int row, bool v);
  [[nodiscard]] std::string GetCellMessage(int col, int row) const;
  void SetCellMessage(int col, int row, const std::string& m);
  [[nodiscard]] std::uint8_t IsCellMarked(int col, int row) const;
  bool SetCellMarked(int col, int row, std::uint8_t v);
  bool MarkRow(int row, std::uint8_t v);
  [[nodiscard]] std::uint8_t IsCellCancelled(int col, int row) const;
  bool SetCellCancelled(int col, int row, std::uint8_t v);
  [[nodiscard]] std::uint8_t IsCellUnread(int col, int row) const;
  bool SetCellUnread(int col, int row, std::uint8_t v);
  [[nodiscard]] int GetCellTab(int col, int row) const;
  void SetCellTab(int col, int row, int v);
  [[nodiscard]] int GetCellCheckMark(int col, int row) const;
  void SetCellCheckMark(int col, int row, int v);
  [[nodiscard]] std::uint8_t GetCellErrorLevel(int col, int row) const;
  void SetCellErrorLevel(int col, int row, std::uint8_t v);
  // Does not look at the present level: true asks for level 1 even if the cell already has a
  // higher one, and false asks for 0. Use SetCellErrorLevel where the degree matters.
  void SetCellError(int col, int row, bool flag) { SetCellErrorLevel(col, row, flag ? 1 : 0); }
  void ClearAllErrors();
  [[nodiscard]] std::uint8_t GetCellSumMark(int col, int row) const;
  void SetCellSumMark(int col, int row, std::uint8_t v);
  [[nodiscard]] std::uint8_t GetCellDayCode(int col, int row) const;
  void SetCellDayCode(int col, int row, std::uint8_t v);
  [[nodiscard]] int GetCellMaxLength(int col, int row) const;
  [[nodiscard]] int GetCellFormatCode(int col, int row) const;
  [[nodiscard]] const TStringList* GetCellPickList(int col, int row, int& width) const;
  void SetCellPickList(int col, int row, const TStringList* list);
  [[nodiscard]] const TStringList* GetCellLookupList(int col, int row) const;
  [[nodiscard]] std::string GetCellIdent(int col, int row) const;
  void SetCellIdent(int col, int row, const std::string& ident);
  [[nodiscard]] std::intptr_t GetCellData(int col, int row) const;
  // std::intptr_t is wide enough for an address, so a pointer cast to it comes back whole; going
  // through int would lose the upper half on a 64-bit platform.
  void SetCellData(int col, int row, std::intptr_t v);
  [[nodiscard]] int GetCellRecordIndex(int col, int row) const;
  void SetCellRecord(int col, int row, pel::core::TObject* o, int index);

  // ---- column accessors through a cell's definition
  [[nodiscard]] int GetCellAlignment(int col, int row) const;
  [[nodiscard]] std::string GetCellLongCaption(int col, int row) const;
  [[nodiscard]] std::string GetCellEditMask(int col, int row) const;
  [[nodiscard]] std::string GetCellLookupName(int col, int row) const;

  // ---- column accessors by number
  [[nodiscard]] std::uint8_t GetColumnColour(int col) const;
  void SetColumnColour(int col, std::uint8_t c);
  [[nodiscard]] bool GetColumnEditable(int col) const;
  [[nodiscard]] int GetColumnFormGroup(int col) const;
  [[nodiscard]] bool IsColumnUnique(int col) const;
  [[nodiscard]] bool IsColumnRequired(int col) const;
  [[nodiscard]] std::string GetColumnLookupName(int col) const;
  [[nodiscard]] std::string GetColumnName(int col) const;
  void SetColumnName(int col, const std::string& ident);
  [[nodiscard]] std::string GetColumnShortCaption(int col) const;
  [[nodiscard]] bool IsSumColumn(int col) const;
  [[nodiscard]] int GetColumnEditorKind(int col) const;

  // ---- behaviour
  void SetSortIndicator(bool active, TSortIndicatorDir dir, int col);
  [[nodiscard]] bool SortIndicatorActive() const { return sort_active_; }
  void SetHeaderHints(bool on) { header_hints_ = on; }
  [[nodiscard]] double SumColumn(int col, int from_row, int to_row) const;
  [[nodiscard]] bool IsValueUniqueInColumn(const std::string& text, int col, bool ignore_leading_zeros,
                                           int except_row) const;
  void GetRowMessages(int row, int& first_col, std::string& text, bool only_errors) const;
  [[nodiscard]] TStringList CollectRowMessages(bool only_errors, int& first_row, bool with_row_numbers,
                                               int& col) const;

  // ---- searching and replacing
  bool FindText(const std::string& text, bool backwards, bool mark_all, bool case_sensitive);
  bool FindTextFromDialog(const std::string& text, bool upwards, bool mark_all, bool case_sensitive) {
    return FindText(text, upwards, mark_all, case_sensitive);
  }
  bool FindByKeys(const TStringList& keys, bool next, bool mark_all, bool whole_record, bool case_sensitive);
  // Six flags follow each other and the compiler cannot tell them apart, so check their order at
  // each call. Note that replace_all comes before replace, and that case_sensitive is not last as
  // it is in FindText.
  bool SearchAndReplace(const std::string& search, const std::string& replacement, bool only_marked,
                        bool whole_cell, bool replace_all, bool replace, bool case_sensitive, bool only_current_col);
  bool ReplaceFromDialog(const std::string& search, const std::string& replacement, bool only_marked,
                         bool whole_cell, bool replace_all, bool replace, bool case_sensitive,
                         bool only_current_col) {
    return SearchAndReplace(search, replacement, only_marked, whole_cell, replace_all, replace, case_sensitive,
                            only_current_col);
  }
  // Holds one callback, so a new assignment drops the previous one. It is empty until the owner
  // sets it, and calling an empty std::function throws, so test it before the call.
  std::function<void()> OnReplace;  // the replace notification of the owner

  void ShowFindDialog(QWidget* owner, int left, int top);
  void ShowReplaceDialog(QWidget* owner);
  [[nodiscard]] bool IsFindDialogVisible() const;
  [[nodiscard]] bool IsReplaceDialogVisible() const;
  bool HideFindDialog();
  bool HideReplaceDialog();
  void RestoreFindDialog();
  void RestoreReplaceDialog();
  // The grid's find (ThledDial) and replace (TNahradDial) dialogs; null
  // until first shown.
  [[nodiscard]] TFDialog* HledDial() const;
  // Both pointers are borrowed from the grid, which destroys the dialogs with itself. Callers must
  // not delete them and should test for null first.
  [[nodiscard]] TRDialog* NahradDial() const;

  // ---- properties
  [[nodiscard]] int NumberOfColors() const { return number_of_colors_; }
  void SetNumberOfColors(int n);
  // The index must be 0 to 5. Nothing is checked: the cast turns -1 into a huge index, and
  // operator[] of std::array does not test its range. An entry that was never given a colour is an
  // invalid QColor.
  [[nodiscard]] QColor ColourOfSet(int i) const { return colours_[static_cast<std::size_t>(i)]; }
  bool IsMaxTypeLength = false;
  bool StandardDraw = true;
  [[nodiscard]] int DefFontSize() const { return def_font_size_; }
  void SetDefFontSize(int n);
  bool TestVeSloupciCaseSensitiv = false;
  bool IsTrueMarktable = false;
  int CurrentCellColourVariant = 0;
  bool DrawingEnabled = true;
  virtual void InvalidateHeaderCells();

  // Lets the base class ask for the public field IsMaxTypeLength. It is read afresh on each call,
  // so a change to the field counts from the next question on.
  bool GetIsMaxTypeLength() override { return IsMaxTypeLength; }
  int GetEditLimit() override;
  void DrawCell(QPainter& p, int col, int row, const QRect& rect, TXGridDrawState state) override;

  // The colours the drawing chose for a cell (for the screens and tests).
  struct CellLook {
    QColor background, font;
    bool bold = false, strike = false;
    int point_size = 0;
  };
  // Needs no painter and returns plain values, so a cell's appearance can be examined without
  // drawing anything.
  [[nodiscard]] CellLook LookOfCell(int col, int row) const;

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void SizeChanged(int old_cols, int old_rows) override;

 private:
  // Returns a state by value, so changing the result has no effect on column_cells_ until it is
  // stored there.
  [[nodiscard]] TParBunky columnCell(int col) const;
  void refreshColumnCell(int col);
  void fixColumnLinks();
  // Only declared in this header. A template's body must be visible where it is instantiated, so
  // calls belong in the source file that defines it, after the definition or with it in reach.
  template <typename F>
  bool changeCell(int col, int row, F&& f);
  void freeRowParams(int row);
  [[nodiscard]] const TSloupecRol* cellDefinition(int col, int row) const;
  // Goes by the grid column alone. The lookup above takes a cell, whose state carries its own
  // Column, and that need not be the column the cell stands in.
  [[nodiscard]] const TSloupecRol* columnDefinition(int col) const;

  TNastaveniSloupcu settings_;
  // Needs one entry per grid column, so it has to follow each change in the column count. The
  // entries hold their own copies of values such as Editable and MaxLength: altering a definition
  // later does not reach them, or cells with their own state, until they are made again.
  std::vector<TParBunky> column_cells_;  // what an untouched cell of each column reads
  QFont half_x_font_;
  int half_x_ = 0;
  int def_font_size_ = 10;
  int number_of_colors_ = 0;
  std::array<QColor, 6> colours_{};
  bool sort_active_ = false;
  TSortIndicatorDir sort_dir_ = TSortIndicatorDir::Up;
  int sort_col_ = 1;
  bool header_hints_ = false;
  std::unique_ptr<ThledDial> hled_dial_;
  std::unique_ptr<TNahradDial> nahrad_dial_;
};

}  // namespace ui
