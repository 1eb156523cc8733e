/*
 * Builds three modal list screens over log records and keeps each one in the state of the
 * application context it was opened for. Each open function supplies a table-view factory, a
 * screen factory and a column table; one shared routine builds the form from them and shows it.
 * Cell texts are fetched on demand from the loaded records by item code. Only the GDPR screen
 * writes: it locks, rereads the entries and copies the grid's notes back by file position. After a
 * successful opening the screen outlives its modal run until its close function, called with the
 * same context current, destroys it.
 */
#include "tableview/forms/LogScreens.h"

#include <optional>
#include <stdexcept>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "core/text/S_NUM.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "base/app/AppContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "tableview/forms/ScreenState.h"

namespace pel::tableview {

namespace {

// SaveChanges finds these two columns by the text of their codes, so both must have a row in
// GdprColumns.
constexpr int kPositionItem = 10295;
constexpr int kNoteItem = 10208;
constexpr std::uint8_t kLeft = 0, kRight = 1, kCentre = 2;

// own_view stays empty when the caller supplies the table view. It is declared before screen
// because members are destroyed in reverse order: the screen, built over a raw pointer to the
// view, has to go first.
struct TLogState {
  std::unique_ptr<TExtTableIndexFilter> own_view;
  std::unique_ptr<TLogKovraRol> screen;
};

// The screens are kept on the context they were opened for, each kind under
// its own tag: a screen opened for one company and looked up while another's
// context is current would be missed.
struct TGdprLogState : TLogState {};
struct TCompanyLogState : TLogState {};
struct TUserActionLogState : TLogState {};

TLogState& GdprState(base::AppContext& context = base::CurrentAppContext()) {
  return context.LayerState<TGdprLogState>();
}
TLogState& CompanyState(base::AppContext& context = base::CurrentAppContext()) {
  return context.LayerState<TCompanyLogState>();
}
TLogState& UserActionState(base::AppContext& context = base::CurrentAppContext()) {
  return context.LayerState<TUserActionLogState>();
}

// item is both the number given to the column and the code of the record item its cells show, so
// one value ties grid, record and saving together.
struct TLogColumn {
  int item;
  const char* caption;
  const char* hint;
  bool editable;
  int max_length;
  std::uint8_t format;
  std::uint8_t align;
  int width;
  std::string mask;
};

// The tail is counted without the head: Mask("!C", 47) is "!C" followed by 47 times 'c', 49
// characters in all.
std::string Mask(const char* head, std::size_t tail) { return head + std::string(tail, 'c'); }

// Each column reads the item its heading names, by its code in the log's
// definition file (GdprLog.DFD, FirmaLog.DFD, KovraLog.DFD).
std::vector<TLogColumn> GdprColumns() {
  // The rows stand in the order the columns are added to the grid. Only the note is editable, and
  // the position column has to stay although it is technical: without it SaveChanges gives up
  // before writing.
  return {
      {10299, "Datum změny", "Datum změny", false, 21, 0, kCentre, 140, "!ccccccccccccccccccc"},
      {10294, "Období", "Období změny", false, 12, 1, kLeft, 110, "!cccccccccc"},
      {10297, "Příjmení a Jméno", "Příjmení a Jméno", false, 49, 1, kLeft, 200, Mask("!C", 47)},
      {10202, "IDZam", "Identifikační číslo zaměstnance", false, 7, 0, kRight, 45, "!999990"},
      {10296, "Akce", "Akce údaje", false, 31, 1, kLeft, 35, Mask("!", 30)},
      {10298, "Typ údaje", "Typ údaje", false, 31, 1, kLeft, 200, Mask("!C", 30)},
      {10207, "Údaj", "hodnota údaje", false, 50, 1, kLeft, 200, Mask("!", 49)},
      {kNoteItem, "Poznámka", "Poznámka", true, 50, 1, kLeft, 200, Mask("!", 49)},
      {10201, "Úč. ID", "identifikační číslo účetní", false, 3, 0, kRight, 20, "!90"},
      {10211, "Účetní", "účetní: Jméno a příjmení", false, 50, 1, kLeft, 250, Mask("!C", 48)},
      {10210, "Přihl. účetní", "účetní: přihlašovací jméno", false, 39, 1, kLeft, 9, "!Cccccccc"},
      {kPositionItem, "P.", "Pozice", false, 11, 1, kLeft, 1, "!Cccccccccc"},
  };
}

// No row is editable and none carries a file position, in keeping with a screen class that has no
// saving of its own.
std::vector<TLogColumn> CompanyColumns() {
  return {
      {10399, "Datum změny", "Datum změny", false, 21, 0, kCentre, 140, "!ccccccccccccccccccc"},
      {10398, "Modul", "Název úlohy", false, 9, 1, kLeft, 60, "!Cccccccc"},
      {10397, "Situace", "StandardOK, PouzeČtení, PomVypEdit, AnonymData", false, 11, 1, kLeft, 100,
       "!Cccccccccccc"},
      {10396, "Období", "MM/RRRR IN-OUT", false, 12, 1, kLeft, 100, "!cccccccccc"},
      {10311, "Rozsah", "Zaměstnanci: všichni NEBO část", false, 8, 1, kLeft, 60, "!Ccccccc"},
      {10395, "Akce", "Akce údaje", false, 26, 1, kLeft, 160, Mask("!", 30)},
      {10301, "Úč. ID", "identifikační číslo účetní", false, 8, 0, kRight, 40, "!90"},
      {10307, "Účetní", "účetní: Jméno a příjmení", false, 40, 1, kLeft, 250, Mask("!C", 48)},
      {10306, "Přihlaš. účetní", "účetní: - přihlašovací jméno", false, 13, 1, kLeft, 60, "!Cccccccc"},
  };
}

// The "Poznámka" column here is item 10409, a read-only text unrelated to kNoteItem.
std::vector<TLogColumn> UserActionColumns() {
  return {
      {10499, "Datum změny", "Datum změny", false, 21, 0, kCentre, 140, "!ccccccccccccccccccc"},
      {10401, "Úč. ID", "identifikační číslo účetní", false, 8, 0, kRight, 40, "!90"},
      {10406, "Účetní", "účetní: Jméno a příjmení", false, 40, 1, kLeft, 250, Mask("!C", 48)},
      {10405, "Přihlaš. účetní", "účetní: - přihlašovací jméno", false, 13, 1, kLeft, 60, "!Cccccccc"},
      {10497, "Akce", "Akce údaje", false, 22, 1, kLeft, 140, Mask("!", 30)},
      {10498, "Modul", "Název úlohy", false, 9, 1, kLeft, 60, "!Cccccccc"},
      {10408, "Rok", "Spouštěno ve verzi", false, 5, 1, kLeft, 50, "!Cccccccccccc"},
      {10407, "Firma", "Spouštěná organizace", false, 10, 1, kLeft, 3, "!cccccccccc"},
      {10409, "Poznámka", "Upřesnění", false, 50, 1, kLeft, 250, "!Ccccccc"},
  };
}

void ShowOpeningFailure(const std::string& exception_text) {
  ShowFormOpeningFailure(kLogScreenTitle, exception_text);
}

}  // namespace

TLogKovraRol::TLogKovraRol(const TKovraRolArgs& args)
    : TKovraRol(args), users_(std::make_unique<params::TExtObjectListWPass>()) {
  // This runs before a derived constructor loads its log, so an unreadable user list stops any of
  // the three screens from opening. The exception leaves the constructor and is caught in
  // OpenLogScreen.
  if (users_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the user list cannot be read");
  users_->CloseFile();
}

void TLogKovraRol::ProcessSelection(int, const std::string&, bool& result) { result = true; }

void TLogKovraRol::ExecuteAction(int) {}

// Here row counts from 0 and indexes the log directly, whereas the grid rows read in SaveChanges
// start at 1. Any standard exception on the way ends as the text "Chyba" in the cell instead of
// reaching the caller.
void TLogKovraRol::GetCellText(int row, int col, std::string& text) {
  text.clear();
  try {
    // With 5 entries the rows 0 to 4 pass; row 5 or -1 throws into the handler below, so
    // LogRecordAt is not asked for an entry outside the log.
    if (row < 0 || row >= LogCount()) throw std::out_of_range("row");
    std::string id;
    GetColumnDataId(row, col, id);
    // A column whose data id does not start with a number makes stoi throw, which also gives
    // "Chyba".
    const int code = std::stoi(id);
    double value = 0;
    // An item the record does not deliver is shown as an empty cell, not as an error.
    if (!LogRecordAt(row)->GetItem("", code, value, text, 0)) text.clear();
    text = core::TrimSpaces(text);
    // The adjustment comes after the trimming, so an override sees a text of mere spaces as empty
    // and whatever it appends is kept as it is.
    AdjustCellText(code, text);
  } catch (const std::exception&) {
    text = "Chyba";
  }
}

void TLogKovraRol::AdjustCellText(int, std::string&) const {}

void TLogKovraRol::OpenRelatedForm(int unit, bool editable, TExtTableIndexFilter* data, THrprik* form, int mode,
                                   const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void TLogKovraRol::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&, std::string&,
                                   const TRolTexts&, const TRolTexts&) {
  accepted = true;
}

core::TObject* TLogKovraRol::GetPickListObject(int col, int index, const std::string& text) {
  if (index > 0 && index < LogCount()) return LogRecordAt(index);
  return TKovraRol::GetPickListObject(col, index, text);
}

void TLogKovraRol::PickObjectToCellText(core::TObject*, const std::string&, std::string& text) { text.clear(); }

// The arguments are bound to the given context, so the screen belongs to that company even if it
// is built through the overload that names one explicitly.
TabGdprLogKovraRoluj::TabGdprLogKovraRoluj(TExtTableIndexFilter* data, base::AppContext& context)
    : TLogKovraRol(
          TKovraRolArgs::Create(1, FilterClassOf<TTabGdprLogTableIndexFilter>(), data, false, true).For(context)),
      log_(std::make_unique<records::TExtObjectListGdprLog>()) {
  if (log_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the GDPR log cannot be read");
  // The count is asked for at each call instead of being stored, so it follows the list when
  // LockData reads the entries again.
  RowSource = [this] { return log_->Count(); };
}

// Changes only the displayed text, not the record: a type "Adresa" appears as "Adresa :", and an
// empty one stays empty rather than showing a lone colon.
void TabGdprLogKovraRoluj::AdjustCellText(int code, std::string& text) const {
  if (code == 10298 && !text.empty()) text += " :";
}

// Copies the note of each grid row into the log entry found by the row's position, then stores the
// list once. The result is false only when there is no form or a needed column is missing; rows
// without an entry and a failed write are reported in message boxes, and the result is still true.
bool TabGdprLogKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  // The shift by one turns a column index into a grid column. A negative index for a column not
  // found becomes 0 or less, which the check below refuses.
  const int pos_col = ColumnIndexByName(std::to_string(kPositionItem)) + 1;
  const int note_col = ColumnIndexByName(std::to_string(kNoteItem)) + 1;
  if (pos_col <= 0 || note_col <= 0) return false;
  std::string unmatched;
  const int n = GetDataRowCount();
  for (int r = 1; r <= n; ++r) {
    // The entry is identified by the position text and not by the row number, so the match does
    // not depend on how the grid is sorted.
    const std::string pos_text = core::TrimSpaces(g.GetCells(pos_col, r));
    std::int32_t position = -1;
    try {
      std::size_t used = 0;
      position = std::stoi(pos_text, &used);
      // stoi stops at the first character that is not a digit: "12a" would give 12 with 2 of 3
      // characters used. Such a text counts as no position, so the note cannot land on entry 12.
      if (used != pos_text.size()) position = -1;
    } catch (const std::exception&) {
      position = -1;
    }
    records::Type_GdprLog_obj* entry = log_->FindByPosition(position);
    const std::string note = core::TrimRepeated(" ", g.GetCells(note_col, r), false, true);
    // A row without an entry is passed over silently when its note is empty. With a note its
    // position is collected, or "?" for a blank position cell, so the warning may read "120, ?".
    if (entry == nullptr) {
      // A note typed on a row the log does not know would vanish without
      // a word; the user is told which rows were not stored.
      if (!note.empty()) unmatched += (unmatched.empty() ? "" : ", ") + (pos_text.empty() ? "?" : pos_text);
      continue;
    }
    (void)entry->SetItemByCode(kNoteItem, 0, note);
  }
  // Called once after the loop, so notes of matched rows are stored even when other rows had no
  // entry.
  const bool saved = log_->SaveAll();
  if (!unmatched.empty())
    core::ShowInfoBox("Poznámky řádků, které v logu nemají záznam, nebyly uloženy.\rPozice: " + unmatched, 'W');
  if (!saved) core::ShowInfoBox("Poznámky GDPR logu se nepodařilo uložit.", 'W');
  return true;
}

// Succeeds only with the edit begun and the grid agreeing with the entries just read; on failure
// no edit is left open.
bool TabGdprLogKovraRoluj::LockData() {
  // The log is shared read-write (every session appends to it) and a save
  // writes only the notes changed, each at its own record: under the record
  // locks the notes are read again, so that the rows the user edits stand
  // on what the file holds, as the list screens' watch makes them stand.
  if (!log_->BeginEdit()) return false;
  // Pending means the form holds changes not yet saved. They decide whether the grid may be
  // refilled from the file.
  const bool pending = Form != nullptr && Form->Edit.DataChanged();
  const std::optional<bool> differs = log_->ReadEntriesAgain(!pending);
  // Reloading would overwrite typed notes, so it is done only when nothing is pending.
  if (differs && *differs && !pending) ReloadGrid(-1, SortOnOpen, true);
  // The lock is kept when nothing differs, pending changes or not, and when something differs but
  // the grid has just been reloaded. It is given up when the entries differ under pending changes,
  // or when the reread gave no answer; only the first of these two shows the list-changed message.
  if (differs && !(*differs && pending)) return true;
  (void)log_->EndEdit();
  if (differs) core::ShowInfoBox(payrolldata::kListChangedText, 'W');
  return false;
}

bool TabGdprLogKovraRoluj::UnlockData() { return log_->EndEdit(); }

TabFirmaLogKovraRoluj::TabFirmaLogKovraRoluj(TExtTableIndexFilter* data)
    : TLogKovraRol(TKovraRolArgs::Create(1, FilterClassOf<TTabFirmaLogTableIndexFilter>(), data, false, true)),
      log_(std::make_unique<records::TExtObjectListFirmaLog>()) {
  if (log_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the company log cannot be read");
  // The rows are served from the loaded list, so the file need not stay open while the screen is
  // shown.
  log_->CloseFile();
  RowSource = [this] { return log_->Count(); };
}

TabKovraLogKovraRoluj::TabKovraLogKovraRoluj(TExtTableIndexFilter* data, int year)
    : TLogKovraRol(TKovraRolArgs::Create(-1, FilterClassOf<TTabKovraLogTableIndexFilter>(), data, false, true)),
      log_(std::make_unique<records::TExtObjectListKovraLog>()) {
  // A year below the first logged one, such as 2017, loads all years together; any other is loaded
  // alone. The cast therefore sees no negative number, and UserActionLogYear bounds the year from
  // above when the screen is opened by its open function.
  const core::LoadResult loaded = year < records::TExtObjectListKovraLog::kFirstLoggedYear
                                      ? log_->LoadAllYears(nullptr)
                                      : log_->LoadYear(nullptr, static_cast<std::uint16_t>(year));
  if (loaded != core::LoadResult::Loaded) throw std::runtime_error("the user-action log cannot be read");
  RowSource = [this] { return log_->Count(); };
}

int UserActionLogYear(const std::string& parameter_text) {
  int code = 0;
  const std::int32_t year = core::ValInt(core::TrimSpaces(parameter_text), code);
  const int first = records::TExtObjectListKovraLog::kFirstLoggedYear - 1;
  // The lower bound is one less than the first logged year because that value means all years. So
  // " 2017 " gives 2017, while "2016", "abc" or a year after the processing year gives the
  // processing year.
  if (code != 0 || year < first || year > base::kProcessingYear) return base::kProcessingYear;
  return year;
}

namespace {

// Builds the screen with `create` over the dispatcher's table view or one of
// its own, and shows it, all in the context's company; a failure to build
// shows the opening warning.
void OpenLogScreen(base::AppContext& context, TLogState& st, const std::string& form_key,
                   const std::string& parameter_text, TExtTableIndexFilter* table_view, core::TObject* selection,
                   const std::function<std::unique_ptr<TExtTableIndexFilter>()>& new_view,
                   const std::function<std::unique_ptr<TLogKovraRol>(TExtTableIndexFilter*)>& create,
                   const std::vector<TLogColumn>& columns, bool fit_widths) {
  const TFrameOptions frames{1, 1, 1, 0, 0, 0};
  // Stays in force until the function returns, so loading, the modal run and saving all see this
  // context as the current one.
  base::ScopedAppContext use(context);
  try {
    (void)params::CompanyParams(context);
    // A view made here is stored in the state, because the screen goes on using it after this
    // function returns.
    if (table_view == nullptr) {
      st.own_view = new_view();
      table_view = st.own_view.get();
    }
    st.screen = create(table_view);
  } catch (const base::TCommonException& e) {
    // The screen is dropped before the view it was built over. With the state empty, the row count
    // reads 0 and the close function answers false.
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure(e.what());
    return;
  } catch (const std::exception&) {
    st.screen.reset();
    st.own_view.reset();
    // The runtime_error texts thrown by the screen constructors end here and are not shown; the
    // user gets the opening warning without details.
    ShowOpeningFailure("");
    return;
  }
  TLogKovraRol& s = *st.screen;
  for (const TLogColumn& c : columns) {
    // The item code is passed as the column's number and again as its other codes, which lets
    // SaveChanges look a column up by the code's text and GetCellText turn its data id back into
    // the code.
    auto col = ui::TSloupecRol::CreateNumbered(c.item, c.caption, c.mask, c.width, c.align, c.item, c.format,
                                               c.max_length, c.editable, 0, 0, nullptr, c.hint, "", nullptr, false,
                                               false, c.item);
    // The position column is technical: saving reads it, the user does not.
    if (c.item == kPositionItem) col->FieldDefinitionExtra = 1;
    s.AddColumn(std::move(col));
  }
  s.MeasureWidths = fit_widths;
  const int rows = s.LogCount();
  s.BuildForm(form_key, "Kovradesk", kLogScreenTitle, true, rows, false, false, true, 1, 1, parameter_text, -24,
              selection, frames, nullptr, 50000, true);
  // These settings are the same for all three kinds. The form is not read-only even for the
  // company and user-action logs; what can be typed is limited by the editable flag of the
  // columns, set for the GDPR note alone.
  if (s.Form) {
    s.Form->FMaxRows = rows;
    s.Form->FReadOnly = false;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

// Answers false when no screen is open, so a repeated call does nothing.
bool CloseLogScreen(TLogState& st) {
  if (!st.screen) return false;
  st.screen->FreeForm();
  // The flag is read from the screen, so it has to be taken before the reset; the view goes last,
  // after the screen using it.
  const bool closed = st.screen->GetClosedFlag() != 0;
  st.screen.reset();
  st.own_view.reset();
  return closed;
}

}  // namespace

// The same context picks the state slot and is handed to the screen. Capturing it by reference is
// enough, since the factory runs before OpenLogScreen returns.
void OpenGdprLogScreen(base::AppContext& context, const std::string& form_key, const std::string& parameter_text,
                       TExtTableIndexFilter* table_view, core::TObject* selection) {
  OpenLogScreen(
      context, GdprState(context), form_key, parameter_text, table_view, selection,
      [] { return std::make_unique<TTabGdprLogTableIndexFilter>(); },
      [&context](TExtTableIndexFilter* v) { return std::make_unique<TabGdprLogKovraRoluj>(v, context); },
      GdprColumns(), true);
}

void OpenGdprLogScreen(const std::string& form_key, bool, const std::string& parameter_text,
                       TExtTableIndexFilter* table_view, core::TObject* selection, int) {
  OpenGdprLogScreen(base::CurrentAppContext(), form_key, parameter_text, table_view, selection);
}

// The unnamed flag and mode are ignored. The last argument leaves width measuring off, so the
// widths of the column table are used.
void OpenCompanyLogScreen(const std::string& form_key, bool, const std::string& parameter_text,
                          TExtTableIndexFilter* table_view, core::TObject* selection, int) {
  OpenLogScreen(
      base::CurrentAppContext(), CompanyState(), form_key, parameter_text, table_view, selection,
      [] { return std::make_unique<TTabFirmaLogTableIndexFilter>(); },
      [](TExtTableIndexFilter* v) { return std::make_unique<TabFirmaLogKovraRoluj>(v); }, CompanyColumns(), false);
}

void OpenUserActionLogScreen(const std::string& form_key, bool, const std::string& parameter_text,
                             TExtTableIndexFilter* table_view, core::TObject* selection, int) {
  // The year is settled before anything is built, and an unusable parameter falls back to the
  // processing year instead of failing the opening.
  const int year = UserActionLogYear(parameter_text);
  OpenLogScreen(
      base::CurrentAppContext(), UserActionState(), form_key, "", table_view, selection,
      [] { return std::make_unique<TTabKovraLogTableIndexFilter>(); },
      [year](TExtTableIndexFilter* v) { return std::make_unique<TabKovraLogKovraRoluj>(v, year); }, UserActionColumns(),
      false);
}

bool CloseGdprLogScreen() { return CloseLogScreen(GdprState()); }
bool CloseCompanyLogScreen() { return CloseLogScreen(CompanyState()); }
bool CloseUserActionLogScreen() { return CloseLogScreen(UserActionState()); }

int GdprLogRowCount() { return GdprState().screen ? GdprState().screen->LogCount() : 0; }
int CompanyLogRowCount() { return CompanyState().screen ? CompanyState().screen->LogCount() : 0; }
int UserActionLogRowCount() { return UserActionState().screen ? UserActionState().screen->LogCount() : 0; }

// The cast holds because this slot is filled only by OpenGdprLogScreen, whose factory makes
// exactly this class; the two accessors below rest on the same pairing. Without a screen the
// result is null.
TabGdprLogKovraRoluj* GdprLogScreen() { return static_cast<TabGdprLogKovraRoluj*>(GdprState().screen.get()); }
TabFirmaLogKovraRoluj* CompanyLogScreen() { return static_cast<TabFirmaLogKovraRoluj*>(CompanyState().screen.get()); }
TabKovraLogKovraRoluj* UserActionLogScreen() {
  return static_cast<TabKovraLogKovraRoluj*>(UserActionState().screen.get());
}

}  // namespace pel::tableview
