/*
 * Shows and edits the table that turns input codes of the attendance file into deviation codes.
 * Opening makes a table view and a screen over it, declares the columns, builds the form and runs
 * it modally; closing must follow, and the registered opener pairs the two even when an exception
 * passes through. The grid is filled from table_, and SaveChanges carries it back by row position
 * before storing the table. Screen and view live in a state kept by the application context, which
 * the open, close and accessor functions share.
 */
#include "editors/monthly/deviations/forms/DeviationConverter.h"

#include <cstdint>
#include <memory>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "mainwindow/engine/TableDispatch.h"
#include "base/app/AppContext.h"
#include "payrolldata/accounting/deviation_conversion.h"
#include "payrolldata/monthly/month_input_file.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"
#include "ui/grid/KovraGrid.h"

namespace pel::editors::deviations {

namespace {

// The screen with the bare table view it always makes for itself.
struct TConverterState : tableview::TParamsScreenState<TPrevOdchKovraRoluj> {
  // The screen gets a raw pointer to this view, so the view is released only once the screen is
  // closed or has failed to open.
  std::unique_ptr<tableview::TExtTableIndexFilter> view;
};

TConverterState& State() { return pel::base::CurrentAppContext().LayerState<TConverterState>(); }

}  // namespace

TPrevOdchKovraRoluj::TPrevOdchKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  // Must come first: the table below is built on the deviation list that this call provides.
  data->EnsureDeviations();
  table_ = std::make_unique<payrolldata::TObjectListPrevOdch>(data->EOLOdchylky.get());
  // Counts at each call, so entries added or deleted later are seen.
  RowSource = [this] { return table_->Count(); };
  // The table's order decides which of two equal input codes the import
  // takes: the rows stay in it.
  SortOnOpen = false;
}

// The form goes while table_ and picks_ still exist; by the time the base destructor runs, both
// are gone and this class's overrides are no longer reached.
TPrevOdchKovraRoluj::~TPrevOdchKovraRoluj() { FreeForm(); }

void TPrevOdchKovraRoluj::DeclareColumns(bool lists) {
  if (lists && DataObject != nullptr && DataObject->EOLOdchylky) {
    picks_.Fill(*DataObject->EOLOdchylky);
    PickIndexObjects = true;
  }
  // Without filled picks both code columns are declared with no list, link or group, and so take
  // plain text.
  const bool with_codes = !picks_.group.empty();
  const ui::TStringList* group = with_codes ? &picks_.group : nullptr;
  // Only the input code must be filled: an entry whose deviation kind is
  // gone is kept without a link.
  const auto column = [this, group](const char* ident, const char* caption, const char* hint, int width,
                                    int max_length, const char* mask, std::uint8_t format, std::uint8_t align,
                                    const ui::TStringList* values, bool required) {
    // The presence of a value list alone decides whether a column is linked: the link, its unit
    // and the group are set together or not at all.
    const bool linked = values != nullptr;
    AddColumn(ui::TSloupecRol::CreateFull(ident, caption, mask, width, align, ident, format, max_length, true,
                                          linked ? 1 : 0, linked ? kDeviationCodeUnit : 228, values, hint,
                                          linked ? ident : "", linked ? group : nullptr, false, required, 0));
  };
  column("POdVs", "Vstupní kód", "Vstupní kód odchylky, který se importuje ze souboru docházky", 100, 11,
         "!cccccccccc", 1, 0, nullptr, true);
  column("OdKod", "Výstupní kód", "Kód odchylky", 50, 5, "!0000", 0, 1, with_codes ? &picks_.codes : nullptr, false);
  column("OdZkr", "Zkratka kódu odch.", "Zkratka kódu odchylky - H..hod / C..celodenní", 140, 24,
         "!Cccccccccccccccccccccccc", 1, 0, with_codes ? &picks_.abbreviations : nullptr, false);
}

void TPrevOdchKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // Rows count from 0 here; one outside the table leaves the text empty.
  if (row < 0 || row >= table_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(table_->RecordAt(row)->ItemText(id));
}

// Entries are matched to rows by position, not by code. Removing the first of three rows rewrites
// the first two entries with what is now in the grid and deletes the third, which keeps the table
// in the grid's order.
bool TPrevOdchKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const auto cell = [&](const char* ident, int grid_row) {
    // Data columns start at grid column 1, so an index of -1 becomes 0 and the cell reads as
    // empty.
    const int col = ColumnIndexByName(ident) + 1;
    return col > 0 ? core::TrimRepeated(" ", g.GetCells(col, grid_row), false, true) : std::string();
  };
  const auto write = [&](int grid_row, int index) {
    payrolldata::Type_PrevOdch_obj& entry = *table_->RecordAt(index);
    (void)entry.SetItemByKey("POdVs", cell("POdVs", grid_row));
    // A code the deviation list does not hold is kept as no link; the
    // import then takes such an entry's input code as it is.
    int error = 0;
    const std::string code = core::TrimSpaces(cell("OdKod", grid_row));
    const std::int32_t number = code.empty() ? 0 : core::ValInt(code, error);
    // "0012" links code 12. An empty cell, text that ValInt reports as an error, or a number
    // outside 1 to 32767, such as 40000, removes the link.
    if (error != 0 || number < 1 || number > 32767) entry.SetDeviation(nullptr);
    else (void)entry.SetItemByKey("PrevOdchVystup", std::to_string(number));
  };
  const int rows = GetDataRowCount();
  // Deletes from the end so that the remaining indexes stay valid. With five entries and three
  // rows, indexes 4 and 3 go and three entries are rewritten.
  for (int i = table_->Count() - 1; i >= rows; --i) table_->Delete(i);
  const int kept = table_->Count();
  for (int r = 1; r <= kept; ++r) write(r, r - 1);
  // Runs only when the grid has more rows than the table: with three entries and five rows, rows 4
  // and 5 become entries 3 and 4. Each entry must be added before write, which looks it up by
  // index.
  for (int r = kept + 1; r <= rows; ++r) {
    table_->Add(std::make_unique<payrolldata::Type_PrevOdch_obj>(table_->DeviationList()));
    write(r, r - 1);
  }
  return table_->SaveAll();
}

bool TPrevOdchKovraRoluj::LockData() { return table_->BeginEdit(); }
bool TPrevOdchKovraRoluj::UnlockData() { return table_->EndEdit(); }

void TPrevOdchKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik*, int mode, const std::string& alias) {
  mainwindow::OpenTableForm(unit, !editable, alias, data, nullptr, mode);
}

// Accepts every typed value; an output code that gives no usable number is dealt with in
// SaveChanges, where it becomes an entry without a link.
void TPrevOdchKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                          std::string&, const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
}

core::TObject* TPrevOdchKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  // The index is a position in picks_, so it is used only when the picks were filled and the
  // column is a code column; otherwise the base class answers.
  if (!picks_.group.empty() && TDeviationCodePicks::IsCodeColumn(ident)) return picks_.At(index);
  return TKovraRol::GetPickListObject(col, index, text);
}

void TPrevOdchKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  // Cleared first, so the cell becomes empty if no text is supplied for the object.
  text.clear();
  (void)TDeviationCodePicks::CellText(object, alias, text);
}

void OpenDeviationConverterTable(const std::string& table_code, bool read_only, const std::string& parameter_text,
                                 core::TObject* selection, int mode) {
  TConverterState& st = State();
  const bool opened = st.Open(kDeviationConverterTitle, [&st] {
    // Made before the screen, whose constructor dereferences the view at once.
    st.view = std::make_unique<tableview::TExtTableIndexFilter>();
    return std::make_unique<TPrevOdchKovraRoluj>(st.view.get());
  });
  if (!opened) {
    // The view may already have been made when opening fails, so it is dropped here.
    st.view.reset();
    return;
  }
  TPrevOdchKovraRoluj& s = *st.screen;
  // Only a negative mode fills the code lists. The columns have to be declared before BuildForm
  // lays out the grid.
  s.DeclareColumns(mode < 0);
  s.BuildForm(table_code, "Kovradesk", kDeviationConverterTitle, !read_only, kDeviationConverterMaxRows, read_only,
              !read_only, true, 1, 1, parameter_text, mode, selection, tableview::TFrameOptions{1, 1, 1, 0, 0, 0},
              nullptr, kDeviationConverterHelpContext, true);
  // These settings need the built form and have to be in place before the modal run below.
  if (s.Form) {
    s.Form->FMaxRows = kDeviationConverterMaxRows;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = !read_only;
  }
  (void)s.ShowModalAndSave();
}

bool CloseDeviationConverterTable() {
  TConverterState& st = State();
  // The screen is closed before its view is released, and the result is kept so that it can still
  // be answered afterwards.
  const bool closed = tableview::CloseScreenAndParams(st);
  st.view.reset();
  return closed;
}

TPrevOdchKovraRoluj* DeviationConverterScreen() { return State().screen.get(); }

void RegisterDeviationConverterTableForm() {
  tableview::RegisterTableFormOpener(kDeviationConverterForm, [](const tableview::TTableFormCall& c) {
    try {
      OpenDeviationConverterTable(c.table_code, c.read_only, c.parameter, nullptr, c.mode);
    } catch (...) {
      (void)CloseDeviationConverterTable();
      // Rethrown after closing, so the caller sees the error while the shared state does not keep
      // a half-opened screen.
      throw;
    }
    return CloseDeviationConverterTable();
  });
}

}  // namespace pel::editors::deviations
