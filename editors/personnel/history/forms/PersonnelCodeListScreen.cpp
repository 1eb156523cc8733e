/*
 * Shows one numbered code list in a modal grid, for editing or for picking entries, and saves an
 * edited list as a whole. Both public show routines lead to Show, which gets the list either from
 * a holder or directly from the caller. The screen stays in the application context after the
 * modal run, so marked rows must be read before it is closed. Chosen codes travel through
 * SelectionCodes, which PickPersonnelCodes clears before showing the screen and reads after
 * closing it.
 */
#include "editors/personnel/history/forms/PersonnelCodeListScreen.h"

#include <stdexcept>

#include "editors/personnel/history/engine/HistoryRows.h"
#include "editors/personnel/history/engine/PersonnelCodeLists.h"
#include "base/app/AppContext.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"

namespace pel::editors::personnel::history {

namespace {

struct TCodeListState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<TcnKovraRoluj> screen;
};

TCodeListState& State() { return pel::base::CurrentAppContext().LayerState<TCodeListState>(); }

tableview::TFrameOptions FramesOf(int mode) {
  if (mode == kCodeListPickMode) return {2, 1, 1, 0, 0, 0};
  if (mode == 14) return {7, 1, 1, 0, 0, 0};
  return {1, 0, 1, 0, 0, 0};
}

// Modes 5, 6 and 14 are built as form mode 4; other modes pass unchanged. FramesOf still gets the
// original mode, so 14 keeps its own frame.
int FormKindOf(int mode) { return mode == 5 || mode == 6 || mode == 14 ? 4 : mode; }

// The callers pass either `lists` or `given` and leave the other null; this decides whether
// closing refreshes the archive.
void Show(const std::string& table_code, bool read_only, const std::string& text, int number,
          TPersonnelCodeLists* lists, payrolldata::TExtObjectListCis* given, tableview::TExtTableIndexFilter* view,
          int mode) {
  TCodeListState& st = State();
  // Destroying an earlier screen can itself refresh the archive, through its destructor.
  st.screen.reset();
  st.own_view.reset();
  // Worked out here as well as in the constructor, because CreateScreen needs a title before a
  // screen exists.
  const std::string title = PersonnelCodeListTitle(number, mode == kCodeListPickMode);
  const bool created = tableview::CreateScreen(
      title,
      [&] {
        if (view == nullptr) {
          st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
          view = st.own_view.get();
        }
        st.screen = std::make_unique<TcnKovraRoluj>(view, lists, given, number, table_code, mode);
      },
      [&] {
        st.screen.reset();
        st.own_view.reset();
      });
  if (!created) return;
  TcnKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  // Pick mode is view-only whatever the caller asked for.
  const bool view_only = read_only || s.PickMode();
  s.BuildForm(table_code, "Kovradesk", s.Title(), !s.PickMode(), kCodeListMaxRows, view_only, true, true, 1, 1, text,
              FormKindOf(mode), nullptr, FramesOf(mode), nullptr, kCodeListHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = kCodeListMaxRows;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = !s.PickMode();
    // The "--" entry every list starts with is no code to change.
    s.SetRowEditable(1, false);
  }
  (void)s.ShowModalAndSave();
}

}  // namespace

TcnKovraRoluj::TcnKovraRoluj(tableview::TExtTableIndexFilter* data, TPersonnelCodeLists* lists,
                             payrolldata::TExtObjectListCis* given, int number, const std::string& table_code,
                             int mode)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      number_(number),
      pick_(mode == kCodeListPickMode) {
  title_ = PersonnelCodeListTitle(number, pick_);
  // Only a known number below 100 gets a list. The test covers a given list too, so an unknown
  // number throws below even when the caller passed one.
  if (number < 100 && FindPersonnelCodeList(number) != nullptr) {
    if (given != nullptr) {
      list_ = given;
    } else if (lists != nullptr) {
      list_ = lists->Get(number);
      // Set only for a list from the holder. A list given by the caller leaves it false, and the
      // destructor then does not touch the archive.
      own_list_ = list_ != nullptr;
    }
  }
  if (list_ == nullptr) throw std::runtime_error(CodeListMissingText(number, table_code));
  RowSource = [this] { return list_->Count(); };
}

TcnKovraRoluj::~TcnKovraRoluj() {
  FreeForm();
  // Refreshed on every close: the archive never holds an older list than
  // the folder.
  if (own_list_) (void)RefreshCodeListInArchive(number_);
}

void TcnKovraRoluj::DeclareColumns() {
  // The GUID list differs only in its headers; the idents stay Cislo and Obsah, so reading and
  // saving work the same way.
  const bool guids = number_ == kJmhzGuidCodeList;
  const bool editable = !pick_;
  AddColumn(ui::TSloupecRol::Create("Cislo", guids ? "Id_zam+mm+poř." : "Kód položky", "!000000000", 110, 1, "Cislo",
                                    0, 9, editable, 0, 228, nullptr, "Kód položky", "", nullptr, true, true));
  AddColumn(ui::TSloupecRol::Create("Obsah", guids ? "GUID formuláře+/typ" : "Název položky",
                                    "!C" + std::string(95, 'c'), 100, 0, "Obsah", 1, 40, editable, 0, 228, nullptr,
                                    "Název položky", "", nullptr, false, true));
}

// Stores exactly one code, 0 when the current row yields none, so the selection is never empty
// after an action. PickPersonnelCodes relies on this to tell a choice from a plain close.
void TcnKovraRoluj::ExecuteAction(int) {
  std::vector<std::int32_t> current;
  GetCurrentRowInteger("Cislo", current);
  SelectionCodes().assign(1, current.empty() ? 0 : current.front());
  CloseForm();
}

void TcnKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_->Count() || col < 0 || col >= Columns.Count()) return;
  if (payrolldata::Type_Cis_obj* entry = list_->RecordAt(row)) text = entry->ItemText(Columns.Items(col)->Ident);
}

// Grid rows are matched to entries by position and not by code, so an entry can take on another
// row's code and text.
bool TcnKovraRoluj::SaveChanges() {
  if (!Form) return false;
  const auto write = [&](int row, int i) {
    payrolldata::Type_Cis_obj& entry = *list_->RecordAt(i);
    for (int c = 0; c < Columns.Count(); ++c) {
      const std::string& ident = Columns.Items(c)->Ident;
      const int col = ColumnIndexByName(ident) + 1;
      if (col <= 0) continue;
      // `row` counts from 0 and grid data from 1. Trailing spaces are cut below, so "12 " is
      // stored as "12".
      std::string text = GetGridCellText(row + 1, col);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      (void)entry.SetItemByKey(ident, text);
    }
  };
  ReplaceByPosition(GetDataRowCount(), list_->Count(),
                    {[this](int i) { list_->Delete(i); },
                     [this] { list_->Add(std::make_unique<payrolldata::Type_Cis_obj>()); }, write});
  // Set on every save, whether or not a text differs.
  list_->Changed = true;
  // A failed write has told why; the changes stay in the grid.
  return list_->SaveAll();
}

bool TcnKovraRoluj::LockData() { return list_->BeginEdit(); }
bool TcnKovraRoluj::UnlockData() { return list_->EndEdit(); }

// Does not call the base class's check, so every edited text is accepted.
void TcnKovraRoluj::CheckEditedCell(int, int, bool, std::string& message, bool& accepted, const std::string&,
                                    std::string&, const tableview::TRolTexts&, const tableview::TRolTexts&) {
  message.clear();
  accepted = true;
}

void ShowPersonnelCodeList(const std::string& table_code, bool read_only, const std::string& text, int number,
                           TPersonnelCodeLists& lists, tableview::TExtTableIndexFilter* view, int mode) {
  Show(table_code, read_only, text, number, &lists, nullptr, view, mode);
}

void ShowPersonnelCodeListOf(const std::string& table_code, bool read_only, const std::string& text, int number,
                             payrolldata::TExtObjectListCis& list, tableview::TExtTableIndexFilter* view, int mode) {
  Show(table_code, read_only, text, number, nullptr, &list, view, mode);
}

bool ClosePersonnelCodeList() {
  TCodeListState& st = State();
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  return closed;
}

TcnKovraRoluj* PersonnelCodeListScreen() { return State().screen.get(); }

// The local struct gives the vector a state type of its own. Callers get a reference to the live
// vector, so a change is seen by the next reader.
std::vector<std::int32_t>& SelectionCodes() {
  struct TSlot {
    std::vector<std::int32_t> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

bool PickPersonnelCodes(payrolldata::TExtObjectListCis& list, int number, std::vector<int>& codes) {
  codes.clear();
  // Emptied first, so a choice from an earlier opening cannot pass for one from this opening.
  SelectionCodes().clear();
  std::uint8_t lock = 0;
  try {
    ShowPersonnelCodeListOf("W25T", true, "", number, list, nullptr, kCodeListPickMode);
    if (TcnKovraRoluj* s = PersonnelCodeListScreen(); s != nullptr && !SelectionCodes().empty()) {
      std::vector<std::int32_t> marked;
      // Marked rows replace the single code stored by the action: with row 3 current and rows 3
      // and 5 marked, {3} becomes {3, 5}. This needs the screen, so it comes before the close.
      if (s->GetMarkedColumnIntegers("Cislo", marked, lock)) SelectionCodes() = marked;
    }
  } catch (...) {
    (void)ClosePersonnelCodeList();
    // Passed on only after the close, so a failed pick leaves no screen open.
    throw;
  }
  (void)ClosePersonnelCodeList();
  // On this path `codes` stays empty as cleared above, even if a selection was made.
  if (lock != 0) return false;
  codes = ChosenCodes(SelectionCodes());
  // Tests the raw selection and not the outcome of ChosenCodes, so true means that a choice was
  // made.
  return !SelectionCodes().empty();
}

void RegisterPersonnelCodeListForms() {
  for (const TPersonnelCodeListInfo& info : PersonnelCodeListTable()) {
    // A negative form number marks a list that gets no table form.
    if (info.form < 0) continue;
    // Copied so that the opener, called long after this loop, holds a value and not a reference to
    // the table entry.
    const int number = info.number;
    tableview::RegisterTableFormOpener(info.form, [number](const tableview::TTableFormCall& call) {
      // Each opening from the main window reads its list anew.
      TPersonnelCodeLists lists;
      try {
        ShowPersonnelCodeList(call.table_code, call.read_only, call.parameter, number, lists, call.filter,
                              call.mode);
      } catch (...) {
        (void)ClosePersonnelCodeList();
        throw;
      }
      // Closed while `lists` still exists, since the screen's list came from it.
      return ClosePersonnelCodeList();
    });
  }
}

}  // namespace pel::editors::personnel::history
