#pragma once
// What the lists of the accounting, levy and insurer files share before
// they rewrite a file.

#include <string>

namespace pel::payrolldata {

// A list loaded through a filter holds only part of its file: saving it
// would drop the rest. Shows why the save is refused ("what" names the
// records in the plural) and returns false.
bool RefuseFilteredSave(const std::string& what);

// Shows a refusal or failure of a save under "Chyba".
void ReportSaveError(const std::string& text);

}  // namespace pel::payrolldata
