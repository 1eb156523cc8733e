/*
 * Shows the month's foreigner notices of one kind in a modal grid. The constructor loads the
 * employees, builds the notice file when there is none and reads the notices;
 * OpenForeignerNoticeList then declares the columns, builds the form and runs it. The screen sits
 * in one slot of the application context, through which the row count, the dispatcher's opener and
 * the closing find it. Rows and exports follow the notice list's current index list, so a change
 * of that index changes what the screen counts. Closing empties the slot and tells the dispatcher
 * whether to open the screen again.
 */
#include "reports/foreignnoticeforms/ForeignNoticeList.h"

#include <QPushButton>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/app/message_box.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/foreignnotices/ForeignEmployeeFactsOf.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "platform/dialogs/dialog_host.h"
#include "reports/foreignnoticeforms/F_24NastVystCiz.h"
#include "reports/foreignnotices/ForeignerNoticeFile.h"
#include "reports/foreignnotices/ForeignerNoticeKinds.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"

namespace pel::reports::foreignnoticeforms {

namespace fn = foreignnotices;

namespace {

// Owns the open screen for the current context, so that the free functions below reach it without
// a parameter.
struct TListState {
  std::unique_ptr<TNastVystCizKovraRoluj> screen;
};

TListState& State() { return base::CurrentAppContext().LayerState<TListState>(); }

// Uses the overload with an error code, so a path that cannot be examined counts as absent instead
// of throwing.
bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

// Accepts a number only when it fills the whole trimmed text: " 71 " gives 71, while "71a", an
// empty text and a value beyond 32 bits give 0.
std::int32_t NumberOf(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  std::int32_t n = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  return ec == std::errc() && end == t.data() + t.size() ? n : 0;
}

// Digits only: an empty text, a sign or a space makes it false. GetCellText uses it to tell the
// notice's items from the employee's.
bool IsNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Derives the length and the numeric settings from the mask, which needs its leading '!' and at
// least one position after it. The '!' is not counted: "!9999990" has 8 characters and gives
// length 7.
std::unique_ptr<ui::TSloupecRol> Column(const char* ident, const char* caption, const char* long_caption,
                                        const char* mask, int width) {
  const int length = static_cast<int>(std::string_view(mask).size()) - 1;
  // The first position after the '!' decides: "!90" and "!00" are numeric, "!Ccccccccccc" is text.
  const bool numeric = mask[1] == '9' || mask[1] == '0';
  return ui::TSloupecRol::Create(ident, caption, mask, width, numeric ? 1 : 0, ident, numeric ? 1 : 0, length, false,
                                 0, 228, nullptr, long_caption, "", nullptr, false, false);
}

}  // namespace

std::string NoticeListLoadFailure(const std::string& title) {
  return "Chyba při načítání dat do formuláře: " + title + "\r- formulář nebude spuštěn";
}

// The steps build on each other: the view must exist before the employees are loaded into it, and
// the notice file before the notices are read from it. A view passed in gets a new employee list,
// so what it held there before is gone. Failures that have already been shown to the user leave as
// TOpeningDeclined; an unreadable employee list leaves as a runtime_error.
TNastVystCizKovraRoluj::TNastVystCizKovraRoluj(tableview::TExtTableIndexFilter* filter, int notice_kind)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 filter, false, true)),
      notice_kind_(notice_kind),
      file_kind_(fn::NoticeFileKind(notice_kind)),
      title_(fn::NoticeListTitle(notice_kind)) {
  // Without a caller's view the screen makes its own. DataObject only points to it, own_view_
  // keeps it alive as long as the screen.
  if (DataObject == nullptr) {
    own_view_ = std::make_unique<tableview::TExtTableIndexFilter>();
    DataObject = own_view_.get();
  }
  // The positions are the choices GetExportData takes: 0 all, 1 marked, 2 current row, 3 checked.
  // A new order here needs the same order there.
  selections_ = {"Všechny", "Vybrané (označené)", "Aktuální řádek", "Zatržené"};
  const base::TParamSpust_obj& start = base::StartParams();
  // Asked before the employees are loaded, because the filter that picks them depends on it.
  const bool file_exists = Exists(start.GetForeignerNoticeFilePath(file_kind_));
  const int kind = notice_kind_;
  DataObject->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  if (DataObject->EOLKmen->Load([kind, file_exists](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e != nullptr && fn::ListsEmployee(kind, file_exists, payrolldata::ForeignEmployeeFactsOf(*e));
      }) != core::LoadResult::Loaded)
    throw std::runtime_error("the employees cannot be read");
  // The loader shows its own messages.
  if (!DataObject->LoadPersonalData(false, true, -1)) throw tableview::TOpeningDeclined();

  // An empty file is no notice file: the month builds it anew.
  (void)core::RemoveFileIfEmpty(start.GetForeignerNoticeFilePath(file_kind_));
  // Asked again instead of reusing file_exists, because the line above may just have deleted the
  // file.
  if (!Exists(start.GetForeignerNoticeFilePath(file_kind_))) {
    if (!fn::BuildForeignerNoticeFile(*DataObject, file_kind_, notice_kind_)) {
      core::ShowInfoBox(NoticeListLoadFailure(title_), 'W');
      throw tableview::TOpeningDeclined();
    }
    just_built_ = true;
  }
  // Only the opening that has just built a file of kind 5 restricts the reading. Opening the same
  // month again finds the file and gets false, as does each other file kind.
  const bool restrict = just_built_ && file_kind_ == 5;
  // Reads the notices and keeps those the filter shows for this kind. Zero means success; any
  // other result, or a view left without a notice list, ends the opening with the warning.
  const int shown = DataObject->SyncForeignerNotices(
      [kind](core::TObject* item, int) {
        auto* n = dynamic_cast<payrolldata::Type_NastVystCiz_obj*>(item);
        return n != nullptr && fn::ShowsNotice(kind, *n);
      },
      file_kind_, restrict, notice_kind_);
  if (shown != 0 || !DataObject->EOLNastVystCiz) {
    core::ShowInfoBox(NoticeListLoadFailure(title_), 'W');
    throw tableview::TOpeningDeclined();
  }
  (void)DataObject->EOLNastVystCiz->NastavAktualIndexOL(-1);
  // Goes through the context's slot and not through this object, so it counts rows only once the
  // finished screen has been stored there.
  RowSource = [] { return ForeignerNoticeRowCount(); };
}

// The form goes first, since its grid draws its texts from the notices. Then the index list of a
// chosen export is dropped, so that a view belonging to the caller gets its earlier index back.
TNastVystCizKovraRoluj::~TNastVystCizKovraRoluj() {
  FreeForm();
  FreeChosenNotices();
}

// Null without a view and also after action 5 has let the list go, so callers test the result.
payrolldata::TExtObjectListNastVystCiz* TNastVystCizKovraRoluj::Notices() const {
  return DataObject ? DataObject->EOLNastVystCiz.get() : nullptr;
}

// Each identifier is the item number that GetCellText asks for. The kForeignerNoticeKey column has
// to stay: opening a row and choosing rows for the export both read the employee ID from it.
void TNastVystCizKovraRoluj::DeclareColumns() {
  AddColumn(Column("1", "Útvar", "Útvar", "!9999990", 60));
  AddColumn(Column("2", "Os.Číslo", "Osobní Číslo", "!9999990", 60));
  AddColumn(Column("2999", "Příjmení a jméno", "Příjmení a jméno", "!Ccccccccccccccccccccccccccccc", 220));
  AddColumn(Column(kForeignerNoticeKey, "ID Zam.", "ID zaměstnance", "!9999990", 60));
  AddColumn(Column("6", "Narozen", "Datum narození", "!Ccccccccccc", 90));
  AddColumn(Column("12006", "Dat.vstup.do z.", "Datum vstupu do zaměsnání", "!Ccccccccccc", 90));
  AddColumn(Column("12007", "Dat.ukon.z.", "Datum ukončení zaměsnání", "!Ccccccccccc", 90));
  AddColumn(Column("19", "DČ", "Druh činnosti", "!00", 35));
  AddColumn(Column("18", "SČ", "Specifikace činnosti", "!0", 35));
  AddColumn(Column("47", "Stav", "Pracovní stav", "!90", 42));
}

// Row and column count from 0, and anything outside the list or the columns gives an empty text.
// An identifier of digits, such as "12006", is an item of the notice itself; any other is asked of
// the linked employee and stays empty when there is none.
void TNastVystCizKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  payrolldata::TExtObjectListNastVystCiz* list = Notices();
  if (list == nullptr || row < 0 || row >= list->Count() || col < 0 || col >= Columns.Count()) return;
  payrolldata::Type_NastVystCiz_obj& n = *list->GetItem(row);
  const std::string ident = Columns.Items(col)->Ident;
  double value = 0;
  if (IsNumber(ident)) {
    (void)n.GetItem({}, NumberOf(ident), value, text, 0);
  } else if (master::Type_Kmen_obj* e = n.GetLinkedRecord()) {
    (void)e->GetItem(ident, 0, value, text, 0);
  }
  text = core::TrimSpaces(text);
}

// Returns the position within the current index list, not within the whole list. The first match
// wins; -1 means no list, no index or no such employee.
int TNastVystCizKovraRoluj::FindRowById(int id) {
  payrolldata::TExtObjectListNastVystCiz* list = Notices();
  if (list == nullptr) return -1;
  core::TExtObjectList* current = list->GetIndexList(list->PrectiIndexOL());
  if (current == nullptr) return -1;
  for (int i = 0; i < current->Count(); ++i)
    if (static_cast<payrolldata::Type_NastVystCiz_obj*>(current->Items(i))->EmployeeId() == id) return i;
  return -1;
}

void TNastVystCizKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                             tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void TNastVystCizKovraRoluj::ExecuteAction(int code) {
  payrolldata::TExtObjectListNastVystCiz* list = Notices();
  // The grid's row count includes the heading row, so fewer than 2 means that there is no data row
  // to act on.
  if (!Form || Form->Stringgrid->RowCount() < 2 || list == nullptr || list->Count() == 0) return;
  switch (code) {
    case 1: {
      // The notice is looked up by the employee ID read from the row, not by the row's position.
      std::vector<std::int32_t> ids;
      GetCurrentRowInteger(kForeignerNoticeKey, ids);
      payrolldata::Type_NastVystCiz_obj* n = ids.empty() ? nullptr : list->FindByEmployeeId(ids.front());
      // A row of no notice (the grid's empty last row) has nothing to open.
      if (n == nullptr) return;
      // The notice may outlive its employee's record in the loaded list; the form is then not
      // opened, only the reason shown.
      if (n->GetLinkedRecord() == nullptr) {
        platform::show_message("Chyba", kNoticeWithoutEmployee, 'E');
        return;
      }
      // Both positions are taken before the modal form runs, so that afterwards the row that was
      // opened is redrawn. The form pointer is tested again then, because the list may have been
      // closed meanwhile.
      const int grid_row = Form->Stringgrid->Row(), data_row = GetCurrentRowRecordIndex();
      if (const auto* openers = CurrentForeignNoticeFormOpeners(); openers && openers->open_notice_form)
        openers->open_notice_form(*this, *n);
      else
        ShowForeignerNoticeForm(NoticeKind(), FileKind(), *n, *DataObject);
      if (Form) RefreshRowTexts(grid_row, data_row);
      return;
    }
    case 2:
      core::InformOk("Funkce zrušena",
                     "Vše se zasílá elektronicky, formuláře nejsou k dispozici. Můžete si vytisknout celý editační "
                     "formulář");
      return;
    case 5:
      // A refused or failed deletion leaves the screen as it is; the notices are let go only after
      // the files are deleted.
      if (!fn::AskAndDeleteForeignerNoticeFiles(file_kind_)) return;
      // The grid reads no notice any more: the screen is built again.
      FreeChosenNotices();
      // Must come after FreeChosenNotices, which needs the list to drop its index list.
      DataObject->EOLNastVystCiz.reset();
      // Set before the form closes, so that the request for a new opening is in place when the
      // modal run ends and the screen is freed.
      SetClosedFlag(1);
      Form->close();
      return;
    default: return;
  }
}

// Reads the employee IDs of the chosen rows from the key column and turns them into an index list.
// Marked rows showing "71" and "72" give selection_ {71, 72} and an index list with the notices of
// these two employees. A missing list or an unknown choice gives nullptr without a warning.
tableview::TExtTableIndexFilter* TNastVystCizKovraRoluj::GetExportData(int choice) {
  payrolldata::TExtObjectListNastVystCiz* list = Notices();
  if (list == nullptr) return nullptr;
  tableview::TRolTexts values;
  std::vector<int> rows;
  switch (choice) {
    case 0: (void)GetAllColumnValues(kForeignerNoticeKey, values); break;
    case 1: GetColumnValues(kForeignerNoticeKey, values, rows, false); break;
    case 2: GetCurrentRowValue(kForeignerNoticeKey, values, rows); break;
    case 3: GetColumnValuesBookmarked(kForeignerNoticeKey, values, rows, false); break;
    default: return nullptr;
  }
  // Blank keys are skipped, so the grid's empty last row never counts as a choice.
  selection_.clear();
  for (const std::string& v : values)
    if (!core::TrimSpaces(v).empty()) selection_.push_back(NumberOf(v));
  if (selection_.empty()) {
    core::ShowInfoBox(kNoChosenNotice, 'W');
    return nullptr;
  }
  // For all rows the current index list already is the choice, so no new one is made and there is
  // nothing to free.
  if (choice == 0) return DataObject;
  // An earlier choice is dropped first; otherwise before_chosen_ would remember that subset and
  // the new list would be drawn from it.
  FreeChosenNotices();
  before_chosen_ = list->PrectiIndexOL();
  const std::vector<std::int32_t> ids = selection_;
  // Compares the linked employee's ID, so a notice without an employee is left out. The result can
  // therefore be empty although IDs were chosen, which the count below catches.
  const int chosen = list->CreateFilteredIndexListOf(
      [&ids](core::TObject* item, int) {
        auto* n = dynamic_cast<payrolldata::Type_NastVystCiz_obj*>(item);
        master::Type_Kmen_obj* e = n ? n->GetLinkedRecord() : nullptr;
        return e != nullptr && std::find(ids.begin(), ids.end(), e->EmployeeId()) != ids.end();
      },
      before_chosen_);
  (void)list->NastavAktualIndexOL(chosen);
  // Set before the count is tested, because FreeChosenNotices does its work only with this flag
  // on.
  chosen_made_ = true;
  if (list->CountOf(chosen) == 0) {
    FreeChosenNotices();
    core::ShowInfoBox(kNoChosenNotice, 'W');
    return nullptr;
  }
  return DataObject;
}

// Brings back the index that was current before the choice. Without a choice it does nothing, so a
// second call has no effect.
void TNastVystCizKovraRoluj::FreeChosenNotices() {
  payrolldata::TExtObjectListNastVystCiz* list = Notices();
  if (!chosen_made_ || list == nullptr) {
    chosen_made_ = false;
    return;
  }
  // Drops whichever index list was made last, so no other may be added to the notice list between
  // GetExportData and this call.
  list->FreeLastIndexList();
  (void)list->NastavAktualIndexOL(before_chosen_);
  chosen_made_ = false;
}

// ---- opening and closing -------------------------------------------------------------------

void OpenForeignerNoticeList(const std::string& table_code, bool read_only, const std::string& parameter,
                             int notice_kind, tableview::TExtTableIndexFilter* filter,
                             std::vector<std::string>* selection, int grid_mode) {
  (void)selection;
  TListState& st = State();
  // Worked out here and not taken from the screen, because the failure message needs it when the
  // screen could not be constructed.
  const std::string title = fn::NoticeListTitle(notice_kind);
  // The first function fills the slot, the second empties it. On false there is no screen to show,
  // and the opening ends here.
  if (!tableview::CreateScreen(
          title, [&] { st.screen = std::make_unique<TNastVystCizKovraRoluj>(filter, notice_kind); },
          [&] { st.screen.reset(); }, NoticeListLoadFailure(title)))
    return;
  TNastVystCizKovraRoluj& s = *st.screen;
  // The columns have to be declared before BuildForm lays out the grid.
  s.DeclareColumns();
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    const std::string items = sp->GetPayrollWinDir() + "PolTabulky.dat";
    // The saved search settings are optional: without start parameters or without the file, the
    // screen opens with none.
    if (Exists(items)) s.LoadSearchFromIni(items, table_code, true);
  }
  s.SetMinFormWidth(750);
  const int rows = ForeignerNoticeRowCount();
  s.BuildForm(table_code, "Kovradesk", title, false, rows + 1, read_only, false, true, 1, 1, parameter, grid_mode,
              nullptr, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, 50000, true);
  if (s.Form) {
    // The grid stays read-only whatever read_only says; a notice is changed in its own form,
    // opened by action 1.
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
    if (s.Form->MnUpravPolTab) s.Form->MnUpravPolTab->setEnabled(true);
    s.Form->PridejExpMenuTyp3();
    // The selection frame's fifth button renews the notices here.
    if (auto* renew = s.Form->findChild<QPushButton*>(QStringLiteral("BtnVarSymb"))) {
      renew->setText(QString::fromUtf8("Znovu vytvořit s údaji z mezd"));
      renew->setToolTip(QString::fromUtf8("Znovu vytvoří a naplní data výkazu původnímy hodnotami z mezd"));
      renew->show();
    }
  }
  (void)s.ShowModalAndSave();
}

bool CloseForeignerNoticeList() { return tableview::CloseScreen(State().screen); }

// Counts the current index list only, so the number drops while a chosen export is current.
// Without a screen or a list it is 0.
int ForeignerNoticeRowCount() {
  TNastVystCizKovraRoluj* s = State().screen.get();
  payrolldata::TExtObjectListNastVystCiz* list = s ? s->Notices() : nullptr;
  return list ? list->CountOf(list->PrectiIndexOL()) : 0;
}

TNastVystCizKovraRoluj* ForeignerNoticeListScreen() { return State().screen.get(); }

void RegisterForeignerNoticeList() {
  tableview::RegisterTableFormOpener(kForeignerNoticeListForm, [](const tableview::TTableFormCall& c) {
    // Mode 3 with variant 1 gives kind 3; mode 0 with variant 2 gives kind 2. The variant is
    // passed on without a range check.
    const int kind = c.mode >= 1 && c.mode <= 4 ? c.mode : c.variant;
    try {
      OpenForeignerNoticeList(c.table_code, c.read_only, c.parameter, kind, c.filter, c.selection,
                              kForeignerNoticeGridMode);
    } catch (...) {
      (void)CloseForeignerNoticeList();
      // The slot has been emptied before the exception goes on, so a failed opening leaves no
      // half-built screen for the next one.
      throw;
    }
    return CloseForeignerNoticeList();
  });
}

}  // namespace pel::reports::foreignnoticeforms
