#pragma once
// The loading the course and medical-check reports share: their employees,
// the personnel code lists, each listed employee's course or check list,
// and the lists a report borrows from the personnel editor's view for one
// run and gives back at its release.

#include <cstdint>

#include "core/recordlist/TExtObjectList.h"

namespace pel::payrolldata {
class TExtObjectListCis;
}

namespace pel::master {
class Type_Kmen_obj;
class Type_Pers_obj;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports::personnelcourses {

using TEmployeeAccept = bool (*)(master::Type_Kmen_obj&);

// The master list in file order: cancelled employees kept (the rule
// decides), work status 30 left out. False when it cannot be read.
[[nodiscard]] bool LoadReportEmployees(tableview::TExtTableIndexFilter& view, TEmployeeAccept accept);

// The course code list (personnel list 5), the firm code list (8) and the
// multi courses, which the required courses take their data from.
void LoadCourseCodeLists(tableview::TExtTableIndexFilter& view);

// The course list of the kind (1 completed, 2 required) of every employee
// of the index list who has a personal record; false when one cannot be
// read (its message shown).
[[nodiscard]] bool LoadEmployeeCourses(tableview::TExtTableIndexFilter& view, int index, int kind);

// The examination lists (5 completed, 6 required) the same way, against the
// examination code list and the firm code list.
[[nodiscard]] bool LoadEmployeeChecks(tableview::TExtTableIndexFilter& view, int index, int kind,
                                      payrolldata::TExtObjectListCis* checks);

// The employee, personal-data, course and firm code, multi-course,
// department and job-function lists move to the report's view, and back.
void BorrowPersonnelLists(tableview::TExtTableIndexFilter& from, tableview::TExtTableIndexFilter& to);
void ReturnPersonnelLists(tableview::TExtTableIndexFilter& from, tableview::TExtTableIndexFilter& to);
// A report run for one employee over the caller's view: the lists borrowed
// and an index list of that employee alone made; -1 when the caller's view
// holds no employee list (nothing to print).
[[nodiscard]] int BorrowForOneEmployee(tableview::TExtTableIndexFilter& lender, tableview::TExtTableIndexFilter& view,
                                       std::int32_t employee_id);

// The personal record of an employee, or nullptr.
[[nodiscard]] master::Type_Pers_obj* PersonalRecordOf(master::Type_Kmen_obj& employee);

}  // namespace pel::reports::personnelcourses
