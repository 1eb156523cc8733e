/*
 * Builds and runs two read-only grids of a month's payroll items: one employee's wage items,
 * deductions and deviations side by side, and a list over many employees. A screen's constructor
 * picks the columns and loads the data, DeclareColumns hands the columns to the grid, and
 * BuildAndShowOverview builds the window, fills the totals and runs it modally. Screens, the
 * employee order list and the dialog's selection live in slots of the current application context,
 * so openers, closers and section editors reach the same objects. The order list or the selection
 * therefore has to be set before the matching opener runs.
 */
#include "editors/monthly/overviews/forms/MonthlyItemOverviews.h"

#include <QToolButton>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

#include "core/app/message_box.h"
#include "core/progress/TShowObject.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/EmployeeDeviations.h"
#include "editors/monthly/wageitems/engine/WageItemRules.h"
#include "editors/monthly/wageitems/forms/ScreenSupport.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/monthly/month_items.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::overviews {

namespace {

constexpr const char* kOverviewTitle = "Aktualizace souboru měsíčních položek - časové odchylky";

// Returns a reference into the context's state, so creating or resetting a screen through it
// changes the stored one. A TSlot declared inside a function is a type of its own, which keeps
// this slot apart from those of the functions below.
std::unique_ptr<TMesPolKmKovraRoluj>& OneScreen() {
  struct TSlot {
    std::unique_ptr<TMesPolKmKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}
std::unique_ptr<TMesPolAllKovraRoluj>& AllScreen() {
  struct TSlot {
    std::unique_ptr<TMesPolAllKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}
// The personal numbers of the calling list, in its row order.
std::vector<std::string>& OrderList() {
  struct TSlot {
    std::vector<std::string> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// What the selection dialog opens the all-employee list with.
struct TListSelection {
  TMonthlyItemChoices choices;
  TMonthlyItemSelectionLists lists;
};
// Empty until the selection dialog fills it and again after clearing; ShowAllMonthlyItems refuses
// to open while it is empty.
std::optional<TListSelection>& ListSelection() {
  struct TSlot {
    std::optional<TListSelection> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The number GetItemByKey also delivers is not needed here. The text starts empty, so a key that
// fills nothing in shows as an empty cell.
std::string EmployeeCell(master::Type_Kmen_obj& employee, const std::string& key) {
  std::string text;
  double value = 0;
  (void)employee.GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

// Lays the header labels over their sections and lets a click on one of the
// one-employee overview open that section's editor.
void WireHeaderLabels(TOverviewScreen& s, bool one_employee) {
  auto* strip = qobject_cast<mainwindow::TFrameHStr1*>(s.Form->FHeaderStrip);
  if (strip == nullptr) return;
  for (std::size_t i = 0; i < s.Labels().size(); ++i) {
    const auto& l = s.Labels()[i];
    const int index = static_cast<int>(i);
    strip->SetLabelBounds(index, l.width, l.left);
    if (!one_employee) continue;
    // The downcast holds because one_employee is true only in the call from
    // ShowEmployeeItemsOverview, whose screen is of this type.
    auto& one = static_cast<TMesPolKmKovraRoluj&>(s);
    // The section's enum number doubles as the kind OpenSection expects, which ignores anything
    // outside 1 to 3.
    const int kind = static_cast<int>(l.section);
    // Capturing the reference binds to the screen itself, so it stays valid after this function
    // returns. The strip is a bare pointer into the form, which the screen's destructor frees
    // before the screen's own members go.
    strip->SetLabelClickHandler(index, [&one, strip, index, kind] {
      strip->HighlightLabel(index);
      one.OpenSection(kind);
    });
  }
}

// Needs the columns declared beforehand, because FrameSettings looks the amount columns up by
// name. Window setup has to stand between BuildForm and the modal call at the end.
void BuildAndShowOverview(TOverviewScreen& s, const std::string& table_code, int row_limit,
                          const std::string& parameter, int mode, const std::function<TOverviewTotals()>& totals,
                          bool one_employee, bool print_sums) {
  s.ComputeWidths = false;
  // The top frame, the header label strip and the totals frame.
  const tableview::TFrameOptions frames{1, 1, 1, 0, 3, 1};
  // The screen keeps ownership of these settings in frames_; ShowTotals reads them again while the
  // window is open, so they must live as long as it does.
  const core::TParamFramu* settings = s.FrameSettings(one_employee);
  s.BuildForm(table_code, "Kovradesk", s.TitleText(), true, row_limit, true, true, true, 1, 1, parameter, mode,
              nullptr, frames, settings, 50000, true);
  if (s.Form) {
    s.Form->FMaxRows = row_limit;
    s.Form->FReadOnly = true;
    // The form's flag is worded the other way round: print_sums true sets it to false.
    s.Form->FPrintWithoutSumRow = !print_sums;
    if (auto* top = qobject_cast<mainwindow::TFrameMain*>(s.Form->FTopFrame)) top->SetTitle(s.TitleText());
    WireHeaderLabels(s, one_employee);
    // The two screens have separate, non-virtual Totals methods, so the caller passes a function
    // that calls the right one.
    s.ShowTotals(totals());
    if (one_employee) {
      auto& one = static_cast<TMesPolKmKovraRoluj&>(s);
      if (auto* top = qobject_cast<mainwindow::TFrameMain*>(s.Form->FTopFrame)) {
        // The result can be ignored, since StepEmployee brings the window up to date itself on
        // success and on failure.
        top->OnPrev = [&one](QObject*) { (void)one.StepEmployee(false); };
        top->OnNext = [&one](QObject*) { (void)one.StepEmployee(true); };
      }
      // The constructor selected the employee before there was a form, when UpdateWindow returns
      // at once, so the buttons and the banner get their first state here.
      one.UpdateWindow();
    }
  }
  (void)s.ShowModalAndSave();
}

}  // namespace

// ---- what both overviews share ------------------------------------------------------

void TOverviewScreen::DeclareColumns() {
  for (const auto& c : columns_) {
    auto col = ui::TSloupecRol::Create(c.key, c.caption, c.mask, c.width, c.section == TOverviewSection::Employee ? 0 : 1,
                                       c.key, 0, c.max_length, false, 0, 228, nullptr, c.long_caption, c.lookup,
                                       nullptr, false, false);
    col->Summed = c.summed;
    // A numeric_id of 0 means the definition brings none, and the column keeps the id it was
    // created with.
    if (c.numeric_id != 0) col->NumericId = c.numeric_id;
    AddColumn(std::move(col));
  }
}

// Builds new settings on each call and replaces those in frames_, so a pointer returned earlier is
// no longer valid.
const core::TParamFramu* TOverviewScreen::FrameSettings(bool one_employee) {
  // The header strip: an empty label over the row indicator, then one per
  // section; their places follow the section widths once the grid exists.
  std::vector<std::string> widths{"25"}, captions{""};
  // Both lists must keep the same length: three sections give four entries each, "25" and three
  // times "100" beside the empty caption and the three section captions.
  for (const auto& l : labels_) {
    widths.emplace_back("100");
    captions.push_back(l.caption);
  }
  // A negative index means the column was not declared; that total then gets an empty caption and
  // -1 as its column.
  const int wage_column = ColumnIndexByName("KcM");
  const int deduction_column = ColumnIndexByName("KcS");
  const bool wages = wage_column >= 0, deductions = deduction_column >= 0;
  // A declared amount column is passed as its index plus one, so index 4 goes in as 5, while an
  // absent one goes in as -1.
  auto totals = std::make_unique<mainwindow::TFDolniNastav2>(
      wages ? (one_employee ? "Celkem mzdové p.:" : "Celkem MzPol.:") : "",
      deductions ? (one_employee ? "Celkem srážky:" : "Celkem Sr.:") : "", "0", "0", true, true, true, true, wages,
      deductions, wages, deductions, deductions ? deduction_column + 1 : -1, wages ? wage_column + 1 : -1);
  frames_ = std::make_unique<core::TParamFramu>();
  frames_->AddSettings(std::make_unique<mainwindow::TFMainNastav>(true), nullptr, nullptr, nullptr, std::move(totals),
                       std::make_unique<mainwindow::TFHStrNastav>(std::move(widths), std::move(captions)), nullptr);
  return frames_.get();
}

// Does nothing before the window and its frame settings exist, so callers need not check for them.
void TOverviewScreen::ShowTotals(const TOverviewTotals& totals) {
  if (!Form) return;
  auto* frame = qobject_cast<mainwindow::TFrameDolni2S*>(Form->FBottomFrame);
  if (frame == nullptr || !frames_) return;
  // Entry 4 is the fifth argument of AddSettings in FrameSettings, where the totals settings were
  // put. The cast is unchecked, so moving them there means changing the index here.
  const auto* settings = static_cast<const mainwindow::TFDolniNastav2*>(frames_->At(4));
  frame->FillTotals([&](int column) {
    return static_cast<double>(column == settings->TotalColumn1 ? totals.wage_items : totals.deductions);
  });
}

std::string TOverviewScreen::ItemCell(const master::Type_Kmen_obj& employee, int index, const std::string& key,
                                      TOverviewKind kind) const {
  const TOverviewSection section = MonthlyItemColumnKind(key);
  auto* item = OverviewItem(employee, section, index);
  // The sections run out at different rows. With four wage items and two deductions, index 3 still
  // has a wage item, while the deduction cells of that row stay empty.
  if (item == nullptr) return {};
  // Only the day columns are ever emptied, whatever the code.
  if (section == TOverviewSection::Deviations) {
    const int code = item->DeviationCodeOrKept();
    // The const is cast away only to call ItemInteger. The category it reads under "Y1c" decides,
    // together with the overview kind and the deviation code, which day columns are emptied.
    const int category = static_cast<int>(const_cast<master::Type_Kmen_obj&>(employee).ItemInteger("Y1c"));
    const auto emptied = EmptiedDayColumns(kind, code, category);
    if (std::find(emptied.begin(), emptied.end(), key) != emptied.end()) return {};
  }
  return OverviewCellText(item, key);
}

// ---- one employee ---------------------------------------------------------------------

TMesPolKmKovraRoluj::TMesPolKmKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TOverviewScreen(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                       data, false, true)) {
  columns_ = EmployeeOverviewColumns();
  // Here -1 asks for the first marked employee. SelectEmployee has already shown its warning when
  // it gives false, and the throw keeps a screen without an employee from coming into being.
  if (!SelectEmployee(-1)) throw wageitems::TOpeningDeclined();
  // The labels lie over the sections from three font sizes in, as the grid
  // draws its first column.
  labels_ = LayOverviewLabels(columns_, 3 * 10 - 5, TOverviewKind::OneEmployee);
  // A function rather than a fixed number, because the item lists change after an edit or a step
  // to another employee. The longest list sets the count: 4 wage items, 2 deductions and 7
  // deviations need 7 rows.
  RowSource = [this] { return employee_ ? LongestItemList(*employee_) : 0; };
}

// The checks come before any member changes, so a refusal leaves the shown employee, his items and
// the title as they were. The marked list is shared with other screens: an explicit number
// replaces it with that single entry, while -1 just reads its first one.
bool TMesPolKmKovraRoluj::SelectEmployee(int personal_number) {
  auto& marked = tableview::SelectedEmployees().numbers;
  if (personal_number == -1) {
    if (marked.empty()) {
      core::ShowInfoBox("Není vybrán zaměstnanec...nelze zobrazit.!!!", 'W');
      return false;
    }
    personal_number = marked.front();
  } else {
    marked = {personal_number};
  }
  // False here means that nothing changed, not that something failed, so there is no message. It
  // also saves reading the same items again.
  if (personal_number == shown_) return false;
  auto& employees = *DataObject->EOLKmen;
  master::Type_Kmen_obj* found = employees.FindByPersonalNumber(personal_number);
  if (found == nullptr) {
    core::ShowInfoBox("Data zaměstnance s označením: " + std::to_string(personal_number) + " nelze načíst.!!!", 'W');
    return false;
  }
  // Loading runs before employee_ and shown_ are set, so an exception from it leaves them on the
  // previous employee.
  LoadItems(*found);
  // Points at the record in DataObject's employee list; this screen does not free it.
  employee_ = found;
  shown_ = personal_number;
  title_ = "Přehled položek - mzdové / srážky / odchylky zaměstnance : >>>" + found->FullName(false) +
           " - Os.číslo : " + std::to_string(personal_number) + " ( Idzam : " + std::to_string(found->EmployeeId()) +
           " )";
  const int status = found->WorkStatus();
  // A status from 20 to 29 counts as ended whatever the load marker says. For other statuses the
  // marker decides: status 5 with marker 0 is not ended, with marker 1 it is.
  ended_ = status >= 20 && status <= 29 ? true : found->LoadMarker() != 0;
  // The order matters: the neighbour flags are worked out from the new shown_, and UpdateWindow
  // then enables the buttons from those flags.
  UpdateNeighbours();
  UpdateWindow();
  return true;
}

// Replaces the employee's item lists with freshly read ones, so a pointer to one of his items
// taken before the call must not be used after it.
void TMesPolKmKovraRoluj::LoadItems(master::Type_Kmen_obj& employee) {
  auto& employees = *DataObject->EOLKmen;
  // The stream is opened on the first load and stays with the employee list, so later steps and
  // reloads use it again.
  if (employees.FileStream() == nullptr)
    employees.SetFileStream(master::TKmenStream::CreateWithSecondFile(employees.GetFileName()));
  // Has to run before the links are filled: they take bare pointers to lists that DataObject owns.
  DataObject->EnsureMsoPrerequisites(true, true, 1, true);
  payrolldata::TMsoLinks links;
  links.master = &employee;
  links.wage_items = DataObject->EOLNazMPol.get();
  links.accounts = DataObject->EOLUcSraz.get();
  links.banks = DataObject->EOLBankyC.get();
  links.payees = DataObject->EOLBankPrij.get();
  links.deviations = DataObject->EOLOdchylky.get();
  // Freeing first lets the reload start from empty lists, which matters because the same employee
  // is read again after a section editor closes.
  payrolldata::FreeMonthlyItemLists(employee);
  (void)payrolldata::LoadAllMonthlyItems(employee, employees.FileStream(), links);
}

void TMesPolKmKovraRoluj::OpenSection(int kind) {
  if (employee_ == nullptr || kind < 1 || kind > 3) return;
  // The editing screens of one employee: wage items, deductions, deviations.
  const int form = 42 + kind;
  if (const auto* opener = tableview::TableFormOpener(form)) {
    // The shown employee becomes the only marked one before the editor starts; the same list tells
    // afterwards whether the editor moved to somebody else.
    tableview::SelectedEmployees().numbers = {shown_};
    // The editor gets a pointer to this copy, which must live until the loop below ends; the
    // stored order list cannot be changed through it.
    std::vector<std::string> order = OrderList();
    tableview::TTableFormCall call;
    call.form = form;
    // The table code runs one ahead of the form number: deductions, kind 2, are form 44 with table
    // code "W45T".
    call.table_code = "W" + std::to_string(form + 1) + "T";
    call.selection = &order;
    call.mode = -1;
    // True from the opener asks for the form to be opened again, so the same call is repeated
    // until it gives false.
    while ((*opener)(call)) {
    }
  }
  // What the editor saved is shown; it may have stepped to another employee.
  LoadItems(*employee_);
  const auto& marked = tableview::SelectedEmployees().numbers;
  // The number is passed by value, so SelectEmployee may overwrite the very list that marked
  // refers to.
  if (!marked.empty() && marked.front() != shown_) (void)SelectEmployee(marked.front());
  if (Form) Refresh();
}

void TMesPolKmKovraRoluj::UpdateNeighbours() {
  // A step of 0 moves nowhere and just asks about the neighbours of the shown employee.
  const auto step = deviations::StepDeviationsEmployeeInList(OrderList(), shown_, 0);
  has_previous_ = step.has_previous;
  has_next_ = step.has_next;
  // With one entry or none there is nowhere to go, whatever the step reported.
  if (OrderList().size() <= 1) has_previous_ = has_next_ = false;
}

bool TMesPolKmKovraRoluj::StepEmployee(bool forward) {
  const auto step = deviations::StepDeviationsEmployeeInList(OrderList(), shown_, forward ? 1 : -1);
  // The test for -1 must come first: handed to SelectEmployee, -1 would mean the first marked
  // employee instead of the end of the list.
  if (step.personal_number == -1 || !SelectEmployee(step.personal_number)) {
    UpdateWindow();
    return false;
  }
  // SelectEmployee has already updated the title, buttons and totals; the grid's rows still need
  // redrawing.
  if (Form) Refresh();
  return true;
}

void TMesPolKmKovraRoluj::UpdateWindow() {
  if (!Form) return;
  Form->setWindowTitle(QString::fromStdString(title_));
  if (auto* top = qobject_cast<mainwindow::TFrameMain*>(Form->FTopFrame)) {
    top->SetTitle(title_);
    top->ShowRecordNavigation(OrderList().size() > 1);
    top->SPPrev->setEnabled(has_previous_);
    top->SPNext->setEnabled(has_next_);
    top->ShowBanner(ended_);
  }
  ShowTotals(Totals());
}

void TMesPolKmKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (employee_ == nullptr) return;
  std::string key;
  // The grid row serves directly as the index into the section's item list, since this overview
  // keeps no row table.
  GetColumnDataId(row, col, key);
  text = ItemCell(*employee_, row, key, TOverviewKind::OneEmployee);
}

TOverviewTotals TMesPolKmKovraRoluj::Totals() const {
  return employee_ ? OverviewTotals(*employee_) : TOverviewTotals{};
}

// ---- all employees ----------------------------------------------------------------------

namespace {

// The load of every employee's items takes a while over a large company: a
// bar of the shared progress window shows its steps and goes on every way
// out, before the list shows.
class TLoadProgress {
 public:
  // AddBar receives bar_ to fill in, and the other methods test it for null. The range 0 to 3 fits
  // the steps the constructor below reports, so a fourth step would need a wider range.
  explicit TLoadProgress(const std::string& title) {
    core::TShowObject& window = core::ShowObject();
    window.AddBar(bar_);
    window.SetWindowAndBarText(bar_, title);
    window.SetBarRange(bar_, 0, 3);
  }
  ~TLoadProgress() {
    if (bar_ != nullptr) core::ShowObject().RemoveBar(bar_);
  }
  // A copy would hold the same bar and remove it from the shared window a second time.
  TLoadProgress(const TLoadProgress&) = delete;
  TLoadProgress& operator=(const TLoadProgress&) = delete;
  void Step(int position, const std::string& text) {
    if (bar_ == nullptr) return;
    // Each step is shown with its text at once, past the repaint throttle.
    bar_->Position = position;
    core::ShowObject().SetBarText(bar_, text);
  }

 private:
  core::TProgresPanel* bar_ = nullptr;
};

}  // namespace

// Loading is finished here, so the grid later reads ready rows. The choices are copied into the
// screen, while the lists serve just the loading.
TMesPolAllKovraRoluj::TMesPolAllKovraRoluj(tableview::TExtTableIndexFilter* data, const TMonthlyItemChoices& choices,
                                           const TMonthlyItemSelectionLists& lists)
    : TOverviewScreen(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                       data, false, true)),
      choices_(choices) {
  columns_ = AllItemsColumns(choices);
  labels_ = LayOverviewLabels(columns_, 25, TOverviewKind::AllEmployees);
  title_ = "Výběr měsíčních položek " + params::CompanyParams().GetPeriodText();
  // A caller's employees are shown as they are: no items are loaded for
  // them, so the list has no rows.
  if (!DataGiven) {
    TLoadProgress progress(title_);
    progress.Step(1, "Načtení zaměstnanců a měsíčních položek");
    LoadOverviewItems(*DataObject, choices, lists);
    // Personal data are loaded only when the entry captioned exactly "Pracoviště" is ticked; a
    // changed caption would skip the load. Without it the bar goes from step 1 straight to step 3.
    const bool workplace = std::any_of(choices.ChListPolozky.begin(), choices.ChListPolozky.end(),
                                       [](const TColumnEntry& e) { return e.ticked && e.text == "Pracoviště"; });
    if (workplace) {
      progress.Step(2, "Načtení personálních údajů");
      (void)DataObject->LoadPersonalData(false, false, -1);
    }
    progress.Step(3, "Sestavení řádků přehledu");
    // The rows refer to employees and items by index, so they hold only as long as those lists
    // keep the order they have now.
    rows_ = BuildOverviewRows(*DataObject->EOLKmen);
  }
  RowSource = [this] { return static_cast<int>(rows_.size()); };
}

void TMesPolAllKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // An empty list refuses even row 0. The test for a negative row has to precede the cast, which
  // would turn it into a huge index.
  if (row < 0 || row >= static_cast<int>(rows_.size()) || !DataObject->EOLKmen) return;
  const TOverviewRow& r = rows_[static_cast<std::size_t>(row)];
  master::Type_Kmen_obj* employee = DataObject->EOLKmen->RecordAt(r.employee);
  if (employee == nullptr) return;
  std::string key;
  GetColumnDataId(row, col, key);
  // Employee columns depend on the row's employee alone, while item columns also need r.item, the
  // item's place within his lists.
  if (MonthlyItemColumnKind(key) == TOverviewSection::Employee)
    text = EmployeeCell(*employee, key);
  else
    text = ItemCell(*employee, r.item, key, TOverviewKind::AllEmployees);
}

TOverviewTotals TMesPolAllKovraRoluj::Totals() {
  return DataObject->EOLKmen ? OverviewTotals(*DataObject->EOLKmen, rows_) : TOverviewTotals{};
}

// ---- openers and closers ---------------------------------------------------------------

void ShowEmployeeItemsOverview(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                               tableview::TExtTableIndexFilter* data) {
  (void)read_only;
  // The caller's read_only plays no part, since the form is made read-only in any case. The screen
  // stays in the context's slot after the window closes, until CloseEmployeeItemsOverview is
  // called.
  auto& screen = OneScreen();
  if (!wageitems::CreateScreen(screen, kOverviewTitle, data)) return;
  TMesPolKmKovraRoluj& s = *screen;
  s.DeclareColumns();
  BuildAndShowOverview(s, table_code, wageitems::kMaxItemsPerEmployee, parameter, mode, [&s] { return s.Totals(); },
                       true, true);
}

bool CloseEmployeeItemsOverview() { return wageitems::CloseScreen(OneScreen()); }

TMesPolKmKovraRoluj* EmployeeItemsOverviewScreen() { return OneScreen().get(); }

void ShowAllMonthlyItems(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                         tableview::TExtTableIndexFilter* data) {
  (void)read_only;
  const std::optional<TListSelection>& selection = ListSelection();
  if (!selection) {
    core::ShowInfoBox("Chybné spuštění formuláře", 'W');
    return;
  }
  auto& screen = AllScreen();
  // The screen is built from copies, so it does not depend on the stored selection, which is
  // cleared on closing.
  const TMonthlyItemChoices choices = selection->choices;
  const TMonthlyItemSelectionLists lists = selection->lists;
  if (!wageitems::CreateScreen(screen, kOverviewTitle, data, choices, lists)) return;
  TMesPolAllKovraRoluj& s = *screen;
  s.DeclareColumns();
  // Unlike in the one-employee overview, printing the sums is the user's choice here.
  BuildAndShowOverview(s, table_code, 200000, parameter, mode, [&s] { return s.Totals(); }, false,
                       choices.ChBPrintSoucty);
}

void SetAllMonthlyItemsSelection(const TMonthlyItemChoices& choices, TMonthlyItemSelectionLists lists) {
  ListSelection() = TListSelection{choices, std::move(lists)};
}

void ClearAllMonthlyItemsSelection() { ListSelection().reset(); }

// The selection is cleared even when true asks for another opening, so the caller must set it
// again before each pass.
bool CloseAllMonthlyItems() {
  ClearAllMonthlyItemsSelection();
  return wageitems::CloseScreen(AllScreen());
}

TMesPolAllKovraRoluj* AllMonthlyItemsScreen() { return AllScreen().get(); }

// The overview's constructor works out the previous and next flags from this list, so it must be
// set before opening. An empty list means no stepping.
void SetEmployeeOrderList(std::vector<std::string> personal_numbers) { OrderList() = std::move(personal_numbers); }

}  // namespace pel::editors::overviews
