#pragma once
// The gross-wage posting sheet "Zúčtování hrubých mezd za období": the
// sorted detail list of the production wages laid out by the format family,
// with group subtotals, credit lines, the document totals and signatures.
// While it prints it writes the production-wage work records that the
// detail list itself does not write (MZ_UCETH.DTA).

#include "accounting/engine/posting_model.h"
#include "accounting/engine/posting_sheets.h"

namespace pel::accounting {

class WorkFile;

inline constexpr std::string_view kGrossWageSheetFile = "MZ_UCETH.SES";

// Prints the sheet of the run's format family into the state; a group
// missing from the posting groups prints nothing and is counted (counter C).
void PrintGrossWageSheet(PostingModel& model, SheetState& sheet, const SheetHeading& heading, WorkFile* file2);

}  // namespace pel::accounting
