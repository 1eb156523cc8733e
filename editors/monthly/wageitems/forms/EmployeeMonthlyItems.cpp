/*
 * Edits the monthly items of one employee, wage items for kind 1 and deductions for kind 2, and
 * can step to other employees within the same window. ShowEmployee does the central work: it finds
 * the employee, settles who holds the record lock, reloads the items and notes whether they may be
 * edited. The grid reads through Items(), which follows the employee shown at the moment. Typed
 * cells, whole rows and severance rows are checked in turn before SaveEmployeeRows stores them. An
 * employee must be shown before columns and window are made, and the access state is applied again
 * once the form exists.
 */
#include "editors/monthly/wageitems/forms/EmployeeMonthlyItems.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/forms/EmployeeStepBar.h"
#include "editors/monthly/wageitems/engine/DeductionRules.h"
#include "editors/monthly/wageitems/engine/MonthlyItemSaves.h"
#include "editors/monthly/wageitems/engine/WageItemRules.h"
#include "editors/monthly/wageitems/forms/ScreenSupport.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/wageitems/WageItems.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"

namespace pel::editors::wageitems {

namespace {

namespace kmen = ::pel::master::kmen;

// This TSlot is a different type from the one of the same name in the screen of all deductions, so
// each screen has its own pointer.
std::unique_ptr<TEmployeeItemsKovraRoluj>& EmployeeItemsScreenSlot() {
  struct TSlot {
    std::unique_ptr<TEmployeeItemsKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

const char* CaptionOf(int kind) {
  return kind == 2 ? "Aktualizace souboru měsíčních položek - Srážky" : "Aktualizace souboru měsíčních položek - mzdové";
}

}  // namespace

// Opens on the first marked employee or not at all. Later methods rely on employee_ being set,
// which holds because a constructor that could not show anybody throws.
TEmployeeItemsKovraRoluj::TEmployeeItemsKovraRoluj(tableview::TExtTableIndexFilter* data, int kind, bool read_only,
                                                   std::vector<std::string> navigation)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)),
      kind_(kind),
      read_only_(read_only),
      navigation_(std::move(navigation)) {
  auto& employees = *DataObject->EOLKmen;
  // ShowEmployee dereferences the stream for the lock and for loading the items, so one is opened
  // here if the employee list came without it.
  if (employees.FileStream() == nullptr)
    employees.SetFileStream(::pel::master::TKmenStream::CreateWithSecondFile(employees.GetFileName()));
  try {
    // ShowEmployee has already told the user why it failed.
    if (!ShowEmployee(-1)) throw TOpeningDeclined();
  } catch (...) {
    // The destructor does not run for a screen that was never made.
    ReleaseRecordLock();
    throw;
  }
  // The list is looked up again on each count, because stepping to another employee puts a
  // different list behind the same grid.
  RowSource = [this] {
    const auto* items = Items();
    return items ? items->Count() : 0;
  };
}

// Returns true only when another employee is now shown. Until he has been found the screen's state
// is not touched, so a number that cannot be loaded leaves the previous employee, his items and
// his lock in place. The value -1 asks for the first marked employee.
bool TEmployeeItemsKovraRoluj::ShowEmployee(std::int32_t n) {
  auto& marked = tableview::SelectedEmployees().numbers;
  if (n == -1) {
    if (marked.empty()) {
      core::ShowInfoBox("Není vybrán zaměstnanec...nelze zobrazit.!!!", 'W');
      return false;
    }
    n = marked.front();
  }
  // The employee already shown is not loaded again, which would discard his items under the open
  // grid.
  if (n == personal_number_) return false;
  auto& employees = *DataObject->EOLKmen;
  ::pel::master::Type_Kmen_obj* k = employees.FindByPersonalNumber(n);
  if (k == nullptr) {
    core::ShowInfoBox("Data zaměstnance s označením: " + std::to_string(n) + " nelze načíst.!!!", 'W');
    return false;
  }
  // This has to precede the links, which take plain pointers to the lists loaded here.
  DataObject->EnsureMsoPrerequisites(true, true, 1, false);
  payrolldata::TMsoLinks links;
  links.master = k;
  links.wage_items = DataObject->EOLNazMPol.get();
  links.accounts = DataObject->EOLUcSraz.get();
  links.banks = DataObject->EOLBankyC.get();
  links.payees = DataObject->EOLBankPrij.get();
  // Opened without the caller's employees nobody holds this employee's
  // record: the screen holds the lock of the employee it shows for as long
  // as it shows him, so that another user cannot write the same monthly
  // items meanwhile. His items are read as the file holds them now.
  core::LoadResult loaded = core::LoadResult::NotLoaded;
  if (!DataGiven) {
    // A refused lock does not end the showing: the items can still be viewed, and lock_refused_
    // makes SaveChanges return false.
    lock_refused_ = !hold_.Take(*employees.FileStream(), *k, links, loaded);
    if (lock_refused_)
      core::ShowInfoBox("Data zaměstnance právě edituje jiný uživatel - položky lze jen prohlížet.", 'W');
  } else {
    // Asked for the first employee only: does the list this screen was opened from hold his
    // record? If so, later steps move that hold along with the employee shown. A read-only opening
    // does not follow it.
    if (personal_number_ == -1)
      follows_list_hold_ = !read_only_ && deviations::ListHoldsEmployee(employees.FileStream(), *k);
    if (follows_list_hold_ && personal_number_ != -1) {
      lock_refused_ = !deviations::MoveListHoldTo(hold_, *employees.FileStream(), *k, links, loaded);
    } else {
      // The first employee of a given list comes here even when the list holds him, so his lock
      // stays where it is. The old item lists are freed before loading, and pointers obtained from
      // Items() earlier are invalid from here on.
      payrolldata::FreeMonthlyItemLists(*k);
      loaded = payrolldata::LoadAllMonthlyItems(*k, employees.FileStream(), links);
    }
  }
  (void)loaded;
  employee_ = k;
  personal_number_ = n;
  // The shared selection is narrowed to the employee shown. Since marked is a reference to it, n
  // had to be copied out above.
  marked = {n};
  const int status = k->WorkStatus();
  // Work statuses 20 to 29 count as ended, both ends included: 29 does, 30 does not. A non-zero
  // load marker has the same effect whatever the status.
  ended_ = (status >= 20 && status <= 29) || k->LoadMarker() != 0;
  title_ = std::string(kind_ == 2 ? "Editace měsíčních položek - Srážek  zaměstance : >>>"
                                  : "Editace mzdových měsíčních položek zaměstance : >>>") +
           k->FullName(false) + " - Os.číslo : " + std::to_string(k->PersonalNumber()) +
           " ( Idzam : " + std::to_string(k->EmployeeId()) + " )";
  if (ended_) SetMinFormWidth(kind_ == 2 ? 950 : 800);
  // Does nothing when called from the constructor, where no form exists yet; after a step it
  // updates the open window.
  ApplyAccess();
  return true;
}

// Puts the state of the employee shown onto the window: editing, title and step bar. The two form
// flags are kept opposite to each other. Direction 0 asks for the present position in the
// navigation without moving.
void TEmployeeItemsKovraRoluj::ApplyAccess() {
  if (!Form) return;
  Form->FReadOnly = ViewOnly();
  Form->FRowsEditable = !ViewOnly();
  Form->setWindowTitle(QString::fromStdString(title_));
  deviations::ShowEmployeeStepState(*this, deviations::StepDeviationsEmployeeInList(navigation_, personal_number_, 0),
                                    ended_);
}

void TEmployeeItemsKovraRoluj::AddStepBar() {
  // The bar is told whether there is more than one employee to step through, and each press comes
  // back through Step.
  deviations::AddEmployeeStepBar(*this, navigation_.size() > 1, [this](int direction) { return Step(direction); });
}

// A personal number of -1 means that there is nobody in that direction. If the step fails, the
// window state is applied again for the employee who stays. If it succeeds, Refresh must follow
// ShowEmployee, because the grid still shows the rows of the previous employee.
bool TEmployeeItemsKovraRoluj::Step(int direction) {
  const deviations::TEmployeeStep s = deviations::StepDeviationsEmployeeInList(navigation_, personal_number_, direction);
  if (s.personal_number == -1 || !ShowEmployee(s.personal_number)) {
    ApplyAccess();
    return false;
  }
  Refresh();
  return true;
}

void TEmployeeItemsKovraRoluj::ReleaseRecordLock() { hold_.Release(); }

// The window goes first and the lock after it, so no form is left open for editing items whose
// record others may already lock.
TEmployeeItemsKovraRoluj::~TEmployeeItemsKovraRoluj() {
  FreeForm();
  ReleaseRecordLock();
}

// Null when there is no employee or he has no items loaded, so callers must test it. The list
// belongs to the employee's record and must not be kept across ShowEmployee.
payrolldata::TExtObjectListMSO* TEmployeeItemsKovraRoluj::Items() const {
  const auto* items = employee_ ? payrolldata::MonthlyItemsOf(*employee_) : nullptr;
  if (items == nullptr) return nullptr;
  return kind_ == 2 ? items->deductions.get() : items->wage_items.get();
}

// Offers no pick lists whatever the caller asks for; the parameter is there for the same call as
// on the other screens. The bank, the payee and the abbreviations are shown but cannot be typed.
void TEmployeeItemsKovraRoluj::DeclareColumns(bool lists) {
  (void)lists;
  const auto column = [&](const char* ident, const char* caption, const char* mask, int width, std::uint8_t align,
                          int max_length, bool editable, const char* long_caption, bool required) {
    AddColumn(ui::TSloupecRol::Create(ident, caption, mask, width, align, ident, 0, max_length, editable, 0, 228,
                                      nullptr, long_caption, "", nullptr, false, required));
  };
  if (kind_ == 2) {
    column("DruhS", "Druh", "!99", 50, 1, 3, true, "Druh srážky ze mzdy", true);
    column("KcS", "Kč", "!#######", 120, 1, 8, true, "Částka mzdové položky", true);
    column("Verit", "Věřitel", "!0000", 50, 1, 5, true, "Příjemce srážky - Věřitel", false);
    column("bcKVy", "Vý.", "!00", 40, 1, 3, false, "Kód výstupní banky", false);
    column("PjKod", "Kód", "!999990", 50, 1, 7, false, "Kód příjemce", false);
    column("ZkrSr", "Zkratka druhu sr.", "!Ccccccccccccc", 120, 0, 14, false, "Zkratka druhu srážky ze mzdy", false);
  } else {
    column("Kod", "Kód", "!99", 40, 1, 3, true, "Kód mzdové položky", true);
    column("KcM", "Kč", "!#######", 140, 1, 8, true, "Částka mzdové položky", true);
    column("Obdob", "Obd.", "!0000", 60, 1, 5, true, "Období výplaty...rok, dny podle kódu mzdové položky", false);
    column("ZkrMP", "Zkratka kódu m.pol.", "!Ccccccccccccc", 180, 0, 14, false, "Zkratka kódu mzdové položky", false);
  }
}

// Here row counts records from 0. A row without a record gives an empty text, also when the
// employee has no items at all.
void TEmployeeItemsKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  auto* items = Items();
  payrolldata::Type_MSO_obj* r = items && row >= 0 && row < items->Count() ? items->RecordAt(row) : nullptr;
  if (r == nullptr) return;
  std::string id;
  GetColumnDataId(row, col, id);
  if (id == "KcM" || id == "KcS") {
    text = std::to_string(r->Amount());
  } else if (id == "Obdob") {
    // Shared16 serves two columns: the period of a wage item and the creditor of a deduction. A
    // period of 0 is shown as "0", a creditor of 0 as an empty cell.
    text = std::to_string(r->Shared16());
  } else if (id == "Verit") {
    text = r->Shared16() != 0 ? std::to_string(r->Shared16()) : std::string();
  } else if (id == "Kod") {
    text = r->WageItemNumber() != 0 ? std::to_string(r->WageItemNumber()) : std::string();
  } else if (id == "DruhS") {
    text = r->DeductionKind() != 0 ? std::to_string(r->DeductionKind()) : std::string();
  } else {
    text = core::TrimSpaces(r->ItemText(id));
    // No bank or payee is shown empty.
    if ((id == "bcKVy" || id == "PjKod") && text == "0") text.clear();
  }
}

std::string TEmployeeItemsKovraRoluj::Cell(const std::string& ident, int grid_row) {
  return GridCell(*this, ident, grid_row);
}

// The traits are read from the record on each call, so after a step the rules judge by the new
// employee. The message is handed back only on refusal.
void TEmployeeItemsKovraRoluj::CheckEditedCell(int, int row, bool show_messages, std::string& message,
                                               bool& accepted, const std::string& alias, std::string& text,
                                               const tableview::TRolTexts&, const tableview::TRolTexts&) {
  TCellVerdict v;
  const TWageEmployee traits{static_cast<int>(employee_->ItemInteger("Y1c")),
                             static_cast<int>(employee_->ItemInteger("Y3f")),
                             static_cast<int>(employee_->ItemInteger("Y3j")), employee_->WorkStatus()};
  if (kind_ == 2) {
    if (alias == "Verit") {
      NormaliseCreditorCell(text);
    } else if (alias == "KcS") {
      v = CheckDeductionValueCell(alias, text, false);
    } else if (alias == "DruhS") {
      if (const auto k = CellNumber(text))
        v = CheckTypedKind(TDeductionScreen::Employee, *k, {}, {true, traits.activity, traits.concurrency});
    }
  } else {
    if (alias == "KcM") {
      v = CheckAmountCell(text);
    } else if (alias == "Kod") {
      v = CheckCodeCell(TWageScreen::Employee, text, &traits);
    } else if (alias == "Obdob") {
      auto& param = params::CompanyParams();
      // A period has no meaning alone: it is judged with the code and amount now standing in the
      // same row and with the company's meal settings for the current month. CheckBeforeSave looks
      // at the rows again, since the code or amount may be changed afterwards.
      TPeriodContext ctx;
      ctx.year = param.GetYear();
      ctx.meal_above_limit = param.ItemInteger("P912") != 0;
      ctx.meal_rate = payrolldata::MealAllowanceMaximum(param.GetYear(), param.GetMonth());
      ctx.employee = &traits;
      ctx.amount_text = Cell("KcM", row);
      v = CheckPeriodCell(TWageScreen::Employee, text, Cell("Kod", row), ctx);
      // A message on an accepted period is a warning. It is shown regardless of show_messages, and
      // the text is kept.
      if (v.accepted && !v.message.empty()) core::ShowInfoBox(v.message, 'W');
    }
  }
  accepted = v.accepted;
  if (!accepted) {
    message = v.message;
    // A verdict can demand its box through program_box even when the caller asked for silence.
    if ((show_messages || v.program_box) && !v.message.empty()) core::ShowInfoBox(v.message, 'W');
  }
}

// Runs while the grid is being filled and opens no box. For deductions it relies on GetCellText
// having emptied a bank or payee of "0": what is still filled in here is real bank data, and that
// row is closed to editing.
void TEmployeeItemsKovraRoluj::CheckLoadedCell(int, int row, int, std::string& message, bool& accepted,
                                               const std::string& alias, const std::string& text,
                                               const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
  const std::string t = TrimSpaces(text);
  if (kind_ == 2) {
    // A deduction carrying bank data is not edited here.
    if ((alias == "bcKVy" || alias == "PjKod") && !t.empty()) SetRowEditable(row, false);
    if (alias == "KcS") {
      // The value check may change the text it gets, so it is given a copy.
      std::string copy = t;
      const TCellVerdict v = CheckDeductionValueCell(alias, copy, true);
      accepted = v.accepted;
      message = v.message;
    }
    return;
  }
  // The code is not tested when it is empty or when IsStateOut is true. Otherwise a text that is
  // no number is refused just like an unknown code.
  if (alias == "Kod" && !t.empty() && !params::CompanyParams().IsStateOut()) {
    const auto code = CellNumber(t);
    if (!code || !IsValidWageItemCode(*code)) {
      accepted = false;
      message = "Chybně zadaná mzdová položka M " + t + ".";
    }
  }
}

// Tests what a single cell cannot show: the creditor against the kind and amount, or the period
// against the code and amount. The rows start with an empty field where a screen of all employees
// gives the personal number.
void TEmployeeItemsKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  std::optional<TRowRefusal> refusal;
  std::string column;
  if (kind_ == 2) {
    std::vector<TDeductionRow> rows;
    for (int r = 1; r <= GetDataRowCount(); ++r) rows.push_back({{}, Cell("DruhS", r), Cell("KcS", r), Cell("Verit", r)});
    refusal = CheckCreditorsBeforeSave(rows);
    column = "Verit";
  } else {
    std::vector<TWageRow> rows;
    for (int r = 1; r <= GetDataRowCount(); ++r) rows.push_back({{}, Cell("Kod", r), Cell("KcM", r), Cell("Obdob", r)});
    refusal = CheckRowsBeforeSave(TWageScreen::Employee, rows, params::CompanyParams().ItemInteger("P912") != 0);
    column = "Obdob";
  }
  // The cursor is sent to the creditor or the period, the grid column being one above the column
  // index. The base class check is reached only without a refusal.
  if (refusal) {
    core::ShowInfoBox(refusal->message, 'W');
    accepted = false;
    row = refusal->row;
    col = ColumnIndexByName(column) + 1;
    return;
  }
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

// The results differ on purpose of use: without a form or a lock it returns false, whereas for a
// read-only screen or an ended employment it returns true without writing, as there is nothing to
// save.
bool TEmployeeItemsKovraRoluj::SaveChanges() {
  if (!Form || lock_refused_) return false;
  // An ended employment is only shown.
  if (read_only_ || ended_) return true;
  // The bank and payee of a deduction follow its record, never typed here.
  const std::vector<TGridRow> rows = GridRows(*this, {"ZkrMP", "ZkrSr"});
  std::vector<TWageRow> checked;
  for (const auto& row : rows) checked.push_back({{}, CellOf(row, "Kod"), CellOf(row, "KcM"), CellOf(row, "Obdob")});
  // Severance is judged over all rows together and only for wage items. A refusal ends the save
  // before anything is stored, while warnings are shown and the save goes on.
  if (kind_ == 1) {
    std::vector<std::string> warnings;
    if (const auto refusal = CheckSeveranceRows(TWageScreen::Employee, checked, warnings)) {
      core::ShowInfoBox(refusal->message, 'W');
      return false;
    }
    for (const auto& w : warnings) core::ShowInfoBox(w, 'W');
  }
  TSaveRefusal refusal;
  if (SaveEmployeeRows(*employee_, kind_, rows, refusal)) return true;
  // The refusal may come without a text; the save then fails without a box, and only the result
  // tells the caller.
  if (!refusal.message.empty()) core::ShowInfoBox(refusal.message, 'W');
  return false;
}

// The employee is already loaded when CreateScreen succeeds, so the title and the access passed on
// below are his. If no screen could be made, nothing further is opened.
void ShowEmployeeMonthlyItems(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                              tableview::TExtTableIndexFilter* data, int kind, std::vector<std::string> navigation) {
  auto& screen = EmployeeItemsScreenSlot();
  if (!CreateScreen(screen, CaptionOf(kind), data, kind, read_only, std::move(navigation))) return;
  TEmployeeItemsKovraRoluj& s = *screen;
  s.DeclareColumns(mode < 0);
  // For an ended employment the constructor has already set 950 for deductions, and this smaller
  // width must not replace it.
  if (kind == 2 && !s.EndedEmployment()) s.SetMinFormWidth(850);
  BuildAndShowScreen(s, table_code, s.TitleText(), kMaxItemsPerEmployee, s.ViewOnly(), parameter, mode, 50000,
                     nullptr, [&s] {
                       // These two calls need the finished form. The bar is added first, because
                       // ApplyAccess shows the state of the steps on it.
                       s.AddStepBar();
                       s.ApplyAccess();
                     });
}

bool CloseEmployeeMonthlyItems() { return CloseScreen(EmployeeItemsScreenSlot()); }

// Null while no such screen exists.
TEmployeeItemsKovraRoluj* EmployeeItemsScreen() { return EmployeeItemsScreenSlot().get(); }

void RegisterEmployeeItemTableForms() {
  // Form 43 opens the wage items as kind 1 and form 44 the deductions as kind 2. The number is
  // captured by value, since the opener runs long after the loop has ended.
  for (const int form : {43, 44}) {
    tableview::RegisterTableFormOpener(form, [form](const tableview::TTableFormCall& c) {
      ShowEmployeeMonthlyItems(c.table_code, c.read_only, c.parameter, c.mode, c.filter, form == 44 ? 2 : 1,
                               deviations::OneEmployeeNavigation(c));
      return CloseEmployeeMonthlyItems();
    });
  }
}

}  // namespace pel::editors::wageitems
