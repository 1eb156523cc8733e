#pragma once
// The move of cancelled employees into the company's master archive
// ("VOIDELK.EXE"): the employees the user picks among those marked "ZRUŠ"
// get work status 40, then one pass over the master file writes them into
// the master, personal and user-data archives (status 50) and compacts the
// month's master file with its position-bound companions (monthly items,
// holiday draws, wage list, personal and user data) into work copies. The
// current files are set aside and the work copies moved in only when the
// whole pass succeeded; a failure during the exchange puts the set-aside
// files and the archive backups back.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::mainwindow {

struct TArchiveMoveSteps {
  // The employee list ("W14T") over the candidates (their employee IDs):
  // the IDs the user picked, nullopt when he cancelled the list.
  std::function<std::optional<std::vector<std::int32_t>>(master::TExtObjectListKmen& list,
                                                         const std::vector<std::int32_t>& candidates)>
      choose_employees;
  // Called before each file of the exchange is set aside or moved in (its
  // target path) and before the GDPR entries are written (""): false makes
  // that step fail. For the tests of the failure paths; unset: no faults.
  std::function<bool(const std::string& target)> exchange_step_ok;
};

// The whole action; true when the files were exchanged (somebody moved).
// Every outcome is told to the user.
bool MoveCancelledToArchive(const TArchiveMoveSteps& steps);

// The chooser the window uses when the caller gives none; the program
// installs the employee list there. Returns the previous one.
using TArchiveEmployeeChooser = decltype(TArchiveMoveSteps::choose_employees);
TArchiveEmployeeChooser SetArchiveEmployeeChooser(TArchiveEmployeeChooser chooser);

}  // namespace pel::mainwindow
