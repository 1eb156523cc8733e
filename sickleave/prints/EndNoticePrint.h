#pragma once
// The employer's notice of the end of a sick leave (HU) on the official
// form "HZUPN.jpg": one form per case of the case list's current index
// list, filled from the case's end notice. The employer's section (R10 to
// R29) or the voluntarily insured person's (R30 to R43) is filled, as the
// end notice says who reports. The older cases print on the same form by
// their own item codes.

#include <string>
#include <string_view>

#include "sickleave/prints/PrintItems.h"

namespace pel::sickleave::prints {

// Builds and runs the job over the view (nothing without one); the job
// stays until FreeHuPrint, which the caller runs in every case.
void PrepareHuPrint(CaseList* view);
void PrepareOlderHuPrint(OlderCaseList* view);
void FreeHuPrint();
[[nodiscard]] TDPNRolujKovraSes* HuPrintJob();
// The text of field R<n> of the case in the row; always true.
bool HuPrintFieldValue(CaseList* view, int row, std::string_view column, std::string& text);
bool OlderHuPrintFieldValue(OlderCaseList* view, int row, std::string_view column, std::string& text);
// The form of one case alone, as the case's detail form prints it: the
// case is put into an index list of its own for the print, and the list's
// current index list is the one before again afterwards.
void PrintHuForCase(CaseList& list, Case& c);
void PrintOlderHuForCase(OlderCaseList& list, OlderCase& c);

}  // namespace pel::sickleave::prints
