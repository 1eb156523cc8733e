#pragma once
// The employee's holiday entitlement and balance in hours and days, read
// from the holiday fields of the master record by name (KmenItems.h) and
// the shift items by their codes, and the dates of the employee's
// working-time account written into the record. None of the balances
// is limited at 0: a balance goes negative when more was taken than granted.
// The record keeps hours in hundredths and the further part's days in
// tenths; these functions answer hours and days.

#include "core/dates/S_DATE.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

struct THolidayItems;

// The holiday items of the employee's master record in hours and days.
[[nodiscard]] THolidayItems HolidayItemsOf(master::Type_Kmen_obj& employee);

// Entitlement + additional + adjustment + carried-over hours, less h.
[[nodiscard]] double HolidayEntitlementLessHours(master::Type_Kmen_obj& employee, double h);
// The cut for absence.
[[nodiscard]] double HolidayReductionHours(master::Type_Kmen_obj& employee);
// The entitlement less the cut for absence and what was taken.
[[nodiscard]] double HolidayBalanceHoursMain(master::Type_Kmen_obj& employee);
// Item 1673 less item 1674.
[[nodiscard]] double HolidayBalanceHoursSecond(master::Type_Kmen_obj& employee);
// Item 175 less item 1630, in days.
[[nodiscard]] double HolidayBalanceDays175(master::Type_Kmen_obj& employee);
// Both balances less h in half days (0 when not above 0), plus the further
// part's days (which may be negative).
[[nodiscard]] double HolidayBalanceDays(master::Type_Kmen_obj& employee, double h);

}  // namespace pel::payrolldata
