/*
 * Shows the month's deduction documents of all employees in one editable grid, either the ordinary
 * deductions or the deposited ones. The constructor chooses the document list, and the grid then
 * reads its row count and cell texts straight from that list. Typed and loaded cells are judged
 * against the deduction kinds and the employees, and an accepted kind decides what the creditor
 * cell of its row may hold. Saving writes the grid's rows over the documents between LockData and
 * UnlockData. Columns must be declared before the window is built, because the checks and the
 * totals frame look columns up by name.
 */
#include "editors/monthly/wageitems/forms/DeductionDocuments.h"

#include <exception>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/forms/AttendanceImportMenu.h"
#include "editors/monthly/wageitems/engine/MonthlyItemSaves.h"
#include "editors/monthly/wageitems/forms/ScreenSupport.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::wageitems {

namespace {

// The struct is local to this function, so its type is distinct from the state type of any other
// screen, even one that also calls it TSlot. The pointer is empty while no screen is open.
std::unique_ptr<TSrZMzKovraRoluj>& DeductionScreenSlot() {
  struct TSlot {
    std::unique_ptr<TSrZMzKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// Without an employee the default traits are returned, so the kind rules can tell an unknown
// employee by the missing true. The cast serves only to call ItemInteger; nothing is written to
// the record.
TDeductionEmployee TraitsOf(const ::pel::master::Type_Kmen_obj* e) {
  if (e == nullptr) return {};
  auto* m = const_cast<::pel::master::Type_Kmen_obj*>(e);
  return {true, static_cast<int>(m->ItemInteger("Y3f")), static_cast<int>(m->ItemInteger("Y3j"))};
}

// The columns picked from the deduction kinds, each showing the kind's item
// of its own key.
constexpr auto kKindColumns = platform::MakeComputedItems<bool>({
    {"DruhS", true},
    {"ZkrSr", true},
});

}  // namespace

// documents_ is a plain pointer into DataObject, which owns the list, so it must not be used once
// DataObject is gone. A screen without its documents or without the employees is not made at all:
// the constructor throws, and the later methods can use both without testing them.
TSrZMzKovraRoluj::TSrZMzKovraRoluj(tableview::TExtTableIndexFilter* data, bool deposited)
    : TKovraRol(tableview::TKovraRolArgs::CreateWithEmployeeFilter(
          1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data, IsNotCancelledEmployee, false, true)),
      deposited_(deposited) {
  // In both branches the list has to be loaded before its pointer is taken; taken earlier, it
  // could be null or belong to a list that the loading replaces.
  if (deposited) {
    (void)DataObject->EnsureMsoBankOrders({}, -1);
    documents_ = DataObject->EOLMSO4.get();
  } else {
    DataObject->EnsureMsoDeductionList({}, -1);
    documents_ = DataObject->EOLMSO3.get();
  }
  if (documents_ == nullptr || !DataObject->EOLKmen) throw std::runtime_error("the deductions cannot be read");
  // The count is asked for anew on each call, so rows added or dropped by a reload are seen
  // without setting this again.
  RowSource = [this] { return documents_->Count(); };
  PickIndexObjects = true;
}

// The form is freed while the pick lists and frame settings it points to still exist. Members are
// destroyed only after this body, and a grid outliving them would be left with dangling pointers.
TSrZMzKovraRoluj::~TSrZMzKovraRoluj() { FreeForm(); }

// Meant to run once per screen: the lists and the columns are appended, so a second call would
// double them. With lists false the columns are the same, but the employee, kind, bank and
// recipient lists stay empty and are not attached.
void TSrZMzKovraRoluj::DeclareColumns(bool lists) {
  auto& param = params::CompanyParams();
  // The order of these values matters, since SetCreditorCellByKind uses the value itself as the
  // index into creditor_lists_. The lists are made even when lists is false, because the cell
  // checks attach them in both cases. Nothing may be appended once the grid holds pointers to
  // them.
  for (const TCreditorCell cell : {TCreditorCell::Locked, TCreditorCell::CurrentMonth, TCreditorCell::Reconciliation,
                                   TCreditorCell::MonthCorrection, TCreditorCell::Typed})
    creditor_lists_.push_back(CreditorListItems(cell, param.GetMonth(), param.GetYear()));
  if (lists) {
    picks_.Fill(*DataObject->EOLKmen);
    if (auto* kinds = DataObject->EOLUcSraz.get()) {
      for (int i = 0; i < kinds->Count(); ++i) {
        auto* k = kinds->RecordAt(i);
        if (k == nullptr) continue;
        const std::string kind = core::TrimSpaces(k->ItemText("DruhS"));
        const std::string abbreviation = core::TrimSpaces(k->ItemText("ZkrSr"));
        // A kind 12 abbreviated ABC gives "12 [ABC]" for the number column and "ABC [12]" for the
        // abbreviation column, both at the same position.
        kinds_.push_back(kind + " [" + abbreviation + "]");
        abbreviations_.push_back(abbreviation + " [" + kind + "]");
      }
    }
    // Besides naming the columns of one employee, this list tells OfferEndedEmployees that pick
    // lists were asked for: while it is empty, that method does nothing.
    employee_group_ = {"Y1a", "Jmeno", "Y10d", "Y1b"};
    kind_group_ = {"ZkrSr", "DruhS"};
    if (deposited_) {
      // The lists the opening loaded for the bank orders. Code 0 (a bank
      // format without an output code, a recipient without a code) is
      // left out: both cells refuse it.
      if (auto* banks = DataObject->EOLBankyC.get())
        for (int i = 0; i < banks->Count(); ++i)
          if (auto* b = banks->RecordAt(i); b != nullptr && b->OutputCode() != 0)
            bank_codes_.push_back(std::to_string(b->OutputCode()) + " [" + b->ShortName() + "]");
      if (auto* recipients = DataObject->EOLBankPrij.get())
        for (std::string& code : recipients->DistinctRecipientCodes())
          if (code != "0") recipient_codes_.push_back(std::move(code));
    }
  }
  const auto column = [&](const char* ident, const char* caption, const char* mask, int width, std::uint8_t align,
                          std::uint8_t format, int max_length, bool editable, const ui::TStringList* values,
                          const char* long_caption, const ui::TStringList* group, bool required) {
    // A pick list is attached only when lists were asked for and the column has one. In that case
    // "Y1a" passes 1 and 6 with its list, its ident and its group; "bcKVy", which has no group,
    // passes 1 and 228; "KcS" passes 0 and 228 with no list.
    const bool with_list = lists && values != nullptr;
    AddColumn(ui::TSloupecRol::Create(ident, caption, mask, width, align, ident, format, max_length, editable,
                                      with_list ? 1 : 0, with_list && group ? 6 : 228, with_list ? values : nullptr,
                                      long_caption, with_list && group ? ident : "", with_list ? group : nullptr,
                                      false, required));
  };
  column("Y1a", "Os.Číslo", "!000000", 60, 1, 0, 7, true, &picks_.numbers, "Osobní číslo zaměstnance",
         &employee_group_, true);
  column("Jmeno", "Příjmení a Jméno", "!Cccccccccccccccccccccccccccc", 200, 0, 1, 29, true, &picks_.names,
         "Příjmení a jméno zaměstnance", &employee_group_, true);
  column("DruhS", "Druh", "!99", 50, 1, 0, 3, true, &kinds_, "Druh srážky ze mzdy", &kind_group_, true);
  column("KcS", "Kč", "!#######", 120, 1, 0, 8, true, nullptr, "Částka mzdové položky", nullptr, true);
  // No list is given for the whole column, because the choice of creditors differs from row to row
  // and SetCreditorCellByKind sets it per cell. The column is not required, as some kinds take no
  // creditor.
  column("Verit", "Věřitel", "!0000", 50, 1, 0, 5, true, nullptr, "Příjemce srážky - Věřitel", nullptr, false);
  if (deposited_) {
    // Only the deposited variant has these two columns, and there both must be filled in.
    column("bcKVy", "Vý.", "!00", 40, 1, 0, 3, true, &bank_codes_, "Kód výstupní banky", nullptr, true);
    column("PjKod", "Kód", "!999990", 50, 1, 0, 7, true, &recipient_codes_, "Kód příjemce", nullptr, true);
  }
  column("ZkrSr", "Zkratka druhu sr.", "!Ccccccccccccc", 120, 0, 1, 14, true, &abbreviations_,
         "Zkratka druhu srážky ze mzdy", &kind_group_, false);
  // The department and the work status come from the employee and cannot be typed.
  column("Y1b", "Útvar", "!999990", 60, 1, 0, 7, false, nullptr, "Útvar", nullptr, false);
  column("Y10d", "Stav", "!9990", 40, 1, 0, 4, false, nullptr, "Pracovní stav", nullptr, false);
}

// Here row counts records from 0, while Cell and the check methods count grid rows from 1. A row
// outside the list, or one without a record, gives an empty text.
void TSrZMzKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  payrolldata::Type_MSO_obj* r = row >= 0 && row < documents_->Count() ? documents_->RecordAt(row) : nullptr;
  if (r == nullptr) return;
  std::string id;
  GetColumnDataId(row, col, id);
  if (id == "KcS") {
    // An amount of 0 is shown as "0", unlike the creditor and the kind below, which are left empty
    // at 0.
    text = std::to_string(r->Amount());
  } else if (id == "Verit") {
    // A creditor of 0 is shown empty.
    text = r->Shared16() != 0 ? std::to_string(r->Shared16()) : std::string();
  } else if (id == "DruhS") {
    const int kind = r->DeductionKind();
    text = kind != 0 ? std::to_string(kind) : std::string();
  } else {
    text = core::TrimSpaces(r->ItemText(id));
  }
}

// Reads what the grid holds at the moment, edits not yet saved included, rather than the stored
// document.
std::string TSrZMzKovraRoluj::Cell(const std::string& ident, int grid_row) { return GridCell(*this, ident, grid_row); }

::pel::master::Type_Kmen_obj* TSrZMzKovraRoluj::EmployeeOfRow(int grid_row) {
  // A text that is no number, and a number of 0 or less, count as no employee and are not looked
  // up. The record returned belongs to the employee list.
  const auto n = CellNumber(Cell("Y1a", grid_row));
  return n && *n > 0 ? DataObject->EOLKmen->FindByPersonalNumber(*n) : nullptr;
}

// Counts what the employee's monthly items already hold, apart from the rows of this grid;
// CountCheck needs both figures to judge the limit.
int TSrZMzKovraRoluj::StoredDeductions(::pel::master::Type_Kmen_obj& employee) {
  payrolldata::TMsoLinks links;
  links.accounts = DataObject->EOLUcSraz.get();
  return StoredMonthlyItemCount(*DataObject->EOLKmen, employee, links, true);
}

// Brings the creditor cell of one row into line with its kind. It runs after a kind was typed or
// loaded, so the cell's state does not depend on how the kind got there.
void TSrZMzKovraRoluj::SetCreditorCellByKind(const std::string& kind_text, int grid_row) {
  // Grid columns are one higher than column indexes: "Verit" is the fifth column declared, index
  // 4, and so grid column 5. A column that is not found ends as 0 and is left alone.
  const int col = ColumnIndexByName("Verit") + 1;
  if (col <= 0 || !Form) return;
  const TCreditorCell cell = CreditorCellForKind(kind_text);
  if (cell == TCreditorCell::Locked) {
    // A kind without a creditor also clears the text, or the creditor entered for the previous
    // kind would be saved with the new one. SetCells takes the grid row, the two calls after it a
    // row one lower: for grid row 3 they get 2.
    Form->Stringgrid->SetCells(col, grid_row, "");
    SetCellEditable(col, grid_row - 1, false);
    SetCellPickList(col, grid_row - 1, nullptr);
    return;
  }
  SetCellEditable(col, grid_row - 1, true);
  // An empty list is passed as null, which leaves the cell open for typing without a choice.
  // Otherwise the grid keeps a pointer into creditor_lists_, which lives as long as the screen.
  const auto& list = creditor_lists_[static_cast<std::size_t>(cell)];
  SetCellPickList(col, grid_row - 1, list.empty() ? nullptr : &list);
}

// Without an employee or a form there is nothing to count, and the default verdict accepts.
// Otherwise the rule gets the column's texts from the other rows and the stored count; the last
// argument tells it that the texts are names instead of personal numbers.
TCellVerdict TSrZMzKovraRoluj::CountCheck(const std::string& ident, int row, const std::string& text,
                                          ::pel::master::Type_Kmen_obj* employee) {
  if (employee == nullptr || !Form) return {};
  return CheckEmployeeItemCount(text, OtherRowsOfColumn(*this, ident, row), StoredDeductions(*employee),
                                ident == "Jmeno");
}

// Judges one cell as the user leaves it. The row is a grid row, and text may be rewritten for the
// creditor. The message is set only on refusal, and a box appears only when the caller wants
// messages.
void TSrZMzKovraRoluj::CheckEditedCell(int, int row, bool show_messages, std::string& message, bool& accepted,
                                       const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                       const tableview::TRolTexts&) {
  accepted = true;
  TCellVerdict v;
  if (alias == "Verit") {
    NormaliseCreditorCell(text);
  } else if (alias == "KcS" || alias == "bcKVy" || alias == "PjKod") {
    v = CheckDeductionValueCell(alias, text, false);
  } else if (alias == "DruhS" || alias == "ZkrSr") {
    std::string kind = TrimSpaces(text);
    // An abbreviation is first turned into its kind number, so that both columns pass through the
    // same rule. The search ends at the first kind with that abbreviation; if two share it, the
    // earlier record decides.
    if (alias == "ZkrSr" && !kind.empty()) {
      kind.clear();
      if (auto* kinds = DataObject->EOLUcSraz.get())
        for (int i = 0; i < kinds->Count() && kind.empty(); ++i)
          if (auto* k = kinds->RecordAt(i); k && core::TrimSpaces(k->ItemText("ZkrSr")) == TrimSpaces(text))
            kind = core::TrimSpaces(k->ItemText("DruhS"));
    }
    if (const auto k = CellNumber(kind)) {
      // The rule needs the employee of the same row, so its verdict depends on the personal number
      // standing there now. With no employee found, default traits are passed.
      v = CheckTypedKind(deposited_ ? TDeductionScreen::Deposited : TDeductionScreen::Deductions, *k,
                         Cell("Y1a", row), TraitsOf(EmployeeOfRow(row)));
    } else if (!kind.empty()) {
      v.accepted = false;
      v.message = "Druh srážku ze mzdy : " + kind + " zde nelze zadat !!!";
    }
    // A refused kind leaves the creditor cell as it was, for otherwise a mistyped number could
    // clear a creditor that is still wanted.
    if (v.accepted) SetCreditorCellByKind(kind, row);
  } else if (alias == "Y1a") {
    const std::string t = TrimSpaces(text);
    // An empty cell and "0" both mean that no employee has been entered yet, and are accepted.
    if (!t.empty() && t != "0") {
      const auto n = CellNumber(t);
      // The typed text is looked up here, not the grid cell as in EmployeeOfRow, because the new
      // text is what is being judged.
      auto* employee = n && *n > 0 ? DataObject->EOLKmen->FindByPersonalNumber(*n) : nullptr;
      if (employee == nullptr) {
        v.accepted = false;
        v.message = "Zaměstnanec ( Osobní čís.:" + t + " ) nenalezen";
      } else {
        v = CountCheck(alias, row, t, employee);
      }
    }
  } else if (alias == "Jmeno") {
    const std::string t = TrimSpaces(text);
    // The count is the only check made for a name: if ByName finds nobody, CountCheck accepts the
    // cell.
    if (!t.empty()) v = CountCheck(alias, row, t, picks_.ByName(t));
  }
  accepted = v.accepted;
  if (!accepted) {
    message = v.message;
    if (show_messages && !v.message.empty()) core::ShowInfoBox(v.message, 'W');
  }
}

// Checks the cells as the grid is filled. Unlike CheckEditedCell it opens no box and only hands
// the message back, so that a file with many bad rows does not bring up a box for each of them.
void TSrZMzKovraRoluj::CheckLoadedCell(int, int row, int, std::string& message, bool& accepted,
                                       const std::string& alias, const std::string& text,
                                       const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
  TCellVerdict v;
  // The amount check takes a text it may change, while the loaded text is constant, so it works on
  // this trimmed copy.
  std::string t = TrimSpaces(text);
  if (alias == "KcS") {
    v = CheckDeductionValueCell(alias, t, true);
  } else if (alias == "DruhS") {
    if (const auto k = CellNumber(t)) {
      v = CheckLoadedKind(deposited_ ? TDeductionScreen::Deposited : TDeductionScreen::Deductions, *k,
                          Cell("Y1a", row), TraitsOf(EmployeeOfRow(row)));
      // Loaded rows need this too; without it a creditor cell would be open or locked wrongly
      // until its kind was typed again.
      if (v.accepted) SetCreditorCellByKind(t, row);
    }
  } else if (alias == "Y1a" && !t.empty() && t != "0") {
    auto* employee = EmployeeOfRow(row);
    if (employee == nullptr) {
      v.accepted = false;
      v.message = "Zaměstnanec ( Osobní čís.:" + t + " ) nenalezen";
    } else if (!CountCheck(alias, row, t, employee).accepted) {
      // The verdict of CountCheck is used, but its message is replaced by this fixed one naming
      // the limit of 22.
      v.accepted = false;
      v.message = "Již zádán maximální počet položek( 22 )!!!";
    }
  }
  accepted = v.accepted;
  if (!accepted) message = v.message;
}

// A creditor is judged together with the employee, kind and amount of its row, so this check waits
// until the rows are finished. The refusal's row goes back to the caller unchanged, while the
// column index is raised by one to a grid column. The general check of the base class runs only
// when the creditors have passed.
void TSrZMzKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  std::vector<TDeductionRow> rows;
  for (int r = 1; r <= GetDataRowCount(); ++r)
    rows.push_back({Cell("Y1a", r), Cell("DruhS", r), Cell("KcS", r), Cell("Verit", r)});
  if (const auto refusal = CheckCreditorsBeforeSave(rows)) {
    core::ShowInfoBox(refusal->message, 'W');
    accepted = false;
    row = refusal->row;
    col = ColumnIndexByName("Verit") + 1;
    return;
  }
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

bool TSrZMzKovraRoluj::SaveChanges() {
  // Without a form there are no grid rows, and saving an empty set over the documents must not
  // happen.
  if (!Form) return false;
  return SaveRowsOverDocuments(*documents_, *DataObject->EOLKmen, GridRows(*this));
}

bool TSrZMzKovraRoluj::LockData() {
  // What is saved under the lock is built on the file as it is now: rows
  // another user saved since the screen read them are shown first.
  bool reloaded = false;
  // The list is told whether the grid holds unsaved edits; without a form it counts as unchanged.
  // On false the caller must not go on to save.
  if (!DataObject->BeginMonthlyDocumentEdit(*documents_, Form != nullptr && Form->Edit.DataChanged(), reloaded))
    return false;
  if (reloaded) Refresh();
  return true;
}

// Ends the edit that LockData began on the same list.
bool TSrZMzKovraRoluj::UnlockData() { return documents_->EndEdit(); }

bool TSrZMzKovraRoluj::TransferData() {
  try {
    // The merge cuts the document file through the screen's hold of it.
    documents_->MergeIntoEmployeeBlocks();
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string("Kovra Error - přihrání dat...kontaktujte firmu Kovra - ") + e.what(), 'W');
  }
  return true;
}

void TSrZMzKovraRoluj::OfferEndedEmployees(bool offer_ended) {
  // Without lists (not opened from the menu) there is nothing to refill;
  // the grid holds pointers to the lists, refilled in place.
  if (employee_group_.empty()) return;
  picks_.Fill(*DataObject->EOLKmen, offer_ended);
}

// The object behind a line of a pick list is found by its position. Employee columns ask the
// employee picks, the two kind columns the deduction kinds, where an index outside the list gives
// null; other columns are left to the base class.
core::TObject* TSrZMzKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  if (TEmployeePicks::IsEmployeeColumn(ident)) return picks_.At(index);
  if (kKindColumns.Find(ident) != nullptr) {
    auto* kinds = DataObject->EOLUcSraz.get();
    return kinds && index >= 0 && index < kinds->Count() ? kinds->RecordAt(index) : nullptr;
  }
  return TKovraRol::GetPickListObject(col, index, text);
}

// The type of the object decides which source answers. For a kind picked as "12 [ABC]" the column
// "DruhS" receives just "12" and "ZkrSr" just "ABC", since the texts come from the record and not
// from the list line. Anything else leaves the cell empty.
void TSrZMzKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  if (TEmployeePicks::CellText(object, alias, text)) return;
  if (auto* k = dynamic_cast<payrolldata::Type_UcSraz_obj*>(object)) {
    if (kKindColumns.Find(alias) != nullptr) text = core::TrimSpaces(k->ItemText(alias));
  }
}

// The function passed along finds the abbreviation of an imported kind. It compares texts, so kind
// 5 matches a record holding "5" but not "05". When it returns false the abbreviation has not been
// touched.
bool TSrZMzKovraRoluj::ImportDeductions(deviations::TImportGrid grid, std::vector<deviations::TImportLine>& lines) {
  return deviations::ImportCompletedRows(*this, std::move(grid), lines, deviations::CompleteImportedDeductionRows,
                                         [this](int kind, std::string& abbreviation) {
                                           auto* kinds = DataObject != nullptr ? DataObject->EOLUcSraz.get() : nullptr;
                                           if (kinds == nullptr) return false;
                                           for (int i = 0; i < kinds->Count(); ++i)
                                             if (auto* k = kinds->RecordAt(i);
                                                 k && core::TrimSpaces(k->ItemText("DruhS")) == std::to_string(kind)) {
                                               abbreviation = core::TrimSpaces(k->ItemText("ZkrSr"));
                                               return true;
                                             }
                                           return false;
                                         });
}

void ShowMonthlyDeductions(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                           tableview::TExtTableIndexFilter* data, bool deposited) {
  auto& screen = DeductionScreenSlot();
  if (!CreateScreen(screen, kDeductionTitle, data, deposited)) return;
  // A negative mode is the opening from the menu, the one case in which pick lists are offered.
  screen->DeclareColumns(mode < 0);
  TSrZMzKovraRoluj* s = screen.get();
  // The columns must exist by now, because the totals frame is given the grid column of "KcS". The
  // callback may keep the plain pointer, as the settings holding it belong to the same screen.
  s->FrameSettings = TotalsFrameSettings(s->ColumnIndexByName("KcS") + 1, [s](bool on) { s->OfferEndedEmployees(on); });
  BuildAndShowScreen(*screen, table_code, deposited ? kDepositedTitle : kDeductionTitle, 2000, read_only, parameter,
                     mode, 70021, s->FrameSettings.get());
}

bool CloseMonthlyDeductions() { return CloseScreen(DeductionScreenSlot()); }

// Null while no deduction screen exists, which the import menu below tests for.
TSrZMzKovraRoluj* MonthlyDeductionsScreen() { return DeductionScreenSlot().get(); }

void RegisterMonthlyDeductionTableForms() {
  // The deduction forms' menu "Import srážek".
  tableview::TGridFrameFactory::Instance().Register("TImporttMenu2", [](const tableview::TFrameRequest& r) -> QWidget* {
    // The screen is looked up when the menu is requested, since none need exist at registration.
    // The menu keeps this pointer for the import; it stays valid because the screen's destructor
    // frees the form first.
    TSrZMzKovraRoluj* s = MonthlyDeductionsScreen();
    if (s == nullptr || r.form == nullptr) return nullptr;
    return new deviations::TImportFileMenu(
        r.form, {.caption = "Import srážek",
                 .object_name = "TImporttMenu2",
                 .action_name = "ImportDeductionAction",
                 .question = "Nepřihrané srážky budou před importem vymazány, chcete pokračovat ?",
                 .dialog_caption = "Import ze souboru srážek.",
                 .filter = "*.TXT;;*.*",
                 .heading = "Zahájeno načtítání srážek",
                 .proposed =
                     [] {
                       // The month and year are read each time a name is proposed, so a change of
                       // the month is followed.
                       params::TParam& p = params::CompanyParams();
                       return deviations::DeductionFileNameFor(p.GetMonth(), p.GetYear());
                     },
                 .read = deviations::ReadDeductionImportFile,
                 .import = [s](deviations::TImportGrid grid, std::vector<deviations::TImportLine>& lines) {
                   return s->ImportDeductions(std::move(grid), lines);
                 }});
  });
  // Both forms share one opener: 11 shows the ordinary deductions and 131 the deposited ones. The
  // number is captured by value, as the loop variable is gone when the opener runs.
  for (const int form : {11, 131}) {
    tableview::RegisterTableFormOpener(form, [form](const tableview::TTableFormCall& c) {
      ShowMonthlyDeductions(c.table_code, c.read_only, c.parameter, c.mode, c.filter, form == 131);
      return CloseMonthlyDeductions();
    });
  }
}

}  // namespace pel::editors::wageitems
