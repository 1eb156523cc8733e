/*
 * Collects inputs for the insurers' forms: the insurance answer is delegated to a shared payroll
 * rule fed with sheet values, master data and the processing period.
 */
#include "reports/insurerforms/InsurerFormItems.h"

#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "payrolldata/activity/KmenClassification.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "reports/confirmations/SheetItems.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::insurerforms {

int HealthInsuredInMonth(master::Type_Kmen_obj& employee, int month) {
  // The reader ignores its own integer argument and looks up each item in the captured month.
  const payrolldata::WageListMonthReader read = [&employee, month](int, std::string_view name) {
    return confirmations::SheetValue(employee, month, name);
  };
  core::TYPDATUM last_day{};
  // On failure the date is emptied again, so nothing the call may have written reaches the rule.
  if (!employee.DayBeforeEndDate(true, last_day)) last_day = {};
  params::TParam* p = params::CompanyParamsOrNull();
  const core::TYPOBDOBI period = p ? p->GetPeriod() : core::TYPOBDOBI{};
  return payrolldata::IsInsuredInMonth(read, employee.ItemInteger("Y986"), employee.WorkStatus(), last_day, period);
}

TFillingUser FillingUser() {
  return {LoggedInUserText("First"), LoggedInUserText("Last"), LoggedInUserText("Email"), LoggedInUserText("Phone")};
}

}  // namespace pel::reports::insurerforms
