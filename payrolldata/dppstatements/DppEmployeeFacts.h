#pragma once
// The facts of the DPP statement filter and comparison, read from an
// employee's master record, the company parameters and the installed
// company period.
//
// Some items are read through the field that holds what the statement
// means, not through the code the older item numbering gave them: the
// health insurer through "65c" (POJISTOVNA; code 288 of definition file 1
// is the reason for the insurance discount), the activity type for the
// social-security office through "62m" (DRUHCINNOSTIPROCSSZS2; code 1683
// is a reserve byte), the registration with the social security through
// DATUMPRIHLSP (code 433 is a child's birth number) and, for the foreigner
// notices, the temporary protection flag through "K1366"
// (DOCASNAOCHRANACIZINEC; code 1694 is a reserve byte) and the place of
// work through "40a" (FU_KODMISTOVYKONUZUJOBCESMLOUV; code 492 is a
// child's birth number).

#include "payrolldata/dppstatements/U_VpDpp.h"

namespace pel::params {
class Type_Param_obj;
}  // namespace pel::params

namespace pel::payrolldata {

inline constexpr const char* kMasterInsurerKey = "65c";
inline constexpr const char* kMasterActivityTypeKey = "62m";

// The income of a month of the processed year: item 177 of the wage list's
// second category (table 5008), as loaded for the employee; 0 while the
// employee's wage lists are not loaded.
[[nodiscard]] double DppMonthIncome(master::Type_Kmen_obj& employee, int month);

[[nodiscard]] DppEmployeeFacts DppEmployeeFactsOf(master::Type_Kmen_obj& employee);
[[nodiscard]] DppMasterFacts DppMasterFactsOf(master::Type_Kmen_obj& employee);
[[nodiscard]] DppCompanyFacts DppCompanyFactsOf(params::Type_Param_obj& company);

// The filter of the statement's employee table view.
[[nodiscard]] bool IsDppStatementEmployee(master::Type_Kmen_obj& employee);

// The comparison of a statement with the form header, the company
// parameters and its linked master record; the lines go into the
// statement's message window. A statement without a linked master record
// is not compared: false, and the previous window and flags are left.
bool CompareWithMasterAndParameters(Type_VpDpp_obj& statement, const Type_VpDppHeader_obj& header,
                                    params::Type_Param_obj& company);

}  // namespace pel::payrolldata
