#pragma once
// What the record-sheet editor does to the sheets, without its window: the
// partner of a half and the save of the half with its partner as one sheet
// of the file (odd half first).

#include "payrolldata/accounting/record_sheets.h"

namespace pel::reports {

// The other half of the same sheet: the same employee, the partner part,
// the same file record; nullptr when the list has none.
[[nodiscard]] payrolldata::Type_EvList_obj* RecordSheetPartner(payrolldata::TExtObjectListEvList& list,
                                                             const payrolldata::Type_EvList_obj& half);

// Saves the half (in the list) with its partner as one sheet at its file
// record, the odd half first. With `personal_changed` the header and
// personal data go into the partner first. A small-scope kind "-" is
// stored as " ". The list's file must be open for writing. A failed write
// is told to the user and answers false; the file keeps its old sheet.
[[nodiscard]] bool SaveRecordSheetHalf(payrolldata::TExtObjectListEvList& list, payrolldata::Type_EvList_obj& half,
                                       bool personal_changed);

}  // namespace pel::reports
