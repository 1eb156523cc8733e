#pragma once
// The auxiliary edit and computation: a scratch copy of the month's IN data
// below the run mode's folder "PVE", where the user may edit and compute
// for trial without touching the company's own month (run mode 2). Earlier
// work there is continued or replaced by a fresh copy, as the user says.

#include <functional>

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::mainwindow {

// What PrepareAuxiliaryWorkCopy did.
enum class TWorkCopyResult {
  FreshCopy = 0,       // the month's IN data copied afresh
  Continued = 1,       // the earlier work is continued
  CopyFailed = 2,
  NotDeleted = 3,      // the old folders could not be emptied
  Cancelled = 4,
};

// Prepares the "PVE" folders of `target` (start parameters in run mode 2)
// from the current start parameters. With `force` an earlier work copy is
// replaced without a question. Whatever lies outside the "PVE" folders is
// never deleted.
[[nodiscard]] TWorkCopyResult PrepareAuxiliaryWorkCopy(bool force, const base::TParamSpust_obj& target);

// The command "Pomocná editace a výpočet": asks in the current month
// (`current_month`), prepares the copy and switches the program's start
// parameters and company parameters to it (company log event 18). False
// when it ended without the switch; the program then works where it did,
// with the company parameters of that folder open.
[[nodiscard]] bool EnterAuxiliaryEdit(int current_month);

}  // namespace pel::mainwindow
