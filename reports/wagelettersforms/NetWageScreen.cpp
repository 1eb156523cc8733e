/*
 * Builds a modal, read-only grid of net wages and supplies its cells on demand. The registered
 * opener calls OpenNetWageList, which creates the screen in a state held by the application
 * context. The constructor loads the data, DeclareColumns then sets up the columns, and BuildForm
 * and ShowModalAndSave come last. GetCellText takes month cells from sums_ and the others from the
 * employee record. The opener ends with CloseNetWageList, after an exception too, because the
 * screen outlives the call that opened it.
 */
#include "reports/wagelettersforms/NetWageScreen.h"

#include <memory>
#include <stdexcept>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"

namespace pel::reports::wagelettersforms {

namespace {

constexpr int kNetWageRolujHelpContext = 30039;

tableview::TParamsScreenState<TabAkKmUdKovraRoluj>& NetWageRolujState() {
  struct TState : tableview::TParamsScreenState<TabAkKmUdKovraRoluj> {};
  return base::CurrentAppContext().LayerState<TState>();
}

}  // namespace

TabAkKmUdKovraRoluj::TabAkKmUdKovraRoluj(tableview::TExtTableIndexFilter* filter, int processing_month)
    : TKovraRol(tableview::TKovraRolArgs::Create(0, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 filter, false, true)),
      sums_(processing_month) {
  // The count is asked of the list at each call, so a missing list gives 0 rows here, although the
  // constructor itself refuses to go on without one.
  RowSource = [this] {
    return DataObject != nullptr && DataObject->EOLKmen ? DataObject->EOLKmen->Count() : 0;
  };
  if (DataObject == nullptr || !DataObject->EOLKmen) throw std::runtime_error("no employee list");
  // With Months() at 3 this loads months 1 to 3; with 0 the range would be empty, so the load is
  // skipped.
  if (sums_.Months() >= 1) DataObject->LoadWageSheets(1, sums_.Months(), 1, -1, false, {});
  // A failed read is kept as a flag instead of thrown, so OpenNetWageList can leave quietly before
  // it declares any columns.
  loaded_ = DataObject->LoadPersonalData(false, true, -1);
}

// The form is freed while sums_ and this class's overrides still exist; in the base destructor a
// virtual call would no longer reach GetCellText here.
TabAkKmUdKovraRoluj::~TabAkKmUdKovraRoluj() { FreeForm(); }

void TabAkKmUdKovraRoluj::DeclareColumns() {
  for (const wageletters::TNetWageColumn& c : wageletters::NetWageColumns(sums_.Months())) {
    // The first mask character is not counted: a mask of 7 characters gives length 6.
    const int length = static_cast<int>(c.mask.size()) - 1;
    const bool department = c.code_list == 1;
    AddColumn(ui::TSloupecRol::CreateFull(c.id, c.caption, c.mask, c.width, c.id == "Jmeno" ? 0 : 1, c.data,
                                          c.id == "Jmeno" ? 1 : 0, length, false, department ? 1 : 0,
                                          department ? 15 : 228, nullptr, c.long_caption, department ? "NUT01" : "",
                                          nullptr, false, false, -1));
  }
}

void TabAkKmUdKovraRoluj::GetCellText(int row, int col, std::string& text) {
  // assign() rather than operator= of a literal, which GCC 12 at -O2 reports
  // as an overlapping copy (a false -Wrestrict).
  text.assign(1, '?');
  master::TExtObjectListKmen* list = DataObject != nullptr ? DataObject->EOLKmen.get() : nullptr;
  if (list == nullptr || row < 0 || row >= list->Count()) return;
  master::Type_Kmen_obj* employee = list->RecordAt(row);
  if (employee == nullptr) return;
  std::string id;
  GetColumnDataId(row, col, id);
  // The prefix may stand anywhere in the id; ids without it are item names of the employee record.
  if (id.find(wageletters::kNetWageMonthPrefix) == std::string::npos) {
    text = core::TrimSpaces(employee->ItemText(id));
    return;
  }
  // Filled apart from text, so the question mark set at the start stays when CellText returns
  // false.
  std::string value;
  if (sums_.CellText(row, *employee, id, value)) text = value;
}

void TabAkKmUdKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void OpenNetWageList(const std::string& table_code, bool read_only, const std::string& parameter,
                     tableview::TExtTableIndexFilter* filter, QWidget* owner, bool help) {
  (void)owner;
  (void)help;
  (void)read_only;  // the list is never edited
  auto& st = NetWageRolujState();
  platform::DialogHost& host = platform::dialog_host();
  const int bar = host.progress_begin("Seznam zaměstanců", 0, 0);
  const bool made = st.Open(wageletters::kNetWageListTitle, [&] {
    return std::make_unique<TabAkKmUdKovraRoluj>(filter, params::CompanyParams().GetMonth());
  });
  // Ended before the result is tested, so a refused open does not leave the progress bar on the
  // screen.
  host.progress_end(bar);
  if (!made) return;
  // The state owns the screen; this reference holds until CloseNetWageList.
  TabAkKmUdKovraRoluj& s = *st.screen;
  if (!s.Loaded()) return;  // the loader has said why
  s.DeclareColumns();
  s.SetMinFormWidth(750);
  const int rows = s.RowSource ? s.RowSource() : 0;
  s.BuildForm(table_code, "Kovradesk", wageletters::kNetWageListTitle, false, rows, true, false, true, 1, 1, parameter,
              -1, nullptr, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, nullptr, kNetWageRolujHelpContext, true);
  // These flags belong to the form, so they can be set only after BuildForm and must be set before
  // the modal loop starts.
  if (s.Form) {
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

bool CloseNetWageList() { return tableview::CloseScreenAndParams(NetWageRolujState()); }

TabAkKmUdKovraRoluj* NetWageListScreen() { return NetWageRolujState().screen.get(); }

void RegisterNetWageList() {
  tableview::RegisterTableFormOpener(kNetWageListForm, [](const tableview::TTableFormCall& c) {
    try {
      OpenNetWageList(c.table_code, c.read_only, c.parameter, c.filter, nullptr, c.has_extra);
    } catch (...) {
      (void)CloseNetWageList();
      // The screen is closed first, then the same exception goes on to the caller, so a failed
      // opening leaves no screen behind in the state.
      throw;
    }
    return CloseNetWageList();
  });
}

}  // namespace pel::reports::wagelettersforms
