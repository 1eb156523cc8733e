#pragma once
// Report 100: the medical checks of chosen employees in a range of months,
// a block per employee (with his birth date and job function) within his
// department: variant 1 the required checks (the employee's file of kind
// 6), variant 2 the completed ones (kind 5) with the date done. The
// personnel editor prints it for the one employee it edits, over its own
// view, without asking anything.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "reports/personnelcourses/CourseRange.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelcourses {

// "NUT02" the department name and "_Funkce" the job function (the
// abbreviation of the job-function code list entry of "Y6c") of the row's
// employee; every other key the base's.
class PLPTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PLPTTableIndexFilter();
  ~PLPTTableIndexFilter() override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  // The medical-check code list (personnel list 7) the checks link to.
  std::unique_ptr<payrolldata::TExtObjectListCis> Checks;
};

// The job-function text of an employee from the view's function list.
[[nodiscard]] std::string JobFunctionOf(tableview::TExtTableIndexFilter& view, master::Type_Kmen_obj& employee);

// The columns the course lists compute of an employee: "NUT02" the name of
// the department, "_Funkce" the job function; nullptr for any other key.
using TCourseListColumn = std::string (*)(tableview::TExtTableIndexFilter& view, master::Type_Kmen_obj& employee);
[[nodiscard]] TCourseListColumn CourseListColumn(std::string_view key);

class TPLPKovraSes : public printtemplates::TExtKovraSes {
 public:
  using printtemplates::TExtKovraSes::TExtKovraSes;
  void CollectRows(int list) override;
};

struct TMedicalChecksReportRun {
  int variant = 1;    // 1 required, 2 completed, other: required without a title
  int file_kind = 6;  // 6 required, 5 completed
  std::int32_t employee_id = -1;
  bool view_borrowed = false;
  TCourseRange range{};
};
[[nodiscard]] TMedicalChecksReportRun& MedicalChecksReportRun();

void BuildMedicalChecksReportLayout(std::ostream& out);

// As RunCoursesReport: kind 0 and no view from the dispatcher ("S15T", the
// dialog offered today three months back); with a view kind 6 required or
// 5 completed checks of the employee with the ID.
void RunMedicalChecksReport(int file_kind, tableview::TExtTableIndexFilter* view, std::int32_t employee_id);
void FreeMedicalChecksReport();

}  // namespace pel::reports::personnelcourses
