#pragma once
// The self-repair of the links from master records to personal-data
// records (PPOS): a link to another employee's record is pointed at the
// employee's own, a cancelled former employee without personal data loses
// the link, and an employee still on the books without one gets a new empty
// record. The user-defined personal data follow the personal link, and the
// archive of the personnel data gives back an archived employee's data.
// The user's repair makes a missing personnel file (and a missing
// user-defined data file with it), with every employee's record at the
// number of his own master record; a function code
// the code list of functions lacks gets an entry to rename.
// Every repair is listed in a protocol shown at the end.

#include <vector>

#include "master/kmen/kmen_fwd.h"

namespace pel::payrolldata {

// Loads the master list and the personnel file of the period and repairs;
// problems of the loads are shown and end the repair. False only when the
// repair could not run (a load or the work failed). With `users_repair`
// (the user's own repair of links) a missing personnel file is made first
// and the function codes are checked; without it, as in the checks that run
// inside other work (the start-up check, a month being opened, a table's
// personal data), a missing personnel file ends the repair as a load that
// failed and the code list of functions is not touched.
bool RepairMasterPersonalLinks(bool users_repair = false);

// A table view's own lists for the repair: its master list (current or
// archive) and the rows of its index list. The list is neither sorted nor
// reloaded; the rows are repaired in the order of their master records.
struct TLinkRepairScope {
  master::TExtObjectListKmen* employees = nullptr;
  std::vector<master::Type_Kmen_obj*> rows;
  int kind = 0;  // 0 the current files, 4 the archive
};

// The repair a table view runs over its own lists before it links the
// personnel data of their kind (the master, personnel and user-defined
// data files of the archive with kind 4). It is all or nothing as the
// user's repair is, but like the checks inside other work it makes no
// missing file and leaves the code list of functions alone.
enum class TViewLinkRepair {
  Done,    // ran to its end (also with nothing to repair)
  Busy,    // another repair or a computation holds the period: not run now
  Failed,  // could not run or not be put in place (after the message;
           // nothing of it is changed)
};
TViewLinkRepair RepairMasterPersonalLinksOfView(const TLinkRepairScope& scope);

// The links of the master records into last year's wage lists
// (MZLPOSMINROK) pointed at each employee's own record of last year's file,
// or cleared where the file holds none of him; the repairs in a protocol.
// False when it could not run.
bool CheckMasterLastYearWageLinks();

// The repair of the links (report 209): the start parameters' action
// parameter 1 repairs master <=> personal data, 2 master <=> last year's
// wage lists; another value is refused with an internal error (false).
bool OpravNavaznosti();

}  // namespace pel::payrolldata
