#pragma once
// The period files that a run reads are checked before the run changes
// anything: a file whose length is not its label plus whole records, whose
// label does not name this company's period, or that is shorter than the
// master file requires would otherwise be computed as if records were
// missing (employees or items silently gone) or be relabelled as this
// period's. Each finding is shown with the file layer's message and the
// check answers false; the caller ends the run as already reported.

#include <cstdint>

#include "kontroly/files/PeriodRecords.h"

namespace pel::kontroly {

struct TPeriodFolders;
class TSeznamPracovniku;
class TKmenFile;

enum class TRunAction : std::uint8_t { Checks = 223, Preprocessing = 224, Computation = 225 };

// Length and label of every file the action reads that exists (a missing
// required file is refused where it is opened).
[[nodiscard]] bool KontrolaSouboruObdobi(const TPeriodFolders& folders, const TJmenovkaParams& period,
                                         TRunAction action, bool agreements_import);

// The files against the employee list read from the master file: a master
// file holding fewer employees than the monthly-item blocks and the holiday
// records (each file that exists) is refused as cut short; then the
// holiday-usage record of every listed employee (computation), the
// monthly-item records the master counts, the general schedules and (in the
// computation) the employee's own schedule the master points to.
[[nodiscard]] bool KontrolaSouboruProtiKmenum(const TPeriodFolders& folders, TSeznamPracovniku& list, int count,
                                              TKmenFile& kmen, TRunAction action);

}  // namespace pel::kontroly
