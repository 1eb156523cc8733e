#pragma once
// Report 99: the courses of chosen employees in a range of months, a block
// per employee within his department: variant 1 the required courses (the
// employee's file of kind 2, with the multi courses they stand for),
// variant 2 the completed ones (kind 1) with their dates and price. The
// personnel editor prints it for the one employee it edits, over its own
// view, without asking anything.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "printtemplates/KovraSes.h"
#include "reports/personnelcourses/CourseRange.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelcourses {

// "NUT02" is the department name of the row's employee; every other key
// the base's.
class SkoTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

// One row per course of the listed employees that lies in the range.
class TSkoKovraSes : public printtemplates::TExtKovraSes {
 public:
  using printtemplates::TExtKovraSes::TExtKovraSes;
  void CollectRows(int list) override;
};

// What the run was asked for, read by the layout and the rows.
struct TCoursesReportRun {
  int variant = 1;    // 1 required, 2 completed, other: required without a title
  int file_kind = 2;  // 2 required, 1 completed
  std::int32_t employee_id = -1;
  bool view_borrowed = false;
  TCourseRange range{};
};
[[nodiscard]] TCoursesReportRun& CoursesReportRun();

void BuildCoursesReportLayout(std::ostream& out);

// kind 0 and no view: the report variant of the menu action, the range and
// the employees asked ("S07T"). With a view (the editor): kind 2 required
// or 1 completed courses of the employee with the ID, whose course list
// the editor has loaded.
void RunCoursesReport(int file_kind, tableview::TExtTableIndexFilter* view, std::int32_t employee_id);
void FreeCoursesReport();
[[nodiscard]] TSkoKovraSes* CoursesReportJob();

}  // namespace pel::reports::personnelcourses
