/*
 * Shows the cost centres in a grid, either to edit them or to choose from them, and writes an
 * edited grid back to the file. Opening puts one screen into the state of the current application
 * context, builds its form and runs it modally; the screen stays there afterwards, so that marked
 * numbers can still be read until CloseCostCentreTable. The screen works directly on the list held
 * by the table view's data object. In choice mode a choice goes to the shared action handler, or
 * closes the form when none is set.
 */
#include "codelists/forms/CostCentreTable.h"

#include <memory>
#include <stdexcept>

#include "codelists/engine/AccountingTables.h"
#include "codelists/forms/CodeListScreen.h"
#include "core/app/app_helpers.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "base/files/S_Soubor.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/pattern/shared_code_list.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::codelists::costcentres {

namespace {

using TCentreState = TScreenState<TSesStrKovraRoluj>;

// The slot type is local to this function, so the state is asked for under a type that no other
// function can name. CostCentreActionHandler does the same with a slot type of its own.
TCentreState& CostCentreTableState() {
  struct TSlot {
    TCentreState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// An edited list holds departments of its own (read from the file), also
// while the virtual master keeps them shared.
bool ReadOwnCentres(payrolldata::TExtObjectListNazUt& list) {
  return payrolldata::TSharedCodeList<payrolldata::TExtObjectListNazUt>::ReadOwn(list, &base::TGlobal::CacheUnits) ==
         core::LoadResult::Loaded;
}

// The data object's list, loaded when it has none; an editable opening
// with several users reads the file anew so that it never saves over
// another user's changes.
payrolldata::TExtObjectListNazUt& PreparedCentres(tableview::TExtTableIndexFilter* data, bool read_only) {
  // A list already loaded is reused for read-only openings and, without network locking, for
  // editing as well. The constructor passes read_only || choice, so a choice opening never forces
  // a second read.
  if (!data->EOLNazUt || (!read_only && base::IsNetworkLockingOn())) {
    auto list = std::make_unique<payrolldata::TExtObjectListNazUt>();
    // The new list is read completely before it replaces the old one; a failed read throws and
    // leaves the data object as it was.
    if (list->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the cost centres cannot be read");
    data->ReplaceCostCentres(std::move(list));
  }
  // Editing writes into the records, so a list that does not own them must first get its own
  // copies from the file. A read-only opening may go on showing shared records.
  if (!read_only && !data->EOLNazUt->OwnsObjects() && !ReadOwnCentres(*data->EOLNazUt))
    throw std::runtime_error("the cost centres cannot be read");
  return *data->EOLNazUt;
}

}  // namespace

// Returned by reference so that a caller can set or clear the handler. An empty function cannot be
// called, which is why both users test it first.
TCostCentreAction& CostCentreActionHandler() {
  struct TSlot {
    TCostCentreAction value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// centres_ is a reference into the data object, not a copy: data must not be null and has to keep
// this list for as long as the screen lives. The row count is asked from the list each time, so it
// follows a list that grows or shrinks.
TSesStrKovraRoluj::TSesStrKovraRoluj(tableview::TExtTableIndexFilter* data, bool choice, bool read_only)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      choice_(choice),
      centres_(PreparedCentres(data, read_only || choice)) {
  RowSource = [this] { return centres_.Count(); };
}

// The form is freed in the destructor's body, while centres_ and the RowSource callback that reads
// it still exist.
TSesStrKovraRoluj::~TSesStrKovraRoluj() { FreeForm(); }

// The identifiers NUT01 and NUT02 also drive GetCellText, SaveChanges and CheckEditedCell, so a
// renamed column must be renamed there too. The length of each column is one more than the places
// in its mask: six digits give 7, and thirty letters give 31.
void TSesStrKovraRoluj::DeclareColumns() {
  const bool editable = !choice_;
  AddColumn(ui::TSloupecRol::Create("NUT01", "Středisko", "!999990", 70, 1, "NUT01", 0, 7, editable, 0, 228, nullptr,
                                    "Středisko", "", nullptr, true, true));
  AddColumn(ui::TSloupecRol::Create("NUT02", "Název Střediska", "!C" + std::string(29, 'c'), 260, 0, "NUT02", 1, 31,
                                    editable, 0, 228, nullptr, "Název Střediska", "", nullptr, false, false));
}

void TSesStrKovraRoluj::ProcessSelection(int code, const std::string&, bool& result) {
  result = true;
  if (CostCentreActionHandler()) CostCentreActionHandler()(code);
}

// The number of the current row is put into the global list before the handler runs or the form
// closes, so whoever reacts finds it there: row 120 leaves {120}, no current row leaves {0}.
void TSesStrKovraRoluj::ExecuteAction(int) {
  std::vector<std::int32_t> current;
  GetCurrentRowInteger("NUT01", current);
  core::GlobalIntList() = {current.empty() ? 0 : current.front()};
  if (CostCentreActionHandler())
    CostCentreActionHandler()(0);
  else
    CloseForm();
}

void TSesStrKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= centres_.Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(centres_.RecordAt(row)->ItemText(id));
}

bool TSesStrKovraRoluj::SaveChanges() {
  centres_.Changed = true;
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  // Grid columns are numbered one above the column index, so 0 stands for a column that was not
  // found and reads as an empty text.
  const auto cell = [&](const char* ident, int grid_row) {
    const int col = ColumnIndexByName(ident) + 1;
    return col > 0 ? core::TrimRepeated(" ", g.GetCells(col, grid_row), false, true) : std::string();
  };
  // Takes a grid row and a list index, two separate countings. A number that cannot be parsed is
  // stored as 0 and does not leave the record's previous number standing.
  const auto write = [&](int grid_row, int i) {
    payrolldata::Type_NazUt_obj& centre = *centres_.RecordAt(i);
    int error = 0;
    const std::int32_t number = core::ValInt(core::TrimSpaces(cell("NUT01", grid_row)), error);
    centre.SetNumber(error == 0 ? number : 0);
    centre.SetName(cell("NUT02", grid_row));
  };
  // The three callbacks delete a record, append an empty one and write a grid row into a record,
  // which lets the list be brought to the length of the grid.
  WriteGridOverList(GetDataRowCount(), centres_.Count(),
                    {[this](int i) { centres_.Delete(i); },
                     [this] { centres_.Add(std::make_unique<payrolldata::Type_NazUt_obj>()); }, write});
  return payrolldata::NoteListSave(watch_, centres_, centres_.SaveAll());
}

// Rereading goes through ReadOwnCentres, so that the records stay the list's own and editing never
// reaches shared ones.
bool TSesStrKovraRoluj::LockData() {
  return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(centres_, [this] { return ReadOwnCentres(centres_); }));
}
bool TSesStrKovraRoluj::UnlockData() { return centres_.EndEdit(); }

void TSesStrKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                        tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void TSesStrKovraRoluj::CheckEditedCell(int, int, bool show_messages, std::string& message, bool& accepted,
                                        const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                        const tableview::TRolTexts&) {
  accepted = true;
  if (alias != "NUT01") return;
  // The trimmed text goes back to the caller through the reference, also when the number is
  // refused. The message is filled in even if no box is to be shown.
  text = core::TrimSpaces(text);
  const std::string refusal = CostCentreNumberRefusal(text);
  if (refusal.empty()) return;
  accepted = false;
  message = refusal;
  if (show_messages) core::ShowInfoBox(message, 'W');
}

void OpenCostCentreTable(const std::string& form_key, bool read_only, const std::string& parameter_text, int mode,
                         core::TObject* selection, tableview::TExtTableIndexFilter* table_view, bool choice) {
  // The choice modes the reports use have their own frames; any other
  // choice opening gets the frames of mode 4 rather than none.
  tableview::TFrameOptions frames{1, 0, 1, 0, 0, 0};
  if (choice) frames = mode == 14 ? tableview::TFrameOptions{7, 1, 1, 0, 0, 0} : tableview::TFrameOptions{2, 1, 1, 0, 0, 0};
  // Only the form sees the replaced mode: 14 has picked its frames above by then and reaches
  // BuildForm as 4, while 3 would pass unchanged.
  const int form_mode = (mode == 5 || mode == 6 || mode == 14) ? 4 : mode;
  const bool view_only = choice || read_only;
  TCentreState& st = CostCentreTableState();
  // Both modes report a failed opening under the update title.
  if (!CreateScreen(st, kUpdateTitle, table_view, [&](tableview::TExtTableIndexFilter* view) {
        return std::make_unique<TSesStrKovraRoluj>(view, choice, read_only);
      }))
    return;
  TSesStrKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.ComputeWidths = false;
  const char* title = choice ? kChoiceTitle : kUpdateTitle;
  s.BuildForm(form_key, "Kovradesk", title, true, kMaxRows, view_only, !choice, true, 1, 1, parameter_text,
              form_mode, selection, frames, nullptr, kHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = kMaxRows;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = !choice;
  }
  (void)s.ShowModalAndSave();
}

void ShowCostCentreUpdateTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                               int mode, core::TObject* selection, tableview::TExtTableIndexFilter* table_view) {
  OpenCostCentreTable(form_key, read_only, parameter_text, mode, selection, table_view, false);
}

// In choice mode the form is read-only whatever read_only says, and the parameter is only passed
// along.
void ShowCostCentreTable(const std::string& form_key, bool read_only, const std::string& parameter_text, int mode,
                         core::TObject* selection, tableview::TExtTableIndexFilter* table_view) {
  OpenCostCentreTable(form_key, read_only, parameter_text, mode, selection, table_view, true);
}

bool CostCentreTableMarkedColumnIntegers(const std::string& column, std::vector<std::int32_t>& values,
                                         std::uint8_t& lock) {
  // Cleared first, so that a missing screen leaves no numbers of an earlier call. The lock is not
  // set in that case; the caller has to give it a start value.
  values.clear();
  TSesStrKovraRoluj* s = CostCentreTableState().screen.get();
  return s != nullptr && s->GetMarkedColumnIntegers(column, values, lock);
}

bool CloseCostCentreTable() { return CloseScreen(CostCentreTableState()); }

TSesStrKovraRoluj* CostCentreScreen() { return CostCentreTableState().screen.get(); }

}  // namespace pel::codelists::costcentres
