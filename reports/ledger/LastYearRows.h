#pragma once
// The wage rows of last year's ledger (report 214): 94 rows read by the
// items' names from last December's wage lists, and the alternative title
// of row 21 as entry 95. The machinery that shows, adds and prints them
// is the ledger's own, which stands on these.

#include <string>

#include "reports/frame/report_fwd.h"

namespace pel::reports {

struct TLedgerSettings;

// The title of row 1-95 as it is held (blank-padded to 32).
[[nodiscard]] std::string LastYearLedgerTitle(int row);
// The month value of row 1-94 (0 outside).
[[nodiscard]] double LastYearLedgerItemValue(master::Type_Kmen_obj& employee, int row, int month,
                                             const TLedgerSettings& settings);
// Rows shown only with a value in some month, and rows shown only with
// "P124" 'F'.
[[nodiscard]] bool LastYearRowShownIfNonZero(int row);
[[nodiscard]] bool LastYearRowShownWithVariantF(int row);
// Whether a month's employer levies sum another relation's wage in: no
// concurrent mark and "M_PrijemSoubeh" above 0.
[[nodiscard]] bool LastYearLevyMark(master::Type_Kmen_obj& employee, int month);

}  // namespace pel::reports
