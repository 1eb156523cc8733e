#include "reports/insurerforms/InsurerFormItems.h"

#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/users/U_Uziv.h"
#include "payrolldata/activity/KmenClassification.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "reports/confirmations/SheetItems.h"

namespace pel::reports::insurerforms {

int HealthInsuredInMonth(master::Type_Kmen_obj& employee, int month) {
  const payrolldata::WageListMonthReader read = [&employee, month](int, std::string_view name) {
    return confirmations::SheetValue(employee, month, name);
  };
  core::TYPDATUM last_day{};
  if (!employee.DayBeforeEndDate(true, last_day)) last_day = {};
  params::TParam* p = params::CompanyParamsOrNull();
  const core::TYPOBDOBI period = p ? p->GetPeriod() : core::TYPOBDOBI{};
  return payrolldata::IsInsuredInMonth(read, employee.ItemInteger("Y986"), employee.WorkStatus(), last_day, period);
}

TFillingUser FillingUser() {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  const auto item = [user](const char* key) {
    std::string text;
    double value = 0;
    return user && user->GetItemByKey(key, text, value) ? core::TrimSpaces(text) : std::string();
  };
  return {item("First"), item("Last"), item("Email"), item("Phone")};
}

}  // namespace pel::reports::insurerforms
