#pragma once
// The saves of a master record from a copy that may be older than the file.
// A screen or a run holds copies from its opening or its load; the file may
// have changed since (another screen of this program, another user, a run
// over the whole file). Such a save reads the record afresh under its lock
// and puts into it only what the save owns: named fields, or the field
// elements its copy changed since the opening (compared field by field,
// array elements one by one, the deduction rows row by row). What anyone
// else wrote meanwhile survives.

#include <span>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"

namespace pel::master {

class TExtObjectListKmen;
class Type_Kmen_obj;

// Every field element of the master record and of its companion in which
// `to` differs from `from` is copied from `to` into `into`; the rest of
// `into` stays. A missing companion counts as zeros; `into` gets one when
// a companion field is taken.
void TakeChangedFields(const KmenImage& from, const KmenImage& to, KmenImage& into);

// The employee's record read afresh from the list's file (no lock); false
// leaves the copy as it was.
[[nodiscard]] bool ReadAfresh(TExtObjectListKmen& list, Type_Kmen_obj& employee);

// The record read afresh under its lock (the list stream's own lock on it,
// a whole-file lock, or one taken for this write) takes the copy's values
// of these fields and is written. On success the employee holds what was
// written. False, with the stream's message, when another user holds the
// record or the read or write failed; the file is then as it was.
[[nodiscard]] bool WriteFieldsAfresh(TExtObjectListKmen& list, Type_Kmen_obj& employee,
                                     std::span<const Field> fields);

// The same with every field element in which the copy differs from
// `opened`, the record as the screen got it.
[[nodiscard]] bool WriteOwnChangesAfresh(TExtObjectListKmen& list, Type_Kmen_obj& employee, const KmenImage& opened);

}  // namespace pel::master
