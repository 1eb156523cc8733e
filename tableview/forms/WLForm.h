#pragma once
// The grid edit form `THrprik`: one grid of `TKovraGrid` in which a list
// screen shows its rows, with the edit mode, the data lock and the save
// cycle (run by the Qt-free `TGridEditCycle`), the leave dialog, sorting by
// header clicks and by the sort items, and the form's settings files.

#include <QMainWindow>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "tableview/engine/GridCellEntry.h"
#include "tableview/engine/GridClipboard.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/GridExport.h"
#include "tableview/engine/GridFormCommands.h"
#include "tableview/engine/GridImport.h"
#include "tableview/engine/GridLayout.h"
#include "tableview/engine/GridRowMarks.h"
#include "tableview/engine/GridSettings.h"
#include "tableview/engine/GridSort.h"
#include "ui/grid/KovraGrid.h"

class QAction;
class QComboBox;
class QDialog;
class QFrame;
class QLineEdit;
class QPushButton;
class QTimer;
class QMenu;
class QHBoxLayout;
class QVBoxLayout;
class QPagedPaintDevice;
class QToolButton;

namespace pel::core {
class TExtInfotext;
class TObject;
class TParamFramu;
class TFrameSettings;
}

namespace pel::tableview {

class TExtTableIndexFilter;
class TVybtabKmen;

// The form's grid: a `TKovraGrid` that lets the form put its rows into a
// sorted order in one pass.
class TRolGrid : public ui::TKovraGrid {
 public:
  using ui::TKovraGrid::TKovraGrid;
  // order[i] is the 1-based data row that becomes row i + 1.
  void ApplyRowOrder(const std::vector<int>& order) { PermuteRows(1, order); }
  // Removes the data rows r with remove[r - 1] set in one pass (the rest
  // keep their order, texts and cell states).
  void RemoveDataRows(const std::vector<bool>& remove);

 protected:
  // Shift+Insert moves down like Shift+Down (it marks rows) instead of
  // pasting.
  void keyPressEvent(QKeyEvent* e) override;
};

class THrprik;

// The openers of the grid edit forms whose windows stand above this layer;
// the program fills them on its context (AppContext::LayerOpeners).
// The master-record editor of the employees: opens it over the holder's
// employee list for the employee (id, or personal number when the id is
// -1) and answers the ids of the employees it changed.
using TMasterRecordEditor =
    std::function<std::vector<int>(TExtTableIndexFilter* holder, int id, THrprik* owner, int personal_number)>;

struct TGridFormOpeners {
  // "Přes tiskovou šablonu" without a screen's own hand-over: the template
  // window over the grid as the form shows it, all rows or only the marked
  // ones (the print templates, which build the merge's grid from the form,
  // lie above this layer).
  std::function<void(THrprik& form, bool only_selected)> template_window;
  // The table form a list screen's related-form command opens (the main
  // window's table dispatcher): the form's number, whether the cell asking
  // may be edited, the screen's data object, the grid form asking, the open
  // mode and the column's alias.
  std::function<void(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form, int mode,
                     const std::string& alias)>
      table_form;
  // The table print of every form without a print job of its own (the print
  // templates lie above this layer).
  std::function<void(THrprik& form, bool only_marked, const std::vector<std::string>& info_lines)> table_print;
  // The main window's table actions the computation protocol's screen runs
  // (number, table-start flag); none: the command does nothing.
  std::function<void(int action, bool editable)> run_table_action;
  // "Kmenová data" of every list screen; without it the command opens
  // nothing.
  TMasterRecordEditor master_record_editor;
  // Runs the computed-column choice dialogs instead of their modal run
  // (tests answer them); unset, QDialog::exec.
  std::function<void(QDialog& dialog)> run_choice_dialog;
  // Shows a table's item choice instead of its modal, maximised run (tests
  // answer the form); unset, QDialog::exec.
  std::function<void(TVybtabKmen& form)> show_table_item_choice;
};

class THrprik : public QMainWindow {
  Q_OBJECT
 public:
  explicit THrprik(QWidget* parent = nullptr);
  ~THrprik() override;

  // The company the form works for: its list screen's, else the current one.
  [[nodiscard]] base::AppContext& Context() const {
    return FContext != nullptr ? *FContext : base::CurrentAppContext();
  }
  void SetContext(base::AppContext& context) { FContext = &context; }

  TRolGrid* Stringgrid;
  QToolButton* SortButton;
  // The pick list laid over a cell whose column has a value list.
  QComboBox* Nabidka;
  QAction* MOznacitVe1;  // "Označit/Odznačit  vše"
  QAction* MInvertVyb;   // "Invertovat výběr"
  QAction* MOznacitRadek;  // "Označit/Vybrat řádek ...": the current row's marks, as Shift with an arrow
  QAction* MOznacitDleSpec;  // "Označit řádky dle spec. výběru"; no behaviour, disabled
  QAction* Vytvoitgraf1;     // "Vytvořit výstup do grafu"; no behaviour
  QAction* MKopirovat;   // "Kopírovat"
  QAction* MTisk;        // "Tisk"
  QAction* TiskJenVybran;  // "Jen vybrané"
  QAction* MOznaceneDoTrueMarkTabulky;  // "Označené nastavit do záložek tabulky"
  QAction* mnBookmarZamestnanec;
  QAction* mnCancelBookmarZamestnanec;
  QAction* OznacitBookMarkTabulka;
  QAction* MnNastavitZalVybr;  // "Nastavit záložku na vybrané (označené) řádky tabulky"
  QAction* mnCancelTrueMarkTabulka;
  QAction* OznacitTrueMarkTabulka;  // "Vybrat (označit) zatrhnuté řádky tabulky"
  QAction* mnOznacitZatrhnute;
  QAction* MPrectenaAkt;
  QAction* VloztRadek;  // "Vložit Řádek"
  QAction* VymRadek;    // "Odstranit Řádek"
  QAction* ADellAllRows;         // "Odstranit všechny řádky"
  QAction* ADelSelRows;          // "Odstranit označené řádky"
  QAction* OtevritNavData;      // "Otevřít navazující data"
  QAction* DodatNavData;        // "Dodat navazující data"
  // The grid's pop-up menu and its row and related-data items.
  QMenu* PopMemu;
  QAction* PVymRadek;
  QAction* PVloztRadek;
  QAction* PDodatNavazujcData;
  QAction* POtevtriNavazujcData;
  QAction* PVzestupne;  // "Setřídit Vzestupně"
  QAction* PSestupne;   // "Setřídit Sestupně"
  QAction* MInsMode;   // "Zap/Vyp přepis (Insert mode)"
  QAction* MPosunZad;  // "Zap/Vyp posun při zadávání "
  QAction* MUlozitZmeny;  // action `QSave`
  QAction* Editace;
  QAction* Vzestupne;
  QAction* Sestupn;
  QAction* MZavrit;

  // The edit, lock and save cycle; the list screen fills its callbacks.
  TGridEditCycle Edit;

  std::string FTableId;
  int FFormKind = 0;
  bool FKeepSettings = false;
  TGridSettingsPlace FSettingsPlace;  // folder, company, user of "MainTab.ini"
  TGridFormSettings FSettings;

  bool FSortAllowed = true;
  bool FSortReady = true;
  bool FSortAscending = true;
  bool FSorted = false;
  int FSortColumn = 1;
  int FLastSortColumn = 1;
  std::vector<std::string> FSortItems;
  std::string FSortText = "A===";

  // Single-column sort by a data column (header click, "Vzestupně", "Sestupně").
  void Stringrid1Sort(int col, int row, bool ascending);
  // Sort by the sort items.
  void SortByKeys(int row, bool ascending);
  // Sort items from their stored form, and back.
  void NastavSortPol(const std::string& stored);
  [[nodiscard]] std::string PredejSortPol() const;
  // An accepted change in the grid: data changed, save item enabled.
  void NastavPriznakEdit(bool changed);
  // Told of every switch of the unsaved-changes state; the selection frames
  // that print install it, so that nothing unsaved is printed.
  std::function<void(bool changed)> FOnUnsavedChanges;
  // The table's title; the top frames that show it install the hook, told
  // at every change.
  void SetTableTitle(const std::string& title);
  std::function<void(const std::string& title)> FOnTitleChanged;
  // The title a printed table carries: the table's title with the company's
  // name in brackets while the company's parameters are open.
  [[nodiscard]] std::string NadpisTabulky() const;
  // The header strip over the columns follows the grid's horizontal
  // scrolling: told the strip's offset in pixels whenever the first visible
  // data column changes; installed by a strip built with its settings.
  std::function<void(int offset)> FOnLeftColChanged;
  int FLastLeftCol = -1;
  void GridTopLeftChanged();
  [[nodiscard]] const std::string& TableTitle() const { return FTableTitle; }
  // The title frame shows the form's edit mode and whether editing is
  // allowed; told whenever the form brings its own controls in step.
  std::function<void(bool on)> FOnEditModeChanged;
  std::function<void(bool allowed)> FOnEditAllowedChanged;

  void LoadSettings();
  void SaveSettings();

  // ---- export of the grid to files (WLFormExport.cpp)
  // "Uložit data tabulky do souboru" with "Všechny" and "Jen označené".
  QMenu* MUlozitDataTabulky;
  QAction* Vechny1;
  QAction* JenOznaen1;
  TGridExportOptions FExportOptions;
  std::string FPresetExportFolder;  // a user column view's export folder
  std::string FPresetExportFile;    // and file name
  std::string FCellvaneLibrary;     // empty: the one beside the program
  // The save dialog: starting folder, file name and file-type index in; the
  // chosen file and index out, nothing when cancelled. Empty: a file dialog.
  std::function<std::optional<std::pair<std::string, int>>(const std::string& folder, const std::string& name,
                                                           int index)>
      FAskExportFile;
  // What the grid shows, as the writers take it.
  [[nodiscard]] TGridExportData ExportSnapshot() const;
  void AExportDataToFileExecute();
  void AExportOznacenaDataToFileExecute();
  // Single-format exports of all rows, each with a dialog of its one type;
  // false when cancelled, else the writer's result; no message.
  std::function<std::optional<std::string>(const std::string& filter, const std::string& ext)>
      FAskSingleExportFile;
  QAction* SaveToCSVA;   // runs SaveToCSV; in no menu
  QAction* SaveToHtmlA;  // runs SaveToHtml; in no menu
  QAction* AUpravaTisku;  // Ctrl+Alt+F5 or Ctrl+Alt+Q, in no menu: the next print job opens the designer
  void AUpravaTiskuExecute();
  bool SaveToXLS();
  bool SaveToTransFormXLS();
  bool SaveToXLSX();
  bool SaveToCSV();
  bool SaveToDbf();
  bool SaveToHtml();
  bool SaveToRTF();
  bool SaveToTXT();

  // ---- row removal, date reversal and the added pop-up items (WLFormMenus.cpp)
  // Removes every data row (the last is emptied instead); needs the grid's focus.
  void AOdstrRadky();
  // The same for the rows marked in column 1.
  void AOdstrOznRadky();
  // Turns the dates of the current column between DD.MM.YYYY and YYYY.MM.DD;
  // asks first when the column does not look like a date column.
  void ReverseDateColumn();
  // Pop-up items added above the grid's own, every time they are called.
  // The export entry and the whole pop-up set of the column views.
  void PridejExpMenu();
  void PridejExpMenuTyp2();  // group sums, hide and show columns
  void PridejExpMenuTyp3();  // "Otoč datum"
  // Ctrl+Shift+F11 and Ctrl+Shift+F12 zoom the whole grid in and out.
  void ConnectZoomKeys();
  void PridejExpMenuTyp4();  // add and remove totals rows

  // ---- cell entry (WLFormEntry.cpp)
  // The list screen's side of cell entry; every callback is optional.
  // The pick list of a cell: list may be replaced; false (or no callback)
  // means the list could not be made; an empty list shows message.
  std::function<bool(std::vector<TPickItem>& list, int row, const std::string& col_ident, std::string& message)>
      FOnGetPickList;
  // The text a linked column shows for a chosen value.
  std::function<std::string(int value, const std::string& col_ident)> FOnPickObjectText;
  // The check of an edited cell: may change text; false rejects with message
  // (a message beginning with a double quote still takes the value).
  std::function<bool(int col, int row, bool show, std::string& message, const std::string& ident,
                     std::string& text)>
      FOnCheckEditedCell;
  std::function<void(const std::string&)> FOnStatusText;
  std::function<void(int row, int rows)> FOnRowPosition;
  // A row was selected (deleted 0) or deleted (1); the detail record is
  // handed by reference so that the list screen may replace it.
  std::function<void(core::TObject*& detail, int deleted, int col, int row)> FOnRowSelected;
  // The in-place editor fetches a cell that opens no pick list.
  std::function<bool(int row, int col, const std::string& alias)> FOnPrepareCellEdit;
  // The texts of the message and note bars of a cell; either may change text.
  std::function<void(int col, int row, std::string& text)> FOnGetRowMessage;
  std::function<void(int col, int row, std::string& text)> FOnGetRowNote;
  // Opens the table related to a column: unit, mode (-1 open), look-up name.
  std::function<void(int unit, int mode, const std::string& lookup)> FOnOpenRelatedForm;
  std::string FFollowUpValue;
  // What the form was opened from and the column it names: a search text
  // (TSetFomType) puts the cursor, at the first activation, on the first row
  // whose cell in that column holds the text.
  core::TObject* FOpenSource = nullptr;
  std::string FSelectAlias;
  // The grid column the alias names, resolved at the first activation when
  // the form has an opening source; -1 none.
  int FSelectColumn = -1;
  // A follow-up table (kind 3) shows the selection column's text of the
  // current row in its selection frame, which installs this hook.
  std::function<void(const std::string& text)> FOnSelectionText;
  // The selection frames with a one-row header grid show the current row:
  // its strings from column 0 on (the frame leaves column 0 out).
  std::function<void(const std::vector<std::string>& row)> FOnSelectionRow;
  // The current row goes to the selection frame: the trimmed text of the
  // selection column for a follow-up table with a selection column, the
  // whole row for the frames with a header grid.
  void ShowSelectionText(int row);
  // Opens the table behind the current cell when its column opens a
  // selection form; otherwise the focus goes back to where it was.
  void OtevriDalsIform();
  core::TObject* FDetailRecord = nullptr;
  bool FNotifyRowOnly = false;
  int FLastNotifiedRow = -1;
  // Refreshes the message and note bars for a cell.
  void PrekresliNavazujici(int row, int col);
  // The message and note bars live in the frames that host them; they
  // install these hooks. Without a hook the text goes nowhere.
  std::function<void(const std::string&)> FOnMessageBar;
  std::function<void(const std::string&)> FOnNoteBar;
  void VypisHlaskuBar(const std::string& text);
  void VypisPoznamkuBar(const std::string& text);
  [[nodiscard]] const std::string& MessageBarText() const { return FMessageBar; }
  [[nodiscard]] const std::string& NoteBarText() const { return FNoteBar; }

  TBunka FSavedCell;
  bool FCellEditing = false;
  bool FCellChanged = false;
  bool FEditNoticeArmed = false;
  bool FCellCheckBusy = false;
  bool FActivated = false;
  int FPickExitKey = 0;
  int FComboKey = 0;
  QString FPendingChar;
  bool FAutoAdvance = false;
  bool FSkipPersonalNumber = false;
  bool FOfferPrevious = false;

  void UlozBunku(int col, int row);
  // True when the cell is edited through the pick list.
  [[nodiscard]] bool NovyForm(int col, int row) const;
  [[nodiscard]] int UnitaFormulare(int col) const;
  bool ShowPickList(int col, int row);
  void FillPickListText(int col, int row);
  void NabidkaChange();
  // The pick list is being left with key (27 Esc, 9 Tab, 13 Enter, 0 other).
  bool NabidkaExit(int key);
  bool NabidkaExitTest(int key, bool show_messages);
  void RestoreSavedCell();
  // Checks the text of a cell and takes it into the cell.
  bool CheckAndCommitCell(int col, int row, bool show, const std::string& ident, std::string& text);
  // Enter or Esc in the in-place editor; true when handled.
  bool EditorKey(int key);
  // Moves to the next cell to fill; false at the last cell.
  bool Advance(int col);
  void ZapisStatusTextForm(const std::string& message = {});
  [[nodiscard]] const std::string& StatusLine() const { return FStatusLine; }
  void MInsModeClick();
  void MPosunZadClick();
  // "Zap/Vyp  editace " (Ctrl+E); refused while a save runs.
  void ZapVypEditClick();
  void EditDatOn();
  void EditDatOff();
  void SendBylEdit() { NastavPriznakEdit(true); }
  // The previous row's value offered for the current cell: the list
  // screen's answer, an item of the pick list or the row above's text.
  std::string PreviousRowValue(const std::vector<TPickItem>& list, bool combo_mode);
  // mode 0 nothing, 1 text, 2 the list's first (combo) or second item,
  // 3 the previous row's text when the list holds it.
  std::function<int(const std::string& alias, std::string& text)> FOnPreviousRowValue;
  // After loading: rows the list screen finds invalid (answer false to
  // remove the listed ones), then every cell of a used row checked.
  std::function<bool(std::vector<int>& rows)> FOnRemoveInvalidRows;
  // Whether the user may remove the row: false with the message that says
  // why (a row kept from editing is kept from removal too).
  std::function<bool(int row, std::string& message)> FOnRowRemovable;
  std::function<bool(int col, int row, std::string& message, const std::string& ident, const std::string& text)>
      FOnCheckLoadedCell;
  bool FShowCheckMarks = false;
  // The check of the loaded grid; with a progress bar open, its text tells
  // which of the two passes runs and its position the row checked.
  using TLoadCheckProgress = std::function<void(const std::string& text, long position)>;
  void NactiObjektyDoStringGridu1(bool check, const TLoadCheckProgress& progress = {});
  // The grid's editing option follows the cell in edit mode.
  void UpdateEditingOption(int col, int row);
  // "Otevřít navazující data " and "Dodat navazující data" (pop-up and main
  // menu) follow the cell: a column that opens a related table, and for
  // supplying also edit mode, a form kind that supplies and an editable cell.
  void UpdateFollowUpItems(int col, int row);

  // ---- rows and empty cells (WLFormRows.cpp)
  int FMaxRows = 1000000;
  bool FReadOnly = false;
  bool FRowsEditable = true;
  [[nodiscard]] int DataRows() const { return Stringgrid->RowCount() - 1; }
  [[nodiscard]] bool JeprazdnyRadek(int row) const;
  [[nodiscard]] bool JePoslprazdny() const { return JeprazdnyRadek(Stringgrid->RowCount() - 1); }
  [[nodiscard]] bool JePrazdnySloupec(int col, bool zeros_empty) const;
  [[nodiscard]] bool IsTableEmpty() const;
  void Ciselnik();
  void KontrPridaniRadku();
  void EnsureTrailingRow();
  // Default values of a new row; new rows stay empty here.
  virtual void DodejDefaultniHodnoty(int row);
  void VlozButtonClick();
  void VymButtonClick();
  void DeleteGridRow(int row);
  void DeleteRowsByList(const std::vector<int>& rows);
  // states: one per data row; "2" marks a row to remove.
  virtual void OdstranNeplatneRadky(const std::vector<std::string>& states, int& current_row);
  void OdstranPrazDneRadky();
  void DisEnableBitBTn(bool on);
  // Follow-up data and row-editing items.
  void DisEnableBitBTn2(bool on);
  // Hides every data column that is empty or holds only zeros (from the
  // last), when there are at least two data columns.
  void SkryjPrazdneANuloveSloupce();
  // A lower frame that shows column totals fills this when it is built:
  // up to three grid columns (0: none) and the fields that show them.
  struct TLowerTotals {
    int cols[3] = {0, 0, 0};
    // The frame's own value for a column, when it computes one.
    std::function<std::optional<double>(int col)> own_value;
    std::function<void(int field, const std::string& text)> show;
  };
  TLowerTotals FLowerTotals;
  // The lower frame's totals again. After a row deletion only the second
  // field asks the frame's own value; a stored cell asks it for every field.
  void RefreshLowerTotals(bool own_value_for_every_field);
  // Bookmarks of the rows marked in the grid (the last data column of a
  // partly marked row decides).
  void MnNastavitZalVybrClick();
  // The keys of the marked rows, kept to mark them again after a reload.
  void UlozOznacene();

  // ---- group sums, total rows and column statistics (WLFormSums.cpp)
  // Column identifiers never added up (a group row keeps its first row's
  // text) and those shown as "-" in group and total rows; set by the list
  // screen after the form was built.
  std::vector<std::string> FSumKeepColumns;
  std::vector<std::string> FSumDashColumns;
  // A row counts as a total row when its first data cell carries the sum mark.
  [[nodiscard]] bool IsSumRow(int row) const;
  void SetSumMark(int row, int col, std::uint8_t value);
  // "Sečti stejné položky sloupce": the rows grouped in place by the current column.
  void SoucetStejnPolSloupec();
  // "Sečti stejné položky sloupce a přidej": one group row per distinct text
  // of the current column below the current row; the rows stay.
  void SoucetStejnPolSloupecAPridej();
  // One total row below the current row over all or the marked rows.
  void PridejSoucetRadek(bool only_marked);
  void FnPridejSoucetRadek() { PridejSoucetRadek(false); }
  void FnPridejSoucetRadekVybrani() { PridejSoucetRadek(true); }
  // "Odeber součtové řádky".
  void RemoveSumRows();
  // The statistics box of a column; answers the value text it showed.
  std::string ShowColumnSum(int col, bool only_marked);
  std::string ShowColumnAverage(int col, bool only_marked);
  std::string ShowColumnExtreme(int col, bool only_marked, bool minimum);
  QMenu* ZobrazitHodnoty;  // "Zobrazit hodnoty"

  // ---- text replace and the clipboard (WLFormClipboard.cpp)
  QAction* MNahradtext;          // "Nahraď text", off until replace is allowed
  QAction* MPovolReplace;        // asks for the replace passphrase
  QAction* VlozRdSchranka;       // "Vložit data ze schránky" (main menu)
  QAction* MnVlozitRadkySchr;    // "Vložit data ze schránky" (pop-up)
  QAction* MnVlozitSloupecSchr;  // "Vložit sloupec ze schránky" (pop-up)
  QAction* KopirovatRadekAkt;    // "Kopírovat aktuální řádek"
  QAction* KopirovatSloupec;     // "Kopírovat aktualni sloupec"
  // Asks for the replace passphrase; the right one switches replace and
  // paste on for the life of the form, a wrong one does nothing.
  void MPovolReplaceExecute();
  // Switches replace and paste on or off without asking (list screens).
  void MPovolVkladatSchranku(bool enable);
  void MNahradtextClick();
  // Pastes the clipboard's block of rows from the selection's top-left
  // cell; fields beyond the grid or on read-only cells are dropped.
  void MnVlozitRadkySchrClick();
  // Pastes the clipboard's lines into the current column from the current row.
  void VlozSloupecSchranky(TPasteColumnMode mode);
  // "Vložit sloupec ze schránky": asks how the column meets the cells
  // ("Nahradit", "Přičíst", "Odečíst", "Přidat za", "Přidat před") and pastes.
  void MnVlozitSloupecSchrClick();
  // The choice: 1-based, 0 when closed without one; empty: the selection dialog.
  std::function<int(const std::vector<std::string>& items)> FChoosePasteMode;
  QAction* Koprovatoznaendky1;  // "Kopírovat označené  řádky"
  // Every row whose cell in column 1 is marked, as clipboard rows.
  void Koprovatoznaendky1Click();
  void KopirovatRadek();
  void KopirovatSloupecClick();

  // ---- quick find (WLFormFind.cpp)
  // The find panel at the bottom right of the grid: it searches the current
  // column for the next cell that begins with the typed text and hides
  // itself five seconds after the last key or search.
  QFrame* PnFind;
  QLineEdit* FindEdit;
  QPushButton* BtSearch;  // "Další"
  QTimer* SearchTimer;
  QAction* QuickFind;     // F3
  // Shows the panel (emptied when asked); nothing while it is shown.
  void UkazQuickFind(bool clear);
  // F3: the panel without emptying it and the next hit.
  void QuickFindExecute();
  // Searches from the row after the current one; the edit turns red
  // without a hit. True on a hit.
  bool FindEditChange();
  void SearchTimerTimer();

  // ---- row and form commands, search dialog and link menu (WLFormCommands.cpp)
  // Set by the grid's click: when, and on which row. A double click counts
  // only within 700 ms of a click.
  std::optional<std::chrono::steady_clock::time_point> FLastClickTime;
  int FMouseRow = -1;
  // The double click hands the current row to the list screen by form kind.
  void StringgridDblClick();
  void HandleDoubleClick(std::int64_t ms_since_click, bool shift);
  // Moves the current row one place up or down (list screens call it too).
  void PosunRadek(bool up);
  QAction* MnPosunRadekUp;    // "Posunout řádek nahoru"
  QAction* MnPosunRadekDown;  // "Posunout řádek dolů"
  QAction* MZakazatSetrideni;  // "Zakázat setřídění ": its check mark stops the row moves
  // Called after a sort and after a row was moved.
  std::function<void()> FOnAfterSort;
  // A list screen's own order of the rows ("Speciální třídění", hidden and
  // disabled while the screen supplies none): negative, 0 or positive as
  // row a (the texts of all its cells, column 0 first) goes before, with
  // or after row b. Set through SetSpecialSort, which shows the action.
  using TSpecialSortCompare = std::function<int(const std::vector<std::string>& a, const std::vector<std::string>& b)>;
  TSpecialSortCompare FSpecialSort;
  QAction* SpecSort;
  void SetSpecialSort(TSpecialSortCompare compare);
  // Sorts the data rows by FSpecialSort (whole rows move: a row's marks and
  // its data row go with its texts), drops the empty rows the sort brought
  // to the top and keeps the cursor on its data row; true when it sorted.
  bool SpecialSort();
  // The lower totals frame's totals again (own value function, else the column sum).
  void PrepocitejFrame() { RefreshLowerTotals(true); }
  // The work-ticket export folder, kept with the form.
  std::string FWageExportPath;
  void SetWageExportPath(const std::string& folder) { FWageExportPath = folder; }
  // Related forms and the employee editor open read-only while editing
  // when the list screen asks so.
  bool FReadOnlyWhileEditing = false;
  [[nodiscard]] bool RelatedFormEditable() const;
  // Opens the employee master data of the current row: unit of the current
  // column, editable flag, row and look-up name.
  std::function<void(int unit, bool editable, int row, const std::string& lookup)> FOnOpenEmployee;
  QAction* MnPustKmen;  // "Otevřít kmenová data zaměstnance"
  QAction* MKmData;     // "Km. da&ta" of the main menu, the same command
  void MnPustKmenClick();
  // The table has an employee column the editor may open: the two items
  // above and the separators round the pop-up one are shown.
  bool FShowEmployeeItems = false;
  void ShowEmployeeItems(bool show);
  // The grid's search dialog at its remembered place (Ctrl+F, "Hledat text").
  QAction* MVyhledat;
  void MVyhledatClick();
  [[nodiscard]] bool VyhledavaSe() const;
  [[nodiscard]] bool NahrazujeSe() const;
  // Hide a shown dialog (true when it was shown); Show brings back only
  // one hidden so, never one the user closed.
  bool VyhledavaniHide();
  void VyhledavaniShow();
  bool NahrazovaniHide();
  void NahrazovaniShow();
  // A right click on a main-menu item: for a link item (caption "->...")
  // the browser choice is offered and the link opened; answers true when
  // the click was consumed (any other item: nothing happens).
  bool MenuItemRightClicked(QAction* item);
  QMenu* PopupMenuWeb;
  QAction* FLinkItem = nullptr;
  bool FLinkPopupBusy = false;
  // The browser choice; empty: the pop-up at the mouse pointer. Answers the
  // chosen item's tag, 0 for none.
  std::function<int()> FChooseBrowser;
  // Right clicks on the items of the menu bar's menus reach
  // MenuItemRightClicked (menus added later are watched from the next show).
  void WatchMenuRightClicks();
  // Tag 1 Edge, 2 Explorer, 3 Firefox, 4 Chrome, 5 Opera, 6 the system's
  // default; then the link item opens its link in that browser.
  void VyberProhlizecClick(int tag);

  // "Přes tiskovou šablonu" › "Vše", "Jen vybrané": the RTF template
  // printing of the reports publishes the grid and opens "Vlastní sestavy";
  // it installs this (only marked rows or all). The search and replace
  // windows are out of the way meanwhile.
  std::function<void(bool only_marked)> FOnPrintThroughTemplate;
  // Without a screen's own hand-over the command opens the template window
  // of the form's context (TGridFormOpeners) over the grid as it shows it
  // (TemplateRequestOf: the shown columns, the marked rows, the company
  // values, the item texts of the form's view).
  // The list screen's table view, whose code lists give the text forms of
  // coded items; none for a form without one.
  TExtTableIndexFilter* FTemplateItemView = nullptr;
  QMenu* PrintThroughTemplateMenu;
  QAction* Nastaventiskutabulky1 = nullptr;  // "Nastavení tisku tabulky"
  // "Tisk celého formuláře": the form as the screen shows it, on one page
  // of the printer the user chooses.
  QAction* iskcelhoformule1 = nullptr;
  void iskcelhoformule1Click();
  void PrintWholeForm(QPagedPaintDevice& device);
  QAction* Ve1;          // "Vše"
  QAction* JenVybran1;   // "Jen vybrané"
  void PrintThroughTemplate(bool only_marked);
  void Ve1Click() { PrintThroughTemplate(false); }
  // "Pro tisk není vybrán žádný řádek." when no row is marked.
  void JenVybran1Click();
  // The folder choice of the work-ticket export: the chosen folder, empty
  // when the dialog was cancelled. FAskFolder replaces the folder dialog.
  std::function<std::optional<std::string>(const std::string& initial)> FAskFolder;
  [[nodiscard]] std::string GetDirectory(const std::string& initial);

  // ---- imports into the grid (WLFormImport.cpp)
  // Each creates the protocol when there is none and writes every step into
  // it; the caller shows it. Nothing is saved: the data are only marked as
  // changed. "Import dat do editačního sloupce":
  bool NactiDataZeStrings(const std::vector<std::string>& lines, std::unique_ptr<core::TExtInfotext>& protocol);
  // "Import údajů" (main identifier "PjKod").
  bool ImportByPayeeCode(const std::vector<std::string>& lines, std::unique_ptr<core::TExtInfotext>& protocol,
                         const std::string& main_ident);
  // "Import CSV souboru seznamu zaměstnanců" over the whole file.
  bool ImportPortalEmployeeList(const std::vector<std::string>& lines, const std::string& company_symbol,
                                std::unique_ptr<core::TExtInfotext>& protocol);
  // Marks every data row the filter accepts (the texts of the row's
  // columns from 0) and unmarks the others; nothing without a filter.
  void OznacRadkyFiltr(const std::function<bool(const std::vector<std::string>& row)>& filter);
  // "Počkejte prosím, probíhá ukládání dat."
  void VarovaniNaUkladani();

  // ---- marks, copy, print hand-off, cell store (WLFormMarks.cpp)
  TKeyList FBookmarks;      // "BookFile.ini"
  TKeyList FCheckMarks;     // "MarkFile.ini"
  TKeyList FSavedSelection;
  bool FSelectionLock = true;
  bool FPrintOnlyMarked = false;
  bool FPrintWithoutSumRow = true;
  std::optional<std::vector<std::string>> FPrintInfoLines;
  bool FGoToBookmark = false;
  bool FRowSelectNotify = false;
  TReadMarkIndex FReadMarks;
  // The table print job (another window's); gets the grid as it stands.
  std::function<void(bool only_marked, const std::vector<std::string>& info_lines)> FOnPrintTable;
  std::function<void(int code, const std::string& text)> FOnProcessSelection;
  std::function<void(int code)> FOnHeaderFunction;
  // ---- row hand-over to the list screen (WLFormLinks.cpp)
  // A frame or menu action on the chosen rows or employees.
  std::function<void(int code)> FOnExecuteAction;
  // How many employees the program-wide choice holds; none installed means
  // there is no choice.
  std::function<int()> FChosenEmployeeCount;
  // The plain hand-over (code 1) passes the negated current row instead.
  bool FRowNumberHandOver = false;
  bool FRowHandOverBusy = false;
  // The buttons of the selection frames and export menus: batch actions
  // (108-111, 113, 120) need chosen employees and close the form; any other
  // code goes to the list screen and the focus comes back to the grid.
  void BPosliRadekClick(int code);

  // ---- related data handed back (WLFormLinks.cpp)
  // One cell of the row a related table handed back: its text, its
  // column's identifier and its record.
  struct TChoiceItem {
    std::string text;
    std::string ident;
    int record = -1;
  };
  // What a related table handed back while it was open; none otherwise.
  std::optional<std::vector<TChoiceItem>> FChoiceList;
  // The grid form that opened this one as its related table.
  THrprik* FOpenerForm = nullptr;
  // The only item whose identifier is name (trimmed, case ignored): -1
  // none, -2 several.
  [[nodiscard]] static int NajdiPoziciAliasu(const std::vector<TChoiceItem>& list, const std::string& name);
  // "Dodat navazující data": fills the current cell (and its linked cells)
  // from a row chosen in the related table, asking again while the chosen
  // value fails the cell check.
  void PDodatNavazujcDataClick();
  // "Převzít": hands the current row back to the form that opened this one
  // and closes.
  void BPrevzitClick();

  // The header function: the list screen's with code 0, then every row unmarked.
  void FunkceZahlavi();
  // Empties every data cell that is not editable.
  void VymazNeEditacniPolozky();

  [[nodiscard]] bool IsRowMarked(int row) const;
  [[nodiscard]] int MarkedRowCount() const;
  void InvertRowMarks();
  void MarkRow(int row);
  // What a double click or Enter hands over by form kind.
  void RunHandOver(const TDoubleClickHandOver& h);
  void MOznacitVe1Click();
  void MInvertVybClick();
  void OdznacVse();
  void StornujRadek(int row);
  void OdStornujRadek(int row);
  void UnreadujRadek(int row);
  void OdUnreadujRadek(int row);
  bool UnreadujPolozku(int col, int row);
  bool OdUnreadujPolozku(int col, int row);
  void SetBookmark(int row = -1);
  void ClearBookmark(int row = -1);
  void ClearAllBookmarks();
  void SetCheckMark(int row = -1);
  void ClearCheckMark(int row = -1);
  void ClearAllCheckMarks();
  void AddToSavedSelection(int row = -1);
  void MOznaceneDoTrueMarkTabulkyClick();
  void OznacitBookMarkTabulkaClick();
  void OznacitTrueMarkTabulkaClick();
  void PovolitTisk();
  void VyberVsechnyRadky();
  void OznacZatrhleRadky();
  void PovolitTiskNoClose();
  void PovolitTiskNoCloseDeselect();
  void VyberVsechnyRadkyNoClose();
  void VyberVsechnyZatrhleRadkyNoClose();
  void MTiskClick();
  void TiskJenVybranClick();
  void FTisk();
  [[nodiscard]] bool IsPrintWithSouctovani() const;
  void PridejSouctovyRadek(int row, bool only_marked);
  void MKopirovatClick();
  // Cut, paste, undo and clear of the focused control; a paste with the grid
  // focused goes into the current cell's editor.
  QAction* AVyjmout;
  QAction* AVlozit;
  QAction* AZpet1;
  QAction* AOdstranit;
  void AVyjmoutExecute();
  void AVlozitExecute();
  void AZpet1Execute();
  void AOdstranitExecute();
  // Writes a cell as its alignment asks; value 0 leaves the cell's value.
  void ZarovnejAUlozData(int row, int col, std::intptr_t value, bool repaint, const std::string& text);
  void ZarovnejAUlozPaint(int row, int col, std::intptr_t value, const std::string& text) {
    ZarovnejAUlozData(row, col, value, true, text);
  }
  void ZarovnejAUlozLongStr(int row, int col, const std::string& text) { ZarovnejAUlozData(row, col, 0, false, text); }

  // ---- saved row marks and read marks
  void ZobrazUlozeneZalozky();
  void ZobrazUlozeneTrueZalozky();
  void ZobrazUlozeneOznaceneRadky();
  bool ApplySavedBookmarks(const std::string& kind, int key_col);
  bool ApplySavedCheckMarks(const std::string& kind, int key_col);
  bool ApplySavedMarkedRows(const std::string& kind, int key_col);
  [[nodiscard]] bool ZjistiZdaMaCTrueZalozku(const std::string& key) const;
  bool PresunRadekNazalozku();
  bool PresunRadekNaPolozkuvAliasSloupci(const std::string& ident, const std::string& value);
  bool PresunRadekNaPolozkuvSloupci(int col, const std::string& value);
  void StringgridMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
  void mnOznacitZatrhnuteClick();
  void MarkRowRead(int row, bool repaint);
  void MarkRowUnread(int row, bool repaint);
  void SetMarkedRowsRead(bool read);
  void MPrectenaAktClick();
  // Unread flags of every row from the index file; the file is read again
  // first when another user changed it since.
  void RefreshReadMarks();

  // ---- the column-group frame, the sort button and help (WLFormFrame.cpp)
  // The list screen's column groups: gets a column's identifier (and a copy
  // of it) and answers true when the column belongs to a group, giving back
  // the identifiers of the group's first and last column.
  std::function<bool(std::string& first, std::string& last, bool& flag)> FOnCellFrame;
  QWidget* Panel1L;  // left edge
  QWidget* Panel2H;  // top edge
  QWidget* Panel3D;  // bottom edge
  QWidget* Panel4P;  // right edge
  int FFrameLeft = 0, FFrameTop = 0, FFrameWidth = 0, FFrameHeight = 0;
  // Place the four panels in the central area's coordinates, clipped to the grid.
  void SetFrameLeft(int x);
  void SetFrameTop(int y);
  void SetFrameWidth(int w);
  void SetFrameHeight(int h);
  // Computes the frame round the group of the column; true when it is to
  // be shown. in_group tells whether the screen put the column in a group.
  bool PlaceGroupFrame(int row, int col, bool flag, bool* in_group = nullptr);
  // Shows the frame round the group of the cell (-1: current row or column)
  // or hides it.
  void VykresliRam(int row, int col, bool flag = false);
  // Alt+R: the first column of the current column's group.
  void JumpToGroupStart();
  // The multi-column sort dialog; true when the user confirmed a new order.
  bool NastavSort();
  // The "S" button: left sorts by the sort items, right asks for them first
  // (and keeps them in the settings), other buttons do nothing.
  void SortButtonMouseUp(Qt::MouseButton button);
  // Help: the context of the form, its grid and the pick-list memo.
  int FHelpContext = 0;
  base::AppContext* FContext = nullptr;
  void SetHelpContexts(int context);
  [[nodiscard]] int GetHelpContext() const { return FHelpContext; }
  // The help topics open in the help viewer of the form's context.
  void Aktuln1Click();  // "Aktuální"
  void Obsah1Click();   // "&Obsah": contents, topic 50000
  QAction* Aktuln1;
  QAction* Obsah1;
  // "&Verze   ": the program's about box without an extra text.
  void MVerzeClick();
  QAction* MVerze;

  // ---- first activation (WLFormActivate.cpp)
  // Set by the list screen once the form is built: the first activation
  // then switches editing and sorting into their opening state.
  bool FFirstActivation = false;
  QMenu* MNastaveni;      // "&Nastavení "
  QMenu* Plocha;          // "Plocha", the window's placement options
  QAction* MAutcentr;     // "Automaticky centrovat "
  QAction* MPrizpVelikos;  // "Přizpůsobovat velikosti tabulky"
  // "Přeskakovat sloupec "Osobní číslo"": entry goes past the personal
  // number to the names; offered only by the forms that import rows.
  QAction* MnPreskokPolozky;
  // Ctrl+Shift+F11 and Ctrl+Shift+F12, in no menu: the whole grid larger or smaller.
  QAction* ZoomPlus;
  QAction* ZoomMinus;
  QMenu* MSetridit;       // "Setřídit"
  QAction* MAutPustEed;   // "Po spuštění zapnout editaci (automaticky)"
  QAction* fDataRowBeffore;  // "Nabízet při zadávání data předchozího řádku", kept as "DataRowBeffore"
  QAction* MnUpravPolTab;  // "Upravit položky tabulky"; the list screens that read extra columns enable it
  QAction* MKurPrvRadek;  // "První řádek"
  QAction* MKurPoslRadek;  // "Poslední řádek"
  QAction* MKurPouzitRadek;  // "Posledně použitý řádek"
  int FLastUsedRow = 1;
  // Off: no form switches editing on by itself at opening, whatever its
  // option says (for callers that drive the edit cycle themselves).
  static inline bool AutoEditOnStartAllowed = true;
  // "Po spuštění zapnout editaci (automaticky)"; refused while a save runs.
  void MAutPustEedClick();
  // The placement options; switched on, the form is sized and placed by them at once.
  void MAutcentrClick(bool on);
  void MPrizpVelikosClick(bool on);
  // The item choice of the table's extra columns.
  void MnUpravPolTabClick();
  // Runs at every activation of the window; the first one (after the list
  // screen's build) sets up editing, sorting and the cursor.
  void FormActivate();

  // ---- set-up, composition and sizing (WLFormLayout.cpp)
  TFrameChoice FFrameChoice;
  // The screen's frame settings (not owned); none: every frame's defaults.
  const core::TParamFramu* FFrameParams = nullptr;
  QMenu* MEditace;    // "Editace"
  QMenu* MTiskMenu;   // "Tisk"
  bool FSmallScreenAdapt = false;
  bool FBigFont = false;
  int FDefaultFontSize = 10;
  int FMinWidth = 100;
  bool FStartMaximized = false;
  bool FSizedOnce = false;
  bool FSizedShown = false;  // sized again once shown
  bool FAutoCenter = true;  // "Automaticky centrovat "
  bool FFitSize = true;     // "Přizpůsobovat velikosti tabulky"
  // The built frames and menus (null or empty when not built).
  QWidget* FTopFrame = nullptr;
  QWidget* FUpperFrame = nullptr;
  QWidget* FHeaderStrip = nullptr;
  QWidget* FSelectionFrame = nullptr;
  QWidget* FLeftFrame = nullptr;
  QWidget* FRightFrame = nullptr;
  QWidget* FBottomFrame = nullptr;
  std::vector<QWidget*> FMenus;
  // The widths of the side frames (0 without one): the sizing keeps room
  // for the right one.
  int FLeftMargin = 0;
  int FRightMargin = 0;
  // The grid takes the focus, when it can.
  void StringGridSetFocus();
  // Moves the mouse pointer onto the cell's top left corner.
  void PlaceMouseOnCell(int col, int row);
  // The suite's own fonts ("fulv12.ttf", "OpenSans-Light.ttf"); the
  // program sets the folder, ending with '/'.
  static inline std::string SuiteFontFolder;
  // Registers for this process each of the suite's fonts that no installed
  // font stands for and whose file is there; answers how many it registered.
  static int RegisterSuiteFonts(const std::string& folder);
  // Runs once before the list screen fills the grid: font, settings, the
  // frames and menus of the form kind and frame choice, first status text.
  void FormCreate();
  // Fits the window to its data and to the work area.
  void NastavRozmery();
  // Rows grow to show the wrapped text of multi-line columns; never shrink.
  void UpdateRowHeightsForMemo();
  // A form operation by its name (the bindings of frame buttons).
  [[nodiscard]] std::function<void()> FrameOperation(const std::string& name);

  // The first editable, required or unique, blank cell of a used row
  // (empty rows are removed first); none when all are filled.
  [[nodiscard]] std::optional<TMissingCell> FirstEmptyRequiredCell();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  QAction* employee_separators_[2] = {nullptr, nullptr};
  [[nodiscard]] std::vector<TSortColumnInfo> SortColumns(int row) const;
  void ApplyOrder(const std::vector<int>& order);
  [[nodiscard]] int SortedRows() const;
  void SyncActions();
  void HeaderPressed(Qt::MouseButton button, int x, int y);
  void SetUpCellEntry();
  void PStringGridSelectCell(int col, int row, bool& can_select);
  void PStringGridKeyDown(int& key, Qt::KeyboardModifiers& shift);
  void PStringGridKeyPress(QChar& c);
  void PStringGridSetEditText(int col, int row, const std::string& value);
  void PStringGridGetEditMask(int col, int row, std::string& mask);
  void PStringGridGetEditText(int col, int row, std::string& text);
  void ShowMessage(const std::string& text);
  bool FillLinkedColumns(const TPickExitResult& r, bool show_messages);
  bool FocusGrid();
  void RowDeletedNotice();
  // Removes the rows in one pass, the last emptied instead (AOdstrRadky ...).
  // Rows the list screen keeps stay, and the first refusal is shown.
  void RemoveRowsAtOnce(std::vector<int> rows);
  // Asks the list screen; a refusal is shown when `shown`.
  bool RowRemovable(int row, bool shown = true);
  void SetUpMarks();
  void SetUpSums();
  void SetUpClipboard();
  void SetUpQuickFind();
  void SetUpCommands();
  QWidget* BuildFrame(const std::string& name, const TTopFrameButtons& buttons,
                      core::TFrameSettings* settings = nullptr, int mode = 0, int columns = -1);
  [[nodiscard]] core::TFrameSettings* FrameSettings(std::size_t position) const;
  void PlaceMenuEntries(QWidget* menu);
  // Every entry of an export or import menu gives the focus back to the grid
  // when it is done.
  void ReturnFocusAfterEntries(QMenu* menu);
  QVBoxLayout* FTopArea = nullptr;
  QHBoxLayout* FMiddle = nullptr;
  QVBoxLayout* FBottomArea = nullptr;
  bool FFormCreated = false;
  [[nodiscard]] TKeyColumnSource KeySource() const;
  [[nodiscard]] TKeyColumn KeyColumnFor(TKeyList& list) const;
  [[nodiscard]] int ResolveStoredKind(const TKeyList& list, int found_col, const std::string& found_kind) const;
  void SetRowMarkOf(TKeyList& list, bool bookmark, int row, bool set);
  void ClearMarksOf(TKeyList& list, bool bookmark, bool empty_list);
  void SelectionCall(int code, const std::string& text);
  void LoadKeyLists();
  void SaveKeyLists();
  int FMarkAllTag = 0;

  std::string FTableTitle;
  std::vector<TPickItem> FPickItems;  // what Nabidka shows
  std::string FStatusLine;
  std::string FMessageBar;
  std::string FNoteBar;
  void FirstActivation();
  void StartCursorRow();
  void CursorToOpenSource();
  bool FActivating = false;
  bool FInPickExit = false;
  bool FCompleting = false;
};

// The list screens' window; adds no behaviour.
class TRolujForm : public THrprik {
 public:
  using THrprik::THrprik;
};

}  // namespace pel::tableview
