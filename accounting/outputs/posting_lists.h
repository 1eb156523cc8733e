#pragma once
// The month's posting lists as the accounting run left them, which the
// dispatch and each format's writer read.

#include <optional>
#include <vector>

#include "payrolldata/accounting/posting_files.h"

namespace pel::accounting::outputs {

// The four posting lists of the month; a missing file is no list.
struct PostingLists {
  std::optional<std::vector<payrolldata::TWVetaUcSes>> production;           // MZ_UCETH.DTA, pass 1
  std::optional<std::vector<payrolldata::TWVetaUcSes>> wage_items;           // MZ_UCETM.DTA, pass 2
  std::optional<std::vector<payrolldata::TWVetaUcSes>> adjusted_wage_items;  // MZ_UCEMK.DTA, pass 2 of format 40
  std::optional<std::vector<payrolldata::TWVetaUcSes>> deductions;           // MZ_UCETS.DTA, pass 3
};

}  // namespace pel::accounting::outputs
