#pragma once
// The payroll program's checks of one employee's month items before the
// computation: wage items, deductions and time deviations. The rules read
// plain values the caller takes from the master object, its month items
// and its working-time schedule; each failed rule gives one finding, which
// the caller appends to the error protocol.

#include <cstdint>
#include <span>
#include <vector>

#include "payrolldata/monthchecks/MonthCheckData.h"

namespace pel::payrolldata {
class TExtObjectListMzErrorLog;
}

namespace pel::payrolldata::monthchecks {

// The company's values for the checks of a period: its parameters from the
// company parameter record in memory, the statutory limits of the year.
[[nodiscard]] TMonthCheckCompany MonthCheckCompanyOf(std::span<const std::uint8_t> company_params, int year,
                                                     int month);

// Runs every rule on the employee's month items; findings in rule order.
// True after a complete run.
bool CheckMonthlyInputItems(const TMonthCheckEmployee& employee, const TMonthCheckCompany& company,
                            const TMonthSchedule& schedule, TMonthItemsSummary& summary,
                            std::vector<TMonthCheckFinding>& findings);

// Appends the findings to the protocol; false when an entry was not written.
[[nodiscard]] bool AppendFindings(const std::vector<TMonthCheckFinding>& findings,
                                  TExtObjectListMzErrorLog& protocol);

}  // namespace pel::payrolldata::monthchecks
