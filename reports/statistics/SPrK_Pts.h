#pragma once
// The page layouts of the earnings reports by a code of the employee-month
// (tariff grade, KZAM code, accounting category): the common frame of
// their columns and headings, and the layout of the reports by KZAM code
// and accounting category around it.

#include <string>

#include "printtemplates/PtsSestava.h"
#include "reports/frame/report_fwd.h"

namespace pel::reports {

// The column anchors from "UtvarZ" to "PrumerK" with the code column
// `code` + "Z"/"K" and the page count's "Str1Z" to "Str2K"; in the page
// header the page count, parameters 0 to 4 as the title, the rule under
// them, and the column headings: parameter 7 over the code, "Mzdové
// prostředky" (aligned as asked), parameters 5 and 6.
void PlaceEarningsFrame(printtemplates::TptsSestava& t, const std::string& code,
                        printtemplates::TAlignSet money_heading);

struct TCodeEarningsLayout {
  const char* code_stem;    // the code column's anchors: stem + "Z", stem + "K"
  const char* code_column;  // the row's code cell
  bool by_department;
  bool right_money_heading;  // "Mzdové prostředky" to the right, else as the template aligns
};

void FillCodeEarningsLayout(printtemplates::TptsSestava& t, const TCodeEarningsLayout& layout);

}  // namespace pel::reports
