/*
 * Runs the screen that assigns accounting groups to wage types. ShowWageAccountingTable creates
 * the screen object, declares its columns, builds the form and runs it modally, in that order. The
 * screen works by reference on four lists of the data object: it reads cell texts from the
 * accounting list and writes the grid back into that list on saving. Edited and loaded cells both
 * pass through the same insurer rule, and a check across the rows guards the save. The screen's
 * state hangs on the current application context, so the open and close functions reach the same
 * object.
 */
#include "codelists/forms/WageAccountingTable.h"

#include <QTableWidget>
#include <optional>
#include <stdexcept>

#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "mainwindow/frames/FrameDolni.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::codelists {

namespace {

using TWageAccountingState = TScreenState<TMzZuctUcKovraRoluj>;

// A struct local to a function is a type of its own, so this slot stays apart from the equally
// named TSlot of another screen.
TWageAccountingState& WageAccountingTableState() {
  struct TSlot {
    TWageAccountingState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// All four lists are checked here although only one is returned: the constructor dereferences the
// other three right afterwards. That works because list_ is the first of the four members
// declared, so its initializer runs first; moving it below the others would dereference them
// before the load.
payrolldata::TExtObjectListMzZuct& LoadedAccounting(tableview::TExtTableIndexFilter* data) {
  data->EnsureWageItemAccounting();
  if (!data->EOLMzZuct || !data->EOLNazMPol2 || !data->EOLZuctSk || !data->EOLOdvodZdrPoj)
    throw std::runtime_error("the wage-type accounting cannot be read");
  return *data->EOLMzZuct;
}

// "number [name]" or "name [number]" from two parallel lists.
ui::TStringList Aligned(const ui::TStringList& first, const ui::TStringList& second) {
  // The result has one entry for each entry of the first list. "Bonus" with "12" gives "Bonus
  // [12]"; where the second list is shorter the brackets stay empty, as in "Bonus []".
  ui::TStringList out;
  for (std::size_t i = 0; i < first.size(); ++i)
    out.push_back(core::TrimSpaces(first[i]) + " [" + (i < second.size() ? core::TrimSpaces(second[i]) : "") + "]");
  return out;
}

// The columns picked from the wage types: the type's number, stored, and
// its name, which follows the number and is never stored.
enum class WageTypeColumn { Number, Name };
constexpr auto kWageTypeColumns = platform::MakeComputedItems<WageTypeColumn>({
    {"Kod", WageTypeColumn::Number},
    {"Nazev", WageTypeColumn::Name},
});

// Empty for any other column, so callers also use it to ask whether a column belongs to the wage
// type at all.
std::optional<WageTypeColumn> WageTypeColumnOf(const std::string& ident) {
  return kWageTypeColumns.ValueOf(ident);
}

}  // namespace

TMzZuctUcKovraRoluj::TMzZuctUcKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      list_(LoadedAccounting(data)),
      items_(*data->EOLNazMPol2),
      groups_(*data->EOLZuctSk),
      recipients_(*data->EOLOdvodZdrPoj) {
  // Counts at each call, so the number of rows follows the list when records are added, deleted or
  // loaded again.
  RowSource = [this] { return list_.Count(); };
  FrameSettings = std::make_unique<core::TParamFramu>();
  // Three cells in the lower panel: group name, debit account, credit account. RowSelected fills
  // them by position 0, 1 and 2, so both places must keep the same order.
  FrameSettings->AddSettings(nullptr, nullptr, nullptr, nullptr,
                             std::make_unique<mainwindow::TFDolniNastGrid>(
                                 std::vector<int>{250, 100, 100},
                                 std::vector<std::string>{"Název zúčtovací skupiny", "Účet MD", "Účet D"}, 2),
                             nullptr, nullptr);
  CheckLoadedData = true;
  PickIndexObjects = true;
}

// The form is freed while the members still live. The columns were given the addresses of the pick
// lists, and the form a raw pointer to the frame settings; members are destroyed only after this
// body.
TMzZuctUcKovraRoluj::~TMzZuctUcKovraRoluj() { FreeForm(); }

// With 60 wage types and 7 recipients the limit is 69 rows. The recipients are added because one
// wage type may stand on a row for each insurer.
int TMzZuctUcKovraRoluj::MaxRows() const { return items_.Count() + recipients_.Count() + 2; }

void TMzZuctUcKovraRoluj::DeclareColumns(bool lists) {
  if (lists) {
    // Both lists come from items_, and GetPickListObject uses a picked position directly as a
    // record index in items_. Sorting or filtering them here would make a pick return the wrong
    // wage type.
    const ui::TStringList names = items_.NameList(), numbers = items_.NumberList();
    names_ = Aligned(names, numbers);
    numbers_ = Aligned(numbers, names);
    insurers_ = recipients_.InsurerPickList(false);
    group_texts_ = groups_.GroupTextList();
    // Names the two columns that describe the same wage type. Only columns of group 96 receive it,
    // and PickObjectToCellText can supply the text of either from one picked object.
    links_ = {"Kod", "Nazev"};
  }
  const auto add = [&](const std::string& ident, const std::string& long_caption, const std::string& short_caption,
                       int width, int max_length, std::string mask, bool editable, bool unique, std::uint8_t group,
                       const ui::TStringList* values, std::uint8_t kind, std::uint8_t format, std::uint8_t align,
                       int pick_width) {
    // Without lists a column gets no values, no list name and no links, so it is declared with the
    // same widths and masks but nothing to pick from.
    const bool with_list = lists && values != nullptr;
    auto column = ui::TSloupecRol::Create(ident, short_caption, std::move(mask), width, align, ident, format,
                                          max_length, editable, kind, group, with_list ? values : nullptr,
                                          long_caption, with_list ? ident : "",
                                          with_list && group == 96 ? &links_ : nullptr, unique, true);
    column->PickListWidth = pick_width;
    AddColumn(std::move(column));
  };
  add("Kod", "Kód - druh mzdy", "Druh", 50, 4, "!990", true, false, 96, &numbers_, 1, 0, 1, 280);
  add("Nazev", "Název kódu mzdové položky", "Název kódu mzdové položky", 290, 45, "!C" + std::string(43, 'c'), true,
      false, 96, &names_, 1, 1, 0, 40);
  // Declared as not editable; ApplyInsurerRule opens the cell row by row where the wage type calls
  // for it.
  add("KodPojistovna", "Kód zdravotní pojišťovny", "Kód z.p.", 60, 4, "!0000", false, true, 3, &insurers_, 1, 0, 1,
      170);
  params::TParam& p = params::CompanyParams();
  const char* categories[] = {"THPr", "THPp", "Ucni", "OstR", "OstP"};
  // The position in the array picks the captions: "THPr" at 0 reads PKZN1 and PKZZ1, "OstP" at 4
  // reads PKZN5 and PKZZ5. Reordering the array would put captions over the wrong categories,
  // while the cells would still be stored under the idents.
  for (int i = 0; i < 5; ++i) {
    const std::string digit = std::to_string(i + 1);
    add(categories[i], p.ItemText("PKZN" + digit), p.ItemText("PKZZ" + digit), 50, 4, "!990", true, false, 8,
        &group_texts_, 1, 0, 1, 190);
  }
  add("Spol", "Zúčt.skupiny pro společníky", "Spol", 50, 4, "!990", true, false, 8, &group_texts_, 1, 0, 1, 190);
  add("DPČ", "Dohoda o pracovní činnosti", "DPČ", 50, 4, "!990", true, false, 8, &group_texts_, 1, 0, 1, 190);
  add("DPP", "Dohoda o provedení práce", "DPP", 50, 4, "!990", true, false, 8, &group_texts_, 1, 0, 1, 190);
}

void TMzZuctUcKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // The form may have room for more rows than there are records, so a row past the end gives an
  // empty text instead of an access outside the list.
  if (row < 0 || row >= list_.Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(list_.RecordAt(row)->ItemText(id));
}

bool TMzZuctUcKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  // Copies one grid row into record i. The two numbers are passed separately because grid rows
  // start below the heading while records count from 0.
  const auto write = [&](int grid_row, int i) {
    payrolldata::Type_MzZuct_obj& record = *list_.RecordAt(i);
    for (int c = 0; c < Columns.Count(); ++c) {
      const std::string& ident = Columns.Items(c)->Ident;
      // The name follows the wage type.
      if (WageTypeColumnOf(ident) == WageTypeColumn::Name) continue;
      // Grid columns are numbered one higher than declared columns, so a value of 0 or less means
      // the column was not found.
      const int col = ColumnIndexByName(ident) + 1;
      if (col > 0) (void)record.SetItemByKey(ident, core::TrimRepeated(" ", g.GetCells(col, grid_row), false, true));
    }
  };
  // The helper gets both row counts and the means to delete, append and fill a record. A new
  // record is built with the same groups, recipients and wage types the screen works on, so these
  // lists must outlive the records.
  WriteGridOverList(GetDataRowCount(), list_.Count(),
                    {[this](int i) { list_.Delete(i); },
                     [this] {
                       list_.Add(std::make_unique<payrolldata::Type_MzZuct_obj>(&groups_, &recipients_, &items_));
                     },
                     write});
  // The result of saving is kept before the per-centre accounting is read again, and that reading
  // happens even when the save failed: records may already have been deleted or added above, and
  // the per-centre data points at them.
  const bool saved = payrolldata::NoteListSave(watch_, list_, list_.SaveAll());
  ReloadPerCentre();
  return saved;
}

void TMzZuctUcKovraRoluj::ReloadPerCentre() {
  tableview::TExtTableIndexFilter* view = GetDataFilter();
  // Only a per-centre list that already exists is read again; none is created here.
  if (view != nullptr && view->EOLMzZuctSk) (void)view->EOLMzZuctSk->Load(nullptr);
}

bool TMzZuctUcKovraRoluj::LockData() {
  // The reload step covers the dependent per-centre list as well, since loading replaces the
  // records it points at. Success is judged by the main list alone.
  return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(list_, [this] {
                            const bool loaded = list_.Load(nullptr) == core::LoadResult::Loaded;
                            ReloadPerCentre();
                            return loaded;
                          }));
}
bool TMzZuctUcKovraRoluj::UnlockData() { return list_.EndEdit(); }

void TMzZuctUcKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

std::string TMzZuctUcKovraRoluj::WageTypeOfName(const std::string& text) {
  // The last " [" is taken, so a name may contain brackets itself. For "Bonus [12]" it is found at
  // 5, and two characters from position 7 give "12".
  const std::size_t open = text.rfind(" [");
  if (open != std::string::npos && !text.empty() && text.back() == ']')
    return core::TrimSpaces(text.substr(open + 2, text.size() - open - 3));
  // A text without the bracketed ending is compared with the whole trimmed name. If two wage types
  // share a name, the first in the list wins.
  for (int i = 0; i < items_.Count(); ++i) {
    payrolldata::Type_NazMPol_obj* item = items_.RecordAt(i);
    if (item != nullptr && core::TrimSpaces(item->ItemText("Nazev")) == text) return std::to_string(item->GetNumber());
  }
  return {};
}

void TMzZuctUcKovraRoluj::ApplyInsurerRule(int grid_row, const std::string& wage_type) {
  const int col = ColumnIndexByName("KodPojistovna") + 1;
  // An empty wage type changes nothing, and grid row 0 is the heading.
  if (col <= 0 || wage_type.empty() || grid_row < 1) return;
  const bool takes = WageTypeTakesInsurer(wage_type);
  // The two calls count differently: SetCellEditable takes the column and a data row from 0,
  // SetGridCellText the grid row and then the column. Grid row 3 is therefore data row 2 in the
  // first call and stays 3 in the second.
  SetCellEditable(col, grid_row - 1, takes);
  if (!takes) SetGridCellText(grid_row, col, "--");
}

void TMzZuctUcKovraRoluj::CheckEditedCell(int, int row, bool, std::string&, bool& accepted, const std::string& alias,
                                          std::string& text, const tableview::TRolTexts&,
                                          const tableview::TRolTexts&) {
  // Typing is never refused here; combinations of wage type and insurer are judged for all rows
  // together in CheckBeforeSave.
  accepted = true;
  const std::string trimmed = core::TrimSpaces(text);
  if (trimmed.empty()) return;
  // A name not chosen from the list and naming no wage type leaves the
  // insurer cell as it is.
  if (alias == "Kod") ApplyInsurerRule(row, trimmed);
  if (alias == "Nazev") ApplyInsurerRule(row, WageTypeOfName(trimmed));
}

int TMzZuctUcKovraRoluj::PreviousRowValueMode(const std::string&, std::string&) { return 3; }

void TMzZuctUcKovraRoluj::CheckLoadedCell(int, int row, int, std::string&, bool& accepted, const std::string& alias,
                                          const std::string& text, const tableview::TRolTexts&,
                                          const tableview::TRolTexts&) {
  accepted = true;
  const std::string trimmed = core::TrimSpaces(text);
  // The number alone decides, so the name column needs no second call for the same row.
  if (alias == "Kod" && !trimmed.empty()) ApplyInsurerRule(row, trimmed);
}

void TMzZuctUcKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr) return;
  const int wage_col = ColumnIndexByName("Kod") + 1;
  const int insurer_col = ColumnIndexByName("KodPojistovna") + 1;
  std::vector<std::string> wage_types, insurers;
  // Starts at 1 to skip the heading. Both vectors get an entry for every row, even when a column
  // is missing, so that equal positions always mean the same grid row.
  for (int r = 1; r < grid->RowCount(); ++r) {
    wage_types.push_back(wage_col > 0 ? grid->GetCells(wage_col, r) : std::string());
    insurers.push_back(insurer_col > 0 ? grid->GetCells(insurer_col, r) : std::string());
  }
  const TWageAccountingVerdict v = CheckWageAccountingRows(wage_types, insurers);
  if (!v.accepted) {
    accepted = false;
    // The verdict names a column by ident, which is turned into a grid column so that the caller
    // learns which cell is at fault.
    col = ColumnIndexByName(v.column) + 1;
    row = v.row;
    core::ShowInfoBox(v.message, 'W');
    return;
  }
  // The general check runs only after the wage-type rules have passed, and it can still refuse the
  // save.
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

void TMzZuctUcKovraRoluj::RowSelected(core::TObject*, const tableview::TRolTexts&, int, int grid_col, int grid_row) {
  auto* panel = Form ? dynamic_cast<mainwindow::TFrameDolni5S*>(Form->FBottomFrame) : nullptr;
  if (panel == nullptr) return;
  const auto hide = [panel] { panel->grTab->hide(); };
  const std::string ident = grid_col > 0 ? Form->Stringgrid->GetColumnName(grid_col) : std::string();
  // Only the category columns hold a group number; on the wage type or insurer columns the panel
  // is hidden.
  if (payrolldata::CategoryIndex(ident) < 1) return hide();
  const std::string text = core::TrimSpaces(Form->Stringgrid->GetCells(grid_col, grid_row));
  int error = 0;
  const std::int32_t number = text.empty() || text == "--" || text == "0" ? 0 : core::ValInt(text, error);
  // The range is tested before the number is narrowed to one byte. Without it 257 would become 1
  // and the panel would show the accounts of another group.
  if (number <= 0 || number > 255 || error != 0) return hide();
  payrolldata::Type_ZuctSk_obj* group = groups_.FindByNumber(static_cast<std::uint8_t>(number));
  if (group == nullptr) return hide();
  panel->SetSumCell(0, core::TrimSpaces(group->ItemText("Nazev")));
  panel->SetSumCell(1, core::TrimSpaces(group->ItemText("UceMD")));
  panel->SetSumCell(2, core::TrimSpaces(group->ItemText("UcetD")));
  panel->grTab->show();
}

core::TObject* TMzZuctUcKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  if (WageTypeColumnOf(ident).has_value()) return index >= 0 && index < items_.Count() ? items_.RecordAt(index) : nullptr;
  if (index > 0) return index < list_.Count() ? list_.RecordAt(index) : nullptr;
  return TKovraRol::GetPickListObject(col, index, text);
}

void TMzZuctUcKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  auto* item = dynamic_cast<payrolldata::Type_NazMPol_obj*>(object);
  // An object that is no wage type, or none at all, leaves the text empty, as does a column other
  // than number or name.
  if (item == nullptr) return;
  const std::optional<WageTypeColumn> column = WageTypeColumnOf(alias);
  if (column == WageTypeColumn::Number) text = std::to_string(item->GetNumber());
  if (column == WageTypeColumn::Name) text = core::TrimSpaces(item->ItemText("Nazev"));
}

void ShowWageAccountingTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             int mode, core::TObject* selection, tableview::TExtTableIndexFilter* table_view) {
  TWageAccountingState& st = WageAccountingTableState();
  if (!CreateScreen(st, kWageAccountingTitle, table_view,
                    [](tableview::TExtTableIndexFilter* view) { return std::make_unique<TMzZuctUcKovraRoluj>(view); }))
    return;
  TMzZuctUcKovraRoluj& s = *st.screen;
  // Pick lists are built for negative modes only. The columns have to exist before BuildForm is
  // called.
  s.DeclareColumns(mode < 0);
  s.ComputeWidths = false;
  const int max_rows = s.MaxRows();
  // The frame settings go in as a raw pointer; the screen keeps ownership.
  s.BuildForm(form_key, "Kovradesk", kWageAccountingTitle, false, max_rows, read_only, true, true, 1, 1,
              parameter_text, mode, selection, tableview::TFrameOptions{1, 1, 1, 0, 7, 0}, s.FrameSettings.get(),
              kWageAccountingHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = max_rows;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = true;
  }
  (void)s.ShowModalAndSave();
}

bool CloseWageAccountingTable() { return CloseScreen(WageAccountingTableState()); }

TMzZuctUcKovraRoluj* WageAccountingScreen() { return WageAccountingTableState().screen.get(); }

}  // namespace pel::codelists
