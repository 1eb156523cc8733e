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

// The whole action over the global start parameters; asks first. True when
// the previous month is now the current period (its start parameters and
// company parameters are in place and event 7 is in the company log);
// false when the user declined or the previous month could not be opened or
// the month folder could not be set aside, the period then unchanged. From
// the January a year change opened (month 13) the wage lists that change
// moved go back where December had them; their failure is a refusal too.
[[nodiscard]] bool MonthBack(bool personnel);

}  // namespace pel::mainwindow
