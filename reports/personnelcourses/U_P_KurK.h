#pragma once
// Report 155: the required courses of all employees for the courses the
// user chooses from the course code list, grouped by course and within it
// by department, with the count of employees of each.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelcourses {

// The course code list in pick mode: the numbers of the marked courses in
// the list's order; false when the user leaves it or the list reports its
// selection lock. The window programs install the code-list screen;
// without one every course of the list is taken.
using TCourseCodeChooser = std::function<bool(payrolldata::TExtObjectListCis& courses, std::vector<int>& codes)>;
TCourseCodeChooser SetCourseCodeChooser(TCourseCodeChooser chooser);

namespace bycourse {

class SkoTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

// A row per required course of a chosen course in the range, the chosen
// courses in their order, the employees in department and name order.
class TSkoKovraSes : public printtemplates::TExtKovraSes {
 public:
  using printtemplates::TExtKovraSes::TExtKovraSes;
  void CollectRows(int list) override;
};

}  // namespace bycourse

void BuildCoursesByCourseLayout(std::ostream& out);
void RunCoursesByCourse();
void FreeCoursesByCourse();

}  // namespace pel::reports::personnelcourses
