/*
 * Lets the user edit wage-item documents in a grid, in three variants: the ordinary documents, the
 * cash-desk ones and a view with a column per day. A registered opener creates the screen,
 * declares its columns, runs the window modally and closes it. While the user types, the cell
 * checks consult the definitions and the employee list and adjust the row's period cell to its
 * code. A save reads the grid back as rows, checks them together and replaces the documents, which
 * the screen uses but the data object owns. The rows of the day view lack amount, period and cost
 * centre, so these are carried over from the documents they came from.
 */
#include "editors/monthly/wageitems/forms/WageItemDocuments.h"

#include <exception>
#include <optional>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/forms/AttendanceImportMenu.h"
#include "editors/monthly/wageitems/engine/MonthlyItemSaves.h"
#include "editors/monthly/wageitems/forms/ScreenSupport.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wageitems/WageItemColumns.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/GridFrameFactory.h"

namespace pel::editors::wageitems {

namespace {

// One holder serves the three variants, so they share a single screen slot in the application
// context.
struct TState {
  std::unique_ptr<TMespMdoklKovraRoluj> screen;
};
TState& State() { return pel::base::CurrentAppContext().LayerState<TState>(); }

int HelpContextOf(TWageScreen screen) { return screen == TWageScreen::DayColumns ? 50000 : 70021; }

const char* TitleOf(TWageScreen screen) {
  return screen == TWageScreen::CashDesk ? kCashWageItemTitle : kWageItemTitle;
}

std::optional<int> WholeOf(const std::string& text) { return CellNumber(text); }

// The columns picked from the wage items: the item's number and its
// abbreviation.
using payrolldata::WageItemColumn;
using payrolldata::WageItemColumnOf;

}  // namespace

TMespMdoklKovraRoluj::TMespMdoklKovraRoluj(tableview::TExtTableIndexFilter* data, TWageScreen screen)
    : TKovraRol(tableview::TKovraRolArgs::CreateWithEmployeeFilter(
          1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data, IsNotCancelledEmployee, false, true)),
      screen_(screen) {
  // The cash desk works on the second document list, the other two variants on the first.
  // `documents_` is a plain pointer into the data object, which must keep that list while the
  // screen exists.
  if (screen == TWageScreen::CashDesk) {
    DataObject->EnsureMsoItems2(-1);
    documents_ = DataObject->EOLMSO2.get();
  } else {
    DataObject->EnsureMsoItems(-1);
    documents_ = DataObject->EOLMSO1.get();
  }
  // Later methods use the documents and the employee list without testing them, so construction
  // fails if either is absent.
  if (documents_ == nullptr || !DataObject->EOLKmen) throw std::runtime_error("the documents cannot be read");
  auto& param = params::CompanyParams();
  cost_centres_ = screen == TWageScreen::Documents && param.ItemInteger("P905") != 0;
  meal_above_limit_ = param.ItemInteger("P912") != 0;
  // Counted at each call, so the row count follows the list after a reload or a save.
  RowSource = [this] { return documents_->Count(); };
  PickIndexObjects = true;
}

// The window goes first, while the pick lists its columns point to still exist; those are members
// of this class and would be gone by the time the base destructor runs.
TMespMdoklKovraRoluj::~TMespMdoklKovraRoluj() { FreeForm(); }

bool TMespMdoklKovraRoluj::ImportFromGrid(deviations::TImportGrid grid, std::vector<deviations::TImportLine>& lines) {
  // The import itself is done by the shared routine, which gets the rule that completes wage-item
  // rows and a lookup from code to abbreviation. The lookup answers false when the definitions are
  // absent or the code is unknown, and leaves the abbreviation untouched.
  return deviations::ImportCompletedRows(*this, std::move(grid), lines, deviations::CompleteImportedWageItemRows,
                                         [this](int code, std::string& abbreviation) {
                                           auto* defs = DataObject != nullptr ? DataObject->EOLNazMPol.get() : nullptr;
                                           if (defs == nullptr) return false;
                                           for (int i = 0; i < defs->Count(); ++i)
                                             if (const auto* d = defs->RecordAt(i); d && d->GetNumber() == code) {
                                               abbreviation = core::TrimSpaces(d->GetAbbreviation());
                                               return true;
                                             }
                                           return false;
                                         });
}

// Meant to run once for each screen, before its window is built: the lists are appended to, not
// cleared, and the columns receive their addresses. Without `lists` the groups stay empty, which
// OfferEndedEmployees uses as its sign that there is nothing to refill.
void TMespMdoklKovraRoluj::DeclareColumns(bool lists) {
  if (lists) {
    picks_.Fill(*DataObject->EOLKmen);
    if (auto* defs = DataObject->EOLNazMPol.get()) {
      for (int i = 0; i < defs->Count(); ++i) {
        const auto* d = defs->RecordAt(i);
        if (d == nullptr) continue;
        const std::string abbreviation = core::TrimSpaces(d->GetAbbreviation());
        // Both lists follow the order of the definitions, because GetPickListObject finds a picked
        // item by its position. Number 12 with the abbreviation ABC is offered here as "12 [ABC]"
        // and in the next list as "ABC [12]".
        codes_.push_back(std::to_string(d->GetNumber()) + " [" + abbreviation + "]");
        abbreviations_.push_back(abbreviation + " [" + std::to_string(d->GetNumber()) + "]");
      }
    }
    employee_group_ = {"Y1a", "Jmeno", "Y1b", "Y10d"};
    code_group_ = {"ZkrMP", "Kod"};
    if (cost_centres_) {
      // The departments, read once per data object; a list that cannot be
      // read offers only the unset centre.
      if (!DataObject->EOLNazUt) {
        auto departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
        // The list is handed to the data object only after a successful load, so a failed one is
        // tried again at the next opening.
        if (departments->Load(nullptr) == core::LoadResult::Loaded) DataObject->EOLNazUt = std::move(departments);
      }
      if (DataObject->EOLNazUt) DataObject->EOLNazUt->FillNumberNameList(cost_centre_list_);
      cost_centre_list_.push_back("0 [Nezadáno]");
    }
  }
  auto& param = params::CompanyParams();
  // One list for each value, at the index of that value, as SetPeriodCellForCode looks them up.
  // They are completed before a cell gets the address of one, since growing the vector could move
  // them.
  for (int l = 0; l <= static_cast<int>(TPeriodList::BaseIncrease); ++l)
    period_lists_.push_back(PeriodListItems(static_cast<TPeriodList>(l), param.GetMonth(), param.GetYear()));

  // Each column group is its own related table, so that a choice fills
  // only its own group: an employee chosen sets no wage code, a code
  // chosen keeps the employee.
  constexpr std::uint8_t kEmployeeTable = 6, kWageItemTable = 4;
  const auto column = [&](const char* ident, const char* caption, const char* mask, int width, std::uint8_t align,
                          std::uint8_t format, int max_length, bool editable, std::uint8_t editor,
                          const ui::TStringList* values, const char* long_caption, const ui::TStringList* group,
                          int pick_width = 0) {
    // A column without a list also loses its editor, related table and group, so it is a plain
    // typed cell even when the call below names a group.
    const bool with_list = lists && values != nullptr;
    const std::uint8_t table = group == &employee_group_ ? kEmployeeTable : kWageItemTable;
    auto c = ui::TSloupecRol::Create(ident, caption, mask, width, align, ident, format, max_length, editable,
                                     with_list ? editor : 0, with_list && group ? table : 228,
                                     with_list ? values : nullptr, long_caption, with_list && group ? ident : "",
                                     with_list ? group : nullptr, false, false);
    // The pick list is wider than its cell, so that its entries are read
    // whole (the period cell gets its list per row).
    c->PickListWidth = pick_width;
    AddColumn(std::move(c));
  };
  column("Y1a", "Os.Číslo", "!000000", 60, 1, 0, 7, true, 1, &picks_.numbers, "Osobní číslo zaměstnance",
         &employee_group_, 190);
  column("Jmeno", "Příjmení a Jméno", "!Cccccccccccccccccccccccccccc", 200, 0, 1, 29, true, 1, &picks_.names,
         "Příjmení a jméno zaměstnance", &employee_group_, 50);
  column("Kod", "Kód", "!99", 40, 1, 0, 3, true, 1, &codes_, "Kód mzdové položky", &code_group_, 170);
  if (screen_ == TWageScreen::DayColumns) {
    // One narrow column per day of the month, each showing the row's
    // abbreviation; nothing in them is typed or saved.
    const int days = core::DaysInMonthOfYear(param.GetYear(), param.GetMonth());
    for (int d = 1; d <= days; ++d)
      AddColumn(ui::TSloupecRol::Create("ZkrMP", std::to_string(d), "!Ccccccccccccc", 10, 1, "ZkrMP", 2, 3, false, 0,
                                        228, nullptr, "Den", "", nullptr, false, false));
    // The day view ends here without amount, period or cost centre columns. Reads of those cells
    // give empty text, so its checks and its save take the values from KeptRowValues.
    return;
  }
  column("KcM", "Kč", "!#######", 140, 1, 0, 8, true, 0, nullptr, "Částka mzdové položky", nullptr);
  // No list is given here because the choice depends on the row's code; SetPeriodCellForCode
  // attaches it row by row.
  column("Obdob", "Obd.", "!0000", 60, 1, 0, 5, true, 0, nullptr, "Období výplaty...rok, dny podle kódu mzdové položky",
         nullptr, 155);
  if (cost_centres_)
    column("NakSt", "Nákl.stř.", "!999990", 110, 1, 0, 7, true, 1, &cost_centre_list_,
           "Kód střediska pro účtování nákladů", nullptr, 20);
  column("ZkrMP", "Zkratka kódu m.pol.", "!Ccccccccccccc", 180, 0, 1, 14, true, 1, &abbreviations_,
         "Zkratka kódu mzdové položky", &code_group_, 30);
  column("Y1b", "Útvar", "!999990", 60, 1, 0, 7, false, 0, nullptr, "Útvar", nullptr);
  column("Y10d", "Stav", "!9990", 40, 1, 0, 4, false, 0, nullptr, "Pracovní stav", nullptr);
}

// Here `row` counts documents from 0, unlike the `grid_row` of the other methods, which starts at
// 1. A row beyond the documents gives empty text.
void TMespMdoklKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  payrolldata::Type_MSO_obj* r = row >= 0 && row < documents_->Count() ? documents_->RecordAt(row) : nullptr;
  if (r == nullptr) return;
  std::string id;
  GetColumnDataId(row, col, id);
  if (id == "KcM") {
    text = std::to_string(r->Amount());
  } else if (id == "Obdob") {
    text = std::to_string(r->Shared16());
  } else if (id == "NakSt") {
    text = std::to_string(r->CostCentre());
  } else if (id == "Kod") {
    const int n = r->WageItemNumber();
    // A code of 0 means none and shows as an empty cell, while amount, period and cost centre show
    // their 0.
    text = n != 0 ? std::to_string(n) : std::string();
  } else {
    text = core::TrimSpaces(r->ItemText(id));
  }
}

std::string TMespMdoklKovraRoluj::Cell(const std::string& ident, int grid_row) {
  return GridCell(*this, ident, grid_row);
}

// Null for an empty, unreadable, zero or negative number as well as for one the list does not
// hold, so callers have to test the result. The employee remains the property of the list.
master::Type_Kmen_obj* TMespMdoklKovraRoluj::EmployeeOfRow(int grid_row) {
  const auto n = WholeOf(Cell("Y1a", grid_row));
  return n && *n > 0 ? DataObject->EOLKmen->FindByPersonalNumber(*n) : nullptr;
}

// Goes back to the employee's monthly items on file at each call, so the count includes items
// saved there since the screen was opened.
int TMespMdoklKovraRoluj::StoredWageItems(master::Type_Kmen_obj& employee) {
  payrolldata::TMsoLinks links;
  links.wage_items = DataObject->EOLNazMPol.get();
  return StoredMonthlyItemCount(*DataObject->EOLKmen, employee, links, false);
}

void TMespMdoklKovraRoluj::SetEditable(const std::string& ident, int grid_row, bool editable) {
  const int col = ColumnIndexByName(ident) + 1;
  // The column is passed as the grid counts it, but the row from 0: grid row 5 is passed as 4.
  if (col > 0) SetCellEditable(col, grid_row - 1, editable);
}

// Brings the period cell of one row into line with its code. It runs both when a code is typed and
// when a loaded code is checked, so a row has the right lock and list from the start. A code that
// does not read as a number leaves the cell as it was.
void TMespMdoklKovraRoluj::SetPeriodCellForCode(const std::string& code_text, int grid_row) {
  const auto code = WholeOf(code_text);
  if (!code || !Form) return;
  auto* defs = DataObject->EOLNazMPol.get();
  const auto* def = defs ? defs->FindByNumber(*code) : nullptr;
  // A code without a definition counts as having no period.
  const bool has_period = def != nullptr && def->PruZP() == 0;
  const TPeriodList list = PeriodListForCode(screen_, *code, has_period);
  const int col = ColumnIndexByName("Obdob") + 1;
  // The day view has no period column and leaves here.
  if (col <= 0) return;
  if (list == TPeriodList::Locked) {
    // Whatever period stood in the row is overwritten, so a value entered for an earlier code is
    // not saved with one that takes none.
    Form->Stringgrid->SetCells(col, grid_row, "0");
    SetCellEditable(col, grid_row - 1, false);
    SetCellPickList(col, grid_row - 1, nullptr);
    return;
  }
  // An earlier code may have locked this same cell, so it is opened again explicitly.
  SetCellEditable(col, grid_row - 1, true);
  SetCellPickList(col, grid_row - 1, &period_lists_[static_cast<std::size_t>(list)]);
}

void TMespMdoklKovraRoluj::Show(const std::string& message, bool show) {
  if (show && !message.empty()) core::ShowInfoBox(message, 'W');
}

// Judges one cell as it is left, with a branch for each kind of column. The rules sit in the
// engine's check functions; this method gathers what they need from the row, the definitions and
// the employee, and turns the verdict into messages.
void TMespMdoklKovraRoluj::CheckEditedCell(int, int row, bool show_messages, std::string& message, bool& accepted,
                                           const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                           const tableview::TRolTexts&) {
  accepted = true;
  TCellVerdict v;
  auto traits = [](master::Type_Kmen_obj* e) -> std::optional<TWageEmployee> {
    // An unknown employee becomes nullopt and reaches the checks as a null pointer, so they can
    // judge the cell without him.
    if (e == nullptr) return std::nullopt;
    return TWageEmployee{static_cast<int>(e->ItemInteger("Y1c")), static_cast<int>(e->ItemInteger("Y3f")),
                         static_cast<int>(e->ItemInteger("Y3j")), e->WorkStatus()};
  };
  if (alias == "KcM") {
    v = CheckAmountCell(text);
  } else if (alias == "Kod" || alias == "ZkrMP") {
    std::string code = TrimSpaces(text);
    if (alias == "ZkrMP" && !code.empty()) {
      // A typed abbreviation is translated to its number, because the period cell and the code
      // check work with numbers. If two definitions share the abbreviation, the later one wins, as
      // the loop does not stop at the first.
      code.clear();
      if (auto* defs = DataObject->EOLNazMPol.get())
        for (int i = 0; i < defs->Count(); ++i)
          if (const auto* d = defs->RecordAt(i); d && core::TrimSpaces(d->GetAbbreviation()) == TrimSpaces(text))
            code = std::to_string(d->GetNumber());
      // An unknown abbreviation goes on as typed, and the code check decides about it.
      if (code.empty()) code = TrimSpaces(text);
    }
    // Done before the verdict, so the period cell changes even if the code is then refused.
    SetPeriodCellForCode(code, row);
    const auto employee = traits(EmployeeOfRow(row));
    v = CheckCodeCell(screen_, code, employee ? &*employee : nullptr);
  } else if (alias == "Obdob") {
    auto& param = params::CompanyParams();
    const auto employee = traits(EmployeeOfRow(row));
    TPeriodContext ctx;
    ctx.year = param.GetYear();
    ctx.meal_above_limit = meal_above_limit_;
    ctx.meal_rate = payrolldata::MealAllowanceMaximum(param.GetYear(), param.GetMonth());
    ctx.employee = employee ? &*employee : nullptr;
    ctx.amount_text = Cell("KcM", row);
    v = CheckPeriodCell(screen_, text, Cell("Kod", row), ctx);
    // The lock is applied whether or not the period is accepted, so it has to come before the
    // early return.
    if (v.lock_period) SetEditable("Obdob", row, false);
    // An accepted period leaves early: its warning appears whatever `show_messages` says and does
    // not reach `message`, which belongs to refusals.
    if (v.accepted) {
      // A warning that does not refuse the cell is shown, never stored.
      if (!v.message.empty()) core::ShowInfoBox(v.message, 'W');
      return;
    }
  } else if (alias == "Y1a" || alias == "Jmeno") {
    const std::string t = TrimSpaces(text);
    master::Type_Kmen_obj* employee = nullptr;
    if (alias == "Y1a") {
      if (const auto n = WholeOf(t); n && *n > 0) employee = DataObject->EOLKmen->FindByPersonalNumber(*n);
    } else {
      employee = picks_.ByName(t);
    }
    if (employee != nullptr && Form)
      v = CheckEmployeeItemCount(t, OtherRowsOfColumn(*this, alias, row), StoredWageItems(*employee),
                                 alias == "Jmeno");
  }
  accepted = v.accepted;
  if (!accepted) {
    message = v.message;
    // Verdicts marked for a program box are shown even when the caller asked for no messages; the
    // others obey `show_messages`.
    if (v.program_box && !v.message.empty())
      core::ShowInfoBox(v.message, 'W');
    else
      Show(v.message, show_messages);
  }
}

void TMespMdoklKovraRoluj::CheckLoadedCell(int, int row, int, std::string& message, bool& accepted,
                                           const std::string& alias, const std::string& text,
                                           const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
  const std::string t = TrimSpaces(text);
  if (alias == "Y1a") {
    // "0" counts as a missing number just like an empty cell. The cash desk refuses it too, but
    // without a text.
    if (t.empty() || t == "0") {
      accepted = false;
      if (screen_ != TWageScreen::CashDesk) message = kMissingPersonalNumber;
    }
  } else if (alias == "Kod") {
    // An empty code is refused without a text and leaves the row's period cell alone.
    if (t.empty()) {
      accepted = false;
      return;
    }
    const auto code = WholeOf(t);
    if (!code || !IsValidWageItemCode(*code)) {
      accepted = false;
      message = "Chybně zadaná mzdová položka M " + t + ".";
    }
    // Reached for invalid codes too; one that is a number still sets the period cell, one that is
    // not changes nothing.
    SetPeriodCellForCode(t, row);
  }
}

// Gives the day view the values it does not show, one entry for each grid row in grid order. Entry
// r - 1 belongs to row r, which lets CheckBeforeSave and SaveChanges join them by position.
std::vector<TGridRow> TMespMdoklKovraRoluj::KeptRowValues() {
  std::vector<TGridRow> kept;
  if (!Form) return kept;
  const int rows = GetDataRowCount();
  for (int r = 1; r <= rows; ++r) {
    // The grid carries with every row the document it was loaded from,
    // through deleting, inserting and sorting; a row typed in has none and
    // starts as a new document does.
    const int index = Form->Stringgrid->GetCellRecordIndex(1, r);
    const payrolldata::Type_MSO_obj* d =
        index >= 0 && index < documents_->Count() ? documents_->RecordAt(index) : nullptr;
    // A row without a document gets 0 in the three values.
    kept.push_back({{"KcM", std::to_string(d ? d->Amount() : 0)},
                    {"Obdob", std::to_string(d ? d->Shared16() : 0)},
                    {"NakSt", std::to_string(d ? d->CostCentre() : 0)}});
  }
  return kept;
}

// Checks the rows against one another, which the cell checks cannot do. A refusal shows its
// message and hands back the cell to go to; the base class has its say only once these rules are
// met.
void TMespMdoklKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  std::vector<TWageRow> rows;
  const bool days = screen_ == TWageScreen::DayColumns;
  const std::vector<TGridRow> kept = days ? KeptRowValues() : std::vector<TGridRow>{};
  for (int r = 1; r <= GetDataRowCount(); ++r) {
    if (days && r <= static_cast<int>(kept.size())) {
      const TGridRow& k = kept[static_cast<std::size_t>(r - 1)];
      rows.push_back({Cell("Y1a", r), Cell("Kod", r), CellOf(k, "KcM"), CellOf(k, "Obdob")});
    } else {
      rows.push_back({Cell("Y1a", r), Cell("Kod", r), Cell("KcM", r), Cell("Obdob", r)});
    }
  }
  if (const auto refusal = CheckRowsBeforeSave(screen_, rows, meal_above_limit_)) {
    core::ShowInfoBox(refusal->message, 'W');
    accepted = false;
    row = refusal->row;
    // The day view has no period column, so the refusal points to the code there.
    col = ColumnIndexByName(days ? "Kod" : "Obdob") + 1;
    return;
  }
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

bool TMespMdoklKovraRoluj::SaveChanges() {
  if (!Form) return false;
  // The day columns repeat the abbreviation under one name and are only a display, so they are
  // left out of the saved row.
  std::vector<TGridRow> rows = GridRows(*this, screen_ == TWageScreen::DayColumns ? std::vector<std::string>{"ZkrMP"}
                                                                                   : std::vector<std::string>{});
  if (screen_ == TWageScreen::DayColumns) {
    // Saving goes by position: each row takes along the amount, period
    // and cost centre of its own document, which this screen does not show.
    const std::vector<TGridRow> kept = KeptRowValues();
    // The grid of the day view has no columns of these names, so the appended values are the only
    // ones in the row and the checks below find them.
    for (std::size_t i = 0; i < rows.size() && i < kept.size(); ++i)
      rows[i].insert(rows[i].end(), kept[i].begin(), kept[i].end());
  }
  std::vector<TWageRow> checked;
  for (const auto& row : rows)
    checked.push_back({CellOf(row, "Y1a"), CellOf(row, "Kod"), CellOf(row, "KcM"), CellOf(row, "Obdob")});
  std::vector<std::string> warnings;
  // Comes before the file is touched: a refusal ends the save with nothing written, while warnings
  // are shown and the save goes on.
  if (const auto refusal = CheckSeveranceRows(screen_, checked, warnings)) {
    core::ShowInfoBox(refusal->message, 'W');
    return false;
  }
  for (const auto& w : warnings) core::ShowInfoBox(w, 'W');
  // After a refusal the rows keep their old document indices. After a save they are renumbered:
  // with documents 0, 1 and 2 and the second row deleted, the rows carry 0 and 2 while the new
  // list has only 0 and 1. Left at 2, the second row would find no document and its amount would
  // be saved as 0 next time.
  if (!SaveRowsOverDocuments(*documents_, *DataObject->EOLKmen, rows)) return false;
  // The documents now stand in row order: each row's document is the one
  // at its place, for the next save of the same window.
  if (screen_ == TWageScreen::DayColumns)
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) Form->Stringgrid->SetCellRecord(1, r, nullptr, r - 1);
  return true;
}

bool TMespMdoklKovraRoluj::LockData() {
  // What is saved under the lock is built on the file as it is now: rows
  // another user saved since the screen read them are shown first.
  bool reloaded = false;
  // The data object is told whether the grid holds unsaved changes, since a reload replaces the
  // documents beneath them. `reloaded` reports that this happened, and the grid is then drawn anew
  // to match.
  if (!DataObject->BeginMonthlyDocumentEdit(*documents_, Form != nullptr && Form->Edit.DataChanged(), reloaded))
    return false;
  if (reloaded) Refresh();
  return true;
}

// Ends the edit that LockData began on the same documents.
bool TMespMdoklKovraRoluj::UnlockData() { return documents_->EndEdit(); }

bool TMespMdoklKovraRoluj::TransferData() {
  try {
    // The merge cuts the document file through the screen's hold of it.
    documents_->MergeIntoEmployeeBlocks();
  } catch (const std::exception&) {
    // The transfer reports its own failures; the screen goes on.
  }
  // True is returned after a failed merge too, so the result does not tell whether the transfer
  // succeeded.
  return true;
}

void TMespMdoklKovraRoluj::OfferEndedEmployees(bool offer_ended) {
  // Without lists (not opened from the menu) there is nothing to refill;
  // the grid holds pointers to the lists, refilled in place.
  if (employee_group_.empty()) return;
  // Only the choices offered change; rows already in the grid stay, even those of employees no
  // longer offered.
  picks_.Fill(*DataObject->EOLKmen, offer_ended);
}

// Turns the position picked in a list into the record behind it, whose fields PickObjectToCellText
// then writes into the cells. The lists must therefore stay in the order of their records. Cost
// centres have no record here and are left to the base class.
core::TObject* TMespMdoklKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  if (TEmployeePicks::IsEmployeeColumn(ident)) return picks_.At(index);
  if (WageItemColumnOf(ident).has_value()) {
    auto* defs = DataObject->EOLNazMPol.get();
    return defs && index >= 0 && index < defs->Count() ? defs->RecordAt(index) : nullptr;
  }
  return TKovraRol::GetPickListObject(col, index, text);
}

void TMespMdoklKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  // Cleared first, so a null object, one of another type or a column it does not supply ends as
  // empty text.
  text.clear();
  if (TEmployeePicks::CellText(object, alias, text)) return;
  if (auto* d = dynamic_cast<payrolldata::Type_NazMPol_obj*>(object)) {
    const std::optional<WageItemColumn> column = WageItemColumnOf(alias);
    if (column == WageItemColumn::Number) text = std::to_string(d->GetNumber());
    if (column == WageItemColumn::Abbreviation) text = core::TrimSpaces(d->GetAbbreviation());
  }
}

void ShowWageItemTable(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                       tableview::TExtTableIndexFilter* data, TWageScreen screen) {
  TState& st = State();
  const std::string title = TitleOf(screen);
  if (!CreateScreen(st.screen, title, data, screen)) return;
  // Pick lists only when opened from the menu (a negative mode).
  st.screen->DeclareColumns(mode < 0);
  TMespMdoklKovraRoluj* s = st.screen.get();
  // The day-column screen has no amount column to total.
  if (screen != TWageScreen::DayColumns)
    s->FrameSettings =
        TotalsFrameSettings(s->ColumnIndexByName("KcM") + 1, [s](bool on) { s->OfferEndedEmployees(on); });
  // Returns only when the user closes the window. The day view passes null settings and so gets no
  // totals frame.
  BuildAndShowScreen(*st.screen, table_code, title, kDocumentRowLimit, read_only, parameter, mode,
                     HelpContextOf(screen), s->FrameSettings.get());
}

bool CloseWageItemTable() { return CloseScreen(State().screen); }

TMespMdoklKovraRoluj* WageItemScreen() { return State().screen.get(); }

void RegisterWageItemTableForms() {
  // The wage-item forms' menu "Import mzdových položek".
  tableview::TGridFrameFactory::Instance().Register("TImporttMenu6", [](const tableview::TFrameRequest& r) -> QWidget* {
    // Looked up when the window asks for its menu, not at registration, when no screen exists yet.
    TMespMdoklKovraRoluj* s = WageItemScreen();
    // The cash-desk documents take no imported rows.
    if (s == nullptr || r.form == nullptr || s->Screen() == TWageScreen::CashDesk) return nullptr;
    // The menu gets the form as its parent, and its import callback keeps the pointer to the
    // screen, so it must not outlive the screen.
    return new deviations::TImportFileMenu(
        r.form, {.caption = "Import mzdových položek",
                 .object_name = "TImporttMenu6",
                 .action_name = "ImportWageItemAction",
                 .question = "Nepřihrané mzdové položky budou před importem vymazány, chcete pokračovat ?",
                 .dialog_caption = "Import ze souboru mzdových položek.",
                 .filter = "*.TXT;;*.*",
                 .heading = "Zahájeno načtítání mzdových položek",
                 .proposed =
                     [] {
                       // Month and year are read when the name is proposed, so it follows the
                       // company's current period.
                       params::TParam& p = params::CompanyParams();
                       return deviations::WageItemFileNameFor(p.GetMonth(), p.GetYear());
                     },
                 .read = deviations::ReadWageItemImportFile,
                 .import = [s](deviations::TImportGrid grid, std::vector<deviations::TImportLine>& lines) {
                   return s->ImportFromGrid(std::move(grid), lines);
                 }});
  });
  const auto opener = [](TWageScreen screen) {
    // The variant is captured by value because the opener is stored and called long after this
    // function has returned.
    return [screen](const tableview::TTableFormCall& c) {
      ShowWageItemTable(c.table_code, c.read_only, c.parameter, c.mode, c.filter, screen);
      // The screen is freed as soon as the modal run ends, and the result of closing it is the
      // opener's answer. This also runs when the screen could not be created.
      return CloseWageItemTable();
    };
  };
  tableview::RegisterTableFormOpener(9, opener(TWageScreen::Documents));
  tableview::RegisterTableFormOpener(69, opener(TWageScreen::CashDesk));
  tableview::RegisterTableFormOpener(200, opener(TWageScreen::DayColumns));
}

}  // namespace pel::editors::wageitems
