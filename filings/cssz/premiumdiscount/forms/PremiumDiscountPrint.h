#pragma once
// The two prints of the premium-discount notice through the suite's print
// job: the notice form ("PTS/SestOzusPoj.pts") and the confirmation for the
// employee ("PTS/SestOzusPojZam.pts"), columns "R1" to "R15" filled from the
// record object, the employee and the logged-in user.

#include <iosfwd>

class QWidget;

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::printtemplates {
class TExtKovraSes;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::filings {

inline constexpr const char* kOzuspojFormTemplate = "SestOzusPoj.pts";
inline constexpr const char* kOzuspojEmployeeTemplate = "SestOzusPojZam.pts";

// Without a filter nothing happens. With an employee record that one
// employee is printed; without one, every employee of the filter's list.
void PrintOzuspojForm(QWidget* owner, master::Type_Kmen_obj* employee, tableview::TExtTableIndexFilter* filter);
void FreeOzuspojFormPrint();
void PrintOzuspojEmployeeNotice(QWidget* owner, master::Type_Kmen_obj* employee,
                                tableview::TExtTableIndexFilter* filter);
void FreeOzuspojEmployeeNoticePrint();
// The job of the print that ran last (null after its free or before).
[[nodiscard]] printtemplates::TExtKovraSes* OzuspojFormPrintJob();

// The page layouts the prints write into their template files.
void BuildOzuspojFormLayout(std::ostream& out);
void BuildOzuspojEmployeeNoticeLayout(std::ostream& out);

}  // namespace pel::filings
