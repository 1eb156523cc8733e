/*
 * Shows the wage types either as a plain list or as an edit table in which selected indication
 * cells can change. In list mode saving, locking and unlocking report success without doing
 * anything. For editing, the screen may put a freshly loaded table into the data object and keep
 * the former one aside until CloseWageTypeTable puts it back. SelectMarkedWageTypes needs the
 * screen object and the edit table, so it has to run before that close.
 */
#include "codelists/forms/WageTypeTable.h"

#include <algorithm>
#include <stdexcept>

#include "codelists/engine/AccountingTables.h"
#include "codelists/forms/CodeListScreen.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/wageitems/WageItems.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::codelists {

namespace {

using TWageTypeState = TScreenState<TabMzPolKovraRoluj>;

TWageTypeState& WageTypeTableState() {
  struct TSlot {
    TWageTypeState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The columns whose cells are opened or closed one by one; ApplyEditableCells leaves the others as
// declared.
constexpr const char* kIndicationColumns[] = {"ZkrMP", "Nazev", "SocPo", "PruZP", "DoPod"};

// The table the screen works on: the list of wage types, or an edit table
// of load mode 1 in the data object (the former one kept aside).
payrolldata::TExtObjectListNazMPol& PreparedTable(tableview::TExtTableIndexFilter* data, int kind,
                                                  TabMzPolKovraRoluj* screen) {
  if (kind != kWageTypeEditTable) {
    data->EnsureWageItems2();
    if (!data->EOLNazMPol2) throw std::runtime_error("the wage types cannot be read");
    return *data->EOLNazMPol2;
  }
  // A table already loaded in mode 1 is used as it is, and then nothing is set aside or put back
  // later.
  if (!data->EOLNazMPol || data->EOLNazMPol->LoadMode() != 1) {
    auto table = std::make_unique<payrolldata::TExtObjectListNazMPol>();
    table->SetLoadMode(1);
    // Loading goes into a local table first, so a failure throws before the data object has been
    // changed.
    if (table->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the wage types cannot be read");
    // The former table may be null, so ReplacedSet records separately that there is something to
    // put back.
    screen->Replaced = std::move(data->EOLNazMPol);
    screen->ReplacedSet = true;
    data->EOLNazMPol = std::move(table);
  }
  return *data->EOLNazMPol;
}

int VariantCode() {
  // A code supplied by the registered openers takes precedence; the company parameters answer only
  // when no such function is set.
  if (const auto* openers = CurrentCodeListFormOpeners(); openers && openers->wage_type_variant_code)
    return openers->wage_type_variant_code();
  return params::CompanyParams().GetCustomVariantCode();
}

}  // namespace

// PreparedTable runs inside the initializer of table_ and writes to Replaced and ReplacedSet. This
// relies on those two being declared above table_ in the class: declared below it, they would be
// initialized afterwards and lose what was stored.
TabMzPolKovraRoluj::TabMzPolKovraRoluj(tableview::TExtTableIndexFilter* data, int kind)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      list_mode_(kind != kWageTypeEditTable),
      table_(PreparedTable(data, kind, this)) {
  RowSource = [this] { return table_.Count(); };
}

TabMzPolKovraRoluj::~TabMzPolKovraRoluj() { FreeForm(); }

void TabMzPolKovraRoluj::DeclareColumns(bool lists) {
  // The list is a member because the columns receive its address. Without lists they get a null
  // pointer.
  if (lists) yes_no_ = {"A", "N"};
  const ui::TStringList* yes_no = lists ? &yes_no_ : nullptr;
  const auto add = [&](const char* ident, const char* long_caption, const char* short_caption, int width,
                       int max_length, std::string mask, bool editable, bool required, const ui::TStringList* values,
                       std::uint8_t kind, std::uint8_t format, std::uint8_t align) {
    AddColumn(ui::TSloupecRol::Create(ident, short_caption, std::move(mask), width, align, ident, format, max_length,
                                      editable, kind, 228, values, long_caption, "", nullptr, false, required));
  };
  add("Kod", "Kód mzdové položky", "Kód", 42, list_mode_ ? 4 : 3, "!99", false, true, nullptr, 0, 0, 1);
  add("ZkrMP", "Zkratka kódu mzdové položky", "Zkratka kódu m.pol", 100, 14, "!C" + std::string(12, 'c'), false, true,
      nullptr, 0, 1, 0);
  add("Nazev", "Název kódu mzdové položky", "Název kódu mzdové položky", 280, 45, "!C" + std::string(43, 'c'), false,
      false, nullptr, 0, 1, 0);
  add("Dan", "Daň", "Daň", 42, 4, "!CCC", false, true, nullptr, 0, 1, 2);
  add("SocPo", "Sociální a zdravotní pojištění", "SZP", 42, 2, "!C", false, true, yes_no, 2, 1, 2);
  // In the list nothing is saved, so nothing there invites typing.
  add("PruZP", "Průměrný výdělek", "Prům. v.", 52, 2, "!C", !list_mode_, true, yes_no, 2, 1, 2);
  add("DoPod", "Výpočet podílů", "Pod.", 42, 2, "!C", !list_mode_, true, yes_no, 2, 1, 2);
}

void TabMzPolKovraRoluj::ApplyEditableCells(int variant_code) {
  if (list_mode_ || !Form) return;
  // Bounded by both the grid and the table, as either may be shorter. Data row r stands in grid
  // row r + 1, below the heading.
  for (int r = 0; r < GetDataRowCount() && r < table_.Count(); ++r) {
    const int wage_type = table_.RecordAt(r)->GetNumber();
    for (const char* ident : kIndicationColumns) {
      const int col = ColumnIndexByName(ident) + 1;
      // Sets the cell either way, closing it as well as opening it, so a repeated call with
      // another variant code leaves no cell open from the call before.
      if (col > 0) Form->Stringgrid->SetCellEditable(col, r + 1, WageTypeCellEditable(ident, wage_type, variant_code));
    }
  }
  RepaintGrid();
}

void TabMzPolKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= table_.Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(table_.RecordAt(row)->ItemText(id));
}

bool TabMzPolKovraRoluj::SaveChanges() {
  // Reported as success because a plain list has nothing to write.
  if (list_mode_) return true;
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  // No wage type is added or removed: row i is the wage type at place i.
  const int rows = std::min(GetDataRowCount(), table_.Count());
  for (int i = 0; i < rows; ++i) {
    payrolldata::Type_NazMPol_obj& item = *table_.RecordAt(i);
    // Every declared column is written back, including those closed to typing, so the grid text of
    // a closed cell also reaches the record.
    for (int c = 0; c < Columns.Count(); ++c) {
      const std::string& ident = Columns.Items(c)->Ident;
      const int col = ColumnIndexByName(ident) + 1;
      if (col > 0) (void)item.SetItemByKey(ident, core::TrimRepeated(" ", g.GetCells(col, i + 1), false, true));
    }
  }
  return payrolldata::NoteListSave(watch_, table_, table_.SaveAll());
}

bool TabMzPolKovraRoluj::LockData() {
  // In list mode the left side decides and no lock is attempted. Otherwise the editable cells are
  // worked out again as part of taking the table, with the variant code asked for at that moment.
  return list_mode_ || TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(table_),
                                        [this] { ApplyEditableCells(VariantCode()); });
}
bool TabMzPolKovraRoluj::UnlockData() { return list_mode_ || table_.EndEdit(); }

void TabMzPolKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                         tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void TabMzPolKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                         std::string&, const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
}

// The yes/no columns choose from plain texts, so there is no object behind an entry.
core::TObject* TabMzPolKovraRoluj::GetPickListObject(int, int, const std::string&) { return nullptr; }

void ShowWageTypeTable(const std::string& form_key, bool read_only, const std::string& parameter_text, int mode,
                       core::TObject* selection, tableview::TExtTableIndexFilter* table_view, int kind) {
  TWageTypeState& st = WageTypeTableState();
  if (!CreateScreen(st, kWageTypeTitle, table_view,
                    [kind](tableview::TExtTableIndexFilter* view) {
                      return std::make_unique<TabMzPolKovraRoluj>(view, kind);
                    }))
    return;
  TabMzPolKovraRoluj& s = *st.screen;
  const tableview::TFrameOptions frames{static_cast<std::uint8_t>(mode == 4 ? 2 : 1), 1, 1, 0, 0, 0};
  // Mode 9 is passed to the form as 3 and -9 as -1; others go through unchanged. The sign
  // survives, so testing the original mode for pick lists gives the same answer.
  const int form_mode = mode == 9 ? 3 : mode == -9 ? -1 : mode;
  s.DeclareColumns(mode < 0);
  s.ComputeWidths = false;
  // The current count also becomes the form's row limit, in keeping with SaveChanges, which pairs
  // grid rows and wage types by position.
  const int rows = s.RowSource();
  s.BuildForm(form_key, "Kovradesk", kWageTypeTitle, true, rows, read_only, false, true, 1, 1, parameter_text,
              form_mode, selection, frames, nullptr, kWageTypeHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = rows;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = false;
    // Has to follow BuildForm, since the flags are set on cells of the form's grid. In list mode
    // the call returns at once.
    s.ApplyEditableCells(VariantCode());
  }
  (void)s.ShowModalAndSave();
}

bool CloseWageTypeTable() {
  TWageTypeState& st = WageTypeTableState();
  if (!st.screen) return false;
  TabMzPolKovraRoluj& s = *st.screen;
  // The form goes first, while the table it displays still exists; putting the former table back
  // below destroys the one table_ refers to. The closed flag is read after this step and before
  // the screen is destroyed.
  s.FreeForm();
  const bool closed = s.GetClosedFlag() != 0;
  // The edit table the screen loaded gives way to the one it replaced.
  if (s.ReplacedSet) {
    if (tableview::TExtTableIndexFilter* data = s.GetDataFilter()) data->EOLNazMPol = std::move(s.Replaced);
    s.ReplacedSet = false;
  }
  // The screen is released before the view, because its data object may be that view.
  st.screen.reset();
  st.own_view.reset();
  return closed;
}

TabMzPolKovraRoluj* WageTypeScreen() { return WageTypeTableState().screen.get(); }

bool SelectMarkedWageTypes(const std::string& key_column, TWageTypeKey key, int& index_list, std::uint8_t& lock) {
  // Set first, so that every early return leaves -1 as the sign that no index list was made.
  index_list = -1;
  TabMzPolKovraRoluj* s = WageTypeScreen();
  tableview::TExtTableIndexFilter* data = s ? s->GetDataFilter() : nullptr;
  if (s == nullptr || data == nullptr || !data->EOLNazMPol) return false;
  tableview::TRolTexts marked;
  const bool any = s->GetMarkedColumnValues(key_column, marked, lock);
  // Marked texts and keys are both trimmed, so padding in a cell does not prevent a match.
  for (std::string& m : marked) m = core::TrimSpaces(m);
  index_list = data->EOLNazMPol->CreateSortedIndexList(
      [&marked, key](core::TObject* item, std::int32_t& place) {
        if (!key) return false;
        // The place of a wage type is the position of its text among the marked rows. With "12"
        // and "5" marked in that order, "12" gets 0 and "5" gets 1, whatever their order in the
        // table. For a repeated text the first position counts.
        const auto at = std::find(marked.begin(), marked.end(), core::TrimSpaces(key(item)));
        if (at == marked.end()) return false;
        place = static_cast<std::int32_t>(at - marked.begin());
        return true;
      },
      -1);
  // Tells whether a row was marked, not whether a wage type matched: the index list is created in
  // either case, and its number is set even when the result is false.
  return any;
}

}  // namespace pel::codelists
