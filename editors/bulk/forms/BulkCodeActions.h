#pragma once
// The three bulk code changes as the main window starts them: the code list
// of the dialog loaded, the dialog shown, the employees chosen in the
// employee selection "W14T" when the user asks for selected ones, and the
// change run over the period's master file.

namespace pel::editors::bulk {

// True when the action ran to its end.
bool BulkChangeBankOutputCode();
bool BulkChangeDeductionCreditor();
bool BulkChangeHealthInsurer();

}  // namespace pel::editors::bulk
