#pragma once
// The listing of every employee's note, for the main window's note tab:
// one block per note of an employee still in the master file, in the
// order the notes were written.

#include "core/inform/F_Inform.h"
#include "records/notes/EmployeeNoteFile.h"

namespace pel::master {

// The modal result of the listing window; 0 when there is no note to list
// (after telling so).
int PrintNotes(const records::TExtObjectListMzPoznZamestnanci& notes, core::TInformOwner owner = nullptr);

}  // namespace pel::master
