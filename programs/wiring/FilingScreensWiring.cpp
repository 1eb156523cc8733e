/*
 * Fills the opener slots that the filing screens call when they need an editor, an employee choice
 * or another table. The slots live on the context, so the screens reach these functions through
 * it. The two editor openers first translate the screen's call into the editor's own context type,
 * and the employee choice runs the main window's selection list over the caller's view.
 */
#include "programs/wiring/FilingScreensWiring.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/recordlist/TExtObjectList.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "filings/jmhz/editors/forms/JmhzEditorForms.h"
#include "filings/jmhz/screens/forms/JmhzReportListScreen.h"
#include "filings/pvpoj/forms/PvpojForms.h"
#include "filings/statistics/incomerequest/forms/WPrijmyXmlForm2.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::programs {

namespace {

namespace js = filings::jmhz::screens;
namespace je = filings::jmhz::editors;

// The editor's view of what the screen lends it.
je::TJmhzEditorContext EditorContextOf(const js::TJmhzEditorCall& call) {
  je::TJmhzEditorContext c;
  c.List = call.List;
  c.Month = call.Month;
  c.RecordGuid = call.RecordGuid;
  return c;
}

// The income request's employee selection list: the current row's
// employee of the list over the form's employees.
std::optional<std::int32_t> ChooseIncomeRequestEmployee(tableview::TExtTableIndexFilter* view, std::int32_t) {
  if (view == nullptr || !view->EOLKmen) return std::nullopt;
  // Stays -1 until the selection writes an index, which the release at the end relies on.
  int chosen = -1;
  bool taken = false;
  try {
    mainwindow::SelectEmployees("W14T", true, "", 11, nullptr, view, 0);
    // The current row must be read while the selection is still open, hence before the close. An
    // exception closes the selection too and then goes on to the caller.
    taken = mainwindow::ApplyEmployeeSelectionCurrentRow("Y1e", {}, chosen);
  } catch (...) {
    (void)mainwindow::CloseEmployeeSelection();
    throw;
  }
  (void)mainwindow::CloseEmployeeSelection();
  if (!taken) return std::nullopt;
  core::TExtObjectList* list = view->EOLKmen->GetIndexList(chosen);
  auto* k = list != nullptr && list->Count() > 0 ? dynamic_cast<master::Type_Kmen_obj*>(list->Items(0)) : nullptr;
  // The id is copied out before the index list is released, because k points to an item reached
  // through that list. An empty list or a first item of another type gives an empty result, the
  // same as no choice.
  const std::optional<std::int32_t> id = k != nullptr ? std::optional<std::int32_t>(k->EmployeeId()) : std::nullopt;
  if (chosen >= 0) view->EOLKmen->FreeLastIndexList();
  return id;
}

}  // namespace

void InstallFilingScreens(base::AppContext& context) {
  auto& jmhz = context.LayerOpeners<js::TJmhzScreenOpeners>();
  // The editor reports back through the two reference flags, so its return value is dropped. The
  // context is built anew for each call and carries that call's list, month and record GUID.
  jmhz.open_employee_editor = [](const js::TJmhzEditorCall& call, std::int32_t id, std::vector<std::string> rows,
                                 bool& saved, bool& history_changed) {
    (void)je::EditJmhzEmployeeRecord(EditorContextOf(call), id, std::move(rows), saved, history_changed);
  };
  jmhz.open_submission_editor = [](const js::TJmhzEditorCall& call, bool& saved, bool& history_changed) {
    (void)je::EditJmhzSubmissionData(EditorContextOf(call), saved, history_changed);
  };
  context.LayerOpeners<filings::statistics::incomerequest::TIncomeRequestFormOpeners>().choose_employee =
      ChooseIncomeRequestEmployee;
  // The premium statement's rebate list: table action 205 opens its list
  // screen (form 204) for editing and returns when it closes.
  context.LayerOpeners<filings::pvpoj::TPvpojFormOpeners>().edit_rebate_list = [] { mainwindow::RunTableAction(205); };
}

}  // namespace pel::programs
