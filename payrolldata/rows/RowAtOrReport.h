#pragma once
// What every row list of the master record answers for an index outside
// it: the row lists of each kind (payrolldata/rows/) take their rows here.

#include <string_view>

#include "core/recordlist/TExtObjectList.h"

namespace pel::payrolldata {

// The row at the index for the row lists' RecordAt; outside the list (a
// negative index too) "CHYBA: Počet prvků {name} je menší než hledaný
// Index: " count-1 " < " index in the plain message box, and nullptr.
[[nodiscard]] core::TObject* RowAtOrReport(const core::TExtObjectList& list, int index,
                                           std::string_view list_name);

}  // namespace pel::payrolldata
