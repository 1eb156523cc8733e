/*
 * Lets the user edit a company's departments in a grid in which three columns hold computed
 * employee counts. Opening builds the screen, whose constructor reads the departments and counts
 * the employees once; the grid then draws its cells through GetCellText. Saving goes the other
 * way: SaveChanges copies number and name from the grid into the list and stores it, while the
 * counts are never written. Open, close and lookup share one state kept in the application
 * context.
 */
#include "codelists/forms/DepartmentCountsScreen.h"

#include <stdexcept>

#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "params/users/user_rights.h"
#include "payrolldata/pattern/shared_code_list.h"
#include "platform/bytes/computed_items.h"

namespace pel::codelists {

namespace {

using TSharedDepartments = payrolldata::TSharedCodeList<payrolldata::TExtObjectListNazUt>;

using TDepartmentState = TScreenState<TSesStrKovraRoluj>;

TDepartmentState& DepartmentCountsState() {
  struct TSlot {
    TDepartmentState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The idents must match those in DeclareColumns: GetCellText treats an ident missing from this
// table as a field of the department and asks the record for its text.
constexpr auto kCountColumns = platform::MakeComputedItems<TDepartmentCount TDepartmentCounts::*>({
    {"NUTx3", &TDepartmentCounts::in_headcount},
    {"NUTx4", &TDepartmentCounts::out_of_headcount},
    {"NUTx5", &TDepartmentCounts::cancelled},
});

// Null means the column is not a count. Otherwise the pointer leads into `counts` itself, so it is
// valid only as long as that object is.
const TDepartmentCount* CountColumn(const TDepartmentCounts& counts, const std::string& ident) {
  const auto* column = kCountColumns.Find(ident);
  return column != nullptr ? &(counts.*column->fn) : nullptr;
}

}  // namespace


// Either failed reading throws, so a constructed screen has both its departments and its counts.
// After a throw the destructor does not run; list_ is released by its own pointer.
TSesStrKovraRoluj::TSesStrKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      list_(std::make_unique<payrolldata::TExtObjectListNazUt>()) {
  // The counts are edited here: the departments are the screen's own.
  if (TSharedDepartments::ReadOwn(*list_, &base::TGlobal::CacheUnits) != core::LoadResult::Loaded)
    throw std::runtime_error("the departments cannot be read");
  // Every employee counts, cancelled ones and those of statuses 30, 31 and 40 too.
  master::TExtObjectListKmen employees;
  if (employees.LoadWithStatuses(nullptr, 31, true, true, true) != core::LoadResult::Loaded)
    throw std::runtime_error("the employees cannot be read");
  // The employee list is local and ends with the constructor, so the counts cannot be taken again
  // from it. LockData rereads the departments only and leaves these counts as they are.
  counts_ = CountEmployeesByDepartment(employees);
  RowSource = [this] { return list_->Count(); };
}

// The form goes first, while list_ and counts_ still exist; the base destructor runs only after
// these members are destroyed, and RowSource and GetCellText read them.
TSesStrKovraRoluj::~TSesStrKovraRoluj() { FreeForm(); }

void TSesStrKovraRoluj::DeclareColumns() {
  const auto column = [&](const char* ident, const char* caption, std::string mask, int width, std::uint8_t align,
                          std::uint8_t format, int max_length, bool editable, const char* hint, bool required) {
    // The ident is passed twice, as the column's name and as its data id; GetCellText looks the
    // value up by the data id, SaveChanges finds the column by its name.
    AddColumn(ui::TSloupecRol::Create(ident, caption, std::move(mask), width, align, ident, format, max_length,
                                      editable, 0, 228, nullptr, hint, "", nullptr, false, required));
  };
  column("NUT01", "Středisko", "!999990", 70, 1, 0, 7, true, "Středisko", true);
  column("NUT02", "Název Střediska", "!C" + std::string(29, 'c'), 260, 0, 1, 31, true, "Název Střediska", false);
  column("NUTx3", "Stavem", "!999990", 80, 1, 1, 7, false, "Počet zaměstnanců stavem", false);
  column("NUTx4", "Mimo Stav", "!999990", 80, 1, 1, 7, false, "Počet zaměstnanců mimo stav", false);
  column("NUTx5", "Zrušení", "!999990", 80, 1, 1, 7, false, "Počet zrušených zaměstnanců", false);
}

void TSesStrKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // A row outside the list keeps the empty text set above, and RecordAt is not reached.
  if (row < 0 || row >= list_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  payrolldata::Type_NazUt_obj& department = *list_->RecordAt(row);
  // Counts are looked up by department number, not by row: a department numbered 120 in row 0
  // shows the count of 120. Rows may therefore be in any order.
  if (const TDepartmentCount* counts = CountColumn(counts_, id)) {
    text = std::to_string(CountOf(*counts, department.GetNumber()));
    return;
  }
  text = core::TrimSpaces(department.ItemText(id));
}

// No id leads to a row here, so a search by id finds nothing.
int TSesStrKovraRoluj::FindRowById(int) { return -1; }

bool TSesStrKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const auto cell = [&](const char* ident, int grid_row) {
    // Grid columns lie one to the right of the declared ones: NUT01, declared first with index 0,
    // is read from grid column 1. An unknown ident with index -1 gives 0 and so an empty text.
    const int col = ColumnIndexByName(ident) + 1;
    return col > 0 ? core::TrimSpaces(g.GetCells(col, grid_row)) : std::string();
  };
  // The counts are the screen's own snapshot; only number and name are the
  // department's.
  const auto write = [&](int grid_row, int i) {
    payrolldata::Type_NazUt_obj& department = *list_->RecordAt(i);
    int error = 0;
    const std::int32_t number = core::ValInt(cell("NUT01", grid_row), error);
    // A text that ValInt reports as an error is stored as number 0, not as a partly read number.
    department.SetNumber(error == 0 ? number : 0);
    department.SetName(cell("NUT02", grid_row));
  };
  // The list may be shorter or longer than the grid after editing, so the call gets both counts
  // with the steps to delete a department, append an empty one and fill one from its grid row.
  WriteGridOverList(GetDataRowCount(), list_->Count(),
                    {[this](int i) { list_->Delete(i); },
                     [this] { list_->Add(std::make_unique<payrolldata::Type_NazUt_obj>()); }, write});
  // SaveAll runs first, being an argument; its result passes through NoteListSave together with
  // the watch that LockData also uses.
  return payrolldata::NoteListSave(watch_, *list_, list_->SaveAll());
}

// Takes the list for editing with the same reading as the constructor; a reading that does not
// load reports false instead of throwing. UnlockData ends the edit.
bool TSesStrKovraRoluj::LockData() {
  return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*list_, [this] {
    return TSharedDepartments::ReadOwn(*list_, &base::TGlobal::CacheUnits) == core::LoadResult::Loaded;
  }));
}
bool TSesStrKovraRoluj::UnlockData() { return list_->EndEdit(); }

void TSesStrKovraRoluj::CheckEditedCell(int, int, bool show_messages, std::string& message, bool& accepted,
                                        const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                        const tableview::TRolTexts&) {
  // Accepted unless proven otherwise, so the other columns pass untouched. For NUT01 the trimmed
  // text goes back to the caller, and " 0 " is refused just like "0".
  accepted = true;
  if (alias != "NUT01") return;
  text = core::TrimSpaces(text);
  if (text != "0") return;
  message = "Číslo střediska nesmí být nula !!!";
  accepted = false;
  // The message is filled in even when no box is shown, so a silent check still gives its caller
  // the reason.
  if (show_messages) core::ShowInfoBox(message, 'W');
}

void OpenDepartmentCounts(const std::string& form_key, bool read_only, const std::string& parameter_text,
                          tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  TDepartmentState& st = DepartmentCountsState();
  if (!CreateScreen(st, kDepartmentCountsTitle, table_view, [&](tableview::TExtTableIndexFilter* view) {
        return std::make_unique<TSesStrKovraRoluj>(view);
      }))
    return;
  TSesStrKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  // Either reason is enough: the caller's request or a user without the right to edit code lists.
  const bool view_only = read_only || !CodeListMayEdit();
  const int form_mode = mode == 5 || mode == 6 || mode == 14 ? 4 : mode;
  s.BuildForm(form_key, "Kovradesk", kDepartmentCountsTitle, true, kDepartmentMaxRows, view_only, true, true, 1, 1,
              parameter_text, form_mode, selection, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr,
              kDepartmentHelpContext, true);
  // The form can be absent after BuildForm, hence the test before its fields are set.
  if (s.Form) {
    s.Form->FMaxRows = kDepartmentMaxRows;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = true;
  }
  (void)s.ShowModalAndSave();
}

bool CloseDepartmentCounts() {
  return CloseScreen(DepartmentCountsState());
}

// Null while no screen is held. The state keeps ownership, so the pointer must not be used after
// the screen is closed.
TSesStrKovraRoluj* DepartmentCountsScreen() { return DepartmentCountsState().screen.get(); }

}  // namespace pel::codelists
