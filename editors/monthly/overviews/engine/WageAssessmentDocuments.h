#pragma once
// Preparing the wage-assessment letters before their screens open: one
// document per employee in "MZ_EMZVYM.DTA" from the company's default
// document in "MZ_MZVYMPAR.DTA" (forms 177 and 178), and that default file
// made when it is missing (form 179). The documents are written whole into
// a new file that replaces the old one only when every document is in it,
// so a failure keeps the documents the user had.

#include <cstdint>
#include <string>

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class Type_MzdVym_obj;
}

namespace pel::editors::overviews {

// One employee's document from the default: the employee ID, every other
// field of the default, then its basic wage (master item 12a) when the
// default has none, today when the default has no document date, and the
// first day of the next month when it has no valid-from date.
[[nodiscard]] payrolldata::Type_MzdVym_obj WageAssessmentDocumentFor(const payrolldata::Type_MzdVym_obj& defaults,
                                                                     const ::pel::master::Type_Kmen_obj& employee);

// kind 2 creates only when neither document file exists; kind 1 asks
// before it replaces documents the user changed. True: the screen may
// open (nothing to create, or all created); false after the failure's
// message.
[[nodiscard]] bool CreateWageAssessmentDocuments(std::uint8_t kind);
// True when "MZ_MZVYMPAR.DTA" exists or was made (label and one default
// document: employee ID -1, byte 448 = 122).
[[nodiscard]] bool EnsureWageAssessmentParameters();
// The three as the preparations of forms 177, 178 and 179.
void RegisterWageAssessmentPreparations();

}  // namespace pel::editors::overviews
