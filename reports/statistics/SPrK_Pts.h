#pragma once
// The page layout the earnings by a code of the employee share: the code
// column's anchors and body variable by name, and whether departments get
// their own group with its totals.

#include <string>

namespace pel::printtemplates {
class TptsSestava;
}

namespace pel::reports {

struct TCodeEarningsLayout {
  const char* code_stem;    // the code column's anchors: stem + "Z", stem + "K"
  const char* code_column;  // the row's code cell
  bool by_department;
};

void FillCodeEarningsLayout(printtemplates::TptsSestava& t, const TCodeEarningsLayout& layout);

}  // namespace pel::reports
