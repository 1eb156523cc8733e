#pragma once
// The employee's items the master record answers by key but the payroll
// data work out: the termination reason's label ("ZDVypov"), the processing
// month's gross wage ("VYP_HrMzdaVL") and the name of the employee's
// department ("UtvrS"). The payroll program installs them at its start;
// without them the items stay empty and a department shows its number.

namespace pel::payrolldata {

// Installs the source for the rest of the process (once is enough).
void InstallKmenDerivedItems();

}  // namespace pel::payrolldata
