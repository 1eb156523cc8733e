#pragma once
// What the confirmations read of an employee's year: a wage-sheet item of a
// month by its name ("M_ZaklPojSoc", "S_SocPoj", "KD_Soubeh", "pd_Pojistovna") and the
// employment dates as calendar days that compare.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "reports/frame/report_fwd.h"

namespace pel::reports::confirmations {

// The month's item of this year's wage sheet; 0 without a sheet. A name the
// sheet does not know is a fault of the report and throws.
// year 0 the processed year's wage lists, 1 the previous year's.
[[nodiscard]] double SheetValue(master::Type_Kmen_obj& employee, int month, std::string_view name, int year = 0);
// The sum of the item over months from..to.
[[nodiscard]] double SheetSum(master::Type_Kmen_obj& employee, int from, int to, std::string_view name);
// A month of concurrent employment ("KD_Soubeh" set).
[[nodiscard]] bool ConcurrentMonth(master::Type_Kmen_obj& employee, int month, int year = 0);

// The month's net wage and the employee's insurance premiums; 0 in a month
// of concurrent employment, which the main employment's month carries.
[[nodiscard]] std::int64_t NetWageOfMonth(master::Type_Kmen_obj& employee, int month, int year = 0);
[[nodiscard]] std::int64_t EmployeeInsuranceOfMonth(master::Type_Kmen_obj& employee, int month);

// A date as one number that orders like the calendar (0 for no date).
[[nodiscard]] constexpr std::int32_t DayKey(core::TYPDATUM d) { return d.ROK * 10000 + d.MES * 100 + d.DEN; }
[[nodiscard]] constexpr bool HasDate(core::TYPDATUM d) { return d.ROK != 0 && d.MES != 0 && d.DEN != 0; }
// The start of employment ("Y3abc"); no date when empty.
[[nodiscard]] core::TYPDATUM EmploymentStart(master::Type_Kmen_obj& employee);
// The last day of employment, the day before the end date; no date when
// there is no end.
[[nodiscard]] core::TYPDATUM EmploymentLastDay(master::Type_Kmen_obj& employee);

}  // namespace pel::reports::confirmations
