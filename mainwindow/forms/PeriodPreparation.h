#pragma once
// The period's preparation before the main window opens (and after a new
// month, a period change or a restore): the period's folders, then the
// parameter file read once. Nothing here needs a window.

#include <string>
#include <vector>

namespace pel::params {
class TParamSpust_obj;
}

namespace pel::mainwindow {

// The folders of the period, in the order they are made.
[[nodiscard]] std::vector<std::string> PeriodFolders(const params::TParamSpust_obj& sp);

// Makes the missing period folders (with their parents) and copies the
// company's missing default files. True.
bool EnsurePeriodFolders(const params::TParamSpust_obj& sp);

// EnsurePeriodFolders, then the company parameters read once: true when
// they could be read; a file that cannot be opened or read is told ("Chyba"
// / "Nelze otevřít nebo načíst soubor parametrů ...") and gives false. The
// parameter object is freed afterwards in every case.
[[nodiscard]] bool PripRestrukturaPlusObnovyIndexu();

}  // namespace pel::mainwindow
