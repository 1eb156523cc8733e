/*
 * Picks the employees a one-employee screen steps through, joins the step buttons of its top frame
 * to the form and moves the employee lock with a step. AddEmployeeStepBar does the wiring: a
 * button click goes to the form's edit object, whose callbacks run the screen's own step.
 * ShowEmployeeStepState sets buttons and banner for the employee now shown.
 */
#include "editors/monthly/deviations/forms/EmployeeStepBar.h"

#include <QToolButton>

#include "core/inform/F_Inform.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::editors::deviations {

std::vector<std::string> OneEmployeeNavigation(const tableview::TTableFormCall& call) {
  std::vector<std::string> numbers;
  if (call.selection != nullptr) numbers = *call.selection;
  // The sources are tried in order and never mixed: the marked employees count only when the
  // call's own list is missing or empty. With no positive row id either, the result is empty.
  if (numbers.empty())
    for (const std::int32_t n : tableview::SelectedEmployees().numbers) numbers.push_back(std::to_string(n));
  if (numbers.empty() && call.row_id > 0) numbers.push_back(std::to_string(call.row_id));
  return numbers;
}

void AddEmployeeStepBar(tableview::TKovraRol& screen, bool with_buttons, std::function<bool(int direction)> step) {
  tableview::TRolujForm* form = screen.Form.get();
  auto* top = form != nullptr ? qobject_cast<mainwindow::TFrameMain*>(form->FTopFrame) : nullptr;
  // The cast also gives null when the top frame is of another class, so such a form is left as it
  // is.
  if (top == nullptr) return;
  top->ShowRecordNavigation(with_buttons);
  if (!with_buttons) return;
  // The form's own step: it asks about pending changes before moving.
  const auto moved = [form, step](int direction) {
    // Form and step are captured by value because the callback runs long after this function has
    // returned. The edit flag is cleared only when the step reports another employee; after a
    // refused step it stays as it was.
    return [form, step, direction] {
      // The new employee's rows are his stored ones: nothing is changed.
      if (step && step(direction)) form->NastavPriznakEdit(false);
    };
  };
  form->Edit.callbacks.FOnPrevRecord = moved(-1);
  form->Edit.callbacks.FOnNextRecord = moved(1);
  top->OnPrev = [form](QObject*) { form->Edit.PrevClick(); };
  top->OnNext = [form](QObject*) { form->Edit.NextClick(); };
}

void ShowEmployeeStepState(tableview::TKovraRol& screen, const TEmployeeStep& here, bool ended) {
  tableview::TRolujForm* form = screen.Form.get();
  auto* top = form != nullptr ? qobject_cast<mainwindow::TFrameMain*>(form->FTopFrame) : nullptr;
  if (top == nullptr) return;
  top->ShowBanner(ended);
  top->SPPrev->setEnabled(here.has_previous);
  top->SPNext->setEnabled(here.has_next);
}

bool ListHoldsEmployee(master::TKmenStream* stream, const master::Type_Kmen_obj& employee) {
  return stream != nullptr && stream->IsRecordLocked(employee.FPos());
}

bool MoveListHoldTo(payrolldata::TMonthlyItemsHold& hold, master::TKmenStream& stream,
                    master::Type_Kmen_obj& employee, const payrolldata::TMsoLinks& links, core::LoadResult& loaded) {
  // The stream's one record lock moves: the employee left is free as soon
  // as the next is asked for, held or not.
  if (hold.Take(stream, employee, links, loaded)) return true;
  (void)core::InformOk("Info", "Data zaměstnance jsou právě editována jiným uživatelem,\n\rzkuste je otevřít později");
  return false;
}

}  // namespace pel::editors::deviations
