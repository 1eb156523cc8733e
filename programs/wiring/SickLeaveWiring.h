#pragma once
// The sick-leave case list in the window programs: its case detail form
// over the master file's employees, with the case's frames and the end and
// attachment sections, and its prints.

#include "sickleave/caseform/CaseDetailForm.h"

namespace pel::programs {

void InstallSickLeaveScreens();

// What the 2025 detail form of one case shows in its frames and sections:
// a read-only frame per earlier duration and per change, the current state
// as the frame the user corrects, the end notice's and the attachment's
// sections over the case's records, and the end notice's print over the
// case list (none: no print). The case must outlive the form.
[[nodiscard]] sickleave::caseform::CaseFormServices CaseFormParts(sickleave::dpn25::Type_Neschopenka_obj& c,
                                                                 sickleave::dpn25::TExtObjectListNeschopenka25* cases);

}  // namespace pel::programs
