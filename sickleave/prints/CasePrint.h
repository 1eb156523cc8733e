#pragma once
// The print "Tisk eNeschopenky" of the sick-leave case list: one sheet per
// case of the list's current index list with the employer, the employee,
// the decision and its notices, the doctor, the places of stay with the
// permitted outings, the attachment and end-notice dates and, for the care
// benefits, the person cared for (fields R1 to R75 of "SestNesch25.pts").
// The older cases print on the same sheet code: fields R1 to R63 of
// "SestNesch.pts" over the page picture "HZUPN.jpg", every benefit kind in
// the sickness form of its fields.

#include <string>
#include <string_view>

#include "sickleave/prints/PrintItems.h"

namespace pel::sickleave::prints {

// Builds and runs the job over the view (nothing without one); the job
// stays until FreeSickLeaveCasePrint, which the caller runs in every case.
void PrintSickLeaveCases(CaseList* view);
void PrintOlderSickLeaveCases(OlderCaseList* view);
void FreeSickLeaveCasePrint();
[[nodiscard]] TDPNRolujKovraSes* SickLeaveCasePrintJob();
// The text of field R<n> of the case in the row; false without a case.
// A field whose working-out fails keeps what was built of it.
bool SickLeaveCasePrintField(CaseList* view, int row, std::string_view column, std::string& text);
bool OlderSickLeaveCasePrintField(OlderCaseList* view, int row, std::string_view column, std::string& text);
// Two address numbers (both trimmed): nothing without the first, the first
// alone without the second, else "a/b".
[[nodiscard]] std::string JoinCaseAddressNumbers(std::string_view a, std::string_view b);

}  // namespace pel::sickleave::prints
