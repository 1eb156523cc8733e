/*
 * Shows the job functions as a grid, either to edit them or to pick one of them.
 * OpenPayrollCodeList puts the screen into the current context's state, declares the columns,
 * builds the form from them and then shows it modally. The screen keeps the loaded list:
 * GetCellText supplies cells from it, and SaveChanges carries the grid's contents back into it
 * before storing it. In choosing mode ExecuteAction hands the picked identifier to the caller's
 * vector.
 */
#include "codelists/forms/PayrollCodeList.h"

#include <stdexcept>

#include "codelists/forms/CodeListScreen.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/users/user_rights.h"

namespace pel::codelists {

namespace {

using TFunctionsState = TScreenState<TecnKovraRoluj>;

TFunctionsState& PayrollCodeListState() {
  struct TSlot {
    TFunctionsState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace


// Loads the list at once and throws on failure, so no screen exists without its data. `choice` is
// borrowed: the caller's vector must outlive the screen.
TecnKovraRoluj::TecnKovraRoluj(tableview::TExtTableIndexFilter* data, bool choosing, std::vector<std::string>* choice)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      list_(std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1)),
      choosing_(choosing),
      choice_(choice) {
  if (list_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the functions cannot be read");
  RowSource = [this] { return list_->Count(); };
}

// The form is freed here, while list_ and this class's overrides still exist; in the base
// destructor both would already be gone.
TecnKovraRoluj::~TecnKovraRoluj() { FreeForm(); }

void TecnKovraRoluj::DeclareColumns() {
  const bool editable = !choosing_;
  const auto column = [&](const char* ident, const char* caption, std::string mask, int width, std::uint8_t align,
                          std::uint8_t format, int max_length, const char* hint) {
    AddColumn(ui::TSloupecRol::Create(ident, caption, std::move(mask), width, align, ident, format, max_length,
                                      editable, 0, 228, nullptr, hint, "", nullptr, false, true));
  };
  // The maximum length equals the whole mask with its "!": 7, 100 and 31 characters for the three
  // columns. A changed mask needs its length changed too.
  column("ID", "Kód položky", "!000000", 100, 1, 0, 7, "Kód položky");
  column("Obsah", "Název položky", "!C" + std::string(98, 'c'), 250, 0, 1, 100, "Název položky");
  column("Zkr", "Zkrácený název", "!C" + std::string(29, 'c'), 80, 0, 1, 31, "Zkrácená verze názvu funkce");
}

// Rows count from 0 in the list, and a row outside it gives an empty cell.
void TecnKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(list_->RecordAt(row)->ItemText(id));
}

int TecnKovraRoluj::FindRowById(int) { return -1; }

// Grid columns are looked up by name and stand one above the column index, so an index of -1 for
// an absent column becomes 0 and is skipped below. The list is changed in memory first and stored
// by SaveAll at the end.
bool TecnKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  std::vector<std::pair<std::string, int>> columns;
  for (int c = 0; c < Columns.Count(); ++c) {
    const std::string& ident = Columns.Items(c)->Ident;
    columns.emplace_back(ident, ColumnIndexByName(ident) + 1);
  }
  WriteGridOverList(GetDataRowCount(), list_->Count(),
                    {[this](int i) { list_->Delete(i); },
                     [this] { list_->Add(std::make_unique<payrolldata::Type_ExtCis_obj>()); },
                     [&](int grid_row, int i) {
                       payrolldata::Type_ExtCis_obj& record = *list_->RecordAt(i);
                       for (const auto& [ident, grid_col] : columns) {
                         if (grid_col <= 0) continue;
                         (void)record.SetItemByKey(ident, core::TrimSpaces(g.GetCells(grid_col, grid_row)));
                       }
                     }});
  return payrolldata::NoteListSave(watch_, *list_, list_->SaveAll());
}

// Uses the same watch_ that SaveChanges reports its result to, so the two must keep sharing it.
bool TecnKovraRoluj::LockData() { return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*list_)); }
bool TecnKovraRoluj::UnlockData() { return list_->EndEdit(); }

void TecnKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                     tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void TecnKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&, std::string&,
                                     const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
}

// Replaces whatever the vector held: with the current row's ID 12 it becomes just "12". Without a
// current ID the vector stays as it was, and the form closes all the same.
void TecnKovraRoluj::ExecuteAction(int) {
  std::vector<std::int32_t> ids;
  GetCurrentRowInteger("ID", ids);
  if (choice_ != nullptr && !ids.empty()) choice_->assign(1, std::to_string(ids.front()));
  if (Form) Form->close();
}

void OpenPayrollCodeList(const std::string& form_key, bool read_only, const std::string& parameter_text, int list,
                         tableview::TExtTableIndexFilter* table_view, std::vector<std::string>* choice, int mode) {
  if (list != kFunctionCodeList) {
    ShowCodeListOpeningFailure(" Číselník", "číselník se nenačetl - číselník č. " + std::to_string(list) + " " +
                                                 form_key);
    return;
  }
  const bool choosing = mode == 4;
  const std::string title = std::string(kFunctionsTitle) + (choosing ? kChoiceTitleSuffix : "");
  TFunctionsState& st = PayrollCodeListState();
  if (!CreateScreen(st, title, table_view, [&](tableview::TExtTableIndexFilter* view) {
        return std::make_unique<TecnKovraRoluj>(view, choosing, choice);
      }))
    return;
  TecnKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  const bool view_only = choosing || read_only || !CodeListMayEdit();
  // Modes 5, 6 and 14 are folded into 4 only for the form. `choosing` was taken from the unfolded
  // mode, so mode 14 keeps its own frames and can still be edited, given the right.
  const int form_mode = mode == 5 || mode == 6 || mode == 14 ? 4 : mode;
  const tableview::TFrameOptions frames = mode == 14  ? tableview::TFrameOptions{7, 1, 1, 0, 0, 0}
                                          : choosing ? tableview::TFrameOptions{2, 1, 1, 0, 0, 0}
                                                     : tableview::TFrameOptions{1, 0, 1, 0, 0, 0};
  s.BuildForm(form_key, "Kovradesk", title, true, kFunctionsMaxRows, view_only, !choosing, true, 1, 1,
              parameter_text, form_mode, nullptr, frames, nullptr, kFunctionsHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = kFunctionsMaxRows;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = !choosing;
  }
  // The "--" entry leads every list and is never stored.
  s.SetRowEditable(1, false);
  (void)s.ShowModalAndSave();
}

// Works on the context current at the time of the call, so it must be the one the screen was
// opened in.
bool ClosePayrollCodeList() { return CloseScreen(PayrollCodeListState()); }

TecnKovraRoluj* PayrollCodeListScreen() { return PayrollCodeListState().screen.get(); }

}  // namespace pel::codelists
