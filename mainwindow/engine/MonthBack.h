#pragma once
// The month back of the main window ("REWINDA.EXE 2", "REWINDA.EXE 4"): the
// current month is abandoned and the previous month after its computation
// becomes the current period again. Nothing is deleted: the month's folders
// (payroll, bank orders, funds) are renamed aside with today's date and the
// time, so the abandoned month can still be looked at or put back by hand.
// A month back stopped half-way is undone or completed by the next start
// (MonthCycleJournal.h).

#include <functional>
#include <string>

namespace pel::mainwindow {

// Renames a folder; true when done. Replaceable for tests of a refused move.
using TFolderRename = std::function<bool(const std::string& from, const std::string& to)>;
// Installs the rename (empty: the file system's); the previous one.
TFolderRename SetMonthBackRename(TFolderRename rename);

// The suffix of the set-aside folders: "RRRRMMDD_HHMMSSTT", "_P" added for
// the personnel accountant's variant.
[[nodiscard]] std::string MonthBackSuffix(bool personnel);

// What the wind-back of the year's GDPR log did.
struct TGdprWindBack {
  bool error = false;            // a step failed (told); the log may be as it was
  bool archive_touched = false;  // a move to the archive of the abandoned month went
  int removed = 0;               // records cut off
};
// Winds the GDPR log at `path` back to the period `returned_to` (month,
// year): the records of later periods go from the end of the log (an exit
// or automatic cancellation of the returned-to period with them), moves to
// the archive and erasures of later periods are kept apart, an erasure
// without its move to the archive is written back in time order. A log
// that does not exist has nothing to wind back.
[[nodiscard]] TGdprWindBack WindBackGdprLog(const std::string& path, int returned_to_month, int returned_to_year);

// The whole action over the global start parameters; asks first. True when
// the previous month is now the current period (its start parameters and
// company parameters are in place and event 7 is in the company log);
// false when the user declined or the previous month could not be opened or
// the month folder could not be set aside, the period then unchanged. From
// the January a year change opened (month 13) the wage lists that change
// moved go back where December had them; their failure is a refusal too.
[[nodiscard]] bool MonthBack(bool personnel);

}  // namespace pel::mainwindow
