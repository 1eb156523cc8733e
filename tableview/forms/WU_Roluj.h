#pragma once
// The list-screen base `TKovraRol`: the controller behind every table screen
// of the payroll program. A screen declares its columns, names where its
// rows come from, builds one grid edit form (`TRolujForm`), fills its grid
// in one pass, shows it and answers the form's questions through virtual
// operations whose base answers are harmless, so that a screen overrides
// only what it needs. Where the rows come from lives in the Qt-free
// `TKovraRolData` (tableview/engine/WU_RolujCore).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tableview/engine/WU_RolujCore.h"
#include "tableview/forms/WLForm.h"
#include "ui/grid/KovraGrid.h"

namespace pel::tableview {

using TRolTexts = std::vector<std::string>;
// Which frames the form creates: six option bytes.
using TFrameOptions = std::array<std::uint8_t, 6>;

// What `BuildForm` hands to the form beyond what the form itself keeps:
// the screen keeps them for the form's own operations that read them.
struct TRolFormSetup {
  std::string Title;
  bool CellEditing = false;     // the in-place edit state at creation
  int Reserved1 = 0, Reserved2 = 0;
  std::string SelectAlias;      // the link column
  core::TObject* OpenSource = nullptr;  // what the form was opened from
  TFrameOptions FrameChoice{};
  const core::TParamFramu* FrameParams = nullptr;
  int HelpContext = 0;
  bool KeepSettings = false;
  // What the form hands to its detail frame.
  bool DetailFrameOption = false;
};

class TKovraRol : public TKovraRolData {
 public:
  explicit TKovraRol(const TKovraRolArgs& args);
  ~TKovraRol() override;

  // ---- data model ---------------------------------------------------------------
  bool CheckLoadedData = false;
  std::uint8_t ClosedFlag = 0;
  ui::TKovraGrid* Grid = nullptr;
  // Screens that set nothing else start with this; a caller that must see
  // the rows in the row source's order (a check of the loaders) turns it off.
  static inline bool DefaultSortOnOpen = true;
  bool SortOnOpen = DefaultSortOnOpen;
  // The screen's own row order, offered as "Speciální třídění" (none: not offered).
  THrprik::TSpecialSortCompare SortCompare;
  int MinFormWidth = 650;
  bool AutoRefresh = true;
  bool HasEmployeeColumn = false;
  bool NoRefreshAfterEditor = false;
  core::TObject* DetailRecord = nullptr;
  std::unique_ptr<TRolTexts> InvalidRows;
  bool MeasureWidths = false;
  bool CapWidthByLength = false;
  bool WidthByCaption = true;
  bool ComputeWidths = true;
  bool AdaptiveFont = true;
  std::function<int()> RowSource;
  // A choice from a column's own pick list names its object by the item's
  // place in that list: GetPickListObject receives that index, so the
  // screen fills the other columns of the pick group from its own list.
  bool PickIndexObjects = false;
  bool EmployeeEditorAllowed = true;
  ui::TSeznamSloupcu Columns;
  bool FixedMetrics = false;
  std::unique_ptr<TRolujForm> Form;
  int SmallScreenFontSize = 10;
  TRolFormSetup Setup;
  // Where the form keeps its settings and saved row marks ("MainTab.ini",
  // "BookFile.ini", "MarkFile.ini"); handed to every form built.
  TGridSettingsPlace SettingsPlace;

  // The master-record editor of the screen's context
  // (TGridFormOpeners::master_record_editor), or none.
  [[nodiscard]] const TMasterRecordEditor* MasterRecordEditorOfContext() const {
    const auto* openers = Context.FindLayerOpeners<TGridFormOpeners>();
    return openers != nullptr && openers->master_record_editor ? &openers->master_record_editor : nullptr;
  }

  // ---- columns and options ----------------------------------------------------------
  void AddColumn(std::unique_ptr<ui::TSloupecRol> column);
  void RemoveColumn(const ui::TSloupecRol* column);
  void SetMinFormWidth(int width);
  void SetChangedFlag(bool flag);
  // Form options: ignored without a form; the getters answer their
  // defaults without one (the flag True, the others False or empty).
  void SetDetailFrameOption(bool flag);
  [[nodiscard]] bool GetDetailFrameOption() const { return Form ? Setup.DetailFrameOption : false; }
  [[nodiscard]] std::string GetSortColumns() const;
  // Puts the cursor on the first bookmarked row; false without a visible grid.
  bool MoveRowToBookmark();
  void ClearNonEditableCells();

  // ---- building, showing, closing ----------------------------------------------------
  void BuildForm(const std::string& table_code, const std::string& help_name, const std::string& title,
                 bool edit_state, int row_limit, bool check_mark_table, bool rows_deletable, bool sort_allowed,
                 int reserved1, int reserved2, const std::string& link_column, int form_kind,
                 core::TObject* link_object, const TFrameOptions& frame_options, const core::TParamFramu* frame_params,
                 int help_context, bool with_status_caption);
  // Shows the form modally, then saves what changed, only under the data
  // lock; answers whether the changes are saved (true when nothing changed).
  bool ShowModalAndSave();
  void ShowForm();
  void HideForm();
  void CloseForm();
  void FreeForm();
  void SetClosedFlag(std::uint8_t flag) { ClosedFlag = flag; }
  [[nodiscard]] std::uint8_t GetClosedFlag() const { return ClosedFlag; }
  bool SaveChangesCallback() { return SaveChanges(); }

  // ---- reloading ---------------------------------------------------------------------
  void RefreshAtRowPlain(int row) { RefreshAtRow(row); }
  void RefreshRow(int grid_row, int data_row);
  void RefreshRowTexts(int grid_row, int data_row);
  void RepaintGrid();

  // Column pixel width through the form's grid (measured when it exists
  // and there is a text).
  [[nodiscard]] int ColumnPixelWidth(const std::string& text, int width, const std::string& caption, bool widen,
                                     int format_code, int option, int length) const;

  // ---- read-back queries (each answers its empty value without a form) ------------------
  // Current row: values and the data row (current grid row − 1).
  void GetCurrentRowValue(const std::string& column, TRolTexts& values, std::vector<int>& rows);
  void GetCurrentRowInteger(const std::string& column, std::vector<std::int32_t>& values);
  void GetCurrentRowCompositeKey(const std::string& first, const std::string& second,
                                 std::vector<std::int32_t>& values, std::vector<int>& rows, int factor);
  void GetCurrentRowKeyPair(const std::string& first, const std::string& second, std::vector<std::int32_t>& values,
                            std::vector<int>& rows);
  [[nodiscard]] int GetCurrentRowRecordIndex();
  // Row sets over one column; rows answered are grid rows.
  void GetColumnValues(const std::string& column, TRolTexts& values, std::vector<int>& rows, bool all_rows);
  void GetColumnValuesBookmarked(const std::string& column, TRolTexts& values, std::vector<int>& rows,
                                 bool all_rows);
  bool GetAllColumnValues(const std::string& column, TRolTexts& values);
  bool GetMarkedColumnValues(const std::string& column, TRolTexts& values, std::uint8_t& lock);
  bool GetBookmarkedColumnValues(const std::string& column, TRolTexts& values, std::uint8_t& lock);
  bool GetMarkedColumnIntegers(const std::string& column, std::vector<std::int32_t>& values, std::uint8_t& lock);
  int GetAllColumnIntegers(const std::string& column, std::vector<std::int32_t>& values);
  int GetMarkedIntegers(const std::string& column, std::vector<std::int32_t>& values);
  int GetBookmarkedIntegers(const std::string& column, std::vector<std::int32_t>& values);
  void GetMarkedRowsJoinedValues(const std::string& first, const std::string& second, const std::string& third,
                                 TRolTexts& values, std::vector<int>& rows);
  // Key sets: the selected rows and every other row whose key a selected
  // row pairs with.
  void GetPairKeys(const std::string& first, const std::string& second, std::vector<std::int32_t>& values,
                   std::vector<int>& rows, bool all_rows);
  void GetCompositeKeys(const std::string& first, const std::string& second, std::vector<std::int32_t>& values,
                        std::vector<int>& rows, int factor, bool all_rows);
  void GetCompositeKeysBookmarked(const std::string& first, const std::string& second,
                                  std::vector<std::int32_t>& values, std::vector<int>& rows, int factor,
                                  bool all_rows);
  void GetCompositeKeysMatching(const std::string& first, const std::string& second, const std::string& match_column,
                                const std::string& match_text, std::vector<std::int32_t>& values,
                                std::vector<int>& rows, int factor);
  // Marks, counts, columns.
  [[nodiscard]] bool HasMarkedRows();
  [[nodiscard]] bool IsRowMarked(int grid_row);
  [[nodiscard]] bool IsRowChecked(int grid_row);
  [[nodiscard]] int GetDataRowCount();
  [[nodiscard]] std::unique_ptr<TRolTexts> RowRecordIndexList();
  [[nodiscard]] int ColumnIndexByName(const std::string& name);
  [[nodiscard]] TExtTableIndexFilter* GetDataFilter() { return DataObject; }
  // While not 0 the locked queries answer nothing; the form's selection
  // commands clear it.
  void SetSelectionLock(std::uint8_t value) { SelectionLock = value; }
  std::uint8_t SelectionLock = 0;
  // Cell operations.
  [[nodiscard]] bool IsCellEditable(int grid_col, int data_row);
  void SetCellEditable(int grid_col, int data_row, bool flag);
  void SetRowEditable(int grid_row, bool flag);
  [[nodiscard]] int FirstNonEditableRow();
  [[nodiscard]] bool IsValueInPickList(int grid_col, int data_row, const std::string& text);
  void SetCellPickList(int grid_col, int data_row, const ui::TStringList* list);
  void SetGridCellText(int grid_row, int grid_col, const std::string& text);
  [[nodiscard]] std::string GetGridCellText(int grid_row, int grid_col);
  // Copies another grid's rows (matched by the column names of its header
  // row) after the screen's rows, or in their place.
  void AppendRowsFromGrid(ui::TKovraGrid* source, bool append);
  // Adds the columns of the saved item search of a section (a table code)
  // of the settings file ("PolTabulky.dat"); nothing without load.
  void LoadSearchFromIni(const std::string& path, const std::string& section, bool load,
                         const TSearchItemLookup& lookup = DfdSearchItem);
  // The data rows whose record indexes the list holds get their texts again.
  void RefreshRowsByRecordIndex(TRolTexts& list);

  // ---- the virtual operations ----------------------------------------------------------
  virtual void OpenEmployeeOfRow(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form, int grid_row,
                                 const std::string& alias);
  [[nodiscard]] virtual bool NotifyOnRowChangeOnly();
  virtual void ProcessSelection(int code, const std::string& text, bool& result);
  virtual void ExecuteAction(int code);
  virtual void GetCellText(int row, int col, std::string& text);
  [[nodiscard]] virtual bool IsRowCancelled(int row);
  [[nodiscard]] virtual int FindRowById(int id);
  [[nodiscard]] virtual bool IsRowUnread(int row, int col, const std::string& key);
  [[nodiscard]] virtual bool IsItemUnread(int row, int col, const std::string& text);
  virtual bool GetReadMarkSettings(int& read_mark_col, int& key_col, std::string& index_file, bool& unread_default);
  virtual void FormatCellText(const std::string& ident, int format_code, std::string& text);
  virtual void GetColumnDataId(int row, int col, std::string& data_id);
  virtual bool SaveChanges();
  virtual bool LockData();
  virtual bool UnlockData();
  virtual void OpenRelatedForm(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form, int mode,
                               const std::string& alias);
  // The table form of the screen's context (TGridFormOpeners::table_form),
  // where the screens that open related forms hand them on; nothing while
  // the context has none.
  void OpenTableFormOfContext(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form, int mode,
                              const std::string& alias) const;
  virtual void CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                               const std::string& alias, std::string& text, const TRolTexts& col_texts,
                               const TRolTexts& row_texts);
  virtual void HeaderFunction(int code);
  [[nodiscard]] virtual int PreviousRowValueMode(const std::string& alias, std::string& text);
  virtual bool TransferData();
  virtual void CheckLoadedCell(int col, int row, int mode, std::string& message, bool& accepted,
                               const std::string& alias, const std::string& text, const TRolTexts& col_texts,
                               const TRolTexts& row_texts);
  virtual const ui::TStringList* GetPickList(const ui::TStringList* cell_list, const TRolTexts& row_texts,
                                             std::string& message, int grid_row, const std::string& alias,
                                             const TRolTexts& col_texts);
  virtual bool PrepareCellEdit(const TRolTexts& row_texts, const TRolTexts& col_texts, int grid_row,
                               const std::string& alias);
  virtual void GetRowMessage(int grid_col, int grid_row, std::string& text);
  virtual void GetRowNote(int grid_col, int grid_row, std::string& text);
  virtual void CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row);
  virtual void RemoveInvalidRows(ui::TKovraGrid* grid, TRolTexts& rows, bool& handled);
  // Whether the user may remove the grid row; false with the message shown.
  virtual bool CanRemoveRow(int grid_row, std::string& message);
  virtual void RowSelected(core::TObject* detail, const TRolTexts& row_texts, int zero, int grid_col, int grid_row);
  virtual core::TObject* GetPickListObject(int col, int index, const std::string& text);
  virtual void PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text);
  virtual TExtTableIndexFilter* GetExportData(int unused);
  virtual bool Reactivate();
  virtual int GetExportOption();
  virtual void CheckCellAlt(int col, int row, bool show_messages, std::string& message, bool& accepted,
                            const std::string& alias, std::string& text, const TRolTexts& col_texts,
                            const TRolTexts& row_texts);
  virtual void AfterReload();
  virtual void Refresh();
  virtual void RefreshAtRow(int grid_row);
  virtual void RefreshAtRowEx(int grid_row, bool restore);
  virtual void ReloadGrid(int grid_row, bool restore, bool remove_empty_rows);
  virtual bool WriteCellMessage(int grid_col, int grid_row, const std::string& message);
  virtual void ReadCellMessage(int grid_col, int grid_row, std::string& message);
  virtual int ReadCellErrorCode(int grid_row, int grid_col);
  virtual bool SetCellError(int grid_col, int grid_row, bool flag);
  virtual bool SetCellErrorValue(int grid_col, int grid_row, std::uint8_t value);

 protected:
  // The grid column of the form that carries the identifier; -1 without a
  // form or such a column.
  [[nodiscard]] int GridColumnOf(const std::string& ident) const;

 private:
  // Writes the cells of one data row into a grid row; the record index of
  // the row goes on its first data column, where every reader looks.
  void LoadRow(int grid_row, int data_row, bool marks);
  void RemoveListedInvalidRows();
  // The form's questions answered by the virtual operations.
  void BindFormCallbacks();
  [[nodiscard]] TRolTexts RowTexts(int grid_row) const;
  [[nodiscard]] TRolTexts ColumnIdents() const;
  void RemoveEmptyRows();
  // The caption the form shows: the company, period and task, or the
  // screen's title without a status caption.
  [[nodiscard]] std::string FormCaption(bool with_status_caption, int form_kind, const std::string& title) const;
};

}  // namespace pel::tableview
