/*
 * Shows the discount list of the company's year in an editable grid and writes the grid back to
 * the list. The constructor loads the list, hands it to the filter object and joins its records to
 * their employees and reasons. Cells are then checked while loading, while editing and before
 * saving, and SaveChanges turns the accepted grid rows into records. One screen lives in the app
 * context's state: OpenPremiumRebateList builds and runs it, and ClosePremiumRebateList must
 * follow, even after an exception, to free it. A saved list is promoted only at that close.
 */
#include "filings/cssz/premiumdiscount/forms/PremiumRebateList.h"

#include <QMenu>

#include <stdexcept>
#include <utility>

#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "filings/cssz/premiumdiscount/PremiumRebateRows.h"
#include "filings/cssz/premiumdiscount/forms/PremiumDiscountPrint.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "payrolldata/constants/LegalConstants.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"

namespace pel::filings {

namespace {

// Owns the open screen. The opener fills the pointer and the closer empties it, so the two lookups
// at the end answer null or 0 in between.
struct TRebateState {
  std::unique_ptr<TSZPVPOJKovraRoluj> screen;
};

TRebateState& State() { return pel::base::CurrentAppContext().LayerState<TRebateState>(); }

// Group numbers passed as the unit of a column. DeclareColumns replaces them with kNoGroup when
// the screen has no pick lists, so no column then claims a group.
constexpr std::uint8_t kEmployeeGroup = 4;
constexpr std::uint8_t kReasonGroup = 5;
constexpr std::uint8_t kNoGroup = 228;

std::string EmployeeText(master::Type_Kmen_obj& e, const char* key) { return core::TrimSpaces(e.ItemText(key)); }

// What a choice from each pick list puts into the columns of its group,
// by the column's alias; the alias also tells which list a column picks
// from.
template <class Picked>
using PickFn = std::string (*)(Picked&);
using Employee = master::Type_Kmen_obj;
using Reason = payrolldata::Type_DuvodSlevaPoj_obj;

// Keyed by column name and by field name where the two differ: the birth number column is RodCis,
// its field STR_RodneCisN, and both must give the same text. A new employee column that takes part
// in picking needs its entry here, or the pick leaves it empty.
constexpr auto kEmployeePicks = platform::MakeComputedItems<PickFn<Employee>>({
    {"Y1a", [](Employee& e) { return std::to_string(e.PersonalNumber()); }},
    {"Jmeno", [](Employee& e) { return EmployeeText(e, "Jmeno"); }},
    {"RodCis", [](Employee& e) { return EmployeeText(e, "STR_RodneCisN"); }},
    {"STR_RodneCisN", [](Employee& e) { return EmployeeText(e, "STR_RodneCisN"); }},
    {"Y2abc", [](Employee& e) { return EmployeeText(e, "Y2abc"); }},
    {"Y65j", [](Employee& e) { return EmployeeText(e, "Y65j"); }},
    {"Y65k", [](Employee& e) { return EmployeeText(e, "Y65k"); }},
});

// The code column likewise answers to its name DuvodSlevy and to its field DuvodSlevaPojKod. These
// aliases also decide when the shorter-hours cell is locked or opened.
constexpr auto kReasonCodePicks = platform::MakeComputedItems<PickFn<Reason>>({
    {"DuvodSlevy", [](Reason& r) { return r.ReasonCode(); }},
    {"DuvodSlevaPojKod", [](Reason& r) { return r.ReasonCode(); }},
});

constexpr auto kReasonTextPicks = platform::MakeComputedItems<PickFn<Reason>>({
    {"ZkrDuvodSlevy", [](Reason& r) { return r.ReasonShortText(); }},
    {"DuvodSlevaPojTxt", [](Reason& r) { return r.ReasonShortText(); }},
});

// Membership is read from the pick tables themselves, so an alias added there is at once
// recognised by the cell checks and by GetPickListObject.
bool IsEmployeeAlias(const std::string& alias) { return kEmployeePicks.Find(alias) != nullptr; }
bool IsReasonCodeAlias(const std::string& alias) { return kReasonCodePicks.Find(alias) != nullptr; }
bool IsReasonTextAlias(const std::string& alias) { return kReasonTextPicks.Find(alias) != nullptr; }

}  // namespace

// Throws before any form exists when the employees or the discount list are not available; nothing
// needs undoing then, since the filter object's list is exchanged only after a successful load.
TSZPVPOJKovraRoluj::TSZPVPOJKovraRoluj(tableview::TExtTableIndexFilter* data, int mode)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)),
      mode_(mode) {
  if (DataObject == nullptr) throw std::runtime_error("no employee list for the discount list");
  // The same year selects the list to load and the records to join; LockData asks for it again
  // when it rereads.
  const std::int32_t year = params::CompanyParams().GetYear();
  // Read anew at each opening: a list that cannot be read whole is not
  // shown, so that no save can write a part of it over the file.
  auto list = std::make_unique<payrolldata::TExtObjectListSezSlevZamPVPOJ>(year);
  if (list->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the discount list cannot be read");
  // Ownership moves to the filter object, and list_ below merely borrows the pointer. Replacing
  // EOLSezSlevZamPVPOJ while this screen is open would leave list_ dangling.
  DataObject->EOLSezSlevZamPVPOJ = std::move(list);
  // False when a record does not find its employee. The screen then gets no pick lists and
  // OpenPremiumRebateList builds it without editing, because saving such rows could lose their
  // link.
  complete_ = DataObject->LoadPremiumRebates(year, {}, -1);
  list_ = DataObject->EOLSezSlevZamPVPOJ.get();
  selections_ = {"Všechny", "Vybrané (označené)", "Dle termínu výplat a výstupu v měsíci"};
  actions_ = {"Tisk seznamu", "Tisk fomuláře"};
  output_option_ = "Výstup ve vybraných měsících";
  // Counts at each call rather than once, so the grid follows a list that was reread or has gained
  // or lost records.
  RowSource = [this] { return list_->Count(); };
  CheckLoadedData = true;
  PickIndexObjects = true;
  // Both conditions matter: mode -1 with a complete list gets pick lists, while mode 0, or a
  // record without its employee, gives plain columns.
  if (mode_ < 0 && complete_) BuildPickLists();
}

// The columns hold pointers to this object's string lists. Freeing the form in the destructor body
// means those lists still exist while the window goes away.
TSZPVPOJKovraRoluj::~TSZPVPOJKovraRoluj() { FreeForm(); }

// Fills the parallel lists behind the employee columns. Number 12, name Abc and status 1 give "12
// [Abc St.(1)]" in the number list and "Abc [12 St.(1)]" in the name list, both at the same place.
void TSZPVPOJKovraRoluj::BuildPickLists() {
  pick_lists_ = true;
  if (DataObject->EOLKmen) {
    for (int i = 0; i < DataObject->EOLKmen->Count(); ++i) {
      master::Type_Kmen_obj* e = DataObject->EOLKmen->RecordAt(i);
      // Skipped before anything is pushed, so the lists stay aligned. A place in them may
      // therefore differ from the index in EOLKmen, which is why employees_ keeps its own
      // pointers.
      if (e == nullptr) continue;
      const std::string number = std::to_string(e->PersonalNumber());
      const std::string name = EmployeeText(*e, "Jmeno");
      const std::string status = " St.(" + std::to_string(e->WorkStatus()) + ")]";
      numbers_.push_back(number + " [" + name + status);
      names_.push_back(name + " [" + number + status);
      birth_numbers_.push_back(EmployeeText(*e, "STR_RodneCisN"));
      birth_dates_.push_back(EmployeeText(*e, "Y2abc"));
      employees_.push_back(e);
    }
  }
  // No entry is skipped here, so a place in the reason lists equals the index in OLDuvodSlevaPoj
  // and GetPickListObject can use it directly. Without a reason list both stay empty.
  for (int i = 0; DataObject->OLDuvodSlevaPoj && i < DataObject->OLDuvodSlevaPoj->Count(); ++i) {
    const payrolldata::Type_DuvodSlevaPoj_obj* reason = DataObject->OLDuvodSlevaPoj->ItemAt(i);
    reason_codes_.push_back(reason->ReasonCode());
    reason_texts_.push_back(reason->ReasonShortText());
  }
  // The employee group names its members by field, hence STR_RodneCisN and not the column name
  // RodCis.
  employee_group_ = {"Y1a", "Jmeno", "STR_RodneCisN", "Y2abc", "Y65j", "Y65k"};
  reason_group_ = {"ZkrDuvodSlevy", "DuvodSlevaPojTxt"};
}

// Must run after the constructor has settled pick_lists_ and complete_, and before BuildForm. The
// columns keep the addresses of the member lists, so those lists must not move or be replaced
// afterwards.
void TSZPVPOJKovraRoluj::DeclareColumns() {
  const bool lists = pick_lists_;
  const auto column = [&](const char* ident, const char* field, const char* caption, const char* long_caption,
                          const char* mask, int max_length, int width, std::uint8_t align, std::uint8_t format,
                          bool editable, const ui::TStringList* values, const ui::TStringList* group,
                          std::uint8_t unit, int pick_width) {
    // A column can belong to a group without offering a list of its own: Y65j and Y65k pass no
    // values but carry the employee group, so they are filled by a pick made in another column.
    const bool grouped = lists && group != nullptr;
    const ui::TStringList* shown = lists ? values : nullptr;
    auto c = ui::TSloupecRol::Create(ident, caption, mask, width, align, field, format, max_length, editable,
                                     shown ? 1 : 0, grouped ? unit : kNoGroup, shown, long_caption,
                                     grouped ? field : "", grouped ? group : nullptr, false, false);
    c->PickListWidth = pick_width;
    AddColumn(std::move(c));
  };
  const ui::TStringList* employees = &employee_group_;
  const ui::TStringList* reasons = &reason_group_;
  column("Y1a", "Y1a", "Os.Číslo", "Osobní Číslo", "!999990", 7, 80, 1, 0, true, &numbers_, employees,
         kEmployeeGroup, 130);
  column("Jmeno", "Jmeno", "Příjmení a Jméno", "Příjmení a jméno zaměstnance", "!Cccccccccccccccccccccccccccc", 29,
         140, 0, 1, true, &names_, employees, kEmployeeGroup, 70);
  // Editable only with a complete list, as is the reason code below; a birth number typed over an
  // unmatched record would not repair its employee link.
  column("RodCis", "STR_RodneCisN", "Rodné číslo", "Rodné číslo", "!Ccccccccccc", 11, 40, 0, 1, complete_,
         &birth_numbers_, employees, kEmployeeGroup, 0);
  column("Y2abc", "Y2abc", "Datum nar.", "Datum narození", "!00000000000", 4, 60, 0, 1, false, &birth_dates_,
         employees, kEmployeeGroup, 0);
  column("VymerovaciZaklad", "VymerovaciZaklad", "Vym. základ",
         "Vyměřovací základ zaměstnance za aktuální (konkrétní) pracovní poměr", "#9999999", 8, 50, 1, 0, true,
         nullptr, nullptr, kNoGroup, 0);
  column("DuvodSlevy", "DuvodSlevaPojKod", "Důvod slevy", "Důvod uplatnění slevy", "!Cc", 2, 60, 0, 1, complete_,
         &reason_codes_, reasons, kReasonGroup, 0);
  column(kShorterHoursColumn, kShorterHoursColumn, "Rozsah pr. doby", "Rozsah kratší pracovní doby za všechny poměry",
         "999.99", 7, 50, 1, 5, true, nullptr, nullptr, kNoGroup, 0);
  column("Y65j", "Y65j", "Sleva od", "Datum začátku uplatnění slevy", "!0000/09/09;1; ", 11, 90, 0, 1, false,
         nullptr, employees, kEmployeeGroup, 0);
  column("Y65k", "Y65k", "Sleva do", "Datum konce uplatnění slevy", "!0000/09/09;1; ", 11, 90, 0, 1, false, nullptr,
         employees, kEmployeeGroup, 0);
  column("ZkrDuvodSlevy", "DuvodSlevaPojTxt", "Popis důvodu slevy", "Popis důvodu uplatnění slevy",
         "!Ccccccccccccccccccccccccccccccccccc", 36, 90, 0, 1, true, &reason_texts_, reasons, kReasonGroup, 0);
}

// Takes places counted from 0, without the grid's heading row and leading column. Anything out of
// range gives empty text.
void TSZPVPOJKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_->Count() || col < 0 || col >= Columns.Count()) return;
  // The record answers the reason's own columns and its employee's items.
  text = core::TrimSpaces(list_->RecordAt(row)->ItemText(Columns.Items(col)->Ident));
}

// Grid columns lie one above the column list's index, so an index of -1 becomes 0 and is answered
// with empty text, as is a screen without a form.
std::string TSZPVPOJKovraRoluj::Cell(const std::string& ident, int grid_row) {
  const int col = Form ? ColumnIndexByName(ident) + 1 : -1;
  return col > 0 ? core::TrimSpaces(Form->Stringgrid->GetCells(col, grid_row)) : std::string();
}

// "12" is looked up as 12; text that does not parse, "0" and negative numbers give null without a
// search. Callers must expect null also for a number that no employee has.
master::Type_Kmen_obj* TSZPVPOJKovraRoluj::EmployeeOfNumber(const std::string& text) const {
  int code = 0;
  const std::int32_t number = core::ValInt(core::TrimSpaces(text), code);
  if (code != 0 || number <= 0 || !DataObject->EOLKmen) return nullptr;
  return DataObject->EOLKmen->FindByPersonalNumber(number);
}

// Uses the place remembered while loading and falls back to a search by name when none is known
// yet. The row is a grid row with the heading at 0, so grid row 1 is passed on as data row 0.
void TSZPVPOJKovraRoluj::SetShorterHoursEditable(int grid_row, bool editable) {
  int col = shorter_hours_at_;
  if (col <= 0) col = ColumnIndexByName(kShorterHoursColumn) + 1;
  if (col > 0) SetCellEditable(col, grid_row - 1, editable);
}

// Never refuses a loaded cell. It uses the pass over the cells to note where the shorter-hours
// column stands, at the first row's Y1a, and then to lock or open that cell in every row according
// to the reason code.
void TSZPVPOJKovraRoluj::CheckLoadedCell(int, int row, int, std::string&, bool& accepted, const std::string& alias,
                                         const std::string& text, const tableview::TRolTexts& col_texts,
                                         const tableview::TRolTexts&) {
  accepted = true;
  if (alias == "Y1a" && row == 1) {
    if (col_texts.empty()) {
      core::ShowInfoBox("Interni Chyba...NactiPoziceS", 'W');
      return;
    }
    shorter_hours_at_ = ShorterHoursPosition(col_texts);
  } else if (IsReasonCodeAlias(alias)) {
    SetShorterHoursEditable(row, ShorterHoursApply(text));
  }
}

// The general check goes first and its refusal is final. After it, the rules of the reason, hours
// and base columns may both correct the text and refuse it.
void TSZPVPOJKovraRoluj::CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                                         const std::string& alias, std::string& text,
                                         const tableview::TRolTexts& col_texts, const tableview::TRolTexts& row_texts) {
  TKovraRol::CheckEditedCell(col, row, show_messages, message, accepted, alias, text, col_texts, row_texts);
  if (!accepted) return;
  TRebateCellVerdict v;
  if (IsReasonCodeAlias(alias)) {
    v = CheckReasonCell(text);
    // Done whether or not the code is accepted, so the hours cell follows the code just entered
    // rather than the previous one.
    SetShorterHoursEditable(row, v.shorter_hours_editable);
  } else if (alias == kShorterHoursColumn) {
    v = CheckShorterHoursCell(text);
  } else if (alias == "VymerovaciZaklad") {
    // An average wage supplied through the context takes precedence; without the openers or with
    // an empty function the statutory one of the company's year is used.
    try {
      const auto* openers = Context.FindLayerOpeners<TPremiumDiscountFormOpeners>();
      v = CheckAssessmentBaseCell(text, openers != nullptr && openers->average_wage
                                            ? openers->average_wage()
                                            : payrolldata::PrumernaMzda(params::CompanyParams().GetYear()));
    } catch (const core::statutory::StatutoryYearMissing& missing) {
      // The base is judged against the year's average wage; without it the
      // cell is not taken, and the message has named the missing year.
      accepted = false;
      message = missing.what();
      return;
    }
  } else {
    return;
  }
  // The verdict's text replaces the typed one even on refusal; the message box appears only when
  // the caller wants messages, while message is filled regardless.
  text = v.text;
  accepted = v.accepted;
  if (accepted) return;
  message = v.message;
  if (show_messages) core::ShowInfoBox(message, 'W');
}

// Finds the first value that occurs more than once and reports its cell through col and row, which
// stay untouched when there is none.
bool TSZPVPOJKovraRoluj::RepeatedInColumn(ui::TKovraGrid& grid, const std::string& ident, int& col, int& row) {
  const int c = ColumnIndexByName(ident) + 1;
  if (c <= 0) return false;
  // Row 0 is the heading: a row count of 4 means that rows 1 to 3 are compared.
  const int rows = grid.RowCount() - 1;
  for (int r = 1; r <= rows; ++r) {
    const std::string value = core::TrimSpaces(grid.GetCells(c, r));
    // Blank cells are passed over, otherwise two unfilled rows would count as the same employee.
    if (value.empty() || grid.IsValueUniqueInColumn(value, c, false, r)) continue;
    col = c;
    row = r;
    return true;
  }
  return false;
}

void TSZPVPOJKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr) return;
  // The order decides which message is shown. Birth numbers come first, so two different personal
  // numbers of one person are refused too, though the Y1a check alone would let them pass.
  const struct {
    const char* ident;
    const char* message;
  } unique[] = {
      {"RodCis", "Chyba - stejná rodná čísla - zaměstnanec může být v seznamu uveden jen jednou. "},
      {"Y1a", "Chyba - zaměstnanec může být v seznamu uveden jen jednou. "},
  };
  for (const auto& u : unique) {
    if (!RepeatedInColumn(*grid, u.ident, col, row)) continue;
    core::ShowInfoBox(u.message, 'W');
    accepted = false;
    return;
  }
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

// Carries the grid into the records in memory and then writes the list. When the writing fails,
// the records already hold the grid's values, but saved_ stays as it was.
bool TSZPVPOJKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const payrolldata::TObjectListDuvodSlevaPoj* reasons = DataObject->OLDuvodSlevaPoj.get();
  const auto write = [&](int grid_row, int i) {
    payrolldata::Type_SezSlevZamPVPOJ_obj& rebate = *list_->RecordAt(i);
    for (int c = 0; c < Columns.Count(); ++c) {
      const std::string& ident = Columns.Items(c)->Ident;
      const int col = ColumnIndexByName(ident) + 1;
      if (col <= 0) continue;
      // Y1a is the first declared column, so the employee is set before the row's other texts are
      // applied to the record.
      const std::string text = core::TrimSpaces(g.GetCells(col, grid_row));
      // A row without a known employee keeps the employee ID it had.
      if (ident == "Y1a") rebate.SetMasterRecord(EmployeeOfNumber(text));
      else (void)rebate.SetItemByKey(ident, text);
    }
    // Comes after the columns because it needs the code just written. An empty code is looked up
    // as "-", so a row without a reason goes through the same search as the others.
    if (reasons) {
      const std::string code = core::TrimSpaces(rebate.ItemText("DuvodSlevy"));
      rebate.SetReasonRecord(reasons->FindByCode(code.empty() ? "-" : code));
    }
  };
  // The write step gets just a grid row and a list index. A record may thus receive another
  // employee's row, which is why write sets employee and reason anew each time.
  codelists::WriteGridOverList(GetDataRowCount(), list_->Count(),
                               {[this](int i) { list_->Delete(i); },
                                [this] { list_->Add(std::make_unique<payrolldata::Type_SezSlevZamPVPOJ_obj>()); },
                                write});
  // saved_ is what ClosePremiumRebateList reads to decide on promoting the list, so it may be set
  // only after a successful write.
  if (!payrolldata::NoteListSave(watch_, *list_, list_->SaveAll())) return false;
  saved_ = true;
  return true;
}

// The reread loads into the object list_ already points to, unlike the constructor, which puts in
// a new one. A failed load answers false to the edit steps.
bool TSZPVPOJKovraRoluj::LockData() {
  return tableview::TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*list_, [this] {
                            if (list_->Load(nullptr) != core::LoadResult::Loaded) return false;
                            // The rows read again name their employees and
                            // reasons as the opening's did.
                            complete_ = DataObject->LoadPremiumRebates(params::CompanyParams().GetYear(), {}, -1);
                            return true;
                          }));
}
bool TSZPVPOJKovraRoluj::UnlockData() { return list_->EndEdit(); }

void TSZPVPOJKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                         tableview::THrprik* form, int mode, const std::string& alias) {
  TKovraRol::OpenRelatedForm(unit, editable, data, form, mode, alias);
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

// Codes are places in actions_: 0 prints the list, 1 the notice form. Other codes do nothing.
void TSZPVPOJKovraRoluj::ExecuteAction(int code) {
  if (!Form) return;
  if (code == 0) {
    // The list as the grid shows it, through the grid's own print.
    Form->MTiskClick();
    return;
  }
  if (code != 1) return;
  // Taken from the text in the grid's current row, so a number typed but not yet saved already
  // counts.
  master::Type_Kmen_obj* employee = EmployeeOfNumber(Cell("Y1a", Form->Stringgrid->Row()));
  if (employee == nullptr) {
    core::ShowInfoBox("Není vybrán žádný zaměstnanec.", 'W');
    return;
  }
  if (const auto* openers = Context.FindLayerOpeners<TPremiumDiscountFormOpeners>();
      openers != nullptr && openers->print_notice_form) {
    openers->print_notice_form(Form.get(), employee, DataObject);
    return;
  }
  // The print job outlives the print call and has to be freed afterwards. A print supplied through
  // the context returns earlier and does not reach this step.
  PrintOzuspojForm(Form.get(), employee, DataObject);
  FreeOzuspojFormPrint();
}

// Turns a chosen place in a pick list back into the object behind it. Employees go through
// employees_, reasons through the reason list's own index; other columns, and column 0 with its
// empty name, are left to the base class.
core::TObject* TSZPVPOJKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  if (IsEmployeeAlias(ident))
    return index >= 0 && index < static_cast<int>(employees_.size()) ? employees_[static_cast<std::size_t>(index)]
                                                                     : nullptr;
  if (IsReasonCodeAlias(ident) || IsReasonTextAlias(ident))
    return DataObject->OLDuvodSlevaPoj ? DataObject->OLDuvodSlevaPoj->ItemAt(index) : nullptr;
  return TKovraRol::GetPickListObject(col, index, text);
}

// Called with the picked object and the alias of the cell to fill: an employee with Y65j gives
// that employee's Y65j text. A null object or an alias missing from the tables leaves the cell
// empty.
void TSZPVPOJKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  if (auto* e = dynamic_cast<Employee*>(object)) {
    if (const auto* item = kEmployeePicks.Find(alias)) text = item->fn(*e);
    return;
  }
  if (auto* reason = dynamic_cast<Reason*>(object)) {
    const auto* item = kReasonTextPicks.Find(alias);
    if (item == nullptr) item = kReasonCodePicks.Find(alias);
    if (item != nullptr) text = item->fn(*reason);
  }
}

// ---- opening and closing -------------------------------------------------------------------

void OpenPremiumRebateList(const std::string& table_code, bool read_only, const std::string& parameter,
                           tableview::TExtTableIndexFilter* filter, std::vector<std::string>* selection, int mode) {
  TRebateState& st = State();
  // Without the caller's employees the screen reads them itself.
  if (!tableview::CreateScreen(
          kPremiumRebateListTitle, [&] { st.screen = std::make_unique<TSZPVPOJKovraRoluj>(filter, mode); },
          [&] { st.screen.reset(); }))
    return;
  TSZPVPOJKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  auto totals = std::make_unique<mainwindow::TFDolniNastav2>("Celkem KČ:", "", "0", "", true, false, true, false,
                                                             true, false, true, false, -1, -1);
  // Kept in the screen because BuildForm receives a bare pointer to it; a local object would be
  // gone when this function returns.
  s.FrameSettings = std::make_unique<core::TParamFramu>();
  s.FrameSettings->AddSettings(std::make_unique<mainwindow::TFMainNastav>(true), nullptr, nullptr, nullptr,
                               std::move(totals), nullptr, nullptr);
  // A complete list opened read-only and an incomplete one opened for editing both end up without
  // editing.
  const bool editing = s.Complete() && !read_only;
  const tableview::TFrameOptions frames{1, 1, 1, 0, 3, 0};
  s.BuildForm(table_code, "Kovradesk", kPremiumRebateListTitle, editing, kPremiumRebateMaxRows, read_only, true, true,
              1, 1, parameter, mode, nullptr, frames, s.FrameSettings.get(), kPremiumRebateHelpContext, true);
  (void)selection;
  if (s.Form) {
    s.Form->FMaxRows = kPremiumRebateMaxRows;
    s.Form->FReadOnly = !editing;
    s.Form->FRowsEditable = editing;
    if (s.Form->PopMemu != nullptr) {
      QMenu* menu = s.Form->PopMemu->addMenu(QString::fromUtf8("Tisk slev"));
      menu->setObjectName(QStringLiteral("PMenSlevaTisk"));
      const char* names[] = {"PMenSlevaTiskSeznamu", "PMenSlevaTiskFormulare"};
      // names must have an entry for each action. A third text in actions_ needs a third name here
      // and a branch in ExecuteAction.
      for (int i = 0; i < static_cast<int>(s.Actions().size()); ++i) {
        QAction* action = menu->addAction(QString::fromStdString(s.Actions()[static_cast<std::size_t>(i)]));
        action->setObjectName(QString::fromUtf8(names[i]));
        // The form is the connection's context object, so Qt drops the connection with the form
        // and the captured reference to the screen is not used after it.
        QObject::connect(action, &QAction::triggered, s.Form.get(), [&s, i] { s.ExecuteAction(i); });
      }
    }
  }
  (void)s.ShowModalAndSave();
}

bool ClosePremiumRebateList() {
  TRebateState& st = State();
  // Has to be read before CloseScreen, which takes the screen pointer and may leave nothing to
  // ask.
  const bool saved = st.screen && st.screen->Saved();
  const bool again = tableview::CloseScreen(st.screen);
  if (saved) {
    // Without start parameters there are no paths to promote between, and the step is left out.
    if (const base::TParamSpust_obj* start = base::StartParamsOrNull())
      (void)PromoteSavedRebateList(true, start->GetSsPremiumStatementEditedFilePath(),
                                   start->GetSsPremiumStatementNewFilePath());
  }
  return again;
}

// The pointer is borrowed and ends with ClosePremiumRebateList; callers must not keep it.
TSZPVPOJKovraRoluj* PremiumRebateListScreen() { return State().screen.get(); }

int PremiumRebateRowCount() {
  TSZPVPOJKovraRoluj* s = State().screen.get();
  return s ? s->Rebates().Count() : 0;
}

void RegisterPremiumRebateList() {
  tableview::RegisterTableFormOpener(kPremiumRebateForm, [](const tableview::TTableFormCall& c) {
    // Opening and closing are paired here. On an exception the close still frees the screen, its
    // reopen answer is dropped and the exception goes on to the dispatcher; otherwise that answer
    // is returned.
    try {
      OpenPremiumRebateList(c.table_code, c.read_only, c.parameter, c.filter, c.selection, c.mode);
    } catch (...) {
      (void)ClosePremiumRebateList();
      throw;
    }
    return ClosePremiumRebateList();
  });
}

}  // namespace pel::filings
