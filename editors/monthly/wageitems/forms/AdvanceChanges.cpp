/*
 * Shows the month's changes of advances in a grid and writes the edited grid back as the new list.
 * Opening the screen loads the change records against the employee list; the grid then draws its
 * cells from them, and typed employees are checked cell by cell. Editing runs between LockData and
 * UnlockData, and SaveChanges checks the whole grid before it touches a record. A list that could
 * not be read to its end is shown for viewing only and is never saved.
 */
#include "editors/monthly/wageitems/forms/AdvanceChanges.h"

#include <exception>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "editors/monthly/wageitems/engine/WageItemRules.h"
#include "editors/monthly/wageitems/forms/ScreenSupport.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/advances/AdvanceChangeFile.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::wageitems {

namespace {

// The one place that owns the open screen, kept in the current application context. It returns a
// reference, so opening can fill the pointer and closing can empty it; null means that no screen
// is open.
std::unique_ptr<TZmenZalohKovraRoluj>& AdvanceChangesScreenSlot() {
  struct TSlot {
    std::unique_ptr<TZmenZalohKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

TZmenZalohKovraRoluj::TZmenZalohKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)) {
  // Needs the base class to be set up first, because the change list is built on the employees in
  // DataObject. The filter passed in must therefore carry an employee list.
  changes_ = std::make_unique<payrolldata::TExtObjectListZmenZaloh>(*DataObject->EOLKmen);
  // A record that cannot be read stops the load with the list's message;
  // what was read before it is shown.
  read_whole_ = changes_->Load({}) == core::LoadResult::Loaded;
  // Asked anew each time, so the number of rows follows the list after a reload or a save.
  RowSource = [this] { return changes_->Count(); };
}

// The form goes first, while changes_ still exists: members are destroyed only after this body,
// and the grid reads its rows and texts from them.
TZmenZalohKovraRoluj::~TZmenZalohKovraRoluj() { FreeForm(); }

void TZmenZalohKovraRoluj::DeclareColumns(bool) {
  const auto column = [&](const char* ident, const char* caption, const char* mask, int width, std::uint8_t align,
                          std::uint8_t format, int max_length, bool editable, bool unique) {
    AddColumn(ui::TSloupecRol::Create(ident, caption, mask, width, align, ident, format, max_length, editable, 0, 228,
                                      nullptr, caption, "", nullptr, unique, true));
  };
  // Number and name both identify the employee, so both are editable and marked unique. Of the
  // amounts only ZmenZ can be typed; the standing advance is there for comparison.
  column("Y1a", "Os.Číslo", "!000000", 60, 1, 0, 7, true, true);
  column("Jmeno", "Příjmení a Jméno", "!Cccccccccccccccccccccccccccc", 200, 0, 1, 29, true, true);
  column("Y11a", "Trvalá záloha", "!######", 100, 1, 0, 7, false, false);
  column("ZmenZ", "Změna zálohy", "!######", 100, 1, 0, 7, true, false);
  column("Y1b", "Útvar", "!999990", 60, 1, 0, 7, false, false);
  column("Y10d", "Stav", "!9990", 40, 1, 0, 4, false, false);
}

void TZmenZalohKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // The grid may ask for a row the list does not have yet, such as one just being typed; it gets
  // an empty text.
  if (row < 0 || row >= changes_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(changes_->RecordAt(row)->ItemText(id));
}

// Checks the two cells that choose an employee and accepts all others. The amount is judged in
// SaveChanges.
void TZmenZalohKovraRoluj::CheckEditedCell(int, int, bool show_messages, std::string& message, bool& accepted,
                                           const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                           const tableview::TRolTexts&) {
  accepted = true;
  if (alias != "Y1a" && alias != "Jmeno") return;
  ::pel::master::Type_Kmen_obj* employee = nullptr;
  if (alias == "Y1a") {
    if (const auto n = CellNumber(text)) employee = DataObject->EOLKmen->FindByPersonalNumber(*n);
  } else {
    auto& employees = *DataObject->EOLKmen;
    for (int i = 0; i < employees.Count() && employee == nullptr; ++i)
      if (auto* e = employees.RecordAt(i); e && core::TrimSpaces(e->ItemText("Jmeno")) == TrimSpaces(text)) employee = e;
  }
  // An unknown or unreadable employee is accepted at this point; the save refuses such a row.
  if (employee == nullptr) return;
  const int status = employee->WorkStatus();
  // Status 2 and 4 to 50 are refused, so 1, 3 and anything above 50 pass.
  if (status == 2 || (status >= 4 && status <= 50)) {
    message = "Chyba - zalohu lze zadat a editovat pouze zaměstnanci v evid. stavu";
  } else if (employee->ItemInteger("Y3j") == 1) {
    message = "Chyba - U souběhu nelze zaměstnanci zadat zalohu.";
  } else {
    return;
  }
  accepted = false;
  // The message is handed back in either case; the box appears only if the caller wants it.
  if (show_messages) core::ShowInfoBox(message, 'W');
}

bool TZmenZalohKovraRoluj::SaveChanges() {
  // Saving rewrites the list from the grid. After a load that stopped early the grid lacks the
  // unread records, and a save would delete them from the file.
  if (!Form || !read_whole_) return false;
  auto& g = *Form->Stringgrid;
  // The grid counts its data from 1 in both directions, hence the added one here and the rows
  // starting at 1 below.
  const int pn_col = ColumnIndexByName("Y1a") + 1;
  const int amount_col = ColumnIndexByName("ZmenZ") + 1;
  const int n = GetDataRowCount();
  // Every row is checked before the list changes: a row whose employee
  // cannot be found or whose advance does not fit the file refuses the save.
  std::vector<std::pair<::pel::master::Type_Kmen_obj*, std::int32_t>> rows;
  for (int r = 1; r <= n; ++r) {
    const std::string pn = TrimSpaces(g.GetCells(pn_col, r));
    const auto number = CellNumber(pn);
    auto* employee = number ? DataObject->EOLKmen->FindByPersonalNumber(*number) : nullptr;
    const std::string amount_text = TrimSpaces(g.GetCells(amount_col, r));
    // An empty cell means a change of 0, which the computation takes as no advance at all,
    // whatever the standing one is. Text that is no number gives no value and is refused below.
    const auto amount = amount_text.empty() ? std::optional<int>(0) : CellNumber(amount_text);
    std::string refusal;
    if (employee == nullptr)
      refusal = "Zaměstnanec ( Osobní čís.:" + pn + " ) nenalezen";
    else if (!amount || *amount < payrolldata::kAdvanceMinimum || *amount > payrolldata::kAdvanceMaximum)
      refusal = "Chybná změna zálohy \"" + amount_text + "\"";
    if (!refusal.empty()) {
      core::ShowInfoBox("Řádek " + std::to_string(r) + ": " + refusal + " - změny nelze uložit.", 'W');
      return false;
    }
    rows.emplace_back(employee, *amount);
  }
  // Deletes from the end, so the remaining indexes stay valid: with 5 records and 3 rows it
  // removes index 4, then 3.
  for (int i = changes_->Count() - 1; i >= n; --i) changes_->Delete(i);
  for (int i = 0; i < n; ++i) {
    // Existing records are reused by position and one is added when the list runs out, so
    // RecordAt(i) is always there.
    if (i >= changes_->Count()) changes_->Add(std::make_unique<payrolldata::Type_ZmenZaloh_obj>());
    auto* change = changes_->RecordAt(i);
    change->SetMaster(rows[static_cast<std::size_t>(i)].first);
    (void)change->SetAmount(rows[static_cast<std::size_t>(i)].second);
  }
  (void)changes_->WriteLabel();
  return changes_->SaveAll();
}

bool TZmenZalohKovraRoluj::LockData() {
  // What is saved under the lock is built on the file as it is now: changes
  // another user saved since the screen read them are shown first.
  using TEditStart = payrolldata::TPayrollFileList::TEditStart;
  // The list is told whether the form holds unsaved edits, since a reload would replace what the
  // screen shows. Reloaded still means that the lock was obtained; only Refused stops the editing.
  const TEditStart start = changes_->BeginEditOnCurrentFile(Form != nullptr && Form->Edit.DataChanged());
  if (start == TEditStart::Reloaded) Refresh();
  return start != TEditStart::Refused;
}

bool TZmenZalohKovraRoluj::UnlockData() { return changes_->EndEdit(); }

void ShowAdvanceChanges(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                        tableview::TExtTableIndexFilter* data) {
  auto& screen = AdvanceChangesScreenSlot();
  if (!CreateScreen(screen, kAdvanceChangesTitle, data)) return;
  // The second guard for a list read in part: the user cannot edit what SaveChanges would not
  // store.
  const bool view_only = read_only || !screen->ReadWhole();
  // Has to come before the totals, which look up their two columns by name.
  screen->DeclareColumns(mode < 0);
  // The standing and the new advances totalled under their columns.
  auto totals = std::make_unique<mainwindow::TFDolniNastav2>(
      "Záloha - Původní Kč:", "Nová Kč:", "0", "0", true, true, false, false, true, true, true, true,
      screen->ColumnIndexByName("ZmenZ") + 1, screen->ColumnIndexByName("Y11a") + 1);
  // Owned by the screen, because the form is given only a plain pointer to it at the end.
  screen->FrameSettings = std::make_unique<core::TParamFramu>();
  screen->FrameSettings->AddSettings(std::make_unique<mainwindow::TFMainNastav>(true), nullptr, nullptr, nullptr,
                                     std::move(totals), nullptr, nullptr);
  BuildAndShowScreen(*screen, table_code, kAdvanceChangesTitle, kAdvanceChangesRowLimit, view_only, parameter, mode,
                     50000, screen->FrameSettings.get());
}

bool CloseAdvanceChanges() { return CloseScreen(AdvanceChangesScreenSlot()); }

TZmenZalohKovraRoluj* AdvanceChangesScreen() { return AdvanceChangesScreenSlot().get(); }

void RegisterAdvanceChangesTableForm() {
  // Makes the screen reachable under table number 117. The opener shows it, closes it and reports
  // the result of the closing.
  tableview::RegisterTableFormOpener(117, [](const tableview::TTableFormCall& c) {
    ShowAdvanceChanges(c.table_code, c.read_only, c.parameter, c.mode, c.filter);
    return CloseAdvanceChanges();
  });
}

}  // namespace pel::editors::wageitems
