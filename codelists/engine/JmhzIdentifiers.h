#pragma once
// The three identifiers of an employment for the monthly employer report
// (OIČ "Y112a", ID PPV "Y113a", activity type "Y62m"): their save from the
// grid and their copy into the master files of the earlier months of the
// processing year.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/bulk/engine/BulkItemSave.h"
#include "master/kmen/TExtObjectListKmen.h"

namespace pel::codelists {

// The items of the screen's three pairs, in the order of its editable
// columns.
inline const std::vector<std::string>& JmhzItemKeys() {
  static const std::vector<std::string> keys{"Y112a", "Y113a", "Y62m"};
  return keys;
}

// Writes the rows whose values changed into their master records (read
// again under their record locks in multi-user mode); a record held by
// another user is reported with the logged-in users and skipped, the other
// rows are saved. True when no row failed.
bool SaveJmhzIdentifierRows(master::TExtObjectListKmen& list, std::vector<editors::bulk::TBulkItemsRow>& rows,
                            bool multi_user);

// The master list of month m of the processing year in state IN or OUT,
// with its file kept open for the copy; empty when the month has no file.
[[nodiscard]] std::unique_ptr<master::TExtObjectListKmen> LoadMonthMasterList(int month, bool in_state);

// Copies the identifiers of the screen's employees into the master files of
// months processing_month - 1 down to 1, IN then OUT each (a month without a
// master file is skipped without a message).
void CopyIdentifiersToPreviousMonths(master::TExtObjectListKmen& screen_list, int processing_month);

// The same for any items of the master record: `copy` puts the screen's
// employee's items into the month's record of the same employee ID, each
// record written under the lock of the whole master file and read again
// under it (what others saved in it is kept); a month whose lock cannot be
// taken is skipped with a message naming the items by `what`. Answers the
// number of records written.
using TMasterItemsCopy = std::function<void(master::Type_Kmen_obj& source, master::Type_Kmen_obj& target)>;
int CopyMasterItemsToMonth(master::TExtObjectListKmen& screen_list, master::TExtObjectListKmen& month_list, int month,
                           bool in_state, const std::string& what, const TMasterItemsCopy& copy);
void CopyMasterItemsToPreviousMonths(master::TExtObjectListKmen& screen_list, int processing_month,
                                     const std::string& what, const TMasterItemsCopy& copy);

}  // namespace pel::codelists
