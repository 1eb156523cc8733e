/*
 * Shows one employee's time deviations in an editable grid and checks them against a working month
 * of his days. The opener builds the screen, has it select the first employee handed over,
 * declares the columns, builds the form and then shows it modally. Selecting an employee loads his
 * monthly items, settles the lock and the access, and drops the working month of the one before.
 * While the month is open, each check reads the grid back into rows, runs the employee's recheck
 * over them and writes the errors into the cells; the same working month feeds the panel below and
 * the lists of days. After the computation the month is built from the stored deviations instead,
 * and the loaded cells are no longer checked. Saving hands the grid's rows over as the employee's
 * whole list.
 */
#include "editors/monthly/deviations/forms/EmployeeDeviationsScreen.h"

#include <cstdlib>
#include <exception>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/CellRules.h"
#include "editors/monthly/deviations/engine/DeviationChecks.h"
#include "editors/monthly/deviations/engine/EmployeeDeviations.h"
#include "editors/monthly/deviations/engine/MasterFacts.h"
#include "editors/monthly/deviations/forms/DayCells.h"
#include "editors/monthly/deviations/forms/EmployeeStepBar.h"
#include "editors/monthly/deviations/forms/MonthPanelFrame.h"
#include "editors/monthly/deviations/engine/MonthPanel.h"
#include "mainwindow/frames/FrameDolni3S.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/schedules/WorkSchedules.h"
#include "tableview/engine/TableFormOpeners.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"

namespace pel::editors::deviations {

namespace {

using TEmployeeDeviationsState = tableview::TParamsScreenState<TMespOdoklKmKovraRoluj>;

// The state hangs on the current application context, not on a global variable. TSlot is local to
// this function, so no other code can name the type and ask for the same slot by it.
TEmployeeDeviationsState& EmployeeDeviationsState() {
  struct TSlot {
    TEmployeeDeviationsState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The grid's columns in the engine's row (the employee columns are the
// screen's own and not shown).
constexpr int kShown[] = {kOdKod, kDenZa, kDenKo, kMPrDatum, kHod, kDnu, kZvlDN, kOdZkr};

// The day counts and the date, shown empty for 0 outside the typing state.
constexpr auto kZeroShownEmpty = platform::MakeComputedItems<bool>({
    {"ZvlDN", true},
    {"Dnu", true},
    {"MPrDatum", true},
});

}  // namespace

// The access set here is provisional: SelectEmployee decides it again from the schedule, the work
// status and the lock before the form is built.
TMespOdoklKmKovraRoluj::TMespOdoklKmKovraRoluj(const tableview::TKovraRolArgs& args, bool read_only,
                                               std::vector<std::string> navigation)
    : TKovraRol(args), read_only_(read_only), editable_(!read_only), navigation_(std::move(navigation)) {
  params::TParam& p = params::CompanyParams();
  year_ = p.GetYear();
  month_ = p.GetMonth();
  // A month outside 1 to 12 gives 0 days and 0 working days instead of reaching the calendar
  // functions. February 2024 gives 29 days.
  days_ = (month_ >= 1 && month_ <= 12) ? core::DaysInMonthOfYear(year_, month_) : 0;
  working_days_ = (month_ >= 1 && month_ <= 12) ? WorkingDaysOfMonth(year_, month_) : 0;
  input_state_ = !p.IsStateOut();
  if (DataObject != nullptr) {
    bool flag = false;
    DataObject->EnsureMsoDeviationList(flag, -1);
  }
  // The count is asked for at each call, so after a step to another employee the grid follows his
  // list without a new assignment. Before the first selection it is 0.
  RowSource = [this] { return DeviationList() ? DeviationList()->Count() : 0; };
}

// The form goes first, while the members its callbacks read still exist; the record lock is given
// back only when nothing can be edited any more.
TMespOdoklKmKovraRoluj::~TMespOdoklKmKovraRoluj() {
  FreeForm();
  hold_.Release();
}

// Fetch the list anew at each use and do not keep the pointer: selecting an employee frees and
// reloads the monthly item lists. Null before the first selection or when he has no monthly items.
payrolldata::TExtObjectListMSO* TMespOdoklKmKovraRoluj::DeviationList() const {
  if (employee_ == nullptr) return nullptr;
  payrolldata::TKmenMonthlyItems* items = payrolldata::MonthlyItemsOf(*employee_);
  return items != nullptr ? items->deviations.get() : nullptr;
}

// The columns receive pointers into code_picks_, so the picks are filled before the columns are
// added and must stay in place as long as the grid uses them.
void TMespOdoklKmKovraRoluj::DeclareColumns(bool lists) {
  if (lists && DataObject != nullptr && DataObject->EOLOdchylky) {
    code_picks_.Fill(*DataObject->EOLOdchylky);
    // A choice names its definition by its place in the list.
    PickIndexObjects = true;
  }
  // The day, hour and benefit cells are open while the month is open; only
  // the pair that names the deviation must be filled before a save.
  const bool open = input_state_;
  // Without filled picks the group is null, and both code columns become plain typed cells with no
  // value list.
  const ui::TStringList* group = code_picks_.group.empty() ? nullptr : &code_picks_.group;
  const auto column = [this, open, group](const char* ident, const char* caption, const char* hint, int width,
                                          int max_length, const char* mask, const char* data, std::uint8_t format,
                                          std::uint8_t align, bool required, int help,
                                          const ui::TStringList* values = nullptr) {
    // A column is coded only if it names a value list and the picks are filled. The two coded
    // columns share one group, so that one choice fills the code and the abbreviation.
    const bool coded = group != nullptr && values != nullptr;
    AddColumn(ui::TSloupecRol::CreateFull(ident, caption, mask, width, align, data, format, max_length, open,
                                          coded ? 1 : 0, coded ? kDeviationCodeUnit : 228, coded ? values : nullptr,
                                          hint, coded ? ident : "", coded ? group : nullptr, false, required && open,
                                          help));
  };
  column("OdKod", "Kód", "Kód odchylky", 50, 5, "!0000", "OdKod", 0, 1, true, 30001, &code_picks_.codes);
  column("DenZa", "DZ", "Datum začátku odchylky", 40, 3, "!00", "DenZa", 0, 1, false, 30002);
  column("DenKo", "DK", "Datum konce odchylky", 40, 3, "!00", "DenKo", 0, 1, false, 30003);
  column("MPrDatum", "Den(Datum)", "Den(Datum)", 80, 3, "!00", "DenKo", 0, 1, false, 30038);
  column("Hod", "Hod", "Počet hodin trvání odchylky", 50, 8, "#999.90", "Hod", 5, 1, false, 30004);
  column("Dnu", "Dnů", "Počet dnů", 40, 4, "!000", "Dnu", 0, 1, false, 30037);
  column("ZvlDN", "ZVL", "Zvláštnosti počítání dávek nemoc. poj.", 50, 5, "!0000", "ZvlDN", 0, 1, false, 30005);
  column("OdZkr", "Zkratka kódu odch. H/C", "Zkratka kódu odchylky - H..hod / C..celodenní", 140, 24,
         "!Cccccccccccccccccccccccc", "OdZkr", 1, 0, true, 30001, &code_picks_.abbreviations);
}

// The index is a place in the pick list, which code_picks_ turns into the deviation kind; other
// columns, and a screen without picks, take the base class's way. Column 0 has no name here.
core::TObject* TMespOdoklKmKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  if (!code_picks_.group.empty() && TDeviationCodePicks::IsCodeColumn(ident)) return code_picks_.At(index);
  return TKovraRol::GetPickListObject(col, index, text);
}

void TMespOdoklKmKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias,
                                                  std::string& text) {
  text.clear();
  if (!TDeviationCodePicks::CellText(object, alias, text)) TKovraRol::PickObjectToCellText(object, alias, text);
}

// The members that describe the shown employee change only after the new one's items are loaded,
// so a failed selection leaves the former one on the screen. The result is false both for an error
// and for the employee already shown; the latter gives no message.
bool TMespOdoklKmKovraRoluj::SelectEmployee(std::int32_t p) {
  if (p == -1) {
    if (navigation_.empty()) {
      core::ShowInfoBox("Není vybrán zaměstnanec...nelze zobrazit.!!!", 'W');
      return false;
    }
    // A text that is not a number becomes 0 here and then goes through the same lookup as any
    // other number.
    p = std::atoi(navigation_.front().c_str());
  }
  if (p == personal_number_) return false;
  ::pel::master::Type_Kmen_obj* k =
      DataObject != nullptr && DataObject->EOLKmen ? DataObject->EOLKmen->FindByPersonalNumber(p) : nullptr;
  if (k == nullptr) {
    core::ShowInfoBox("Data zaměstnance s označením: " + std::to_string(p) + " nelze načíst.!!!", 'W');
    return false;
  }
  // The schedule is loaded before the master facts are collected, because these take the work
  // schedule from the employee's record.
  const bool schedule = DataObject->LoadEmployeeSchedule(*k, false, false);
  if (!schedule && !read_only_) core::ShowInfoBox("Chyba v rozvrzích u zaměstnanců...editace Nebude povolena", 'W');
  auto* rozvrh = dynamic_cast<const payrolldata::Type_RozvrhPD_obj*>(k->WorkSchedule());
  // Kept in a local until the load has succeeded; otherwise a failed step would leave the former
  // employee's rows to be checked against another man's facts.
  auto master = std::make_unique<TWorkingMonthMaster>(
      WorkingMonthMasterOf(*k, rozvrh, params::CompanyParams().GetCustomVariantCode()));
  // The access is only proposed here: a refused lock further down still closes the editing.
  const TEmployeeDeviationsAccess access =
      DecideEmployeeDeviationsAccess(read_only_, schedule, master->work_status, k->LoadMarker() != 0);
  // His monthly items as the file holds them now, not as an earlier
  // opening left them in memory. Opened without the caller's employees
  // nobody holds his record: the screen holds his lock for as long as it
  // shows him, as the wage-item screen does, so that no other user saves
  // his monthly items meanwhile.
  const payrolldata::TMsoLinks links{k, nullptr, nullptr, nullptr, nullptr, DataObject->EOLOdchylky.get()};
  // Starts as not loaded, so a path that never reaches the reading counts as a failure below.
  core::LoadResult loaded = core::LoadResult::NotLoaded;
  bool refused = false;
  // There are three ways to the items: the screen takes a lock of its own when no data was handed
  // over, moves the lock of the list that opened it, or only reads the items afresh.
  if (!DataGiven) {
    refused = !hold_.Take(*DataObject->EOLKmen->FileStream(), *k, links, loaded);
  } else {
    // Decided once, while no employee has been shown yet (the number is still -1). The first
    // employee is already held by the list, so he is only read; the lock has to move from the
    // second one on.
    if (personal_number_ == -1)
      follows_list_hold_ = !read_only_ && ListHoldsEmployee(DataObject->EOLKmen->FileStream(), *k);
    if (follows_list_hold_ && personal_number_ != -1) {
      refused = !MoveListHoldTo(hold_, *DataObject->EOLKmen->FileStream(), *k, links, loaded);
    } else {
      // The lists in memory are freed first, so that the reading starts from nothing and shows
      // what the file holds.
      payrolldata::FreeMonthlyItemLists(*k);
      loaded = payrolldata::LoadAllMonthlyItems(*k, DataObject->EOLKmen->FileStream(), links);
    }
  }
  if (loaded != core::LoadResult::Loaded) {
    // The employee shown before has been let go: he stays shown, read-only.
    hold_.Release();
    if (!DataGiven || follows_list_hold_) {
      lock_refused_ = true;
      editable_ = false;
    }
    core::ShowInfoBox("Data zaměstnance s označením: " + std::to_string(p) + " nelze načíst.!!!", 'W');
    return false;
  }
  // LockData answers from this flag, so it is set anew for each employee and a refusal for one
  // does not carry over to the next.
  lock_refused_ = refused;
  // A list's hold that could not move has told the clerk already.
  if (refused && access.editable && !follows_list_hold_)
    core::ShowInfoBox("Data zaměstnance právě edituje jiný uživatel - odchylky lze jen prohlížet.", 'W');
  // From here on the new employee counts as the shown one. The working month was built over the
  // former master facts and is dropped with them; the next recheck or panel refresh builds his.
  employee_ = k;
  master_ = std::move(master);
  working_month_.reset();
  // Editing needs both: the access decided from his data and a lock that was not refused.
  editable_ = access.editable && !refused;
  ended_ = access.ended;
  personal_number_ = p;
  caption_ = "Editace měsíčních položek - odchylky zaměstance : >>>" + k->FullName(false) +
             " - Os.číslo : " + std::to_string(p) + " ( Idzam : " + std::to_string(k->EmployeeId()) + " )";
  if (ended_) SetMinFormWidth(950);
  // Does nothing during the opening, when no form exists yet; the opener therefore calls it again
  // after building the form. On later steps this call is the one that counts.
  ApplyAccess();
  return true;
}

// Direction 0 asks for the employee's present place in the list without moving, which is what the
// step bar's state is drawn from.
void TMespOdoklKmKovraRoluj::ApplyAccess() {
  if (!Form) return;
  Form->FReadOnly = !editable_;
  Form->FRowsEditable = editable_;
  Form->setWindowTitle(QString::fromStdString(caption_));
  ShowEmployeeStepState(*this, StepDeviationsEmployeeInList(navigation_, personal_number_, 0), ended_);
}

void TMespOdoklKmKovraRoluj::AddStepBar() {
  // One employee alone gets no step buttons; the banner of an ended employment does not depend on
  // that.
  AddEmployeeStepBar(*this, navigation_.size() > 1, [this](int direction) { return Step(direction); });
}

bool TMespOdoklKmKovraRoluj::Step(int direction) {
  const TEmployeeStep s = StepDeviationsEmployeeInList(navigation_, personal_number_, direction);
  // The test for -1 has to come before the selection: SelectEmployee reads -1 as the first
  // employee handed over, so a step past the end of the list would otherwise jump back to the
  // start.
  if (s.personal_number == -1 || !SelectEmployee(s.personal_number)) {
    // A failed selection may have closed the editing, so the form takes over the access here too.
    ApplyAccess();
    return false;
  }
  // The grid is refilled before the panel is refreshed, because the recheck behind the panel reads
  // the grid's cells and would otherwise count the former employee's rows for the new one.
  Refresh();
  (void)RefreshMonthPanel(-1);
  return true;
}

// Row and column count from 0 here, unlike the grid's own cells, where data starts at 1. Anything
// out of range gives an empty text.
void TMespOdoklKmKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  payrolldata::TExtObjectListMSO* list = DeviationList();
  if (list == nullptr || row < 0 || row >= list->Count() || col < 0 || col >= Columns.Count()) return;
  double value = 0;
  (void)list->RecordAt(row)->GetItemByKey(Columns.Items(col)->FieldName, text, value);
  text = core::TrimSpaces(text);
}

// The second blanking works only after the computation: a 0 in the day counts or the date then
// shows as empty, while in the open month a typed 0 is left to the first rule alone.
void TMespOdoklKmKovraRoluj::FormatCellText(const std::string& ident, int, std::string& text) {
  BlankZeroDeviationCell(ident, text);
  if (!input_state_ && kZeroShownEmpty.Find(ident) != nullptr && text == "0") text.clear();
}

// Translates the engine's column into the grid's, whose data columns start at 1. Callers take a
// result of 0 or less as a column that is not in the grid.
int TMespOdoklKmKovraRoluj::GridColumn(int column) {
  return ColumnIndexByName(std::string(DeviationColumnId(column))) + 1;
}

// Reads the cells as the grid shows them, grid row 1 into element 0 and so on, and is the source
// for both the rechecks and the save. Without a form the result is empty.
std::vector<TDeviationRow> TMespOdoklKmKovraRoluj::GridRows() {
  std::vector<TDeviationRow> rows;
  if (!Form) return rows;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int n = GetDataRowCount();
  // A negative count would become a huge size in the conversion, so it is raised to 0 first.
  rows.resize(static_cast<std::size_t>(std::max(n, 0)));
  for (int r = 1; r <= n; ++r) {
    TDeviationRow& row = rows[static_cast<std::size_t>(r - 1)];
    // The grid has no column for the employee, so his number is added to each row; the recheck is
    // asked for the rows of this number.
    row.Cell(kY1a).text = std::to_string(personal_number_);
    for (const int c : kShown)
      if (const int gc = GridColumn(c); gc > 0) row.Cell(c).text = g.GetCells(gc, r);
  }
  return rows;
}

// Rechecks all rows as if the given cell held the text, marks the other cells and returns the
// message for the cell itself, empty when it is in order. The grid's own value is not changed.
// Callers pass an empty text to see the month without that cell, and column 0 or row -1 to replace
// nothing. Afterwards working_month_ reflects the rows as they were checked.
std::string TMespOdoklKmKovraRoluj::Recheck(int grid_col, int grid_row, const std::string& text) {
  if (master_ == nullptr || !Form) return {};
  std::vector<TDeviationRow> rows = GridRows();
  int edited = -1;
  for (const int c : kShown)
    if (GridColumn(c) == grid_col) edited = c;
  // The row is the grid's, counted from 1: grid row 3 replaces the cell in rows[2].
  if (edited >= 0 && grid_row >= 1 && grid_row <= static_cast<int>(rows.size()))
    rows[static_cast<std::size_t>(grid_row - 1)].Cell(edited).text = text;
  // While the month is open the grid is the whole stored list: the month
  // has no layer of its own beside it.
  static const std::vector<TDeviationEntry> kNothingStored;
  // Built once per employee and then reused by each recheck. The empty list is static because the
  // month is given its address, which has to outlive this call.
  if (!working_month_)
    working_month_ = std::make_unique<TPracovMes>(master_.get(), days_, month_, year_,
                                                  ActualDailyWorkingTime(*employee_), &kNothingStored);
  for (TDeviationRow& r : rows)
    for (auto& cell : r.cells) cell.ClearError();
  // Beside the cell errors this brings the working month up to date, which is why callers read
  // working_month_ after a recheck.
  RecheckEmployee(*working_month_, rows, personal_number_, -1, EmployeeFactsOf(*master_), true, false);
  std::string own;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (const int c : kShown) {
      const int gc = GridColumn(c);
      if (gc <= 0) continue;
      const TDeviationCell& cell = rows[static_cast<std::size_t>(r)].Cell(c);
      // The edited cell's verdict goes back to the caller, which passes it to the grid as the
      // result of the check. The other cells are written even when they have no error, so a mark
      // disappears once an edit elsewhere has cured its cause.
      if (gc == grid_col && r + 1 == grid_row) {
        own = cell.error ? cell.message : std::string();
        continue;
      }
      (void)SetCellError(gc, r + 1, cell.error);
      (void)WriteCellMessage(gc, r + 1, cell.message);
    }
  return own;
}

// The checks run from the narrow to the wide: the code's own rules, the day rules, the hours or
// benefit value, the hours of the day, and last the recheck of all rows. The first refusal ends
// the chain. The typed value comes in as text, since the grid still holds the former one.
void TMespOdoklKmKovraRoluj::CheckEditedCell(int col, int row, bool show_messages, std::string& message,
                                             bool& accepted, const std::string& alias, std::string& text,
                                             const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
  message.clear();
  try {
    // The code and its abbreviation name the deviation together.
    if (alias == "OdKod" && Form && DataObject != nullptr && DataObject->EOLOdchylky) {
      // The range is tested before the cast to 16 bits: 70000 would wrap to 4464 and could find a
      // different deviation.
      const int code = std::atoi(core::TrimSpaces(text).c_str());
      payrolldata::Type_Odchylka_obj* d =
          code > 0 && code <= 32767 ? DataObject->EOLOdchylky->FindByCode(static_cast<std::int16_t>(code)) : nullptr;
      // A code that is not in the list clears the abbreviation, so the row cannot keep the name of
      // the former deviation beside the new code.
      Form->Stringgrid->SetCells(GridColumn(kOdZkr), row, d ? core::TrimSpaces(d->GetAbbreviation()) : std::string());
    }
    std::string own;
    if (master_ && Form && alias == "OdKod") {
      const TDayCellScreen screen{*this, [this](int c) { return GridColumn(c); }, *master_, working_month_.get(),
                                  year_, month_, days_, true};
      if (!CheckCodeCell(screen, row, text,
                         {.shown = show_messages, .apply = true, .clear = true,
                          .in_pick_list = code_picks_.Holds(text), .working_days = working_days_},
                         code_lists_, own)) {
        // Refusals are shown by the checks themselves.
        accepted = false;
        message = own;
        return;
      }
    }
    if (master_ && Form && (alias == "DenZa" || alias == "DenKo" || alias == "MPrDatum")) {
      // The new day is measured without the row's former days.
      (void)Recheck(col, row, alias == "DenZa" ? text : std::string());
      // Set up only after the recheck: that call creates the working month if there is none, and
      // the pointer handed over here would otherwise be null.
      const TDayCellScreen screen{*this, [this](int c) { return GridColumn(c); }, *master_, working_month_.get(),
                                  year_, month_, days_, true};
      if (!CheckTypedDayCell(screen, alias, row, text, show_messages, own)) {
        // The day rules have shown their own refusal.
        accepted = false;
        message = own;
        return;
      }
    }
    if (master_ && Form && (alias == "Hod" || alias == "ZvlDN" || alias == "Dnu")) {
      // Reads the neighbouring cells of the same row from the grid; an empty cell counts as 0.
      const auto number = [&](int column) {
        return std::atoi(core::TrimSpaces(Form->Stringgrid->GetCells(GridColumn(column), row)).c_str());
      };
      // The results of the two value checks are not used; a problem shows in own, which then skips
      // the later checks and refuses the value at the end.
      const TWorkingMonthMaster& m = *master_;
      if (alias == "Hod")
        (void)CheckHoursValue({text, number(kOdKod), m.activity, m.category, m.agreement_hours, year_}, own);
      else
        (void)CheckBenefitValue({core::TrimSpaces(text), number(kOdKod), number(kDenZa), number(kDenKo), days_,
                                 employee_->ItemInteger("Y3j") != 0, m.paternity_days, year_, month_, false, true},
                                own);
    }
    if (own.empty() && master_ && Form && alias == "Hod") {
      // The day is measured without this row's former hours: the recheck
      // with an empty hours cell takes them out of the month.
      (void)Recheck(col, row, std::string());
      const auto cell = [&](int column) { return Form->Stringgrid->GetCells(GridColumn(column), row); };
      const int code = std::atoi(core::TrimSpaces(cell(kOdKod)).c_str());
      // Only a failed check that also gives a reason refuses the hours here.
      if (!CheckDayHours({text, code, cell(kDenKo), cell(kMPrDatum), show_messages}, working_month_.get(), own) &&
          !own.empty()) {
        accepted = false;
        message = own;
        if (show_messages) core::ShowInfoBox(message, 'W');
        return;
      }
      // A text left over from a check that passed must not count as an error: the recheck below
      // runs only with own empty, and without it the month would stay without the typed hours.
      own.clear();
    }
    // Puts the typed value into the month and marks the other rows it affects, for instance when
    // it now collides with their days.
    if (own.empty()) own = Recheck(col, row, text);
    if (!own.empty()) {
      accepted = false;
      message = own;
      if (show_messages) core::ShowInfoBox(message, 'W');
    } else if (alias == "Hod") {
      // The month was just rechecked with the typed hours in place (the
      // grid takes them only after this check).
      ShowMonthPanel();
    }
  } catch (const std::exception&) {
    // A check that fails with an exception refuses the value, so nothing unchecked gets into the
    // grid.
    accepted = false;
  }
}

// Judges a cell that came from the stored list. Unlike the check of a typed value it shows no
// message box of its own; the verdict goes back through accepted and message.
void TMespOdoklKmKovraRoluj::CheckLoadedCell(int col, int row, int, std::string& message, bool& accepted,
                                             const std::string& alias, const std::string& text,
                                             const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
  message.clear();
  // After the month's computation the stored deviations are only shown.
  if (!input_state_ || master_ == nullptr || !Form) return;
  const std::string t = core::TrimSpaces(text);
  if (alias == "OdKod") {
    // A row without a code has nothing to check yet and passes.
    if (t.empty() || t == "0") return;
    // The grid counts rows from 1, the question about the cell from 0, hence row - 1. A closed
    // code cell skips the rules for choosing a code but is still rechecked with the month.
    if (IsCellEditable(col, row - 1)) {
      const TDayCellScreen screen{*this, [this](int c) { return GridColumn(c); }, *master_, working_month_.get(),
                                  year_, month_, days_, true};
      if (!CheckCodeCell(screen, row, text,
                         {.apply = true, .in_pick_list = IsValueInPickList(col, row - 1, text),
                          .working_days = working_days_},
                         code_lists_, message)) {
        accepted = false;
        return;
      }
    }
    const std::string own = Recheck(col, row, text);
    if (!own.empty()) {
      accepted = false;
      message = own;
    }
    return;
  }
  // The other cells are checked whether the row opened them or not (the
  // grid's rows are his stored list, read as they were posted).
  const auto number = [&](int column) {
    return std::atoi(core::TrimSpaces(Form->Stringgrid->GetCells(GridColumn(column), row)).c_str());
  };
  const TWorkingMonthMaster& m = *master_;
  if (alias == "DenZa" || alias == "DenKo") {
    // The day check needs a working month. Column 0 and row -1 replace no cell, so the month is
    // built from the grid as it stands; later cells reuse it.
    if (!working_month_) (void)Recheck(0, -1, std::string());
    const TDayCellScreen screen{*this, [this](int c) { return GridColumn(c); }, m, working_month_.get(),
                                year_, month_, days_, true};
    accepted = CheckLoadedDayCell(screen, alias, row, text, message);
  } else if (alias == "Hod") {
    // The value is checked on its own; how the hours of several rows add up in a day is left to
    // the recheck started by the code cells.
    accepted = CheckHoursValue({text, number(kOdKod), m.activity, m.category, m.agreement_hours}, message);
  } else if (alias == "ZvlDN" && !t.empty()) {
    // An empty cell is skipped, since the benefit particulars need not be filled.
    const TBenefitCellInput in{.value = t, .code = number(kOdKod), .first_day = number(kDenZa),
                               .last_day = number(kDenKo), .days_in_month = days_,
                               .concurrent_employment = employee_->ItemInteger("Y3j") != 0,
                               .paternity_days = m.paternity_days, .year = year_, .month = month_, .silent = true,
                               .one_employee = true, .in_pick_list = IsValueInPickList(col, row - 1, t)};
    accepted = CheckBenefitValue(in, message);
  }
}

const ui::TStringList* TMespOdoklKmKovraRoluj::GetPickList(const ui::TStringList* cell_list,
                                                           const tableview::TRolTexts& row_texts,
                                                           std::string& message, int grid_row,
                                                           const std::string& alias,
                                                           const tableview::TRolTexts& col_texts) {
  // Only the three day columns get a computed list; the others, and a screen without a form or
  // master facts, keep the base class's lists.
  if ((alias != "DenZa" && alias != "DenKo" && alias != "MPrDatum") || !Form || !master_)
    return TKovraRol::GetPickList(cell_list, row_texts, message, grid_row, alias, col_texts);
  // The panel comes first, with the cell's value still in the month. In the reverse order the
  // panel's own recheck would put the value back, and the days it covers would be missing from the
  // list offered.
  try {
    // The panel shows his month as the grid holds it.
    (void)RefreshMonthPanel(grid_row);
  } catch (const std::exception&) {
    // The panel stays as it was.
  }
  // The month without this cell's own value: its days are offered again.
  (void)Recheck(GridColumn(alias == "DenZa" ? kDenZa : alias == "DenKo" ? kDenKo : kMPrDatum), grid_row,
                std::string());
  // The days are collected in the member day_list_ rather than in a local, because the caller
  // receives a pointer to a list.
  const TDayCellScreen screen{*this, [this](int c) { return GridColumn(c); }, *master_, working_month_.get(),
                              year_, month_, days_, true};
  return DayCellPickList(screen, alias, grid_row, cell_list, day_list_, message);
}

// While the month is open each call rechecks the grid, so the panel cannot lag behind the cells.
// The pointer belongs to the screen and is valid until another employee is selected.
TPracovMes* TMespOdoklKmKovraRoluj::PanelMonth(int row) {
  if (master_ == nullptr || employee_ == nullptr) return nullptr;
  if (input_state_) {
    (void)Recheck(0, row, std::string());
    return working_month_.get();
  }
  // After the computation the rows do not change, so the month is built once per employee. stored_
  // is a member because the month is given its address.
  if (!working_month_) {
    stored_ = DeviationEntriesOf(DeviationList());
    working_month_ = std::make_unique<TPracovMes>(master_.get(), days_, month_, year_,
                                                  ActualDailyWorkingTime(*employee_), &stored_);
  }
  return working_month_.get();
}

// Draws the month as it stands, without a recheck. The check of typed hours relies on this: a
// refresh would read the grid again, which does not hold the new hours yet, and show the former
// ones.
void TMespOdoklKmKovraRoluj::ShowMonthPanel() {
  auto* panel = Form ? qobject_cast<mainwindow::TFrameDolni3S*>(Form->FBottomFrame) : nullptr;
  if (panel == nullptr || !working_month_) return;
  DrawMonthPanel(*panel, MonthPanelView(*working_month_, !input_state_, true), true);
}

// Rechecks first and draws afterwards. Without the lower frame it returns null and does not
// recheck at all.
TPracovMes* TMespOdoklKmKovraRoluj::RefreshMonthPanel(int row) {
  auto* panel = Form ? qobject_cast<mainwindow::TFrameDolni3S*>(Form->FBottomFrame) : nullptr;
  if (panel == nullptr) return nullptr;
  TPracovMes* month = PanelMonth(row);
  ShowMonthPanel();
  return month;
}

// A grid row below 1 holds no deviation and is passed on as -1.
void TMespOdoklKmKovraRoluj::RowSelected(core::TObject*, const tableview::TRolTexts&, int, int, int grid_row) {
  try {
    (void)RefreshMonthPanel(grid_row >= 1 ? grid_row : -1);
  } catch (const std::exception&) {
    // The working month reports its own failures; the panel stays as it was.
  }
}

// Hours are typed with the month in view, so the panel is brought up to date before the cell
// opens. The edit is allowed in any case, even if the refresh fails.
bool TMespOdoklKmKovraRoluj::PrepareCellEdit(const tableview::TRolTexts&, const tableview::TRolTexts&, int grid_row,
                                             const std::string& alias) {
  if (alias != "Hod") return true;
  try {
    (void)RefreshMonthPanel(grid_row);
  } catch (const std::exception&) {
    // The panel stays as it was.
  }
  return true;
}

// A screen that is not editable writes nothing, so data that was only looked at stays untouched in
// the file.
bool TMespOdoklKmKovraRoluj::SaveChanges() {
  if (!Form || employee_ == nullptr || !editable_) return true;
  try {
    if (!SaveEmployeeDeviations(*employee_, GridRows())) core::ShowInfoBox("Chyba při ukládání dat.", 'W');
  } catch (const std::exception&) {
    core::ShowInfoBox("Chyba při ukládání dat.", 'W');
  }
  return true;
}

// The order matters: the employee is selected first because the width, the caption and the access
// of the form come from him, the columns are declared before the form is built, and the step bar
// and the access need the finished form.
void OpenEmployeeDeviations(const std::string& form_key, bool read_only, const std::string& form_text, int mode,
                            std::vector<std::string> selection, tableview::TExtTableIndexFilter* table_view) {
  TEmployeeDeviationsState& st = EmployeeDeviationsState();
  const bool opened = st.Open(kEmployeeDeviationsTitle, [&] {
    const tableview::TKovraRolArgs args = tableview::TKovraRolArgs::Create(
        1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), table_view, false, true);
    auto screen = std::make_unique<TMespOdoklKmKovraRoluj>(args, read_only, std::move(selection));
    // SelectEmployee has said why the employee cannot be shown.
    if (!screen->SelectEmployee(-1)) throw tableview::TOpeningDeclined();
    return screen;
  });
  if (!opened) return;
  TMespOdoklKmKovraRoluj& s = *st.screen;
  // A negative mode asks for the lists of codes and abbreviations in the code columns.
  s.DeclareColumns(mode < 0);
  // An ended employment gets 950 instead of 850 as the least width; a later step to such an
  // employee raises it in SelectEmployee.
  s.SetMinFormWidth(s.EndedEmployment() ? 950 : 850);
  const bool editable = s.Editable();
  s.BuildForm(form_key, "Kovradesk", s.CaptionText(), editable, kMaxEmployeeDeviationRows, !editable, editable,
              true, 1, 1, form_text, mode, nullptr, tableview::TFrameOptions{1, 1, 1, 0, 5, 0}, nullptr, 50000, true);
  if (s.Form) s.Form->FMaxRows = kMaxEmployeeDeviationRows;
  s.AddStepBar();
  s.ApplyAccess();  // the form exists now
  (void)s.ShowModalAndSave();
}

bool CloseEmployeeDeviations() { return tableview::CloseScreenAndParams(EmployeeDeviationsState()); }

// Null while no screen is open. The screen belongs to the state of the current application
// context, so the pointer must not be kept beyond its closing.
TMespOdoklKmKovraRoluj* EmployeeDeviationsScreen() { return EmployeeDeviationsState().screen.get(); }

}  // namespace pel::editors::deviations
