/*
 * Runs a modal grid over the re-posted wage items of a period, from loading through cell checks
 * and import to saving. The constructor takes employees, wage items and centres from the table
 * view, then reads the stored items, and GetCellText feeds them into the grid. From there the grid
 * holds the working data: edits, picks and imports change its cells, and SaveChanges turns its
 * rows back into items and writes them. A row opens in steps: employee, then wage item, then
 * amount and centre. The screen lives in the state of the application context, so
 * OpenRePostedItems and CloseRePostedItems must be paired.
 */
#include "accounting/forms/RePostedItemsScreen.h"
#include "accounting/forms/AccountingFormOpeners.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "accounting/engine/work_files.h"
#include "core/app/message_box.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/bytes/computed_items.h"
#include "records/dfd/cp_text.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"

namespace pel::accounting {

namespace {

// Member order matters: members are destroyed in reverse, so the screen goes before the view whose
// records it points to. own_view stays null when the caller brings a view of its own.
struct TRePostedState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<TEdUcPoKovraRoluj> screen;
};

TRePostedState& RePostedState() { return pel::base::CurrentAppContext().LayerState<TRePostedState>(); }

// Without a company the answer is no. The parameter is rounded before the test, so 0.4 counts as
// off and 0.5 as on.
bool CompanyKeepsItemsBeforeComputation() {
  params::TParam* company = params::CompanyParamsOrNull();
  if (company == nullptr) return false;
  std::string text;
  double value = 0;
  company->GetItemByKey("P905", text, value);
  return std::lround(value) != 0;
}

// One line of the import file as its cells (";" between them, quotes
// around a cell dropped).
std::vector<std::string> RePostedImportCells(const std::string& line) {
  // Starting with one empty cell makes n separators give n + 1 cells: 12;;5 becomes "12", "", "5",
  // and a trailing semicolon adds an empty last cell. Columns therefore keep their positions when
  // values are missing.
  std::vector<std::string> cells(1);
  for (const char c : line) {
    if (c == ';') cells.emplace_back();
    else if (c != '"') cells.back() += c;
  }
  return cells;
}

// What a picked employee, wage item or centre writes into the cell of its
// column; the columns of each table are also those that offer its pick list.
constexpr auto kEmployeeCells = platform::MakeComputedItems<std::string (*)(master::Type_Kmen_obj&)>({
    {"Hms00", [](master::Type_Kmen_obj& e) { return std::to_string(e.PersonalNumber()); }},
    {"Y1a", [](master::Type_Kmen_obj& e) { return std::to_string(e.PersonalNumber()); }},
    {"Jmeno", [](master::Type_Kmen_obj& e) { return core::TrimSpaces(e.ItemText("Jmeno")); }},
    {"Y1b", [](master::Type_Kmen_obj& e) { return std::to_string(e.ItemInteger("Y1b")); }},
    // The home centre shows the master's own centre, as the cell does once
    // the row is read again.
    {"Y59b", [](master::Type_Kmen_obj& e) { return std::to_string(e.ItemInteger("Y59b")); }},
    {"Y10d", [](master::Type_Kmen_obj& e) { return std::to_string(e.ItemByte("Y10d")); }},
});
// Hms04 is the grid column and Kod the name DeclareColumns gives as its pick item, so both must
// yield the same number. Hms00 and Y1a pair up in the same way for employees.
constexpr auto kWageItemCells = platform::MakeComputedItems<std::string (*)(payrolldata::Type_NazMPol_obj&)>({
    {"Hms04", [](payrolldata::Type_NazMPol_obj& d) { return std::to_string(d.GetNumber()); }},
    {"Kod", [](payrolldata::Type_NazMPol_obj& d) { return std::to_string(d.GetNumber()); }},
    {"ZkrMP", [](payrolldata::Type_NazMPol_obj& d) { return core::TrimSpaces(d.GetAbbreviation()); }},
});
// The centre column belongs to no pick group, so its choice fills one cell and one entry is
// enough.
constexpr auto kCentreCells = platform::MakeComputedItems<std::string (*)(payrolldata::Type_NazUt_obj&)>({
    {"Hms03", [](payrolldata::Type_NazUt_obj& u) { return std::to_string(u.GetNumber()); }},
});

}  // namespace

// The view must outlive the screen, because the pick lists keep plain pointers to its records. The
// lists are loaded before the items, and a file failure leaves the constructor as an exception, so
// no half-loaded screen remains.
TEdUcPoKovraRoluj::TEdUcPoKovraRoluj(tableview::TExtTableIndexFilter* data, int mode)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      before_computation_(mode != -1) {
  // A choice names its object by its place in the column's own list.
  PickIndexObjects = true;
  tableview::TExtTableIndexFilter& view = *DataObject;
  // A view that already has its employee list is used as it is; an empty one is filled for the
  // company's current month, or for month 1 when there is no company.
  if (!view.EOLKmen) {
    const int month = params::CompanyParamsOrNull() ? params::CompanyParams().GetMonth() : 1;
    view.NaplnData_Kmen_MzlPol({}, {}, month, month, 1, false, true, true, true);
  }
  // Copies what the checks need into two lookups: by personal number for what the user enters, and
  // from employee id to personal number for what the file stores.
  for (int i = 0; view.EOLKmen && i < view.EOLKmen->Count(); ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, -1);
    if (e == nullptr) continue;
    RePostedEmployee r;
    r.employee_id = e->EmployeeId();
    r.personal_number = e->PersonalNumber();
    r.name = e->ItemText("Jmeno");
    r.home_centre = e->ItemInteger("Y59b");
    r.work_status = e->ItemByte("Y10d");
    r.processing_category = e->ItemByte("Y1c");
    r.rebate = e->ItemByte("Y23a");
    r.activity_kind = e->ItemByte("Y3f");
    r.concurrent = e->ItemByte("Y3j");
    // emplace keeps the first entry of a key. If two records share number 120, by_number_
    // describes the first one, while both ids still lead to 120 in the other map.
    by_number_.emplace(r.personal_number, r);
    number_of_id_.emplace(r.employee_id, r.personal_number);
  }
  view.EnsureWageItems2();
  // Without a department list the centre column offers nothing to pick;
  // the items can still be kept.
  try {
    view.EnsureUnits();
  } catch (const std::exception&) {
  }
  // Has to follow the loading above, as it walks the loaded lists. When the departments failed to
  // load, departments_ stays empty and DeclareColumns gives the centre column no pick list.
  BuildPickLists();
  const std::string dir = base::StartParams().GetPeriodTabDir(true);
  if (!before_computation_) {
    std::error_code ec;
    // The error code overload keeps a failure from throwing here; opening the file is tried
    // regardless. An existing directory is no error.
    std::filesystem::create_directories(dir, ec);
    // Held until the screen closes: a second screen over the file is refused.
    // Its refusal is a failure of the file layer: the opening message shows
    // why (another user has the items open, the file is damaged).
    try {
      file_ = std::make_unique<RePostedItemsFile>(dir + std::string(kRePostedItemsFile));
      items_ = file_->Read();
    } catch (const AccountingIoError& e) {
      // Translates the file layer's exception into the base type and keeps its text; other
      // exceptions pass through unchanged.
      throw base::TVeryCommonFileStreamException(0, e.what());
    }
  } else if (CompanyKeepsItemsBeforeComputation()) {
    // Read once and not held: file_ stays null in this mode. Without the company parameter items_
    // stays empty and the grid shows no stored rows.
    items_ = ReadRePostedItems(dir + std::string(kRePostedBeforeComputationFile));
  }
  // The count is taken at each call, so it follows items_ after a save has replaced them.
  RowSource = [this] { return ItemCount(); };
}

// Frees the form while the members and overrides of this class still exist. Left to the base
// destructor, calls from the form would no longer reach them.
TEdUcPoKovraRoluj::~TEdUcPoKovraRoluj() { FreeForm(); }

// The pointer leads into by_number_, which is filled in the constructor alone, so it stays valid
// as long as the screen does. Null means that no employee has the number.
const RePostedEmployee* TEdUcPoKovraRoluj::EmployeeOfNumber(std::int32_t personal_number) const {
  const auto found = by_number_.find(personal_number);
  return found == by_number_.end() ? nullptr : &found->second;
}

// An empty text stands for a number of zero or less, a missing wage item list and an unknown item
// alike. ImportGrid relies on this to recognise unknown items.
std::string TEdUcPoKovraRoluj::WageItemAbbreviation(int number) const {
  if (number <= 0 || !DataObject || !DataObject->EOLNazMPol2) return {};
  payrolldata::Type_NazMPol_obj* item = DataObject->EOLNazMPol2->FindByNumber(number);
  return item ? item->GetAbbreviation() : std::string();
}

// Texts and object pointers are added in the same pass, so one index means the same record in
// numbers_, names_ and pick_employees_, and likewise in codes_, abbreviations_ and pick_items_.
// GetPickListObject depends on this: sorting or filtering one list alone would make a choice
// return another record.
void TEdUcPoKovraRoluj::BuildPickLists() {
  tableview::TExtTableIndexFilter& view = *DataObject;
  for (int i = 0; view.EOLKmen && i < view.EOLKmen->Count(); ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, -1);
    if (e == nullptr) continue;
    const std::string number = std::to_string(e->PersonalNumber());
    const std::string name = core::TrimSpaces(e->ItemText("Jmeno"));
    const std::string status = " St.(" + std::to_string(e->ItemByte("Y10d")) + ")";
    // Number 120 with status 1 reads "120 [Name St.(1)]" here and "Name [120 St.(1)]" in the list
    // by name.
    numbers_.push_back(number + " [" + name + status + "]");
    names_.push_back(name + " [" + number + status + "]");
    pick_employees_.push_back(e);
  }
  for (int i = 0; view.EOLNazMPol2 && i < view.EOLNazMPol2->Count(); ++i) {
    payrolldata::Type_NazMPol_obj* item = view.EOLNazMPol2->RecordAt(i);
    if (item == nullptr) continue;
    const std::string number = std::to_string(item->GetNumber());
    const std::string abbreviation = core::TrimSpaces(item->GetAbbreviation());
    codes_.push_back(number + " [" + abbreviation + "]");
    abbreviations_.push_back(abbreviation + " [" + number + "]");
    pick_items_.push_back(item);
  }
  // No pointer list is built for centres; GetPickListObject applies the chosen index to EOLNazUt
  // itself, so both must keep the same order.
  if (view.EOLNazUt) view.EOLNazUt->FillNumberNameList(departments_);
  employee_group_ = {"Y1a", "Jmeno", "NUT02", "Y1b", "Y10d"};
  code_group_ = {"ZkrMP", "Kod"};
}

// Must run before the form is built and before Frames, which looks up the amount column. The field
// names given here are the keys that the cell checks, GetCellText and the pick tables use, so
// renaming one means changing it there too.
void TEdUcPoKovraRoluj::DeclareColumns() {
  // Each pick group is a related table of its own, so a choice fills its own
  // columns only: an employee chosen keeps the wage item, and back.
  constexpr std::uint8_t kEmployeeTable = 6, kWageItemTable = 4, kNoTable = 228;
  const auto column = [&](const char* field, const char* caption, const char* hint, const char* mask, int length,
                          int width, std::uint8_t format, std::uint8_t align, bool editable,
                          const ui::TStringList* picks, const ui::TStringList* group, const char* pick_item,
                          int pick_width) {
    // The group is recognised by the address of the member, not by its contents, so a copy of
    // employee_group_ passed here would fall through to kNoTable.
    const std::uint8_t table = group == &employee_group_ ? kEmployeeTable
                               : group == &code_group_   ? kWageItemTable
                                                         : kNoTable;
    auto c = ui::TSloupecRol::Create(field, caption, mask, width, align, field, format, length, editable,
                                     picks ? 1 : 0, table, picks, hint, group ? pick_item : "", group, false, false);
    c->PickListWidth = pick_width;
    AddColumn(std::move(c));
  };
  // In the mode before the computation every column is declared closed, and ApplyRowCellStates
  // returns early there so that it opens none again.
  const bool editable = !before_computation_;
  column("Hms00", "Os.Číslo", "Osobní číslo zaměstnance", "!000000", 7, 60, 0, 1, editable, &numbers_,
         &employee_group_, "Y1a", 190);
  column("Jmeno", "Příjmení a Jméno", "Příjmení a jméno zaměstnance", "!Cccccccccccccccccccccccccccc", 29, 200, 1, 0,
         editable, &names_, &employee_group_, "Jmeno", 50);
  column("Hms04", "Kód", "Kód mzdové položky", "!99", 3, 40, 0, 1, editable, &codes_, &code_group_, "Kod", 170);
  column("Hms10", "Kč", "Částka mzdové položky", "!#######", 8, 140, 0, 1, editable, nullptr, nullptr, "", 0);
  column("Hms03", "Nové nákl. stř.", "Středisko pro přeúčtování", "!999990", 7, 110, 0, 1, editable,
         departments_.empty() ? nullptr : &departments_, nullptr, "", 130);
  // Shown from the master record; a chosen employee fills them at once.
  column("Y59b", "Kmenové nákl. stř.", "Nákladové středisko 59b", "!999990", 7, 100, 0, 1, false, nullptr,
         &employee_group_, "Y59b", 0);
  column("ZkrMP", "Zkratka kódu m.pol.", "Zkratka kódu mzdové položky", "!Ccccccccccccc", 14, 180, 1, 0, editable,
         &abbreviations_, &code_group_, "ZkrMP", 30);
  column("Y10d", "Stav", "Pracovní stav", "!9990", 4, 40, 0, 1, false, nullptr, &employee_group_, "Y10d", 0);
}

// The column index plus one is the grid column. A column that is not found, or a missing form,
// gives an empty text, which callers treat like an empty cell.
std::string TEdUcPoKovraRoluj::Cell(const char* ident, int grid_row) {
  const int col = ColumnIndexByName(ident) + 1;
  return col > 0 && Form ? core::TrimSpaces(Form->Stringgrid->GetCells(col, grid_row)) : std::string();
}

// Takes a grid row, where row 0 is the heading, while SetCellEditable counts data rows from 0:
// grid row 3 is passed as 2.
void TEdUcPoKovraRoluj::SetEditable(const char* ident, int grid_row, bool editable) {
  const int col = ColumnIndexByName(ident) + 1;
  if (col > 0 && grid_row > 0) SetCellEditable(col, grid_row - 1, editable);
}

// Null covers both a cell without a usable number and a number no employee has; callers that must
// tell these apart parse the cell themselves.
const RePostedEmployee* TEdUcPoKovraRoluj::EmployeeOfRow(int grid_row) {
  const auto number = RePostedPersonalNumber(Cell("Hms00", grid_row));
  return number ? EmployeeOfNumber(*number) : nullptr;
}

// Derives the four states from the row's present texts, so it can be called again at any time.
// With a personal number and no wage item, Hms04 and ZkrMP open while Hms10 and Hms03 close;
// without a number all four close.
void TEdUcPoKovraRoluj::ApplyRowCellStates(int grid_row) {
  if (!Form || before_computation_ || grid_row < 1 || grid_row >= Form->Stringgrid->RowCount()) return;
  const bool employee = RePostedPersonalNumber(Cell("Hms00", grid_row)).has_value();
  const bool item = employee && !Cell("Hms04", grid_row).empty();
  SetEditable("Hms04", grid_row, employee);
  SetEditable("ZkrMP", grid_row, employee);
  SetEditable("Hms10", grid_row, item);
  SetEditable("Hms03", grid_row, item);
}

// The screen owns the returned settings. A further call replaces them and leaves an earlier
// pointer dangling. The totals frame is tied to the amount column by its grid position.
const core::TParamFramu* TEdUcPoKovraRoluj::Frames() {
  frames_ = std::make_unique<core::TParamFramu>();
  auto totals = std::make_unique<mainwindow::TFDolniNastav2>("Celkem KČ:", "", "0", "0", true, false, true, false,
                                                             true, false, true, false, -1,
                                                             ColumnIndexByName("Hms10") + 1);
  frames_->AddSettings(std::make_unique<mainwindow::TFMainNastav>(true), nullptr, nullptr, nullptr, std::move(totals),
                       nullptr, nullptr);
  return frames_.get();
}

// Shows the stored items, not the grid's current texts; row counts from 0 here. Rows past the
// stored items and unknown columns give an empty text.
void TEdUcPoKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= ItemCount()) return;
  const RePostedItem& item = items_[static_cast<std::size_t>(row)];
  std::string id;
  GetColumnDataId(row, col, id);
  // The file knows employees by id, the user by personal number, hence the two lookups. An id that
  // is not found shows "0" with its wage item and amount still visible, and CheckLoadedCell then
  // refuses that zero.
  const auto number = number_of_id_.find(item.employee_id);
  // A record of no employee shows personal number 0 and no master items.
  const std::int32_t personal_number = number == number_of_id_.end() ? 0 : number->second;
  const RePostedEmployee* e = personal_number != 0 ? EmployeeOfNumber(personal_number) : nullptr;
  if (id == "Hms00") text = std::to_string(personal_number);
  else if (id == "Jmeno") text = e ? e->name : std::string();
  else if (id == "Y59b") text = e ? std::to_string(e->home_centre) : std::string();
  else if (id == "Y10d") text = e ? std::to_string(e->work_status) : std::string();
  else if (id == "ZkrMP") text = WageItemAbbreviation(item.wage_item);
  else if (id == "Hms03") text = std::to_string(item.new_centre);
  else if (id == "Hms04") text = std::to_string(item.wage_item);
  else if (id == "Hms10") text = std::to_string(item.amount);
}

int TEdUcPoKovraRoluj::FindRowById(int) { return -1; }

// Reads the cells as they stand, unsaved edits included. Grid row 1 becomes index 0, so a row
// reported by a check needs 1 added to find its grid row. The const_cast is there to call the
// base's lookups from a const method.
std::vector<RePostedRow> TEdUcPoKovraRoluj::GridRows() const {
  std::vector<RePostedRow> rows;
  if (!Form) return rows;
  ui::TKovraGrid& g = *Form->Stringgrid;
  auto& self = const_cast<TEdUcPoKovraRoluj&>(*this);
  const int number = self.ColumnIndexByName("Hms00") + 1, item = self.ColumnIndexByName("Hms04") + 1,
            amount = self.ColumnIndexByName("Hms10") + 1, centre = self.ColumnIndexByName("Hms03") + 1;
  for (int r = 1; r <= self.GetDataRowCount(); ++r)
    rows.push_back({core::TrimRepeated(" ", g.GetCells(number, r), false, true),
                    core::TrimRepeated(" ", g.GetCells(item, r), false, true),
                    core::TrimRepeated(" ", g.GetCells(amount, r), false, true),
                    core::TrimRepeated(" ", g.GetCells(centre, r), false, true)});
  return rows;
}

// Own check first, base check only once that passes. On refusal, col and row tell the caller which
// cell is meant.
void TEdUcPoKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr || before_computation_) return;
  // A record without its employee must never be stored.
  if (const auto refused =
          CheckRePostedRowsBeforeSave(GridRows(), [this](std::int32_t n) { return EmployeeOfNumber(n); })) {
    accepted = false;
    // The refused row is an index into GridRows: index 0 is grid row 1, below the heading.
    row = refused->row + 1;
    col = ColumnIndexByName("Hms00") + 1;
    core::ShowInfoBox(refused->message, 'W');
    return;
  }
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

bool TEdUcPoKovraRoluj::SaveChanges() {
  // The items entered before the computation are never saved here.
  if (before_computation_ || !file_) return true;
  // Checks the rows again, since saving must not depend on CheckBeforeSave having run. This check
  // refuses without a message; CheckBeforeSave is the one that explains.
  const std::vector<RePostedRow> rows = GridRows();
  const auto lookup = [this](std::int32_t n) { return EmployeeOfNumber(n); };
  if (CheckRePostedRowsBeforeSave(rows, lookup)) return false;
  try {
    std::vector<RePostedItem> items = RePostedRowsToItems(rows, lookup);
    // Write comes before the assignment so that a failed write leaves items_ as they were. The
    // grid keeps the user's entries in that case and the save can be tried again.
    file_->Write(items);
    items_ = std::move(items);
  } catch (const AccountingIoError& e) {
    core::ShowInfoBox(e.what(), 'W');
    return false;
  }
  return true;
}

// Nothing to lock per edit: the own items' file is held through file_ from the constructor on, and
// the other mode writes nothing.
bool TEdUcPoKovraRoluj::LockData() { return true; }
bool TEdUcPoKovraRoluj::UnlockData() { return true; }

void TEdUcPoKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                        tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

// Branches by column and collects a refusal, which the end of the method reports in one place.
// Here row is a grid row, as SetEditable expects. text is also an output: a refused amount is
// replaced by "0". The message is always returned on refusal, but the box appears only when
// show_messages is set.
void TEdUcPoKovraRoluj::CheckEditedCell(int, int row, bool show_messages, std::string& message, bool& accepted,
                                        const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                        const tableview::TRolTexts&) {
  accepted = true;
  std::optional<std::string> refusal;
  const std::string t = core::TrimSpaces(text);
  if (alias == "Hms10") {
    refusal = RePostedAmountRefusal(text);
    if (refusal) text = "0";
  } else if (alias == "Hms00" || alias == "Jmeno") {
    const RePostedEmployee* e = nullptr;
    if (alias == "Hms00") {
      const auto number = RePostedPersonalNumber(text);
      if (!number) refusal = "Nezadané os. číslo";
      else if ((e = EmployeeOfNumber(*number)) == nullptr)
        refusal = "Zaměstnanec s os. číslem " + std::to_string(*number) + " ve mzdách nenalezen.";
    } else if (!t.empty()) {
      for (const auto& [number, employee] : by_number_)
        if (core::TrimSpaces(employee.name) == t) e = &employee;
    }
    // A new employee on the row starts its wage item again.
    if (!refusal && !t.empty() && Form && row > 0) {
      // Clears everything that depended on the previous employee. Each cell is opened for the
      // clearing and closed afterwards, whatever its state was. A row with item 12 and amount 500
      // thus ends with both empty, and just the two wage item cells are opened again below.
      for (const char* ident : {"Hms04", "Hms10", "Hms03", "Y59b", "ZkrMP", "Y10d"}) {
        SetEditable(ident, row, true);
        SetGridCellText(row, ColumnIndexByName(ident) + 1, "");
        SetEditable(ident, row, false);
      }
      // A name alone is not enough: GridRows and EmployeeOfRow identify the employee by Hms00, so
      // the matching number is written there as well.
      if (e != nullptr && alias == "Jmeno")
        SetGridCellText(row, ColumnIndexByName("Hms00") + 1, std::to_string(e->personal_number));
      SetEditable("Hms04", row, true);
      SetEditable("ZkrMP", row, true);
    }
  } else if ((alias == "Hms04" || alias == "ZkrMP") && Form) {
    if (!t.empty()) {
      int item = 0;
      bool numeric = true;
      // Both columns are reduced to an item number so that the same rules judge them. Text such as
      // 12x leaves a nonzero code and counts as not numeric; an abbreviation that matches nothing
      // is judged as item 0.
      if (alias == "Hms04") {
        int code = 0;
        item = core::ValInt(t, code);
        numeric = code == 0;
      } else {
        for (const payrolldata::Type_NazMPol_obj* d : pick_items_)
          if (core::TrimSpaces(d->GetAbbreviation()) == t) item = d->GetNumber();
      }
      const RePostedEmployee* e = EmployeeOfRow(row);
      // The numeric test comes first because item means nothing when parsing failed. With a known
      // employee the rule looks at that employee's data too; without one, just the general test of
      // the item number applies.
      if (!numeric) refusal = "Mzdová položka M" + t + " nelze zadat.";
      else if (e != nullptr) refusal = RePostedWageItemRefusal(item, *e);
      else if (!IsEnterableWageItem(item)) refusal = "Mzdová položka M" + std::to_string(item) + " nelze zadat.";
    }
    if (!refusal) {
      // Amount and centre open only after the wage item has passed, which keeps the order in which
      // a row is filled.
      SetEditable("Hms10", row, true);
      SetEditable("Hms03", row, true);
    }
  }
  if (!refusal) return;
  accepted = false;
  message = *refusal;
  if (show_messages) core::ShowInfoBox(*refusal, 'W');
}

// Judges cells as they are loaded and opens the following ones, much as CheckEditedCell does for
// typed values, but shows no box and clears nothing. A personal number of "0" counts as missing,
// since that is what GetCellText gives for an id without an employee.
void TEdUcPoKovraRoluj::CheckLoadedCell(int, int row, int, std::string& message, bool& accepted,
                                        const std::string& alias, const std::string& text,
                                        const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
  const std::string t = core::TrimSpaces(text);
  if (alias == "Hms00" && (t.empty() || t == "0")) {
    accepted = false;
    message = "Nezadané os. číslo";
  } else if (alias == "Hms00") {
    SetEditable("Hms04", row, true);
    SetEditable("ZkrMP", row, true);
  } else if (alias == "Hms04") {
    // Opening does not wait for the verdict below: an item that is present but refused still
    // leaves its amount and centre open.
    if (!t.empty()) {
      SetEditable("Hms10", row, true);
      SetEditable("Hms03", row, true);
    }
    int code = 0;
    const int item = core::ValInt(t, code);
    if (t.empty()) {
      // An empty wage item is refused without a text of its own; message stays as the caller
      // passed it.
      accepted = false;
    } else if (code != 0 || !IsEnterableWageItem(item)) {
      accepted = false;
      message = "Chybně zadaná mzdová položka M " + t + ".";
    }
  }
}

void TEdUcPoKovraRoluj::RowSelected(core::TObject*, const tableview::TRolTexts&, int, int, int grid_row) {
  if (!Form) return;
  // A row not yet given an employee (a new one) opens only its employee.
  if (!RePostedPersonalNumber(Cell("Hms00", grid_row))) ApplyRowCellStates(grid_row);
  // The banner is set on each selection, so moving to a row without a known employee turns it off
  // again. Both limits are included: status 20 and 29 show it, 19 and 30 do not.
  const RePostedEmployee* e = EmployeeOfRow(grid_row);
  if (auto* top = qobject_cast<mainwindow::TFrameMain*>(Form->FTopFrame))
    top->ShowBanner(e != nullptr && e->work_status >= 20 && e->work_status <= 29);
}

// The index is a place in the column's own pick list, which holds because the constructor sets
// PickIndexObjects. Employee and wage item columns give null for an index outside the list;
// columns not handled here go to the base.
core::TObject* TEdUcPoKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  const auto at = [index](const auto& objects) -> core::TObject* {
    return index >= 0 && index < static_cast<int>(objects.size()) ? objects[static_cast<std::size_t>(index)]
                                                                   : nullptr;
  };
  if (kEmployeeCells.Find(ident)) return at(pick_employees_);
  if (kWageItemCells.Find(ident)) return at(pick_items_);
  if (kCentreCells.Find(ident) && DataObject->EOLNazUt && index >= 0 && index < DataObject->EOLNazUt->Count())
    return DataObject->EOLNazUt->Items(index);
  return TKovraRol::GetPickListObject(col, index, text);
}

// The object's type selects the table and alias the entry in it. Text is cleared first, so a
// column without an entry for that type ends empty: an employee gives a name for Jmeno and nothing
// for Hms10.
void TEdUcPoKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  if (auto* e = dynamic_cast<master::Type_Kmen_obj*>(object)) {
    if (const auto* cell = kEmployeeCells.Find(alias)) text = cell->fn(*e);
  } else if (auto* d = dynamic_cast<payrolldata::Type_NazMPol_obj*>(object)) {
    if (const auto* cell = kWageItemCells.Find(alias)) text = cell->fn(*d);
  } else if (auto* u = dynamic_cast<payrolldata::Type_NazUt_obj*>(object)) {
    if (const auto* cell = kCentreCells.Find(alias)) text = cell->fn(*u);
  }
}

int TEdUcPoKovraRoluj::PreviousRowValueMode(const std::string&, std::string&) { return 3; }
bool TEdUcPoKovraRoluj::TransferData() { return true; }

// The check runs even without a form or in view-only mode, so true says that the rows were
// accepted, not that the grid has changed.
bool TEdUcPoKovraRoluj::ImportGrid(std::vector<std::vector<std::string>> grid, std::vector<RePostedImportLine>& lines) {
  const bool taken = CheckImportedRePostedRows(
      grid, [this](std::int32_t n) { return EmployeeOfNumber(n); },
      [this](int item) -> std::optional<std::string> {
        const std::string a = WageItemAbbreviation(item);
        // An empty abbreviation is turned into "no value", the way the check is told that an item
        // is unknown.
        if (a.empty()) return std::nullopt;
        return a;
      },
      lines);
  if (taken && Form && !before_computation_) {
    lines.push_back({"Načítají se data do tabulky formuláře", false});
    ui::TKovraGrid source;
    // The width comes from row 0, the heading. A heading of four names with three rows below makes
    // a grid of four by four.
    source.SetColCount(grid.empty() ? 0 : static_cast<int>(grid[0].size()));
    source.SetRowCount(static_cast<int>(grid.size()));
    for (std::size_t r = 0; r < grid.size(); ++r)
      for (std::size_t c = 0; c < grid[r].size(); ++c)
        source.SetCells(static_cast<int>(c), static_cast<int>(r), grid[r][c]);
    AppendRowsFromGrid(&source, true);
    lines.push_back({"Výmaz nadbytečných dat", false});
    // Runs after the rows are appended, as it is their cells that need clearing.
    ClearNonEditableCells();
  }
  // Added whether the rows were taken or not. ImportFile picks out this line by its exact text to
  // give it the info style, so the wording must stay the same in all three places.
  lines.push_back({"Import ukončen", false});
  return taken;
}

// Reads the whole file before anything touches the grid. The protocol window is shown on success
// and failure alike, and rows reach the grid only, not the file, until the user saves.
bool TEdUcPoKovraRoluj::ImportFile(const std::string& path) {
  std::vector<RePostedImportLine> lines{{"Doplňují se navazující údaje", false}};
  // Binary mode hands over line ends unchanged on every platform, so the carriage return of a
  // Windows file is removed by hand below; otherwise it would stick to the last cell.
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::vector<std::vector<std::string>> grid;
  std::string line;
  while (in && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are skipped, so the first line with content becomes row 0. The text is converted
    // to UTF-8 before splitting, so cells can be compared with the program's own texts.
    if (!line.empty()) grid.push_back(RePostedImportCells(records::Cp1250ToUtf8(line)));
  }
  // Reaching the end of the file proves a complete read: a file that did not open, or failed
  // midway, leaves eof unset and takes the error branch, as does a file with blank lines only.
  bool taken = false;
  if (!in.eof() || grid.empty()) {
    // Nothing read changes nothing in the grid.
    lines.push_back({"Soubor nelze přečíst: " + path, true});
    lines.push_back({"Import ukončen", false});
  } else {
    // Collected apart and then appended, so the opening line stays first whatever the check does
    // with its list.
    std::vector<RePostedImportLine> more;
    taken = ImportGrid(std::move(grid), more);
    lines.insert(lines.end(), more.begin(), more.end());
    if (taken && Form) {
      // Recomputes the states of all rows, old and new, from their texts, starting at 1 to pass
      // over the heading. It has to follow ImportGrid, which fills in those texts.
      for (int r = 1; r < Form->Stringgrid->RowCount(); ++r) ApplyRowCellStates(r);
      Form->NastavPriznakEdit(true);
    }
  }
  core::TExtInfotext protocol;
  for (const RePostedImportLine& l : lines)
    protocol.AddLine(l.text, l.error ? core::kLineError
                             : l.text == "Import ukončen" ? core::kLineInfo
                                                           : core::kLinePlain);
  (void)core::ProtocolViewer().ShowProtocol(protocol, core::TProtocolWindowSettings{});
  return taken;
}

namespace {

// The form's menu "Import" with the import of the re-posted items.
void AddRePostedImportMenu(TEdUcPoKovraRoluj& screen) {
  // The screen's form must already exist; OpenRePostedItems tests that before calling.
  QMenu* menu = screen.Form->menuBar()->addMenu(QString::fromUtf8("Import"));
  menu->setObjectName("RePostedImportMenu");
  QAction* action = menu->addAction(QString::fromUtf8("Import přeúčtovaných mzdových položek"));
  action->setObjectName("RePostedImportAction");
  // The lambda holds the screen by reference. With the menu as context object, Qt drops the
  // connection when the menu is destroyed, and the screen's destructor frees the form before the
  // screen itself is gone.
  QObject::connect(action, &QAction::triggered, menu, [&screen, menu] {
    const std::string folder = base::StartParams().GetPeriodTabDir(true);
    std::string path;
    if (const auto* openers = screen.Context.FindLayerOpeners<TAccountingFormOpeners>();
        openers != nullptr && openers->choose_reposted_import_file) {
      path = openers->choose_reposted_import_file(folder);
    } else {
      path = QFileDialog::getOpenFileName(menu, QString(), QString::fromStdString(folder),
                                          QString::fromUtf8("*.csv *.txt"))
                 .toStdString();
    }
    // A cancelled dialog returns an empty path, which imports nothing and shows no protocol. The
    // result is not needed, as ImportFile has already shown the outcome.
    if (!path.empty()) (void)screen.ImportFile(path);
  });
}

}  // namespace

// Creates the screen, declares its columns, builds the form and runs it modally. The screen stays
// in the state afterwards, so the caller must finish with CloseRePostedItems.
void OpenRePostedItems(const std::string& table_code, bool read_only, const std::string& parameter_text, int mode,
                       tableview::TExtTableIndexFilter* table_view) {
  TRePostedState& st = RePostedState();
  // Both texts name the second mode's caption, whichever was opened.
  if (!tableview::CreateScreen(
          std::string(kRePostedBeforeComputationTitle),
          [&] {
            if (table_view == nullptr) {
              // Made when the caller gives no view. table_view is captured by reference, so the
              // screen created next receives this one.
              st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
              table_view = st.own_view.get();
            }
            st.screen = std::make_unique<TEdUcPoKovraRoluj>(table_view, mode);
          },
          [&] {
            // The screen is dropped before the view, as its pick lists point to the view's
            // records.
            st.screen.reset();
            st.own_view.reset();
          }))
    return;
  TEdUcPoKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  // The items entered before the computation are view only even when the caller asks for an
  // editable form.
  const bool view_only = s.BeforeComputation() || read_only;
  const std::string title(s.BeforeComputation() ? kRePostedBeforeComputationTitle : kRePostedOwnItemsTitle);
  // Bottom kind 3: the totals frame; with it the form tells the screen of
  // every row chosen, which shows the warning of an ended employment.
  s.BuildForm(table_code, "Kovradesk", title, true, kRePostedRowLimit, view_only, !s.BeforeComputation(), true, 1, 1,
              parameter_text, mode, nullptr, tableview::TFrameOptions{1, 0, 1, 0, 3, 0}, s.Frames(), 50000, true);
  if (s.Form) {
    s.Form->FMaxRows = kRePostedRowLimit;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = !view_only;
    // Offered only when rows may be edited, since an import appends rows.
    if (!view_only) AddRePostedImportMenu(s);
  }
  (void)s.ShowModalAndSave();
}

bool CloseRePostedItems() {
  TRePostedState& st = RePostedState();
  const bool closed = tableview::CloseScreen(st.screen);
  // Has no effect when the caller supplied the view, because own_view is then empty.
  st.own_view.reset();
  return closed;
}

// Null while no screen is open. The pointer must not be kept past CloseRePostedItems.
TEdUcPoKovraRoluj* RePostedItemsScreen() { return RePostedState().screen.get(); }

void RegisterRePostedItemsScreens() {
  // Each opener captures its form number by value, as the loop variable is gone by the time it is
  // called. Opening is modal, so the close that follows runs after the user has finished and its
  // result goes back to the dispatcher.
  for (const int form : {kRePostedOwnItemsForm, kRePostedBeforeComputationForm})
    tableview::RegisterTableFormOpener(form, [form](const tableview::TTableFormCall& c) {
      OpenRePostedItems(c.table_code, c.read_only, c.parameter, form == kRePostedOwnItemsForm ? -1 : 2, c.filter);
      return CloseRePostedItems();
    });
}

}  // namespace pel::accounting
