/*
 * Fills the salary history of the loaded employees, either directly or through a form kept in the
 * application context. The form is handed the fill as a function, and the form's own result is
 * what the caller gets.
 */
#include "mainwindow/engine/SalaryHistoryFill.h"

#include <exception>
#include <memory>
#include <utility>

#include "master/kmen/TExtObjectListKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::mainwindow {

namespace {

TSalaryHistoryForm& installed_history_form() {
  struct TSlot {
    TSalaryHistoryForm value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

bool RunSalaryHistoryFill() {
  try {
    // Comes first so that the steps below work with parameters fetched after the reset; an
    // exception while fetching them ends in false.
    params::ResetCompanyParams();
    (void)params::CompanyParams();
    auto view = std::make_unique<tableview::TExtTableIndexFilter>();
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    // A cancelled employee's history is not his company's any more.
    view->EOLKmen->KeepCancelled = false;
    if (view->EOLKmen->Load({}) != core::LoadResult::Loaded) return false;
    if (!view->PrepareWageHistory(true, 0, -1)) return false;
    return view->CompletePayHistory();
  } catch (const std::exception&) {
    return false;
  }
}

TSalaryHistoryForm InstallSalaryHistoryForm(TSalaryHistoryForm form) {
  // Moved out before the slot is overwritten, so the caller can put the previous form back later.
  TSalaryHistoryForm previous = std::move(installed_history_form());
  installed_history_form() = std::move(form);
  return previous;
}

bool FillSalaryHistoryAtMonthStart() {
  return installed_history_form() ? installed_history_form()(RunSalaryHistoryFill) : RunSalaryHistoryFill();
}

}  // namespace pel::mainwindow
