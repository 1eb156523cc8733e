#pragma once
// Report 165: every chosen employee followed by all his courses, the
// completed ones (with their dates and price) and then the required ones,
// each row closed by a separator line; an employee without any course is
// closed by the line himself.

#include <iosfwd>
#include <string>
#include <string_view>

#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelcourses {

// The 112 underscores that close a block.
[[nodiscard]] const std::string& CourseSeparator();

class KurATTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

class TKurAKovraSes : public printtemplates::TExtKovraSes {
 public:
  using printtemplates::TExtKovraSes::TExtKovraSes;
  void CollectRows(int list) override;
};

void BuildEmployeeCoursesLayout(std::ostream& out);
void RunEmployeeCourses();
void FreeEmployeeCourses();

}  // namespace pel::reports::personnelcourses
