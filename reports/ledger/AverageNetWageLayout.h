#pragma once
// The page layout of "Průměrná čistá mzda" (report 21), the confirmation of
// an employee's average (probable) monthly net earnings: variants 1 and 4
// one confirmation an employee, 2 and 3 the list of all employees. The
// report declares the columns and fills the header parameters it binds
// (confirmation: parameters 0-4, 6-8 and columns 6, 17, 2999, 65001-65004,
// 65006-65011, 65013, 65016-65020, 65023, 10998; list: parameters 0-3 and
// columns 2, 2999, 65001-65003, 65006-65012, 65022).
//
// It stands beside the ledger's layout because both are written from the
// same template pieces; it reads nothing of the ledger.

#include <iosfwd>

namespace pel::reports {

// The variant the next template is written for (1-4), set by the report's
// run before its job builds the layout.
void SetAverageNetWageVariant(int variant);

// The layout writer. Another variant than 1-4 has the confirmation's font
// and columns but no body rows: its first body element is the anchor error,
// shown in a message box, and nothing is written.
void WriteAverageNetWageLayout(std::ostream& out);

}  // namespace pel::reports
