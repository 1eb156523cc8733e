/*
 * Drives a list screen: it builds a grid form from column definitions and a row count, fills the
 * cells through overridable methods and later reloads, shows and closes the form. BuildForm
 * creates the form, ties its callbacks to the screen's methods and loads the cells; ReloadGrid,
 * RefreshRow and LoadRow write into the same grid. Row 0 and column 0 are headers, so data row i
 * and column j sit at i + 1 and j + 1, and column 1 keeps each row's data index. Grid points into
 * the form and must be cleared with it.
 */
#include "tableview/forms/WU_Roluj.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <random>
#include <stdexcept>

#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/MenuPaths.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/ListScreenColumns.h"
#include "tableview/forms/GridFormServices.h"
#include "tableview/forms/OpenSources.h"

namespace pel::tableview {

namespace {

// BuildForm shows a progress window only above this many rows: 155 rows load without one, 156 with
// it.
constexpr int kProgressRows = 155;
// ReloadGrid stops repainting above this count, which includes the header row: 49 data rows make
// 50 and are still painted.
constexpr int kHideGridRows = 50;
constexpr const char* kSupportPhone = "+420 222 333 444";

// The error of a build step, with the step reached and the row it was on.
class TBuildStep {
 public:
  int step = 1;
  int row = 0;
  int col = 0;
};

// Texts the message boxes quote keep the step numbers of the build in the
// order they run.
std::string ExceptionCode(const std::exception& e) {
  if (dynamic_cast<const std::out_of_range*>(&e) != nullptr) return "201";
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "203";
  return "217";
}

// Ends a modal loop when the form it watches is hidden (closed).
class TCloseWatcher : public QObject {
 public:
  explicit TCloseWatcher(QEventLoop& loop) : loop_(loop) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // Any hiding ends the loop, whether the form was closed or HideForm was called. False lets the
    // form handle its events as before. The loop is held by reference, so the filter has to be
    // taken off the form before the loop goes out of scope.
    if (e->type() == QEvent::Hide) loop_.quit();
    return false;
  }

 private:
  QEventLoop& loop_;
};

// Owns one progress window: it is opened in the constructor and ended once in the destructor, also
// when a build step throws. A copy would end the same handle twice, so copying is off.
class TProgress {
 public:
  TProgress(const std::string& caption, long maximum)
      : handle_(platform::dialog_host().progress_begin(caption, 0, maximum)) {}
  ~TProgress() { platform::dialog_host().progress_end(handle_); }
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;
  void Step(const std::string& text, long position) { platform::dialog_host().progress_step(handle_, text, position); }

 private:
  int handle_;
};

// The six option bytes of a list screen as the form's frame choice.
TFrameChoice FrameChoiceOf(const TFrameOptions& o) {
  TFrameChoice c;
  c.top_kind = o[0];
  c.upper_frame = o[1] != 0;
  c.left_frame = o[2] != 0;
  c.no_right_frame = o[3] != 0;
  c.bottom_kind = o[4];
  c.header_strip = o[5] != 0;
  return c;
}

// The columns the clerk adds to a view, drawn in their own colour.
constexpr auto kAddedColumns = platform::MakeComputedItems<bool>({
    {"ADD", true},
    {"ADD1", true},
    {"ADD2", true},
});

}  // namespace

TKovraRol::TKovraRol(const TKovraRolArgs& args) : TKovraRolData(args) {}

TKovraRol::~TKovraRol() = default;

// ---- columns and options ----------------------------------------------------------

void TKovraRol::AddColumn(std::unique_ptr<ui::TSloupecRol> column) {
  if (column) Columns.Add(std::move(column));
}

// The kept columns are new copies, so pointers to columns taken before the call do not belong to
// the new list. BuildForm hands such pointers to the grid as Definition, so the columns should be
// settled before the build. A column that is not in the list leaves the contents as they were.
void TKovraRol::RemoveColumn(const ui::TSloupecRol* column) {
  if (column == nullptr) return;
  ui::TSeznamSloupcu kept;
  // The list owns its columns; rebuilding it without the one removed frees
  // that one and keeps the order of the others.
  std::vector<std::unique_ptr<ui::TSloupecRol>> items;
  for (int i = 0; i < Columns.Count(); ++i) {
    ui::TSloupecRol* c = Columns.Items(i);
    if (c == column) continue;
    auto copy = std::make_unique<ui::TSloupecRol>(*c);
    kept.Add(std::move(copy));
  }
  Columns = std::move(kept);
}

void TKovraRol::SetMinFormWidth(int width) {
  // The width is stored even without a form, and BuildForm applies it later with the same cap:
  // 5000 is kept as 5000 but sets a minimum of 4000.
  MinFormWidth = width;
  if (Form) Form->setMinimumWidth(std::min(width, 4000));
}

void TKovraRol::SetChangedFlag(bool flag) {
  if (Form) Form->NastavPriznakEdit(flag);
}

void TKovraRol::SetDetailFrameOption(bool flag) {
  // Counts only once there is a form: BuildForm starts Setup afresh, so a value set earlier would
  // be lost.
  if (Form) Setup.DetailFrameOption = flag;
}

std::string TKovraRol::GetSortColumns() const { return Form ? Form->PredejSortPol() : std::string(); }

bool TKovraRol::MoveRowToBookmark() {
  return Form && Form->Stringgrid->isVisible() && Form->PresunRadekNazalozku();
}

void TKovraRol::ClearNonEditableCells() {
  if (Form) Form->VymazNeEditacniPolozky();
}

// ---- building -----------------------------------------------------------------------

std::string TKovraRol::FormCaption(bool with_status_caption, int form_kind, const std::string& title) const {
  // A caption without the status names the screen; the program's path
  // told the clerk nothing about the window. A screen without a title of
  // its own is named by the menu item that opened it, else by the program.
  if (!with_status_caption) {
    if (!title.empty()) return title;
    // The start parameters may be missing on this path, and action 0 then stands in. An action
    // whose text equals that of action 0 counts as having no menu item, so the program's name is
    // used.
    const base::TParamSpust_obj* opened_by = Context.StartParamsOrNull();
    const std::string item = MenuPathText(opened_by ? opened_by->GetMenuActionNumber() : 0);
    if (item != MenuPathText(0)) return item;
    const QString program = QApplication::applicationDisplayName();
    return program.isEmpty() ? QApplication::applicationName().toStdString() : program.toStdString();
  }
  const auto& start = Context.StartParams();
  auto& par = params::CompanyParams(Context);
  // The lookup's result is not looked at: where it fills in nothing, the text stays empty and the
  // caption has a gap in that place.
  const auto item = [&par](const char* key) {
    std::string text;
    double value = 0;
    (void)par.GetItemByKey(key, text, value);
    return core::TrimSpaces(text);
  };
  std::string drive = start.GetDriveLetterText();
  for (char& ch : drive) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const std::string head = "(V2026 Disk: " + drive + " Firma: " + start.GetCompanyNumberText();
  // The menu action the router kept names the screen's function; without
  // one (the program's own start) the suite's name stands there.
  const std::string task = MenuPathText(start.GetMenuActionNumber());
  // Form kind 3 gets the short caption. For drive c, company 12 and a task T it begins "(V2026
  // Disk: C Firma: 12) T -> Navazující", while the other kinds put the state and VP001 inside the
  // bracket and add three more items.
  if (form_kind == 3) return head + ") " + task + " -> Navazující " + item("VP001");
  const std::string state = (par.IsStateOut() ? " Stav: OUT " : " Stav: IN ") + item("VP001");
  return head + state + ") " + task + " - " + item("P001") + " - " + item("P007") + " - " + item("P006");
}

void TKovraRol::BuildForm(const std::string& table_code, const std::string& /*help_name*/, const std::string& title,
                          bool edit_state, int row_limit, bool check_mark_table, bool rows_deletable,
                          bool sort_allowed, int reserved1, int reserved2, const std::string& link_column,
                          int form_kind, core::TObject* link_object, const TFrameOptions& frame_options,
                          const core::TParamFramu* frame_params, int help_context, bool with_status_caption) {
  // The grid's settings and rows are read from the screen's company.
  base::ScopedAppContext use(Context);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The list of invalid rows starts empty, so it has to be filled while this build runs, at the
  // latest by the reading of the cells; RemoveListedInvalidRows then uses it up.
  InvalidRows.reset();
  std::mt19937 rng(std::random_device{}());
  const int progress_interval = std::uniform_int_distribution<int>(30, 79)(rng);
  TBuildStep at;
  std::unique_ptr<TProgress> progress;
  // Errors are caught on three levels. One while the cells load, or one in the sizing and checking
  // after it, is reported and the form stays. An error elsewhere in the build leaves Form and Grid
  // empty, which is how a caller can see that it failed.
  try {
    at.step = 2;
    if (with_status_caption) (void)params::CompanyParams(Context);
    at.step = 3;
    Form = std::make_unique<TRolujForm>();
    TRolujForm& f = *Form;
    f.SetContext(Context);
    // These fields are filled before FormCreate runs, so that it can already read them; a setting
    // it depends on belongs above that call.
    f.FTableId = table_code;
    f.FFormKind = form_kind;
    f.FKeepSettings = with_status_caption;
    f.FFrameChoice = FrameChoiceOf(frame_options);
    f.FSettingsPlace = WithRunSettingsFolder(SettingsPlace);
    f.FSmallScreenAdapt = AdaptiveFont;
    f.FDefaultFontSize = SmallScreenFontSize;
    f.FFrameParams = frame_params;
    f.FTemplateItemView = DataObject;
    f.FormCreate();
    Setup = TRolFormSetup{};
    Setup.HelpContext = help_context;
    f.SetHelpContexts(help_context);
    // The dispatcher's link of this opening, when the screen passes none of
    // its own: the grid form whose cell asks for related data, to which
    // "Převzít" hands the chosen row back.
    core::TObject* opening_link = TakeOpeningLink();
    if (link_object == nullptr) link_object = opening_link;
    Setup.OpenSource = link_object;
    f.FOpenSource = link_object;
    if (const auto* parent = dynamic_cast<const TParentFormOpenSource*>(link_object)) f.FOpenerForm = parent->Parent;
    f.FMaxRows = row_limit;
    Setup.FrameChoice = frame_options;
    Setup.FrameParams = frame_params;
    Setup.KeepSettings = with_status_caption;
    at.step = 44;
    f.setWindowTitle(QString::fromStdString(FormCaption(with_status_caption, form_kind, title)));
    at.step = 5;
    f.setMinimumWidth(std::min(MinFormWidth, 4000));
    Setup.CellEditing = edit_state;
    f.FReadOnly = check_mark_table;
    f.FShowCheckMarks = check_mark_table;
    Setup.Title = title;
    f.SetTableTitle(title);
    f.FRowsEditable = rows_deletable;
    Setup.Reserved1 = reserved1;
    Setup.Reserved2 = reserved2;
    TGridEditCallbacks& cb = f.Edit.callbacks;
    // The callbacks hold this screen by pointer. That fits because the screen owns the form and
    // the form goes with it; the form must not be handed to an owner that lives longer.
    cb.FOnSaveChanges = [this] { return SaveChangesCallback(); };
    cb.FOnUnlockData = [this] { return UnlockData(); };
    cb.FOnLockData = [this] { return LockData(); };
    at.step = 6;
    f.hide();
    const int n = RowSource ? std::max(0, RowSource()) : 0;
    at.step = 28;
    cb.FOnTransferData = [this] { return TransferData(); };
    // The form's callback passes the row before the column, CheckBeforeSave takes the column
    // before the row. Both are plain int references, so the compiler would accept a swap and the
    // wrong cell would be named.
    cb.FOnCheckBeforeSave = [this](bool& ok, int& row, int& col) {
      CheckBeforeSave(Form ? Form->Stringgrid : nullptr, ok, col, row);
    };
    cb.FOnSetClosedFlag = [this](bool flag) { SetClosedFlag(flag ? 1 : 0); };
    cb.FOnGetClosedFlag = [this] { return GetClosedFlag() != 0; };
    BindFormCallbacks();
    f.FSortAllowed = sort_allowed;
    f.FSortReady = SortOnOpen;
    f.SetSpecialSort(SortCompare);
    Setup.SelectAlias = link_column;
    f.FSelectAlias = link_column;
    if (check_mark_table) f.Edit.SetEditAllowed(false);
    ui::TKovraGrid& g = *f.Stringgrid;
    g.IsTrueMarktable = check_mark_table;
    // Steps 8 to 12: a failure is reported with the cell reached and the
    // build goes on with what was loaded.
    try {
      at.step = 7;
      at.step = 8;
      if (n > f.FMaxRows) {
        at.step = 14;
        Setup.CellEditing = true;
        // The limit is raised to the real count, so no row is cut off: a limit of 1000 with 1200
        // rows becomes 1200.
        f.FMaxRows = n;
        core::ShowInfoBox(
            std::string("Chyba  v zadání  načítaných dat, překročen limit počtu řádků - náhled povolen - "
                        "KONTAKTUJTE Firmu KOVRA s.r.o.") +
                " (tel. " + kSupportPhone + ")",
            'W');
      }
      at.step = 15;
      const int ncols = Columns.Count();
      if (n > kProgressRows) {
        progress = std::make_unique<TProgress>("Načítání dat", static_cast<long>(ncols) * (n + 1));
        at.step = 16;
      }
      g.BeginUpdate();
      g.SetColObjectCount(ncols + 1);
      g.SetRowObjectCount(n + 1);
      g.SetDefaultRowHeight(g.DefFontSize() + 12);
      at.step = 17;
      TReadMarkIndex& marks = f.FReadMarks;
      std::string index_file;
      (void)GetReadMarkSettings(marks.FReadMarkColumn, marks.FReadKeyColumn, index_file, marks.FUnreadByDefault);
      if (!index_file.empty()) (void)marks.NactiIndexFile(index_file);
      HasEmployeeColumn = false;
      const int font = g.DefFontSize();
      g.SetColWidths(0, check_mark_table ? 3 * font + 32 : 3 * font);
      for (int j = 0; j < ncols; ++j) {
        at.col = j;
        ui::TSloupecRol& def = *Columns.Items(j);
        g.SetCells(j + 1, 0, def.ShortCaption);
        if (IsEmployeeCaption(def.ShortCaption)) HasEmployeeColumn = true;
        std::string widest = core::utf8_substr(def.ShortCaption, 0, 50);
        // The caption is the first candidate for the widest text and its length counts one more: a
        // caption of 8 characters enters as 9, so a cell replaces it only from 10 characters on.
        // At most 50 characters are kept as the sample.
        std::size_t widest_len = std::min<std::size_t>(core::utf8_length(def.ShortCaption) + 1, 50);
        g.GetColumnParams(j + 1)->Definition = &def;
        g.SetColumnName(j + 1, def.Ident);
        g.ReloadCellParams(j + 1, 0);
        if (progress) progress->Step(def.ShortCaption, static_cast<long>(j + 1) * (n + 1));
        const bool measure = check_mark_table || MeasureWidths;
        std::string text;
        for (int i = 0; i < n; ++i) {
          at.row = i;
          // One string serves all cells of the column. Without the clearing, a GetCellText that
          // leaves its argument untouched would repeat the text of the row above.
          text.clear();
          GetCellText(i, j, text);
          if (measure) {
            // Measured before FormatCellText, so the width follows the raw text and not the
            // formatted one. widest_len keeps the true length even where widest is cut to 50
            // characters.
            const std::string trimmed = core::TrimSpaces(text);
            const std::size_t len = core::utf8_length(trimmed);
            if (len > widest_len) {
              widest_len = len;
              widest = core::utf8_substr(trimmed, 0, 50);
            }
          }
          FormatCellText(def.Ident, def.FormatCode, text);
          g.SetCells(j + 1, i + 1, text);
          // What belongs to the whole row is done once, with the first column: the cancelled state
          // and the data index i, by which RemoveListedInvalidRows finds the row later.
          if (j == 0) {
            if (IsRowCancelled(i)) f.StornujRadek(i + 1);
            g.SetCellRecord(1, i + 1, nullptr, i);
          }
          // With a mark column the whole row is marked, by a key made of this text and, if there
          // is a key column, that column's text: "A" and "17" give "A=17". Without a mark column
          // only the item in the key column is marked. Both numbers are grid columns, hence the
          // minus one for GetCellText, and the second text goes into the key unformatted.
          if (marks.FReadMarkColumn >= 0 && marks.FReadMarkColumn == j + 1) {
            std::string key = text;
            if (marks.FReadKeyColumn >= 0) {
              std::string other;
              GetCellText(i, marks.FReadKeyColumn - 1, other);
              key += "=" + other;
            }
            if (IsRowUnread(i, j, key)) f.UnreadujRadek(i + 1);
          } else if (marks.FReadMarkColumn < 0 && marks.FReadKeyColumn == j + 1) {
            if (IsItemUnread(i, j, text)) (void)f.UnreadujPolozku(j + 1, i + 1);
          }
          if (progress && (i + 1) % progress_interval == 0)
            progress->Step(def.ShortCaption, static_cast<long>(j + 1) * (n + 1) + i);
        }
        if (kAddedColumns.Find(def.Ident) != nullptr) g.SetColumnColour(j + 1, 4);
        int width = def.Width;
        if (ComputeWidths) {
          // Option 3 keeps a column from being measured by its texts.
          if (measure && def.Tag != 3) {
            // With the cap on, a column whose longest text exceeds both its maximum length and its
            // caption is sized by the maximum: MaxLength 10, a caption of 6 and a text of 25
            // characters pass an empty sample and the length 9. Otherwise the sample itself and
            // the length 25 are passed.
            if (CapWidthByLength && def.MaxLength < static_cast<int>(widest_len) &&
                static_cast<int>(core::utf8_length(def.ShortCaption)) < static_cast<int>(widest_len)) {
              width = ColumnPixelWidth("", def.Width, def.ShortCaption, WidthByCaption, def.FormatCode, def.Tag,
                                       def.MaxLength - 1);
            } else {
              width = ColumnPixelWidth(widest, def.Width, def.ShortCaption, WidthByCaption, def.FormatCode,
                                       def.Tag, static_cast<int>(widest_len));
            }
          } else {
            width = ColumnPixelWidth("", def.Width, def.ShortCaption, WidthByCaption, def.FormatCode, def.Tag,
                                     def.MaxLength - 1);
          }
          // Written back into the definition, so a later build of this screen starts from this
          // width.
          def.Width = width;
        }
        g.SetColWidths(j + 1, width);
      }
      g.EndUpdate();
      at.step = 18;
      f.ShowEmployeeItems(HasEmployeeColumn && EmployeeEditorAllowed);
      if (progress) progress->Step("Předání dat", static_cast<long>(ncols) * (n + 1));
      // Has to follow the loading, as rows are matched by the index stored in column 1. The
      // bookmarks come after it so that they meet the rows that remain.
      RemoveListedInvalidRows();
      at.step = 19;
      f.ZobrazUlozeneZalozky();
      f.ZobrazUlozeneTrueZalozky();
    } catch (const std::exception& e) {
      Form->Stringgrid->EndUpdate();
      core::ShowInfoBox(" Chyba (řádek " + std::to_string(at.row) + ", Sloupec " + std::to_string(at.col) +
                            "): " + e.what(),
                        'W');
    }
    at.step = 20;
    try {
      at.step = 21;
      f.NastavRozmery();
      // Sizing keeps one blank row under the header for typing; a screen
      // without rows where none can be typed shows its header alone.
      if (n == 0 && !f.FRowsEditable && f.Stringgrid->RowCount() == 2 && f.JeprazdnyRadek(1))
        f.Stringgrid->SetRowObjectCount(1);
      f.UpdateRowHeightsForMemo();
      at.step = 121;
      // Grid is set only now, so on a first build the methods that go through it, such as
      // SetCellError, do nothing while the cells load.
      Grid = f.Stringgrid;
      at.step = 221;
      THrprik::TLoadCheckProgress checking;
      if (progress) checking = [&progress](const std::string& text, long position) { progress->Step(text, position); };
      f.NactiObjektyDoStringGridu1(CheckLoadedData, checking);
      at.step = 321;
      f.FFirstActivation = true;
    } catch (const std::exception& e) {
      core::ShowInfoBox(" Chyba 2 sekce " + std::to_string(at.step) + " popis: " + e.what(), 'W');
    }
  } catch (const std::exception& e) {
    core::ShowInfoBox("Chyba při načítání dat do formuláře: \r" + title + "\r" + "Chybná návaznost dat " +
                          "- formulář nebude spuštěn" + "\r" + "Chyba prog. popis: " + e.what() +
                          " chyba č.: " + ExceptionCode(e) + "\r" + "řádek.: " + std::to_string(at.row) + "\r" +
                          "sekce: " + std::to_string(at.step),
                      'W');
    // The lock is given back before the form goes, because the test for it needs the form's Edit.
    if (Form && Form->Edit.DataLocked()) (void)UnlockData();
    ClosedFlag = 0;
    Form.reset();
    Grid = nullptr;
  }
  progress.reset();
  QGuiApplication::restoreOverrideCursor();
}

// Starts at column 0, so a place in the answer is a grid column and matches the same place in
// ColumnIdents. Row 0 is allowed and gives the header texts; a row out of range, or no form, gives
// an empty list.
TRolTexts TKovraRol::RowTexts(int grid_row) const {
  TRolTexts out;
  if (!Form) return out;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  if (grid_row < 0 || grid_row >= g.RowCount()) return out;
  out.reserve(static_cast<std::size_t>(g.ColCount()));
  for (int c = 0; c < g.ColCount(); ++c) out.push_back(g.GetCells(c, grid_row));
  return out;
}

TRolTexts TKovraRol::ColumnIdents() const {
  TRolTexts out;
  if (!Form) return out;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  out.reserve(static_cast<std::size_t>(g.ColCount()));
  for (int c = 0; c < g.ColCount(); ++c) out.push_back(g.GetColumnName(c));
  return out;
}

int TKovraRol::GridColumnOf(const std::string& ident) const {
  if (!Form) return -1;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  for (int c = 1; c < g.ColCount(); ++c)
    if (g.GetColumnName(c) == ident) return c;
  return -1;
}

void TKovraRol::BindFormCallbacks() {
  TRolujForm& f = *Form;
  f.FOnPickObjectText = [this](int value, const std::string& ident) {
    std::string text;
    // Undoes the counting from 1 that FOnGetPickList sets up: with PickIndexObjects the third item
    // has the value 3 and the position 2, and 2 is what goes to GetPickListObject.
    PickObjectToCellText(GetPickListObject(GridColumnOf(ident), PickIndexObjects ? value - 1 : value, {}), ident,
                         text);
    return text;
  };
  f.FOnCheckEditedCell = [this](int col, int row, bool show, std::string& message, const std::string& ident,
                                std::string& text) {
    bool accepted = true;
    // The second check runs only after the first accepts, and sees the text as the first left it,
    // since it is passed by reference. One refusal is enough.
    CheckEditedCell(col, row, show, message, accepted, ident, text, ColumnIdents(), RowTexts(row));
    if (accepted) CheckCellAlt(col, row, show, message, accepted, ident, text, ColumnIdents(), RowTexts(row));
    return accepted;
  };
  f.FOnCheckLoadedCell = [this](int col, int row, std::string& message, const std::string& ident,
                                const std::string& text) {
    bool accepted = true;
    CheckLoadedCell(col, row, 0, message, accepted, ident, text, ColumnIdents(), RowTexts(row));
    return accepted;
  };
  f.FOnGetPickList = [this](std::vector<TPickItem>& list, int row, const std::string& ident, std::string& message) {
    ui::TStringList own;
    own.reserve(list.size());
    for (const TPickItem& item : list) own.push_back(item.text);
    const ui::TStringList* answer = GetPickList(&own, RowTexts(row), message, row, ident, ColumnIdents());
    // Three answers are possible: null means no list, the address of own means that the caller's
    // items stay with their other fields, and another list replaces them by plain texts.
    if (answer == nullptr) return false;
    if (answer != &own) {
      list.clear();
      for (const std::string& t : *answer) list.push_back({t});
    } else if (PickIndexObjects) {
      // The value 0 means "nothing chosen", so a place counts from 1.
      for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].has_order = true;
        list[i].position = static_cast<int>(i);
        list[i].value = static_cast<int>(i) + 1;
      }
    }
    return true;
  };
  f.FOnPreviousRowValue = [this](const std::string& ident, std::string& text) {
    return PreviousRowValueMode(ident, text);
  };
  f.FOnRemoveInvalidRows = [this](std::vector<int>& rows) {
    TRolTexts texts;
    bool handled = true;
    RemoveInvalidRows(Form->Stringgrid, texts, handled);
    rows.clear();
    for (const std::string& t : texts) {
      int code = 0;
      const std::int32_t r = core::ValInt(core::TrimSpaces(t), code);
      if (code == 0) rows.push_back(r);
    }
    return handled;
  };
  f.FOnRowRemovable = [this](int row, std::string& message) { return CanRemoveRow(row, message); };
  f.FOnProcessSelection = [this](int code, const std::string& text) {
    bool result = true;
    ProcessSelection(code, text, result);
  };
  f.FOnPrepareCellEdit = [this](int row, int col, const std::string& alias) {
    (void)col;
    return PrepareCellEdit(RowTexts(row), ColumnIdents(), row, alias);
  };
  f.FOnGetRowMessage = [this](int col, int row, std::string& text) { GetRowMessage(col, row, text); };
  f.FOnGetRowNote = [this](int col, int row, std::string& text) { GetRowNote(col, row, text); };
  f.FOnHeaderFunction = [this](int code) { HeaderFunction(code); };
  f.FOnExecuteAction = [this](int code) { ExecuteAction(code); };
  f.FOnOpenEmployee = [this](int unit, bool editable, int row, const std::string& lookup) {
    OpenEmployeeOfRow(unit, editable, DataObject, Form.get(), row, lookup);
  };
  f.FOnOpenRelatedForm = [this](int unit, int mode, const std::string& lookup) {
    OpenRelatedForm(unit, Form->RelatedFormEditable(), DataObject, Form.get(), mode, lookup);
  };
  f.FOnRowSelected = [this](core::TObject*& detail, int deleted, int col, int row) {
    RowSelected(detail, RowTexts(row), deleted, col, row);
  };
  f.FNotifyRowOnly = NotifyOnRowChangeOnly();
  f.FLastNotifiedRow = -1;
  // Only a screen with a detail frame hears of row changes; its detail
  // record is what the form hands on.
  f.FRowSelectNotify = f.FBottomFrame != nullptr;
  if (f.FRowSelectNotify) f.FDetailRecord = DetailRecord;
}

int TKovraRol::ColumnPixelWidth(const std::string& text, int width, const std::string& caption, bool widen,
                                int format_code, int option, int length) const {
  TColumnMetrics metrics;
  metrics.FixedMetrics = FixedMetrics;
  if (Form) {
    const ui::TKovraGrid* g = Form->Stringgrid;
    metrics.FontSize = g->DefFontSize();
    QFont font = g->font();
    // Qt needs a point size above zero, so 10 stands in where the grid gives none. The font is
    // copied into the function, which therefore does not depend on the grid. Without a form no
    // measuring function is set.
    font.setPointSize(metrics.FontSize > 0 ? metrics.FontSize : 10);
    metrics.MeasureText = [font](std::string_view t) {
      return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(t.data(), static_cast<int>(t.size())));
    };
  }
  return pel::tableview::ColumnPixelWidth(text, width, caption, widen, format_code, option, length, metrics);
}

void TKovraRol::RemoveListedInvalidRows() {
  if (!InvalidRows) return;
  if (!InvalidRows->empty() && Form) {
    // The keys are the data rows' record indexes as texts; the form removes
    // the rows whose state is "2".
    ui::TKovraGrid& g = *Form->Stringgrid;
    std::vector<std::string> states(static_cast<std::size_t>(std::max(0, g.RowCount() - 1)));
    for (int r = 1; r < g.RowCount(); ++r) {
      // The key is the data index kept in column 1, not the grid row, so it does not depend on
      // where the row stands: the record with index 4 has the key "4". Its state goes to place r -
      // 1, as OdstranNeplatneRadky counts states from the first data row.
      const std::string key = std::to_string(g.GetCellRecordIndex(1, r));
      if (std::find(InvalidRows->begin(), InvalidRows->end(), key) != InvalidRows->end())
        states[static_cast<std::size_t>(r - 1)] = "2";
    }
    int current = g.Row();
    // current comes back lowered by the removed rows above it and is selected only if such a row
    // still exists.
    Form->OdstranNeplatneRadky(states, current);
    if (current >= 1 && current < g.RowCount()) g.SetRow(current);
  }
  InvalidRows.reset();
}

void TKovraRol::RemoveEmptyRows() {
  if (Form) Form->OdstranPrazDneRadky();
}

// ---- showing and closing -------------------------------------------------------------

bool TKovraRol::ShowModalAndSave() {
  if (!Form) return false;
  // The save, under the data lock, writes the files of the screen's company.
  base::ScopedAppContext use(Context);
  TRolujForm* f = Form.get();
  return f->Edit.ShowModalAndSave([f] {
    f->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    TCloseWatcher watcher(loop);
    f->installEventFilter(&watcher);
    f->show();
    // quit has no effect on a loop that has not started. If the form is already hidden again after
    // show, exec would wait for a Hide that has come and gone.
    if (f->isVisible()) loop.exec();
    f->removeEventFilter(&watcher);
  });
}

void TKovraRol::ShowForm() {
  if (Form) Form->show();
}

void TKovraRol::HideForm() {
  if (Form) Form->hide();
}

void TKovraRol::CloseForm() {
  if (Form) Form->close();
}

void TKovraRol::FreeForm() {
  // Cleared first, so that Grid does not point into a form being destroyed.
  Grid = nullptr;
  Form.reset();
}

// ---- reloading -------------------------------------------------------------------------

void TKovraRol::LoadRow(int grid_row, int data_row, bool marks) {
  ui::TKovraGrid& g = *Form->Stringgrid;
  std::string text;
  for (int j = 0; j < Columns.Count(); ++j) {
    const ui::TSloupecRol& def = *Columns.Items(j);
    text.clear();
    GetCellText(data_row, j, text);
    FormatCellText(def.Ident, def.FormatCode, text);
    g.SetCells(j + 1, grid_row, text);
    const TReadMarkIndex& rm = Form->FReadMarks;
    if (marks && rm.FReadMarkColumn >= 0 && rm.FReadMarkColumn == j + 1) {
      std::string key = text;
      if (rm.FReadKeyColumn >= 0) {
        std::string other;
        GetCellText(data_row, rm.FReadKeyColumn - 1, other);
        key += "=" + other;
      }
      if (IsRowUnread(data_row, j, key)) Form->UnreadujRadek(grid_row);
      else Form->OdUnreadujRadek(grid_row);
    } else if (marks && rm.FReadMarkColumn < 0 && rm.FReadKeyColumn == j + 1) {
      (void)(IsItemUnread(data_row, j, text) ? Form->UnreadujPolozku(j + 1, grid_row)
                                             : Form->OdUnreadujPolozku(j + 1, grid_row));
    }
  }
  if (IsRowCancelled(data_row)) Form->StornujRadek(grid_row);
  else Form->OdStornujRadek(grid_row);
  if (g.ColCount() > 1) g.SetCellRecord(1, grid_row, nullptr, data_row);
}

void TKovraRol::ReloadGrid(int grid_row, bool restore, bool remove_empty_rows) {
  InvalidRows.reset();
  if (!Form) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const bool hide = g.RowCount() > kHideGridRows && g.isVisible();
  // The marked rows are saved before the cells are overwritten; ZobrazUlozeneOznaceneRadky brings
  // them back after the load.
  Form->UlozOznacene();
  // An index file another user changed since is read again first.
  Form->RefreshReadMarks();
  if (hide) g.setUpdatesEnabled(false);
  try {
    // -1 asks for the present row, read before the rows change; -2 asks for none and becomes -1;
    // other values pass unchanged.
    const int back_to = grid_row == -2 ? -1 : grid_row == -1 ? g.Row() : grid_row;
    g.BeginUpdate();
    for (int r = 1; r < g.RowCount(); ++r) {
      for (int c = 1; c < g.ColCount(); ++c) {
        // An emptied cell still goes through FormatCellText, so a screen can give it a text of its
        // own. Rows left over from a longer list keep this content: with 20 rows before and 15
        // now, rows 16 to 20 hold no record.
        std::string empty;
        FormatCellText(g.GetColumnName(c), g.GetCellFormatCode(c, r), empty);
        g.SetCells(c, r, empty);
      }
      if (g.ColCount() > 1) g.SetCellRecord(1, r, nullptr, r - 1);
    }
    const int n = RowSource ? std::max(0, RowSource()) : 0;
    // The grid only grows here. Surplus rows are left to RemoveEmptyRows, which runs only if the
    // caller asks for it and removes nothing where the form's rows are not editable.
    if (n + 1 > g.RowCount()) g.SetRowObjectCount(n + 1);
    for (int i = 0; i < n; ++i) LoadRow(i + 1, i, true);
    g.EndUpdate();
    RemoveListedInvalidRows();
    if (remove_empty_rows) RemoveEmptyRows();
    Form->NactiObjektyDoStringGridu1(CheckLoadedData);
    Form->ZobrazUlozeneOznaceneRadky();
    Form->ZobrazUlozeneZalozky();
    Form->ZobrazUlozeneTrueZalozky();
    AfterReload();
    // A given row is selected first and the sort gets -1; otherwise the row to return to is handed
    // to the sort. A positive row beyond the new end leads to neither.
    if (grid_row > 0) {
      if (grid_row < g.RowCount()) {
        g.SetRow(grid_row);
        if (restore) SortByDefaultState(*Form, -1);
      }
    } else if (restore) {
      SortByDefaultState(*Form, back_to);
    }
  } catch (...) {
    if (hide) g.setUpdatesEnabled(true);
    throw;
  }
  if (hide) g.setUpdatesEnabled(true);
  g.update();
}

void TKovraRol::RefreshRow(int grid_row, int data_row) {
  InvalidRows.reset();
  if (!Form || data_row == -1) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  if (grid_row < 1 || grid_row >= g.RowCount()) return;
  Form->RefreshReadMarks();
  LoadRow(grid_row, data_row, true);
  // The reloaded record may have come out empty, so empty rows are removed. This and the sort
  // below can move rows, so afterwards grid_row need not be the row of the same record.
  RemoveEmptyRows();
  Form->NactiObjektyDoStringGridu1(CheckLoadedData);
  SortByDefaultState(*Form, -1);
}

void TKovraRol::RefreshRowTexts(int grid_row, int data_row) {
  // The light counterpart of RefreshRow: texts only, with no marks, row removal, check or sort, so
  // grid_row still names the same row after it.
  if (!Form || data_row == -1) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  if (grid_row < 1 || grid_row >= g.RowCount()) return;
  std::string text;
  for (int j = 0; j < Columns.Count(); ++j) {
    text.clear();
    GetCellText(data_row, j, text);
    FormatCellText(Columns.Items(j)->Ident, Columns.Items(j)->FormatCode, text);
    g.SetCells(j + 1, grid_row, text);
  }
  RepaintGrid();
}

void TKovraRol::RepaintGrid() {
  if (Form && Form->Stringgrid->isVisible()) Form->Stringgrid->update();
}

// ---- the virtual operations: base answers -----------------------------------------------

void TKovraRol::OpenEmployeeOfRow(int, bool, TExtTableIndexFilter* data, THrprik* form, int grid_row,
                                  const std::string&) {
  if (!HasEmployeeColumn) return;
  if (data == nullptr || !data->EOLKmen) NoRefreshAfterEditor = true;
  int id = -1;
  int personal_number = -1;
  if (Form) {
    // The first column of each caption that holds a number gives it.
    const ui::TKovraGrid& g = *Form->Stringgrid;
    for (int c = 1; c < g.ColCount(); ++c) {
      const std::string caption = g.GetColumnShortCaption(c);
      const std::string text = core::TrimSpaces(g.GetCells(c, grid_row));
      std::int32_t n = 0;
      int code = 0;
      if (id < 0 && caption.find("Id Zam.") != std::string::npos) {
        n = core::ValInt(text, code);
        id = code == 0 && !text.empty() ? n : -1;
      } else if (personal_number < 0 && caption.find("Os.Číslo") != std::string::npos) {
        n = core::ValInt(text, code);
        personal_number = code == 0 && !text.empty() ? n : -1;
      }
    }
  }
  const TMasterRecordEditor* editor = MasterRecordEditorOfContext();
  if (editor == nullptr) return;
  // A missing or non-positive personal number goes to the editor as 0, a missing id as -1.
  const std::vector<int> changed = (*editor)(data, id, form, personal_number > 0 ? personal_number : 0);
  const params::TParam* par = params::CompanyParamsOrNull();
  const bool out = par != nullptr && const_cast<params::TParam*>(par)->IsStateOut();
  // An editable table keeps what the user may have typed: no reload.
  if ((id < 0 && personal_number <= 0) || NoRefreshAfterEditor || out || (Form && Form->Edit.EditAllowed()))
    return;
  // One changed record is reloaded alone if FindRowById knows its data row. The base answer of -1,
  // several changes or an empty list of changes lead to a full Refresh.
  if (changed.size() == 1) {
    const int row = FindRowById(changed[0]);
    if (row == -1) {
      Refresh();
    } else {
      RefreshRow(grid_row, row);
    }
  } else {
    Refresh();
  }
}
bool TKovraRol::NotifyOnRowChangeOnly() { return false; }
void TKovraRol::ProcessSelection(int, const std::string&, bool& result) { result = true; }
void TKovraRol::ExecuteAction(int) {}
void TKovraRol::GetCellText(int row, int col, std::string& text) {
  // A row table answers by itself. Without one the column's data id is asked for first and the
  // text is read by it, so a screen can change the source of a column through GetColumnDataId
  // alone.
  if (RowTable) {
    text = RowTable->GetCellText(row, col);
    return;
  }
  std::string id;
  GetColumnDataId(row, col, id);
  text = DataItemText(row, id);
}
bool TKovraRol::IsRowCancelled(int) { return false; }
int TKovraRol::FindRowById(int) { return -1; }
// Without an answer of its own a screen reads the form's read-marks index.
bool TKovraRol::IsRowUnread(int, int, const std::string& key) {
  return Form && Form->FReadMarks.JePolozkaNePrectena(key);
}
bool TKovraRol::IsItemUnread(int, int, const std::string& text) {
  return Form && Form->FReadMarks.JePolozkaNePrectenaValue(text);
}
bool TKovraRol::GetReadMarkSettings(int& read_mark_col, int& key_col, std::string& index_file, bool& unread_default) {
  // With -1 in both places neither branch of the loading applies, since grid columns there count
  // from 1. By default a screen therefore has no read marks.
  read_mark_col = -1;
  key_col = -1;
  index_file.clear();
  unread_default = false;
  return true;
}
void TKovraRol::FormatCellText(const std::string&, int, std::string&) {}
void TKovraRol::GetColumnDataId(int, int col, std::string& data_id) {
  const ui::TSloupecRol* def = col >= 0 && col < Columns.Count() ? Columns.Items(col) : nullptr;
  if (def == nullptr) {
    data_id.clear();
    return;
  }
  // The form's data id of a column is its field name.
  data_id = Form && !def->FieldName.empty() ? def->FieldName : def->Ident;
}
bool TKovraRol::SaveChanges() { return true; }
bool TKovraRol::LockData() { return true; }
bool TKovraRol::UnlockData() { return true; }
void TKovraRol::OpenRelatedForm(int, bool, TExtTableIndexFilter*, THrprik*, int, const std::string&) {}
void TKovraRol::OpenTableFormOfContext(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form, int mode,
                                       const std::string& alias) const {
  const auto* openers = Context.FindLayerOpeners<TGridFormOpeners>();
  // Without an opener registered in the context the call does nothing.
  if (openers != nullptr && openers->table_form) openers->table_form(unit, editable, data, form, mode, alias);
}
void TKovraRol::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&, std::string&,
                                const TRolTexts&, const TRolTexts&) {
  accepted = true;
}
void TKovraRol::HeaderFunction(int) {}
int TKovraRol::PreviousRowValueMode(const std::string&, std::string&) { return 3; }
bool TKovraRol::TransferData() {
  core::ShowInfoBox("Error - metodu lze pouzit jen override(WU_Roluj Prihrej data)", 'W');
  return true;
}
void TKovraRol::CheckLoadedCell(int, int, int, std::string&, bool& accepted, const std::string&, const std::string&,
                                const TRolTexts&, const TRolTexts&) {
  accepted = true;
}
const ui::TStringList* TKovraRol::GetPickList(const ui::TStringList* cell_list, const TRolTexts&,
                                              std::string& message, int, const std::string&, const TRolTexts&) {
  // The message is set in advance while the list comes back unchanged; FOnGetPickList then
  // recognises its own list and keeps the items.
  message = "Nexistují vyhovující položky pro výběr !!!";
  return cell_list;
}
bool TKovraRol::PrepareCellEdit(const TRolTexts&, const TRolTexts&, int, const std::string&) { return true; }
void TKovraRol::GetRowMessage(int, int, std::string&) {}
void TKovraRol::GetRowNote(int, int, std::string&) {}
void TKovraRol::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr || grid->RowCount() < 2) return;
  // row and col are overwritten only when there are messages, so a table without them leaves the
  // caller's values alone. The free function of the same name then decides from the texts; its
  // full name is needed because the plain one would find this method.
  int first_row = -1;
  int first_col = -1;
  const ui::TStringList errors = grid->CollectRowMessages(true, first_row, false, first_col);
  if (errors.empty()) return;
  row = first_row;
  col = first_col;
  accepted = pel::tableview::CheckBeforeSave(errors);
}
void TKovraRol::RemoveInvalidRows(ui::TKovraGrid*, TRolTexts&, bool& handled) { handled = true; }
bool TKovraRol::CanRemoveRow(int, std::string&) { return true; }
void TKovraRol::RowSelected(core::TObject*, const TRolTexts&, int, int, int) {}
core::TObject* TKovraRol::GetPickListObject(int, int, const std::string&) { return nullptr; }
void TKovraRol::PickObjectToCellText(core::TObject*, const std::string&, std::string& text) { text.clear(); }
TExtTableIndexFilter* TKovraRol::GetExportData(int) { return DataObject; }
bool TKovraRol::Reactivate() { return true; }
int TKovraRol::GetExportOption() { return 0; }
void TKovraRol::CheckCellAlt(int, int, bool, std::string&, bool& accepted, const std::string&, std::string&,
                             const TRolTexts&, const TRolTexts&) {
  accepted = true;
}
void TKovraRol::AfterReload() {}
void TKovraRol::Refresh() { ReloadGrid(-1, true, true); }
void TKovraRol::RefreshAtRow(int grid_row) { ReloadGrid(grid_row, true, true); }
void TKovraRol::RefreshAtRowEx(int grid_row, bool restore) { ReloadGrid(grid_row, restore, true); }
bool TKovraRol::WriteCellMessage(int grid_col, int grid_row, const std::string& message) {
  // The order turns round: this method takes the column first, ZapisHlasku the row. The answer is
  // true even without a form.
  if (Form) ZapisHlasku(*Form, grid_row, grid_col, message);
  return true;
}
void TKovraRol::ReadCellMessage(int grid_col, int grid_row, std::string& message) {
  message = Form ? Form->Stringgrid->GetCellMessage(grid_col, grid_row) : std::string();
}
int TKovraRol::ReadCellErrorCode(int grid_row, int grid_col) {
  // The row comes first in this method, the column in ReadCellMessage and in the grid's own call.
  if (!Form) return -1;
  return CellMessageErrorCode(Form->Stringgrid->GetCellMessage(grid_col, grid_row));
}
bool TKovraRol::SetCellError(int grid_col, int grid_row, bool flag) {
  // Goes through Grid, which is null before the first build and after FreeForm; nothing is set
  // then, and the answer is still true.
  if (Grid != nullptr) Grid->SetCellError(grid_col, grid_row, flag);
  return true;
}
bool TKovraRol::SetCellErrorValue(int grid_col, int grid_row, std::uint8_t value) {
  if (Grid != nullptr) Grid->SetCellErrorLevel(grid_col, grid_row, value);
  return true;
}

}  // namespace pel::tableview
