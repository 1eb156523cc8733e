#pragma once
// Filters the year change and the annual tax reconciliation screens use:
// the employees carried into the next year, and the reconciliation records
// of the employees of a list (for the report and for the notes).

#include "core/recordlist/TExtObjectList.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::sickleave {

// Every employee but those of work state 40.
[[nodiscard]] bool YearChangeEmployeeFilter(master::Type_Kmen_obj& employee);

// For TExtObjectList::CreateMultiFilteredIndexList over the reconciliation
// list: the record of the employee ID at the position; the note filter
// wants a note that is neither blank nor "0". A position outside the IDs
// is std::out_of_range.
[[nodiscard]] bool ReconciliationByEmployeeFilter(int position, const core::TFilterValues& ids, core::TObject* item);
[[nodiscard]] bool ReconciliationNoteFilter(int position, const core::TFilterValues& ids, core::TObject* item);

}  // namespace pel::sickleave
