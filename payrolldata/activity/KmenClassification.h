#pragma once
// How an employee is classified from the master record: the reason the
// employment ended (code 0-33, item Y10e) as a long text and a short label,
// the ordinary insured employment, the mark of the yearly maximum
// assessment base and the occupation-code group.

#include <cstdint>
#include <string>

#include "core/dates/S_DATE.h"
#include "payrolldata/wagelist/LevyTotals.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

// "5-výpověď §52a-c" for code 5; empty for 0 and codes above 33.
[[nodiscard]] std::string TerminationReasonLabel(int code);
// The reason's text without its code ("není" for 0); empty above 33.
[[nodiscard]] std::string TerminationReasonText(int code);
// The same for the employee's item Y10e.
[[nodiscard]] std::string TerminationReasonLabel(const master::Type_Kmen_obj& employee);
[[nodiscard]] std::string TerminationReasonText(const master::Type_Kmen_obj& employee);

// 1 when the employee is insured in the month of the wage list (KD_JePojisten
// 1 or 2, or item Y986 above 0) and still employed (Y10d below 20, or 20-27
// ending in the processing period: the last day of the employment given).
[[nodiscard]] int IsInsuredInMonth(const WageListMonthReader& read, double item986, std::uint8_t work_status,
                                   core::TYPDATUM last_day, core::TYPOBDOBI period);

// The activity kind of the labour-cost statistics for the month: 1 counted,
// 0 not counted, -1 not an employment of the month. wage_list_position: the
// employee's wage list of the month (0 none).
[[nodiscard]] int StatisticalActivityKind(const WageListMonthReader& read, bool strict,
                                          std::int32_t wage_list_position);

}  // namespace pel::payrolldata
