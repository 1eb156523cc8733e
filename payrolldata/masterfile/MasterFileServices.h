#pragma once
// Small services around the employee master file and the archives of the
// personnel and payroll modules.

#include <string>

namespace pel::payrolldata {

// Deletes the personnel archive "PERS.ZIP" after a changed file could not be
// added to it (the archive no longer matches the data). True when it is
// gone; otherwise the user is told and the result is false.
bool DiscardPersonnelZip();
// Adds the file to the personnel archive when the personnel folder holds
// one; an archive the file cannot be added to is discarded. True when the
// archive is up to date or there is none.
bool UpdatePersonnelZip(const std::string& path);

}  // namespace pel::payrolldata
