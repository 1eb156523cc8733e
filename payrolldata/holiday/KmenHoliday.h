#pragma once
// The employee's holiday entitlement and balance in hours and days, read
// from the holiday items of the master record by their codes. None of them
// is limited at 0: a balance goes negative when more was taken than granted.
// The record keeps hours in hundredths and the further part's days in
// tenths; these functions answer hours and days.

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

// Items 1627 + 1628 + 1631 + 1632 less h.
[[nodiscard]] double HolidayEntitlementLessHours(master::Type_Kmen_obj& employee, double h);
// The entitlement in half days at the shift length of kind 1; 0 without a
// shift or an entitlement.
[[nodiscard]] double HolidayEntitlementDays(master::Type_Kmen_obj& employee);
// Item 1634.
[[nodiscard]] double HolidayReductionHours(master::Type_Kmen_obj& employee);
// The entitlement less the correction (1634) and what was taken (1629).
[[nodiscard]] double HolidayBalanceHoursMain(master::Type_Kmen_obj& employee);
// Item 1673 less item 1674.
[[nodiscard]] double HolidayBalanceHoursSecond(master::Type_Kmen_obj& employee);
// Item 175 less item 1630, in days.
[[nodiscard]] double HolidayBalanceDays175(master::Type_Kmen_obj& employee);
// Both balances in hours less h, plus the further part's days in hours.
[[nodiscard]] double HolidayBalanceHours(master::Type_Kmen_obj& employee, double h);
// Both balances less h in half days (0 when not above 0), plus the further
// part's days (which may be negative).
[[nodiscard]] double HolidayBalanceDays(master::Type_Kmen_obj& employee, double h);

}  // namespace pel::payrolldata
