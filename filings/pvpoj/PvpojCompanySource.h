#pragma once
// Where the premium statement takes its data from in the payroll program:
// the installed company parameters of the processing period, its social
// levy recipient with code 1, the logged-in user, the employees' wage sheets
// of the month read from the period's files, and the current rebate list.

#include <optional>
#include <vector>

#include "filings/pvpoj/PvpojStatement.h"

namespace pel::filings::pvpoj {

// The header of the statement; nothing when the period has no social levy
// recipient with code 1 (the creation then shows "Chybí účet na SP"). An
// empty country of the parameters becomes "CZ" and is written back to the
// parameter record.
[[nodiscard]] std::optional<PvpojHeader> CompanyPvpojHeader();
// The figures of the period's employees with a payroll position, their wage
// sheets of the processing month read from the period's files.
[[nodiscard]] std::vector<PvpojEmployeeFigures> CompanyPvpojEmployees();
// The count and base sum of the current rebate list (the edited file
// first); nothing when the period has none.
[[nodiscard]] std::optional<PvpojRebateList> CompanyPvpojRebateList();

// The statement's source over the hooks above, the rebate list made anew
// from the payroll first (CreatePremiumRebateList, silently).
[[nodiscard]] PvpojSource CompanyPvpojSource();

}  // namespace pel::filings::pvpoj
