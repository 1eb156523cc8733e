#pragma once
// The repair of the master records' links into last year's wage lists
// ("REWINDA.EXE" without the month-back variants): a fresh copy of the
// wage lists the year change left in January's IN folder becomes the
// archive's last-year file, and every employee who has a record in it is
// linked to that record's place.

namespace pel::mainwindow {

// True when the pass ran to its end. The master file is needed whole (one
// user); a wage-list record that cannot be read ends the pass with no link
// written.
[[nodiscard]] bool RepairLastYearWageListLinks();

}  // namespace pel::mainwindow
