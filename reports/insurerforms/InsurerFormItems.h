#pragma once
// What the insurers' forms read of an employee beside his wage-sheet items
// (reports/confirmations/SheetItems.h): whether he is health insured in a
// month of the processed year; and who fills the forms in.

#include <string>

#include "reports/frame/report_fwd.h"

namespace pel::reports::insurerforms {

// 1 when the month's "KD_JePojisten" is 1 or 2 (or the master item Y986
// is set) and the employee is still employed: work status below 20, or
// 20-27 with the employment's last day in the processing period; else 0.
[[nodiscard]] int HealthInsuredInMonth(master::Type_Kmen_obj& employee, int month);

// The logged-in user who fills in a form, as the user record keeps him;
// empty texts when nobody is logged in.
struct TFillingUser {
  std::string first_name, surname, email, phone;
};
[[nodiscard]] TFillingUser FillingUser();

}  // namespace pel::reports::insurerforms
