/*
 * Runs the modal editing of the converter entries from opening to saving. OpenWageConverterTable
 * creates the screen in the current context's state, declares the columns and builds the form;
 * CloseWageConverterTable frees it. The screen owns two lists: the wage items, which feed the pick
 * lists, and the converter entries bound to them, which feed the cells through GetCellText.
 * SaveChanges goes the other way, writing the grid over the entries before the list is saved.
 * LockData and SaveChanges share watch_, so both must work on the same screen object.
 */
#include "codelists/forms/EmvTable.h"

#include <optional>
#include <stdexcept>

#include "codelists/forms/CodeListScreen.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "params/users/user_rights.h"
#include "payrolldata/wageitems/WageItemColumns.h"
#include "platform/bytes/computed_items.h"

namespace pel::codelists {

namespace {

using TEmvState = TScreenState<TEmvKovraRoluj>;

// The state is looked up in the current application context at each call, not kept in a static.
// TSlot is local to this function, so other code cannot name the type that selects the slot.
TEmvState& EmvTableState() {
  struct TSlot {
    TEmvState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The columns picked from the wage items: the item's number, stored, and
// its abbreviation, which follows the number and is never stored.
using payrolldata::WageItemColumn;
using payrolldata::WageItemColumnOf;

}  // namespace


TEmvKovraRoluj::TEmvKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      items_(std::make_unique<payrolldata::TExtObjectListNazMPol>()) {
  // The converter binds its entries to the wage items, so the items come
  // first; both are read anew for every screen, so that a table another
  // user saved meanwhile is never overwritten by a stale copy.
  if (items_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the wage items cannot be read");
  // The entries keep a plain pointer to the wage items. Members are destroyed in reverse order of
  // declaration, so items_ must stay declared before list_ to outlive it.
  list_ = std::make_unique<payrolldata::TObjectListEmv>(items_.get());
  RowSource = [this] { return list_->Count(); };
  PickIndexObjects = true;
}

// This class's members are gone before the base destructor runs, so leaving the form to the base
// would be too late.
TEmvKovraRoluj::~TEmvKovraRoluj() {
  // The form goes before the lists its columns point into.
  FreeForm();
}

// Must run before the columns are created, since they take pointers to these member lists.
// GetPickListObject uses the chosen position as an index into items_, so the number and
// abbreviation lists have to keep the order of items_.
void TEmvKovraRoluj::BuildValueLists() {
  numbers_.clear();
  for (int n = 1; n <= 999; ++n) numbers_.push_back(std::to_string(n));
  item_numbers_ = items_->NumberList();
  item_abbreviations_ = items_->AbbreviationList();
  links_ = {"ZkrMP", "Kod"};
}

void TEmvKovraRoluj::DeclareColumns(bool lists) {
  if (lists) BuildValueLists();
  const auto column = [&](const char* ident, const char* caption, std::string mask, int width, std::uint8_t align,
                          std::uint8_t format, int max_length, std::uint8_t editor, std::uint8_t group,
                          const ui::TStringList* values, const char* hint, const char* lookup, bool required) {
    // With lists on, "Kod" gets its values, its lookup name and links_; "EmvEm" gets its values
    // but no links, being in group 228; "EmvNa" passes no values and stays a plain column. With
    // lists off, all four are plain.
    const bool with_list = lists && values != nullptr;
    // Columns of the pick group carry the group's link list.
    AddColumn(ui::TSloupecRol::Create(ident, caption, std::move(mask), width, align, ident, format, max_length, true,
                                      editor, group, with_list ? values : nullptr, hint, with_list ? lookup : "",
                                      with_list && group != 228 ? &links_ : nullptr, false, required));
  };
  column("EmvEm", "EMV", "!000", 40, 1, 0, 4, 2, 228, &numbers_, "EMV", "", true);
  column("EmvNa", "Název mzdové položky EMV", "!C" + std::string(69, 'c'), 200, 0, 1, 71, 0, 228, nullptr,
         "Název mzdové položky EMV", "", false);
  column("Kod", "Mz. pol.", "!000", 40, 2, 0, 3, 1, 4, &item_numbers_, "Kód mzdové položky", "Kod", true);
  column("ZkrMP", "Zkratka kódu m.pol", "!Ccccccccccccc", 100, 0, 1, 14, 1, 4, &item_abbreviations_,
         "Zkratka kódu mzdové položky", "ZkrMP", true);
}

void TEmvKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // A row outside the list gives an empty cell, which is why the text is cleared first.
  if (row < 0 || row >= list_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(list_->RecordAt(row)->ItemText(id));
}

// Entries are not searched by ID on this screen; the answer is -1 for every argument.
int TEmvKovraRoluj::FindRowById(int) { return -1; }

bool TEmvKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  std::vector<std::pair<std::string, int>> columns;
  for (int c = 0; c < Columns.Count(); ++c) {
    const std::string& ident = Columns.Items(c)->Ident;
    // Cells are found by column name, so the saving does not depend on the display order. The grid
    // column is one higher than the index: index 0 is grid column 1, and an answer of -1 becomes
    // 0, which write_row skips.
    columns.emplace_back(ident, ColumnIndexByName(ident) + 1);
  }
  const auto write_row = [&](int grid_row, payrolldata::Type_Emv_obj& record) {
    for (const auto& [ident, grid_col] : columns) {
      if (grid_col <= 0) continue;
      // The abbreviation follows the wage item; only its number is stored.
      if (WageItemColumnOf(ident) == WageItemColumn::Abbreviation) continue;
      (void)record.SetItemByKey(ident, core::TrimSpaces(g.GetCells(grid_col, grid_row)));
    }
  };
  // An appended record is bound to the same wage items as the list. For example, 5 rows over 3
  // records append two, while 2 rows over 3 records delete the last.
  WriteGridOverList(GetDataRowCount(), list_->Count(),
                    {[this](int i) { list_->Delete(i); },
                     [this] { list_->Add(std::make_unique<payrolldata::Type_Emv_obj>(items_.get())); },
                     [&](int grid_row, int i) { write_row(grid_row, *list_->RecordAt(i)); }});
  // SaveAll runs first, as an argument; its result is then noted in the watch that LockData used.
  return payrolldata::NoteListSave(watch_, *list_, list_->SaveAll());
}

bool TEmvKovraRoluj::LockData() {
  // The reload is one of the edit steps, so that editing can start from the stored entries and not
  // from those read at the opening.
  return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*list_, [this] { return list_->Reload(); }));
}

bool TEmvKovraRoluj::UnlockData() { return list_->EndEdit(); }

void TEmvKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                     tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void TEmvKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&, std::string&,
                                     const tableview::TRolTexts&, const tableview::TRolTexts&) {
  // No check is made here: every edit passes, and the message and text stay as they came in.
  accepted = true;
}

core::TObject* TEmvKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  // In a wage-item column index 0 is a real choice, the first item, and an index out of range
  // gives null. In the other columns only an index above 0 means a converter entry; 0 and below go
  // to the base class.
  if (WageItemColumnOf(ident).has_value()) return index >= 0 && index < items_->Count() ? items_->Items(index) : nullptr;
  if (index > 0) return index < list_->Count() ? list_->Items(index) : nullptr;
  return TKovraRol::GetPickListObject(col, index, text);
}

void TEmvKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  // Null or an object of another type leaves the cell empty. One picked item can serve both linked
  // columns: for item number 120 the number column gets "120" and the abbreviation column its
  // trimmed abbreviation.
  auto* item = dynamic_cast<payrolldata::Type_NazMPol_obj*>(object);
  if (item == nullptr) return;
  const std::optional<WageItemColumn> column = WageItemColumnOf(alias);
  if (column == WageItemColumn::Number) text = std::to_string(item->GetNumber());
  if (column == WageItemColumn::Abbreviation) text = core::TrimSpaces(item->ItemText("ZkrMP"));
}

void OpenWageConverterTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                            tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  TEmvState& st = EmvTableState();
  const tableview::TFrameOptions frames{1, 1, 1, 0, 0, 0};
  if (!CreateScreen(st, kEmvTitle, table_view,
                    [](tableview::TExtTableIndexFilter* view) { return std::make_unique<TEmvKovraRoluj>(view); }))
    return;
  TEmvKovraRoluj& s = *st.screen;
  // The dispatcher opens with a negative mode; other callers get the plain
  // columns without drop-down and pick lists.
  s.DeclareColumns(mode < 0);
  // Either condition is enough to bar editing: the edit right cannot lift a caller's read_only.
  const bool view_only = read_only || !CodeListMayEdit();
  s.ComputeWidths = false;
  s.BuildForm(form_key, "Kovradesk", kEmvTitle, true, kEmvMaxRows, view_only, true, true, 1, 1, parameter_text, mode,
              selection, frames, nullptr, kEmvHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = kEmvMaxRows;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = true;
  }
  (void)s.ShowModalAndSave();
}

bool CloseWageConverterTable() {
  return CloseScreen(EmvTableState());
}

// Null when no screen exists. The state keeps ownership, so the pointer must not be used after
// CloseWageConverterTable.
TEmvKovraRoluj* WageConverterScreen() { return EmvTableState().screen.get(); }

}  // namespace pel::codelists
