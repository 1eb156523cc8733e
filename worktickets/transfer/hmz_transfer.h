#pragma once
// The hand-over of the copied workplaces to the payroll period: under the
// whole-file lock of the master file the period's MZ_DAZUD.DTA is built
// anew and every employee's HfPos points at his first record there (0 for
// an employee without one), then HMZ_SES.DTA is built and the holiday
// records are consolidated. Only before the month's computation (state IN).

#include <string>
#include <vector>

#include "worktickets/transfer/hmz_import.h"

namespace pel::master {
class TExtObjectListKmen;
class TKmenStream;
}

namespace pel::worktickets {

// The period's data folder (where the workplaces are copied), from the
// start parameters; empty without them.
[[nodiscard]] std::string PeriodDataFolder();

// The hand-over of the loaded workplaces. In state OUT nothing is done and
// kStateInOnlyMessage is shown; a master file another user edits refuses
// the transfer; a workplace that does not belong to the period ends it with
// the master records and MZ_DAZUD.DTA as they were. `employees` null: the
// period's master list is loaded for it. The outcome says how far it went:
// the gross wages were not merged (nothing changed, the user may try
// again), they were but the report set or the consolidation of the holiday
// records failed, or everything went through.
enum class TTransferOutcome { GrossWagesNotMerged, ReportSetFailed, Done };
[[nodiscard]] TTransferOutcome TransferWorkplacesStepwise(const std::vector<THMzdyPracoviste>& loaded,
                                                          const TPayrollPeriod& period, bool state_in,
                                                          master::TExtObjectListKmen* employees);

// Empties the period's hand-over: under the master file's whole-file lock
// every employee's HfPos is set to 0, then MZ_DAZUD.DTA (and, asked,
// HMZ_SES.DTA) is deleted; a file that cannot be deleted stays (its
// records are no longer pointed at). A master file another user holds is
// told and changes nothing. `employees` null: the period's whole master
// list is loaded for it.
bool ClearTransferredData(master::TExtObjectListKmen* employees, bool with_report_set);

// Sets every employee's HfPos to his entry in `positions` (0 without one),
// each record read afresh and written only when it changes. The caller
// holds the master file's whole-file lock. False when a record could not
// be read or written (the others are still written).
bool WriteTransferPositions(master::TExtObjectListKmen& employees, master::TKmenStream& kmen,
                            const std::map<std::int32_t, std::int32_t>& positions);

}  // namespace pel::worktickets
