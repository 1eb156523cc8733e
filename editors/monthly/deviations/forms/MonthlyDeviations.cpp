/*
 * Runs the screen where a month's deviations of many employees are typed, checked, saved and
 * imported. OpenMonthlyDeviations declares the columns, attaches the work schedules and builds the
 * form; from then on the grid calls back into the class for texts, pick lists and checks. Most
 * checks end in Recheck, which measures an employee's grid rows against his working month from
 * MonthOf. Months and their master data are kept per employee, and MonthOf has to run before
 * masters_ is read. Employees with a faulty schedule stand in refused_ and cannot be edited.
 */
#include "editors/monthly/deviations/forms/MonthlyDeviations.h"
#include "editors/monthly/deviations/forms/DeviationConverter.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>

#include <exception>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/CellRules.h"
#include "editors/monthly/deviations/engine/DeviationChecks.h"
#include "editors/monthly/deviations/engine/MasterFacts.h"
#include "editors/monthly/deviations/engine/MonthPanel.h"
#include "editors/monthly/deviations/forms/EmployeeStepBar.h"
#include "editors/monthly/deviations/forms/DayCells.h"
#include "editors/monthly/deviations/forms/MonthPanelFrame.h"
#include "editors/monthly/deviations/forms/EmployeeDeviationsScreen.h"
#include "mainwindow/frames/FrameDolni3S.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "payrolldata/accounting/deviation_conversion.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/schedules/ScheduleFill.h"
#include "payrolldata/schedules/WorkSchedules.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/GridSums.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/TableScreens.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"

namespace pel::editors::deviations {

namespace {

using TMonthlyDeviationsState = tableview::TParamsScreenState<TMespOdoklKovraRoluj>;

// The local struct is a type no other code can name, so this slot of the application context
// belongs to this screen alone. The reference leads to the same state on each call within one
// context.
TMonthlyDeviationsState& MonthlyDeviationsState() {
  struct TSlot {
    TMonthlyDeviationsState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

std::string RefusedEmployeeMessage(const std::string& employee) {
  return "Chyba v rozvrhu zaměstnance " + employee + "...editace jeho odchylek nebude povolena";
}

// Only the text form of the item is wanted; the number is taken because the call returns both.
std::string DocumentItemText(payrolldata::Type_MSO_obj& d, const std::string& key) {
  std::string text;
  double value = 0;
  (void)d.GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

// The cells that are not the document's own items: the employee's, and the
// date column, which shows the last day.
using DocumentCell = std::string (*)(payrolldata::Type_MSO_obj& d);
// GetCellText looks here before it asks the document, so an ident in this table wins over a
// document item of the same name. A document without an employee gives empty texts in the three
// employee columns.
constexpr auto kDocumentCells = platform::MakeComputedItems<DocumentCell>({
    {"Y1a",
     [](payrolldata::Type_MSO_obj& d) {
       const ::pel::master::Type_Kmen_obj* k = d.Master();
       return k ? std::to_string(k->PersonalNumber()) : std::string();
     }},
    {"Jmeno",
     [](payrolldata::Type_MSO_obj& d) {
       ::pel::master::Type_Kmen_obj* k = d.Master();
       return k ? k->FullName(false) : std::string();
     }},
    {"Y1b",
     [](payrolldata::Type_MSO_obj& d) {
       ::pel::master::Type_Kmen_obj* k = d.Master();
       return k ? core::TrimSpaces(k->ItemText("Y1b")) : std::string();
     }},
    {"MPrDatum", [](payrolldata::Type_MSO_obj& d) { return DocumentItemText(d, "DenKo"); }},
});

}  // namespace

TMespOdoklKovraRoluj::TMespOdoklKovraRoluj(const tableview::TKovraRolArgs& args) : TKovraRol(args) {
  params::TParam& p = params::CompanyParams();
  year_ = p.GetYear();
  month_ = p.GetMonth();
  // A month outside 1 to 12 gives 0 days and 0 working days instead of asking the calendar with
  // it.
  days_ = (month_ >= 1 && month_ <= 12) ? core::DaysInMonthOfYear(year_, month_) : 0;
  working_days_ = (month_ >= 1 && month_ <= 12) ? WorkingDaysOfMonth(year_, month_) : 0;
  if (DataObject != nullptr) {
    bool flag = false;
    DataObject->EnsureMsoDeviationList(flag, -1);
  }
  // The count is asked anew at each call, so it follows a list that has been reloaded, and it is 0
  // while there is no list.
  RowSource = [this] { return Documents() ? Documents()->Count() : 0; };
}

// The form must go while the members of this class still exist: its columns point to pick lists
// held here, and the base destructor runs only after those are gone.
TMespOdoklKovraRoluj::~TMespOdoklKovraRoluj() { FreeForm(); }

payrolldata::TExtObjectListMSO* TMespOdoklKovraRoluj::Documents() const {
  return DataObject ? DataObject->EOLMSO5.get() : nullptr;
}

// Without `lists` the pick lists and groups stay empty and the columns become plain ones.
// GetPickListObject and OfferEndedEmployeesChanged later tell the two cases apart by whether these
// groups are empty.
void TMespOdoklKovraRoluj::DeclareColumns(bool lists) {
  if (lists && DataObject != nullptr && DataObject->EOLKmen) {
    picks_.Fill(*DataObject->EOLKmen);
    employee_group_ = {"Y1a", "Jmeno", "Y1b"};
    // A choice names its employee by its place in the list.
    PickIndexObjects = true;
  }
  if (lists && DataObject != nullptr && DataObject->EOLOdchylky) {
    // The codes do not depend on the employee list: either group can be offered without the other.
    code_picks_.Fill(*DataObject->EOLOdchylky);
    PickIndexObjects = true;
  }
  const bool with_lists = !employee_group_.empty();
  const bool with_codes = !code_picks_.group.empty();
  // The two groups fill their own columns only: each is its own unit.
  const auto column = [this](const char* ident, const char* caption, const char* hint, int width, int max_length,
                             const char* mask, const char* data, std::uint8_t format, std::uint8_t align,
                             bool editable, int help, const ui::TStringList* values = nullptr,
                             const ui::TStringList* group = nullptr, std::uint8_t unit = 4) {
    // A column in a group is created with its own ident and the group's unit, so that a choice in
    // one column fills its partners. Choosing a code therefore fills OdKod and OdZkr but leaves
    // the employee columns alone.
    AddColumn(ui::TSloupecRol::CreateFull(ident, caption, mask, width, align, data, format, max_length, editable,
                                          values ? 1 : 0, group ? unit : 228, values, hint, group ? ident : "", group,
                                          false, false, help));
  };
  // The columns receive addresses of members, not of locals, because they go on using the lists
  // after this method has returned.
  const ui::TStringList* group = with_lists ? &employee_group_ : nullptr;
  const ui::TStringList* codes = with_codes ? &code_picks_.group : nullptr;
  column("Y1a", "Os.Číslo", "Osobní číslo zaměstnance", 60, 7, "!000000", "Y1a", 0, 1, true, 30012,
         with_lists ? &picks_.numbers : nullptr, group);
  column("Jmeno", "Příjmení a Jméno", "Příjmení a jméno zaměstnance", 200, 29, "!Cccccccccccccccccccccccccccc",
         "Jmeno", 1, 0, false, 30036, with_lists ? &picks_.names : nullptr, group);
  column("OdKod", "Kód", "Kód odchylky", 50, 5, "!0000", "OdKod", 0, 1, true, 30001,
         with_codes ? &code_picks_.codes : nullptr, codes, kDeviationCodeUnit);
  column("DenZa", "DZ", "Datum začátku odchylky", 40, 3, "!00", "DenZa", 0, 1, true, 30002);
  column("DenKo", "DK", "Datum konce odchylky", 40, 3, "!00", "DenKo", 0, 1, true, 30003);
  // This column has its own ident but the data name of DenKo, so both stand for the last day.
  // Checks that concern the last day have to name both idents.
  column("MPrDatum", "Den(Datum)", "Den(Datum)", 80, 3, "!00", "DenKo", 0, 1, true, 30038);
  column("Hod", "Hod", "Počet hodin trvání odchylky", 50, 8, "#999.90", "Hod", 5, 1, true, 30004);
  column("Dnu", "Dnů", "Počet dnů", 40, 4, "!000", "Dnu", 0, 1, true, 30037);
  column("ZvlDN", "ZVL", "Zvláštnosti počítání dávek nemoc. poj.", 50, 5, "!0000", "ZvlDN", 0, 1, true, 30005);
  column("OdZkr", "Zkratka kódu odch. H/C", "Zkratka kódu odchylky - H..hod / C..celodenní", 140, 24,
         "!Cccccccccccccccccccccccc", "OdZkr", 1, 0, false, 30001, with_codes ? &code_picks_.abbreviations : nullptr,
         codes, kDeviationCodeUnit);
  column("Y1b", "Útvar", "Útvar", 60, 7, "!999990", "Y1b", 0, 1, false, 50000, nullptr, group);
}

core::TObject* TMespOdoklKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  // Grid column 0 lies ahead of the declared columns and has no ident here; such a call falls
  // through to the base class.
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  if (!employee_group_.empty() && tableview::TEmployeePicks::IsEmployeeColumn(ident)) return picks_.At(index);
  if (!code_picks_.group.empty() && TDeviationCodePicks::IsCodeColumn(ident)) return code_picks_.At(index);
  return TKovraRol::GetPickListObject(col, index, text);
}

void TMespOdoklKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias,
                                                std::string& text) {
  text.clear();
  // Each helper answers whether the object is one of its own. The first that accepts it supplies
  // the text, and the base class is asked only when neither does.
  if (!tableview::TEmployeePicks::CellText(object, alias, text) && !TDeviationCodePicks::CellText(object, alias, text))
    TKovraRol::PickObjectToCellText(object, alias, text);
}

void TMespOdoklKovraRoluj::OfferEndedEmployeesChanged(bool offer_ended) {
  // Without lists (a screen not opened from the menu) there is nothing to
  // refill; the grid holds pointers to these lists, refilled in place.
  if (employee_group_.empty() || DataObject == nullptr || !DataObject->EOLKmen) return;
  picks_.Fill(*DataObject->EOLKmen, offer_ended);
}

void TMespOdoklKovraRoluj::BindOfferEndedSwitch() {
  if (!Form) return;
  auto* box = Form->findChild<QCheckBox*>("ChbFiltrujZrusene");
  if (box == nullptr) return;
  // The form is the context object of the connection, so Qt drops the connection when the form is
  // destroyed and the lambda cannot run after that.
  QObject::connect(box, &QCheckBox::toggled, Form.get(), [this](bool checked) { OfferEndedEmployeesChanged(checked); });
}

master::Type_Kmen_obj* TMespOdoklKovraRoluj::Employee(std::int32_t personal_number) const {
  // Callers read numbers from cells with atoi, which gives 0 for an empty cell. Such a row has no
  // employee, and the list is not searched for it.
  if (DataObject == nullptr || !DataObject->EOLKmen || personal_number <= 0) return nullptr;
  return DataObject->EOLKmen->FindByPersonalNumber(personal_number);
}

void TMespOdoklKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  payrolldata::TExtObjectListMSO* docs = Documents();
  // Row and column count from 0 here, unlike the grid coordinates in the checks below, where data
  // starts at 1. A position outside the list or the columns gives an empty text.
  if (docs == nullptr || row < 0 || row >= docs->Count() || col < 0 || col >= Columns.Count()) return;
  payrolldata::Type_MSO_obj* d = docs->RecordAt(row);
  const std::string& ident = Columns.Items(col)->Ident;
  if (const auto* cell = kDocumentCells.Find(ident)) text = cell->fn(*d);
  else text = DocumentItemText(*d, ident);
}

void TMespOdoklKovraRoluj::FormatCellText(const std::string& ident, int, std::string& text) {
  BlankZeroDeviationCell(ident, text);
}

// Turns a deviation column into its grid column, one to the right of its place among the declared
// ones. Callers that loop over the columns skip a result of 0 or less as a column the grid does
// not have.
int TMespOdoklKovraRoluj::GridColumn(int column) { return ColumnIndexByName(std::string(DeviationColumnId(column))) + 1; }

// Takes a copy of the grid's texts, so that checks can try a value without touching the grid. Grid
// row 1 becomes rows[0]; without a form the result is empty.
std::vector<TDeviationRow> TMespOdoklKovraRoluj::GridRows() {
  std::vector<TDeviationRow> rows;
  if (!Form) return rows;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int n = GetDataRowCount();
  rows.resize(static_cast<std::size_t>(std::max(n, 0)));
  for (int c = 0; c < kDeviationColumns; ++c) {
    const int gc = GridColumn(c);
    if (gc <= 0) continue;
    for (int r = 1; r <= n; ++r) rows[static_cast<std::size_t>(r - 1)].Cell(c).text = g.GetCells(gc, r);
  }
  return rows;
}

// Answers whether editing may go on at all. Severity 1 findings for employees 15 and 27 put both
// into refused_ and give true; one without a personal number gives false, since the fault cannot
// be pinned to anyone. False also comes back when the assignment failed but no finding of severity
// 1 explains it.
bool TMespOdoklKovraRoluj::AttachSchedules() {
  // Set before the work, so MonthOf does not start a second attempt even when this one fails.
  schedules_attached_ = true;
  refused_.clear();
  if (DataObject == nullptr || DataObject->AssignAllSchedules(-1)) return true;
  bool named_only = false;
  for (const payrolldata::TScheduleFinding& f : DataObject->ScheduleFillState().findings) {
    if (f.severity != 1) continue;
    if (f.personal_number <= 0) return false;
    refused_[f.personal_number] = std::to_string(f.personal_number) + " " + core::TrimSpaces(f.name);
    named_only = true;
  }
  return named_only;
}

// Gives the employee's working month, building it at the first request and returning the kept one
// afterwards. The result is null for a number that is not in the employee list, so callers test it
// before use.
TPracovMes* TMespOdoklKovraRoluj::MonthOf(std::int32_t personal_number) {
  ::pel::master::Type_Kmen_obj* k = Employee(personal_number);
  if (k == nullptr) return nullptr;
  if (!months_) months_ = std::make_unique<TSezPracovMes>(month_, year_, days_);
  if (TPracovMes* m = months_->FindByPersonalNumber(personal_number)) return m;
  // The schedules must be attached before WorkSchedule is read below, as the month's master data
  // is built from it.
  if (!schedules_attached_) (void)AttachSchedules();
  // The map owns the master data and the month is given a plain pointer to it, so an entry must
  // not be dropped while its month is in use.
  auto& master = masters_[personal_number];
  if (!master) {
    // Null when the employee has no schedule or one of another type; the master data is then built
    // without it.
    auto* schedule = dynamic_cast<const payrolldata::Type_RozvrhPD_obj*>(k->WorkSchedule());
    master = std::make_unique<TWorkingMonthMaster>(
        WorkingMonthMasterOf(*k, schedule, params::CompanyParams().GetCustomVariantCode()));
  }
  // The deviations already posted are the month's stored layer.
  std::vector<TDeviationEntry> stored;
  // If the employee's items cannot be loaded, `stored` stays empty and the month is built from his
  // master data alone.
  if (DataObject != nullptr && DataObject->EOLKmen &&
      payrolldata::LoadAllMonthlyItems(*k, DataObject->EOLKmen->FileStream(),
                                       {k, nullptr, nullptr, nullptr, nullptr, DataObject->EOLOdchylky.get()}) ==
          core::LoadResult::Loaded) {
    if (payrolldata::TKmenMonthlyItems* items = payrolldata::MonthlyItemsOf(*k))
      stored = DeviationEntriesOf(items->deviations.get());
  }
  return months_->GetMonth(master.get(), &stored, ActualDailyWorkingTime(*k));
}

// Measures all rows of one employee as if `text` already stood in the given cell, and returns the
// error of that cell, or nothing when it passes. Typing 12 as hours in grid row 3 changes rows[2]
// of the copy, while the grid keeps its former value. An empty text therefore takes a value out of
// the month, which callers use before they measure a new one.
std::string TMespOdoklKovraRoluj::Recheck(std::int32_t personal_number, int grid_col, int grid_row,
                                          const std::string& text) {
  std::vector<TDeviationRow> rows = GridRows();
  int edited = -1;
  for (int c = 0; c < kDeviationColumns; ++c)
    if (GridColumn(c) == grid_col) edited = c;
  if (edited >= 0 && grid_row >= 1 && grid_row <= static_cast<int>(rows.size()))
    rows[static_cast<std::size_t>(grid_row - 1)].Cell(edited).text = text;
  TPracovMes* month = MonthOf(personal_number);
  // An unknown employee gives an empty result, the same as a cell without an error; callers look
  // the employee up first when that matters.
  if (month == nullptr) return {};
  for (TDeviationRow& r : rows) {
    // The flags the recheck owns start clear; it sets what still fails.
    for (auto& cell : r.cells) cell.ClearError();
  }
  RecheckEmployee(*month, rows, personal_number, -1, EmployeeFactsOf(*masters_[personal_number]));
  std::string own;
  ui::TKovraGrid& g = *Form->Stringgrid;
  (void)g;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    // Rows of other employees were cleared in the copy only; their marks in the grid must stay, so
    // they are not written back.
    if (rows[static_cast<std::size_t>(r)].Number(kY1a) != personal_number) continue;
    for (int c = 0; c < kDeviationColumns; ++c) {
      const int gc = GridColumn(c);
      if (gc <= 0) continue;
      const TDeviationCell& cell = rows[static_cast<std::size_t>(r)].Cell(c);
      // The cell being checked is not written here: its error goes back to the caller, which
      // decides on accepting it. Its neighbours are marked at once, because one change can make
      // another row of the same employee wrong or right again.
      if (gc == grid_col && r + 1 == grid_row) {
        own = cell.error ? cell.message : std::string();
        continue;
      }
      (void)SetCellError(gc, r + 1, cell.error);
      (void)WriteCellMessage(gc, r + 1, cell.message);
      // The recheck may correct hours in other rows; the grid is written only where the text
      // really differs.
      if (c == kHod && rows[static_cast<std::size_t>(r)].Text(kHod) != Form->Stringgrid->GetCells(gc, r + 1))
        Form->Stringgrid->SetCells(gc, r + 1, rows[static_cast<std::size_t>(r)].Text(kHod));
    }
  }
  return own;
}

// Decides whether a typed value may enter the grid. The checks run from narrow to wide: the
// employee, then the column's own rules, and last the recheck of his whole month with the new
// text. The first refusal ends the method with `accepted` false.
void TMespOdoklKovraRoluj::CheckEditedCell(int col, int row, bool show_messages, std::string& message,
                                           bool& accepted, const std::string& alias, std::string& text,
                                           const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
  message.clear();
  try {
    // Records the refusal, and shows it only when the caller wants messages. Checks that show
    // their own box set the two results directly instead, or the user would see the message twice.
    const auto fail = [&](std::string m) {
      accepted = false;
      message = std::move(m);
      if (show_messages) core::ShowInfoBox(message, 'W');
    };
    std::int32_t pn = 0;
    if (alias == "Y1a") {
      const std::string t = core::TrimSpaces(text);
      // An empty or zero number is accepted without a recheck, as there is no employee whose month
      // could be measured.
      if (t.empty() || t == "0") return;
      pn = std::atoi(t.c_str());
      ::pel::master::Type_Kmen_obj* k = Employee(pn);
      if (k == nullptr) return fail("Zaměstnanec " + t + " ve mzdách nenalezen !!!");
      if (const auto r = refused_.find(pn); r != refused_.end()) return fail(RefusedEmployeeMessage(r->second));
      std::vector<TDeviationRow> rows = GridRows();
      // The edited row is left out, so it does not count against the employee's limit twice. Grid
      // row 3 is rows[2], hence the minus 1.
      if (row >= 1 && row <= static_cast<int>(rows.size())) rows.erase(rows.begin() + (row - 1));
      TPracovMes* month = MonthOf(pn);
      std::string m;
      if (!CheckEmployeeItemLimit(rows, kY1a, t, month ? month->StoredDeviationCount() : 0, m)) return fail(m);
    } else {
      // In the other columns the employee comes from the row itself, so the row needs a valid
      // number before anything else can be typed into it.
      const std::string pn_text = core::TrimSpaces(Form->Stringgrid->GetCells(GridColumn(kY1a), row));
      pn = std::atoi(pn_text.c_str());
      ::pel::master::Type_Kmen_obj* k = Employee(pn);
      if (k == nullptr) return fail("Zaměstnanec " + pn_text + " ve mzdách nenalezen !!!");
      if (const auto r = refused_.find(pn); r != refused_.end()) return fail(RefusedEmployeeMessage(r->second));
      // MonthOf in the condition also fills masters_ for this employee, which the screen data
      // below dereferences.
      if (alias == "OdKod" && MonthOf(pn) != nullptr) {
        const TDayCellScreen screen{*this, [this](int c) { return GridColumn(c); }, *masters_[pn], MonthOf(pn),
                                    year_, month_, days_};
        std::string m_text;
        if (!CheckCodeCell(screen, row, text,
                           {.shown = show_messages, .apply = true, .clear = true,
                            .in_pick_list = code_picks_.Holds(text), .working_days = working_days_},
                           code_lists_, m_text)) {
          // Refusals are shown by the checks themselves.
          accepted = false;
          message = m_text;
          return;
        }
      }
      if (alias == "DenZa" || alias == "DenKo" || alias == "MPrDatum") {
        // The new day is measured without the row's former days.
        if (alias != "DenZa") (void)Recheck(pn, col, row, std::string());
        TPracovMes* month = MonthOf(pn);
        if (month == nullptr) return;
        const TDayCellScreen screen{*this, [this](int c) { return GridColumn(c); }, *masters_[pn], month,
                                    year_, month_, days_};
        std::string m_text;
        if (!CheckTypedDayCell(screen, alias, row, text, show_messages, m_text)) {
          // The day rules have shown their own refusal.
          accepted = false;
          message = m_text;
          return;
        }
      }
      if (alias == "Hod" || alias == "ZvlDN" || alias == "Dnu") {
        (void)MonthOf(pn);
        const TWorkingMonthMaster& m = *masters_[pn];
        const auto number = [&](int column) {
          return std::atoi(core::TrimSpaces(Form->Stringgrid->GetCells(GridColumn(column), row)).c_str());
        };
        std::string m_text;
        // Hours are judged by the code together with the activity, category and agreed hours. The
        // other two columns share the benefit rule, which needs the code and both days, so those
        // cells of the row are read from the grid.
        const bool ok =
            alias == "Hod"
                ? CheckHoursValue({text, number(kOdKod), m.activity, m.category, m.agreement_hours, year_}, m_text)
                : CheckBenefitValue({core::TrimSpaces(text), number(kOdKod), number(kDenZa), number(kDenKo), days_,
                                     k->ItemInteger("Y3j") != 0, m.paternity_days, year_, month_, false},
                                    m_text);
        if (!ok) return fail(m_text);
        if (alias == "Hod") {
          // The day is measured without this row's former hours: the
          // recheck with an empty hours cell takes them out of the month.
          (void)Recheck(pn, col, row, std::string());
          const auto cell = [&](int column) { return Form->Stringgrid->GetCells(GridColumn(column), row); };
          if (!CheckDayHours({text, number(kOdKod), cell(kDenKo), cell(kMPrDatum), show_messages},
                             MonthOf(pn), m_text))
            return fail(m_text);
        }
      }
    }
    // The month now gets the typed text back in place of the emptied cell. Only an error of this
    // very cell refuses the value; errors it causes in neighbouring rows are marked there.
    const std::string own = Recheck(pn, col, row, text);
    if (!own.empty()) return fail(own);
    // The month was just rechecked with the typed hours in place (the grid
    // takes them only after this check), so it is drawn as it stands.
    if (alias == "Hod") ShowMonthPanel(pn);
  } catch (const std::exception&) {
    // An exception in a check refuses the value, so a text that could not be measured does not
    // enter the grid.
    accepted = false;
  }
}

// Checks cells that are already in the grid, so it reports through `accepted` and `message` and
// does not ask for message boxes. Columns without a branch here are accepted. The whole-month
// recheck hangs on Y1a alone, since that one call covers the other columns of the employee's rows
// too.
void TMespOdoklKovraRoluj::CheckLoadedCell(int col, int row, int, std::string& message, bool& accepted,
                                           const std::string& alias, const std::string& text,
                                           const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
  message.clear();
  if (alias == "OdKod") {
    const std::string t = core::TrimSpaces(text);
    // Cells closed to editing are passed over: the user could not correct them. The grid row
    // counts from 1 and IsCellEditable from 0, hence row - 1.
    if (t.empty() || t == "0" || !Form || !IsCellEditable(col, row - 1)) return;
    try {
      const std::int32_t pn =
          std::atoi(core::TrimSpaces(Form->Stringgrid->GetCells(GridColumn(kY1a), row)).c_str());
      if (Employee(pn) == nullptr) return;
      TPracovMes* month = MonthOf(pn);
      if (month == nullptr) return;
      const TDayCellScreen screen{*this, [this](int c) { return GridColumn(c); }, *masters_[pn], month, year_,
                                  month_, days_};
      // Unlike the check of a typed code, this leaves `shown` and `clear` unset and asks the
      // cell's own pick list whether the code is offered.
      accepted = CheckCodeCell(screen, row, text,
                               {.apply = true, .in_pick_list = IsValueInPickList(col, row - 1, text),
                                .working_days = working_days_},
                               code_lists_, message);
    } catch (const std::exception&) {
      accepted = false;
    }
    return;
  }
  if (alias == "DenZa" || alias == "DenKo" || alias == "Hod") {
    if (!Form || !IsCellEditable(col, row - 1)) return;
    try {
      const std::int32_t pn =
          std::atoi(core::TrimSpaces(Form->Stringgrid->GetCells(GridColumn(kY1a), row)).c_str());
      if (Employee(pn) == nullptr) return;
      TPracovMes* month = MonthOf(pn);
      const TWorkingMonthMaster& m = *masters_[pn];
      // Hours need only the master data and the row's code; the days go on to a check that also
      // needs the month.
      if (alias == "Hod") {
        const int code =
            std::atoi(core::TrimSpaces(Form->Stringgrid->GetCells(GridColumn(kOdKod), row)).c_str());
        accepted = CheckHoursValue({text, code, m.activity, m.category, m.agreement_hours, year_}, message);
        return;
      }
      const TDayCellScreen screen{*this, [this](int c) { return GridColumn(c); }, m, month, year_, month_, days_};
      accepted = CheckLoadedDayCell(screen, alias, row, text, message);
    } catch (const std::exception&) {
      accepted = false;
    }
    return;
  }
  if (alias == "ZvlDN") {
    const std::string t = core::TrimSpaces(text);
    if (t.empty() || !Form || !IsCellEditable(col, row - 1)) return;
    ui::TKovraGrid& g = *Form->Stringgrid;
    const auto number = [&](int column) { return std::atoi(core::TrimSpaces(g.GetCells(GridColumn(column), row)).c_str()); };
    const std::int32_t pn = number(kY1a);
    if (Employee(pn) == nullptr || MonthOf(pn) == nullptr) return;
    const TWorkingMonthMaster& m = *masters_[pn];
    // The same rule as for a typed value, but silent and told whether the value is in the cell's
    // pick list.
    TBenefitCellInput in{.value = t, .code = number(kOdKod), .first_day = number(kDenZa), .last_day = number(kDenKo),
                         .days_in_month = days_, .concurrent_employment = Employee(pn)->ItemInteger("Y3j") != 0,
                         .paternity_days = m.paternity_days, .year = year_, .month = month_, .silent = true,
                         .one_employee = false, .in_pick_list = IsValueInPickList(col, row - 1, t)};
    accepted = CheckBenefitValue(in, message);
    return;
  }
  if (alias != "Y1a") return;
  const std::string t = core::TrimSpaces(text);
  // A row without an employee is refused here, although the same text is accepted while it is
  // being typed.
  if (t.empty() || t == "0") {
    accepted = false;
    return;
  }
  if (refused_.contains(std::atoi(t.c_str()))) {
    // His rows stay as they were saved, shown and kept, but not changed:
    // his days cannot be checked.
    if (Form)
      for (int c = 0; c < kDeviationColumns; ++c)
        if (const int gc = GridColumn(c); gc > 0) SetCellEditable(gc, row - 1, false);
    return;
  }
  try {
    // The text checked is the one already in the cell, so this recheck tries nothing new; it
    // refreshes the marks of the employee's rows and returns the error of his number cell.
    const std::string own = Recheck(std::atoi(t.c_str()), col, row, text);
    if (!own.empty()) {
      accepted = false;
      message = own;
    }
  } catch (const std::exception&) {
    accepted = false;
  }
}

// Refuses to remove a row of an employee whose schedule is faulty. A row with an empty number
// gives 0, which AttachSchedules never puts into refused_, so it can be removed.
bool TMespOdoklKovraRoluj::CanRemoveRow(int grid_row, std::string& message) {
  if (!Form) return true;
  const std::string pn = core::TrimSpaces(Form->Stringgrid->GetCells(GridColumn(kY1a), grid_row));
  const auto r = refused_.find(std::atoi(pn.c_str()));
  if (r == refused_.end()) return true;
  message = RefusedEmployeeMessage(r->second);
  return false;
}

const ui::TStringList* TMespOdoklKovraRoluj::GetPickList(const ui::TStringList* cell_list,
                                                         const tableview::TRolTexts& row_texts, std::string& message,
                                                         int grid_row, const std::string& alias,
                                                         const tableview::TRolTexts& col_texts) {
  // Only the three day columns need a list worked out for the row; the others keep the one the
  // base class gives.
  if ((alias != "DenZa" && alias != "DenKo" && alias != "MPrDatum") || !Form)
    return TKovraRol::GetPickList(cell_list, row_texts, message, grid_row, alias, col_texts);
  message.clear();
  const std::int32_t pn = std::atoi(core::TrimSpaces(Form->Stringgrid->GetCells(GridColumn(kY1a), grid_row)).c_str());
  // Without a known employee there is no month to take free days from, so the cell's own list is
  // offered.
  if (Employee(pn) == nullptr) return cell_list;
  try {
    // The panel shows the row's employee's month as the grid holds it.
    (void)RefreshMonthPanel(pn, grid_row);
  } catch (const std::exception&) {
    // The panel stays as it was.
  }
  // The month without this cell's own value: its days are offered again.
  (void)Recheck(pn, GridColumn(alias == "DenZa" ? kDenZa : alias == "DenKo" ? kDenKo : kMPrDatum), grid_row,
                std::string());
  // Read only after the recheck above: the panel refresh had put the cell's value back into the
  // month, and the list would then lack the very days this row occupies.
  TPracovMes* month = MonthOf(pn);
  if (month == nullptr) return cell_list;
  const TDayCellScreen screen{*this, [this](int c) { return GridColumn(c); }, *masters_[pn], month, year_, month_,
                              days_};
  // The list is built in a member because the caller gets a pointer, which has to stay valid after
  // this method returns.
  return DayCellPickList(screen, alias, grid_row, cell_list, day_list_, message);
}

void TMespOdoklKovraRoluj::RowSelected(core::TObject*, const tableview::TRolTexts&, int, int, int grid_row) {
  if (!Form) return;
  try {
    // A heading row, an empty number and an unknown employee all end as 0, which makes
    // FillMonthPanel hide the panel.
    const std::int32_t pn =
        grid_row >= 1 ? std::atoi(core::TrimSpaces(Form->Stringgrid->GetCells(GridColumn(kY1a), grid_row)).c_str())
                      : 0;
    (void)RefreshMonthPanel(Employee(pn) != nullptr ? pn : 0, grid_row);
  } catch (const std::exception&) {
    // The working month reports its own failures; the panel stays as it was.
  }
}

TPracovMes* TMespOdoklKovraRoluj::RefreshMonthPanel(std::int32_t personal_number, int row) {
  auto* panel = Form ? qobject_cast<mainwindow::TFrameDolni3S*>(Form->FBottomFrame) : nullptr;
  // Without the lower frame nothing is rechecked either, which spares the work when there is
  // nothing to draw.
  if (panel == nullptr) return nullptr;
  return FillMonthPanel(panel, personal_number, row);
}

TPracovMes* TMespOdoklKovraRoluj::FillMonthPanel(mainwindow::TFrameDolni3S* panel, std::int32_t personal_number,
                                                 int row) {
  auto* top = Form ? qobject_cast<mainwindow::TFrameMain*>(Form->FTopFrame) : nullptr;
  // No employee: the month part and the banner of ended employment are taken away, so they do not
  // stay beside a row they do not belong to.
  if (personal_number == 0) {
    if (panel != nullptr && panel->isVisible()) panel->PMes->hide();
    if (top != nullptr) top->ShowBanner(false);
    return nullptr;
  }
  // The month is rechecked against the grid's rows, so the panel shows what
  // is typed as well as what is posted.
  (void)Recheck(personal_number, 0, row, std::string());
  // The recheck before this names column 0, ahead of the data columns, so no cell is tried with
  // another text and the month matches the grid.
  TPracovMes* month = MonthOf(personal_number);
  if (panel == nullptr || month == nullptr) return month;
  ShowMonthPanel(personal_number);
  return month;
}

// Draws the month as the last recheck left it and does not recheck on its own. CheckEditedCell
// relies on this: a recheck here would read the grid, which does not hold the typed hours yet.
void TMespOdoklKovraRoluj::ShowMonthPanel(std::int32_t personal_number) {
  auto* panel = Form ? qobject_cast<mainwindow::TFrameDolni3S*>(Form->FBottomFrame) : nullptr;
  TPracovMes* month = MonthOf(personal_number);
  if (panel == nullptr || month == nullptr) return;
  const TMonthPanelView v = MonthPanelView(*month, params::CompanyParams().IsStateOut());
  if (auto* top = qobject_cast<mainwindow::TFrameMain*>(Form->FTopFrame)) top->ShowBanner(v.ended_employment);
  // This grid lists many employees, so the count of stored deviations is shown, unlike on the
  // one-employee screen.
  DrawMonthPanel(*panel, v, false);
}

// Never prevents editing. It is used for its moment: before hours are typed, the panel is brought
// to the month of the row's employee.
bool TMespOdoklKovraRoluj::PrepareCellEdit(const tableview::TRolTexts&, const tableview::TRolTexts&, int grid_row,
                                           const std::string& alias) {
  if (alias != "Hod" || !Form) return true;
  try {
    const std::int32_t pn =
        std::atoi(core::TrimSpaces(Form->Stringgrid->GetCells(GridColumn(kY1a), grid_row)).c_str());
    (void)RefreshMonthPanel(Employee(pn) != nullptr ? pn : 0, grid_row);
  } catch (const std::exception&) {
    // The panel stays as it was.
  }
  return true;
}

bool TMespOdoklKovraRoluj::SaveChanges() {
  // Without a form or a document list there is nothing to write, and that counts as done.
  // Otherwise the grid's rows go into the documents first, because SaveAll stores the documents
  // and not the grid.
  if (!Form || Documents() == nullptr) return true;
  try {
    (void)WriteRowsToDocuments(GridRows(), *Documents(), [this](std::int32_t pn) { return Employee(pn); });
    // The save stages a new file through the list's own handle from the
    // edit lock and puts it in place whole while still holding the file.
    if (!Documents()->SaveAll()) core::ShowInfoBox("Chyba při ukládání dat.", 'W');
  } catch (const std::exception&) {
    core::ShowInfoBox("Chyba při ukládání dat.", 'W');
  }
  return true;
}

bool TMespOdoklKovraRoluj::LockData() {
  if (Documents() == nullptr) return false;
  // What is saved under the lock is built on the file as it is now: rows
  // another user saved since the screen read them are shown first.
  bool reloaded = false;
  // The call is told whether the form has pending changes and reports through `reloaded` whether
  // the list was read again. The grid is refreshed only then, so that its rows match the documents
  // they will be written to.
  if (!DataObject->BeginMonthlyDocumentEdit(*Documents(), Form != nullptr && Form->Edit.DataChanged(), reloaded))
    return false;
  if (reloaded) Refresh();
  return true;
}
bool TMespOdoklKovraRoluj::UnlockData() { return Documents() != nullptr && Documents()->EndEdit(); }

// Merges the saved deviations into the employees' own blocks. The grid must pass the check before
// saving first; a refusal there or a failed merge gives false.
bool TMespOdoklKovraRoluj::TransferData() {
  bool accepted = true;
  int col = 0, row = 0;
  CheckBeforeSave(Form ? Form->Stringgrid : nullptr, accepted, col, row);
  if (!accepted || Documents() == nullptr) return false;
  try {
    Documents()->MergeIntoEmployeeBlocks();
  } catch (const std::exception&) {
    core::ShowInfoBox("Chyba při přihrávání dat.", 'W');
    return false;
  }
  return true;
}

std::string TMespOdoklKovraRoluj::ConvertImportedCode(std::string_view code) {
  // The conversion table is built at the first imported code and kept for the rest. Without a list
  // of codes it stays null and is passed on as such.
  if (!conversion_ && DataObject != nullptr && DataObject->EOLOdchylky)
    conversion_ = std::make_unique<payrolldata::TObjectListPrevOdch>(DataObject->EOLOdchylky.get());
  return deviations::ConvertImportedCode(code, conversion_.get());
}

bool TMespOdoklKovraRoluj::ImportDeviations(TImportGrid grid, std::vector<TImportLine>& lines) {
  // The shared import does the work on the rows; this screen adds how a row is completed and how a
  // code is looked up. A code the lookup answers with false has no abbreviation set.
  return ImportCompletedRows(*this, std::move(grid), lines, CompleteImportedRows,
                             [this](int code, std::string& abbreviation) {
                               if (DataObject == nullptr || !DataObject->EOLOdchylky) return false;
                               // The list is searched by a 16-bit number. Without this limit 40000
                               // would turn into -25536 in the cast and the search would be for
                               // another code.
                               if (code < 1 || code > 32767) return false;
                               payrolldata::Type_Odchylka_obj* d =
                                   DataObject->EOLOdchylky->FindByCode(static_cast<std::int16_t>(code));
                               if (d == nullptr) return false;
                               abbreviation = core::TrimSpaces(d->GetAbbreviation());
                               return true;
                             });
}

// Opens the screen, lets the user work in it and returns when the modal form ends. The order
// matters: columns and schedules come before BuildForm, which needs the columns and the final
// answer on editing, and the switch is bound after it, as it is looked up in the built form.
void OpenMonthlyDeviations(const std::string& form_key, bool read_only, const std::string& parameter_text,
                           tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  TMonthlyDeviationsState& st = MonthlyDeviationsState();
  const bool opened = st.Open(kMonthlyDeviationsTitle, [&] {
    const tableview::TKovraRolArgs args = tableview::TKovraRolArgs::Create(
        1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), table_view, false, true);
    return std::make_unique<TMespOdoklKovraRoluj>(args);
  });
  // Nothing is set up unless the state really opened a new screen.
  if (!opened) return;
  TMespOdoklKovraRoluj& s = *st.screen;
  // The main menu opens the screen with a negative position; only then are
  // the employees offered.
  s.DeclareColumns(mode < 0);
  s.SetMinFormWidth(750);
  bool view_only = read_only;
  // Without every schedule the days cannot be checked: the screen only shows.
  if (!s.AttachSchedules()) {
    // A fault that cannot be tied to named employees closes the whole screen to editing, even when
    // the caller asked for more.
    view_only = true;
    core::ShowInfoBox("Chyba v rozvrzích u zaměstnanců...editace nebude povolena", 'W');
  } else if (!s.RefusedEmployees().empty()) {
    // The others' input goes on: only the named employees are refused.
    std::string names;
    // Joins the refused employees with commas and none in front: two entries give "first, second".
    for (const auto& [number, name] : s.RefusedEmployees()) names += (names.empty() ? "" : ", ") + name;
    core::ShowInfoBox("Chyba v rozvrzích u zaměstnanců " + names + "...editace jejich odchylek nebude povolena", 'W');
  }
  s.BuildForm(form_key, "Kovradesk", kMonthlyDeviationsTitle, !view_only, kMaxDeviationRows, view_only, !view_only,
              true, 1, 1, parameter_text, mode, selection, tableview::TFrameOptions{1, 1, 1, 0, 5, 0}, nullptr,
              kMonthlyDeviationsHelpContext, true);
  if (s.Form) {
    // The form gets the same row limit and the same editing decision as BuildForm did, so the two
    // must be changed together.
    s.Form->FMaxRows = kMaxDeviationRows;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = !view_only;
  }
  // The check box is found by name inside the form, so this has no effect before the form exists.
  s.BindOfferEndedSwitch();
  (void)s.ShowModalAndSave();
}

// Describes the attendance import to the general file menu: texts, file filter, proposed name,
// reading and importing. The lambdas keep a plain pointer to the screen, so the menu must not be
// used after the screen is gone.
TAttendanceImportMenu::TAttendanceImportMenu(tableview::THrprik* form, TMespOdoklKovraRoluj* screen)
    : TImportFileMenu(
          form,
          {.caption = "Import docházky",
           .object_name = "TImporttMenu",
           .action_name = "ImportAttendanceAction",
           .question = "Nepřihrané odchylky budou před importem vymazány, chcete pokračovat ?",
           .dialog_caption = "Import odchylek ze souboru docházky.",
           .filter = "*.TXT;;*.DBF;;*.*",
           .heading = "Zahájeno načtítání docházky",
           .proposed =
               [] {
                 // The name is worked out when the menu asks for it, so it follows the current day
                 // even if the screen has been open since yesterday.
                 const QDate today = QDate::currentDate();
                 return AttendanceFileNameFor(today.day(), today.month(), today.year());
               },
           .read =
               [screen](const std::string& path, TImportGrid& grid, std::vector<TImportLine>& lines) {
                 // Codes are converted while the file is read, so the import that follows already
                 // works with converted ones.
                 return ReadAttendanceImportFile(path, grid, lines, [screen](std::string_view code) {
                   return screen->ConvertImportedCode(code);
                 });
               },
           .import = [screen](TImportGrid grid,
                              std::vector<TImportLine>& lines) { return screen->ImportDeviations(std::move(grid), lines); }}) {}

bool CloseMonthlyDeviations() { return tableview::CloseScreenAndParams(MonthlyDeviationsState()); }

// Gives a borrowed pointer that is null while no screen exists; the state keeps ownership.
TMespOdoklKovraRoluj* MonthlyDeviationsScreen() { return MonthlyDeviationsState().screen.get(); }

// Must run before these forms are requested by name. It registers the import menu, the converter
// form and the openers of both deviation screens.
void RegisterDeviationTableForms() {
  tableview::TGridFrameFactory::Instance().Register("TImporttMenu", [](const tableview::TFrameRequest& r) -> QWidget* {
    // Only the monthly deviations screen takes attendance rows.
    TMespOdoklKovraRoluj* s = MonthlyDeviationsScreen();
    // Null means no frame: the menu needs the monthly screen to take the rows, and a form to sit
    // on.
    if (s == nullptr || r.form == nullptr) return nullptr;
    return new TAttendanceImportMenu(r.form, s);
  });
  RegisterDeviationConverterTableForm();
  tableview::RegisterTableFormOpener(kMonthlyDeviationsForm, [](const tableview::TTableFormCall& c) {
    try {
      OpenMonthlyDeviations(c.table_code, c.read_only, c.parameter, c.filter, nullptr, c.mode);
    } catch (...) {
      (void)CloseMonthlyDeviations();
      // The screen is closed first and the same exception then goes on to the caller. Without the
      // close, the state would keep the screen after a failed opening.
      throw;
    }
    // The opener answers with the result of closing, not of editing.
    return CloseMonthlyDeviations();
  });
  tableview::RegisterTableFormOpener(kEmployeeDeviationsForm, [](const tableview::TTableFormCall& c) {
    // Worked out before the screen opens; the list is then moved into it, so `numbers` must not be
    // read afterwards.
    std::vector<std::string> numbers = OneEmployeeNavigation(c);
    try {
      OpenEmployeeDeviations(c.table_code, c.read_only, c.parameter, c.mode, std::move(numbers), c.filter);
    } catch (...) {
      (void)CloseEmployeeDeviations();
      throw;
    }
    return CloseEmployeeDeviations();
  });
}

}  // namespace pel::editors::deviations
