#pragma once
// What the insurers' forms read of an employee beside his wage-sheet items
// (reports/confirmations/SheetItems.h): whether he is health insured in a
// month of the processed year.

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::reports::insurerforms {

// 1 when the month's "KD_JePojisten" is 1 or 2 (or the master item Y986
// is set) and the employee is still employed: work status below 20, or
// 20-27 with the employment's last day in the processing period; else 0.
[[nodiscard]] int HealthInsuredInMonth(master::Type_Kmen_obj& employee, int month);

}  // namespace pel::reports::insurerforms
