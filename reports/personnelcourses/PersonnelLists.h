#pragma once
// The loading the course and medical-check reports share: their employees,
// the personnel code lists, each listed employee's course or check list,
// and the lists a report borrows from the personnel editor's view for one
// run and gives back at its release.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectList.h"
#include "payrolldata/payrolldata_fwd.h"

namespace pel::master {
class Type_Kmen_obj;
class Type_Pers_obj;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}
namespace pel::printtemplates {
class TExtKovraSes;
}
namespace pel::core {
class TRadkySloupceSes;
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

// A column the reports compute of the row's employee.
using TEmployeeColumn = std::string (*)(tableview::TExtTableIndexFilter& view, master::Type_Kmen_obj& employee);
// "NUT02", the department name; nullptr for any other key.
[[nodiscard]] TEmployeeColumn DepartmentColumn(std::string_view key);
// The column's text of the row's employee (empty without one), for a
// view's GetRowItemByKey.
bool EmployeeColumnItem(tableview::TExtTableIndexFilter& view, TEmployeeColumn column, int row, int list,
                        double& value, std::string& text);

struct TCourseRange;

// The variant and the file kind of a course or check report: from the
// editor, its kind (`completed` gives variant 2, anything else `required`
// and variant 1); from the menu, the action's parameter is the variant and
// variant 2 reads `completed`.
void ChooseReportKind(int& variant, int& file_kind, bool from_editor, int asked_kind, int completed, int required);

// The report's employees as the user asks them: the master list, the range
// of months when range is given, the employees chosen under the selection
// key, their personal data, and then load_lists for the index list. The
// index list, or -1 when the user stops or a list cannot be read.
[[nodiscard]] int LoadChosenEmployees(tableview::TExtTableIndexFilter& view, const char* selection, TCourseRange* range,
                                      const std::function<bool(int index)>& load_lists);

// The medical-check code list (personnel list 7) into checks, the firm code
// list (8) and the job-function list of the view.
void LoadCheckCodeLists(tableview::TExtTableIndexFilter& view, std::unique_ptr<payrolldata::TExtObjectListCis>& checks);

// Every employee of the job's list who has a personal record, in list
// order, under the job's "Práce s daty" progress; nothing without a view,
// its employee list or the row table.
using TEachListedEmployee = std::function<void(int row, master::Type_Kmen_obj& employee, master::Type_Pers_obj& person,
                                               tableview::TExtTableIndexFilter& view, core::TRadkySloupceSes& rows)>;
void ForEachListedEmployee(printtemplates::TExtKovraSes& job, int list, const TEachListedEmployee& each);

}  // namespace pel::reports::personnelcourses
