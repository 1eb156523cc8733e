#pragma once
// The authority confirmations and the other numbered reports that print
// for chosen employees or for a chosen quarter: the employee selection list
// under the report's selection key and the quarter dialog.

namespace pel::programs {

void InstallReportChoiceWiring();

}  // namespace pel::programs
