/*
 * Shows the employees who qualify for the P1c-01 worksheet in a read-only grid and lets a caller
 * take the current row from it. The table dispatcher reaches it through the registered opener,
 * which creates the screen in a per-context slot, declares the columns, builds the form, adds the
 * totals row and runs the form modally. The constructor picks the rows once; cell texts are worked
 * out from those records on request. A row action puts the employee's key in the global integer
 * list, then runs the callback or closes the form. After each run the slot has to be released.
 */
#include "filings/statistics/p1c01/forms/TabPedPracP1C.h"

#include <memory>
#include <stdexcept>

#include "core/app/app_helpers.h"
#include "core/app/message_box.h"
#include "filings/statistics/p1c01/P1cTeachingStaff.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/GridFormServices.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"

namespace pel::filings::statistics::p1c01 {

namespace {

constexpr int kHelpContext = 50000;
constexpr int kSeptember = 9;

// The local TSlot type gives this screen its own entry in the application context, so opening,
// closing and looking up the screen all work on the same object.
tableview::TParamsScreenState<TabPedPracP1CKovraRoluj>& State() {
  struct TSlot {
    tableview::TParamsScreenState<TabPedPracP1CKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The columns laid out apart from the numbers: the employment status,
// picked from its code list, and the name, aligned left as text.
enum class Role { Status, Name };
constexpr auto kColumnRoles = platform::MakeComputedItems<Role>({
    {"Y10d", Role::Status},
    {"Jmeno", Role::Name},
});

}  // namespace

// Requires an employee list once the base class has taken the view, and throws without one. rows_
// keeps plain pointers to the list's records, so that list has to stay loaded as long as the
// screen is used.
TabPedPracP1CKovraRoluj::TabPedPracP1CKovraRoluj(tableview::TExtTableIndexFilter* data, int mode)
    : TKovraRol(tableview::TKovraRolArgs::Create(0, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, false)),
      mode_(mode) {
  if (DataObject == nullptr || !DataObject->EOLKmen) throw std::runtime_error("no employee list");
  params::TParam& p = params::CompanyParams();
  const core::TYPOBDOBI period{p.GetMonth(), p.GetYear()};
  master::TExtObjectListKmen& list = *DataObject->EOLKmen;
  for (int i = 0; i < list.Count(); ++i) {
    master::Type_Kmen_obj* e = list.RecordAt(i);
    if (e != nullptr && P1cQualifies(P1cFactsOf(*e), period)) rows_.push_back(e);
  }
  RowSource = [this] { return RowCount(); };
  // The rows keep the list's order, and the totals row stays below them.
  SortOnOpen = false;
}

// A column without a role gets the number layout. Only the status column carries a code list, and
// only the name column is laid out as text.
void TabPedPracP1CKovraRoluj::DeclareColumns() {
  for (const TP1cColumn& c : P1cColumns()) {
    const auto* role = kColumnRoles.Find(c.key);
    const bool status = role != nullptr && role->fn == Role::Status;
    const bool name = role != nullptr && role->fn == Role::Name;
    AddColumn(ui::TSloupecRol::CreateFull(c.key, c.header, c.mask, c.width, name ? 0 : 1, c.key, name ? 1 : 0,
                                          c.length, false, status ? 1 : 0, status ? 15 : 228, nullptr,
                                          c.long_caption, status ? "KodPracStav" : "", nullptr, false, false,
                                          c.numeric_id));
  }
}

void TabPedPracP1CKovraRoluj::ProcessSelection(int, const std::string&, bool& result) {
  result = true;
  if (const auto* openers = Context.FindLayerOpeners<TP1cStaffListOpeners>(); openers && openers->rows_chosen)
    openers->rows_chosen();
}

// Modes 11 and 18 hand over Y1e, other modes Y1a: for an employee with Y1a 11 and Y1e 101, mode 0
// yields 11 and mode 11 yields 101. The global list is filled first, so the callback can already
// read it.
void TabPedPracP1CKovraRoluj::ExecuteAction(int) {
  std::vector<std::int32_t> current;
  try {
    GetCurrentRowInteger(mode_ == 11 || mode_ == 18 ? "Y1e" : "Y1a", current);
  } catch (const std::invalid_argument&) {
    return;  // the totals row names nobody
  }
  core::GlobalIntList() = current;
  if (const auto* openers = Context.FindLayerOpeners<TP1cStaffListOpeners>(); openers && openers->rows_chosen)
    openers->rows_chosen();
  else CloseForm();
}

// Rows count from 0 here. An index past the employees, such as that of the totals row, gives an
// empty text instead of reading beyond rows_.
void TabPedPracP1CKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= RowCount()) return;
  std::string key;
  GetColumnDataId(row, col, key);
  text = P1cCellText(*rows_[static_cast<std::size_t>(row)], key);
}

void TabPedPracP1CKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                              tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void OpenP1cTeachingStaffList(const std::string& table_code, bool read_only, const std::string& parameter,
                              int number, tableview::TExtTableIndexFilter* data, std::vector<std::string>* selection,
                              int mode) {
  (void)number;
  (void)selection;
  auto& st = State();
  // The warning comes before the rows are picked and doesn't stop the opening. The screen pointer
  // may be used only after Open has returned true.
  const bool made = st.Open(kP1cTitle, [&] {
    if (params::CompanyParams().GetMonth() != kSeptember) core::ShowWarningBox(kNotSeptemberWarning);
    return std::make_unique<TabPedPracP1CKovraRoluj>(data, mode);
  });
  if (!made) return;
  TabPedPracP1CKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  (void)read_only;  // the list is never edited
  s.BuildForm(table_code, "Kovradesk", kP1cTitle, false, s.RowCount(), true, false, true, 1, 1, parameter,
              mode, nullptr, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, kHelpContext, true);
  if (s.Form) {
    tableview::THrprik& form = *s.Form;
    form.FReadOnly = true;
    form.FRowsEditable = false;
    form.PridejExpMenuTyp4();
    tableview::NastavReadOnlyColor(form);
    // Set before the totals row is added, so that the key columns show a dash there instead of a
    // sum.
    form.FSumDashColumns = P1cNotSummedColumns();
    // The totals row goes below the last employee.
    if (form.DataRows() >= 2) {
      form.Stringgrid->FocusCell(1, form.DataRows(), true);
      form.FnPridejSoucetRadek();
    }
  }
  (void)s.ShowModalAndSave();
}

bool P1cListWantsReopen() { return tableview::CloseScreenAndParams(State()); }

TabPedPracP1CKovraRoluj* P1cTeachingStaffScreen() { return State().screen.get(); }

void RegisterP1cTeachingStaffList() {
  tableview::RegisterTableFormOpener(kP1cListForm, [](const tableview::TTableFormCall& c) {
    try {
      OpenP1cTeachingStaffList(c.table_code, c.read_only, c.parameter, c.extra, c.filter, c.selection, c.mode);
    } catch (...) {
      (void)P1cListWantsReopen();
      // The slot is released before the exception travels on; otherwise the failed screen would
      // remain in the context.
      throw;
    }
    return P1cListWantsReopen();
  });
}

}  // namespace pel::filings::statistics::p1c01
