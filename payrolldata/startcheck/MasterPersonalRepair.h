#pragma once
// The self-repair of the links from master records to personal-data
// records (PPOS): a link to another employee's record is pointed at the
// employee's own, a cancelled former employee without personal data loses
// the link, and an employee still on the books without one gets a new empty
// record. Every repair is listed in a protocol shown at the end.

namespace pel::payrolldata {

// Loads the master list and the personnel file of the period and repairs;
// problems of the loads are shown and end the repair. False only when the
// repair could not run (a load or the work failed).
bool RepairMasterPersonalLinks();

}  // namespace pel::payrolldata
