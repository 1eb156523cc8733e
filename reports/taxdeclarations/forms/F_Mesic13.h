#pragma once
// The month choice of the confirmations that may be made for the January
// after the processed year: the month dialog of the one-month reports
// (`TF_VyberMesic`) with month 13 offered as "01/" and the next year.

namespace pel::reports::taxdecl {

// Installs the dialog as the month choice of the report units.
void InstallMonth13Dialog();

}  // namespace pel::reports::taxdecl
