#pragma once
// The period's preparation before the main window opens (and after a new
// month, a period change or a restore): the period's folders, then the
// parameter file read once. Nothing here needs a window.

#include <functional>
#include <string>
#include <vector>

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::mainwindow {

// The folders of the period, in the order they are made.
[[nodiscard]] std::vector<std::string> PeriodFolders(const base::TParamSpust_obj& sp);

// Makes the missing period folders (with their parents) and copies the
// company's missing default files. True.
bool EnsurePeriodFolders(const base::TParamSpust_obj& sp);

// The bank module's folders (`EnsureBankFolders`; a failure ends with false),
// EnsurePeriodFolders, then the start-up's preparation of the period (the
// parameter file read, the year change where allowed, the data files checked
// through `check_data_files`); a parameter file that cannot be opened or read
// is told ("Chyba" / "Nelze otevřít nebo načíst soubor parametrů ...") and
// gives false. The company parameters are freed afterwards in every case.
[[nodiscard]] bool PripRestrukturaPlusObnovyIndexu(const std::function<bool(bool, bool)>& check_data_files = {});

}  // namespace pel::mainwindow
