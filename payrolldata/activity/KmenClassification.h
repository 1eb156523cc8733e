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

// An ordinary employment: the status test (0; 10; 20 when the employment
// ended in the processing period, by the date of item 636) and the relation
// pairs (PRACPOMER, SPECPRACPOM) of an insured employment.
[[nodiscard]] bool IsRegularEmployment(std::uint8_t work_status, std::uint8_t relation, std::uint8_t special,
                                       core::TYPDATUM item636, core::TYPOBDOBI period);

// An ordinary employment of the employee by his record, or one he is marked
// with: a pension participation mark 'A', 'B' or 'X' in any month of the
// year before last or of last year, or in a month of this year up to the
// processing month.
[[nodiscard]] bool IsRegularOrMarkedEmployment(const master::Type_Kmen_obj& employee, core::TYPOBDOBI period);

// "M" when the base of the year (Y66d) reaches the maximum, or when an
// agreement (Y3f 2 or 22) reaches it with the amount; otherwise " ".
[[nodiscard]] std::string MaxBaseMark(std::int32_t base_reached, std::uint8_t type, std::int32_t amount,
                                      int year);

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

// JKP of group 205, 207, 208, 213 or 217 (1000 and 2000 added count too).
[[nodiscard]] bool HasJkpCodeOfGroup(std::int16_t jkp);

}  // namespace pel::payrolldata
