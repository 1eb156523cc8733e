#pragma once
// The GDPR log of the year wound back to a period when a month is given
// up: by the month back itself and by the completion of a month back a
// program stopped half-way (MonthCycleJournal.h).

#include <cstdint>
#include <string>
#include <vector>

namespace pel::mainwindow {

// What the wind-back of the year's GDPR log did.
struct TGdprWindBack {
  bool error = false;            // a step failed (told); the log may be as it was
  bool archive_touched = false;  // a move to the archive of the abandoned month went
  int removed = 0;               // records cut off
  // The employees whose move to the archive went with the abandoned month:
  // their archive records are to be marked void (MonthBack.h).
  std::vector<std::int32_t> unarchived;
};
// Winds the GDPR log at `path` back to the period `returned_to` (month,
// year): the records of later periods go from the end of the log (an exit
// or automatic cancellation of the returned-to period with them), moves to
// the archive and erasures of later periods are kept apart, an erasure
// without its move to the archive is written back in time order. A log
// that does not exist has nothing to wind back.
[[nodiscard]] TGdprWindBack WindBackGdprLog(const std::string& path, int returned_to_month, int returned_to_year);

// Marks void the records of the master archive at `archive_path` of the
// employees given (the wind-back's `unarchived`): the surname becomes
// "Zrušeno. Měsíc zpět", the first name "Do: " and the returned-to period
// (MM/RRRR); nothing else of a record changes, so the next move to the
// archive of such an employee finds his place again. An employee who is not
// in the archive is passed over; a failure is told and the month back goes
// on. The number of records marked.
int MarkArchivedEmployeesMonthBack(const std::string& archive_path, const std::vector<std::int32_t>& employees,
                                   int returned_to_month, int returned_to_year);

}  // namespace pel::mainwindow
