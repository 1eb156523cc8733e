#pragma once
// What the working month and the deviation rules read of an employee's
// master record and work schedule, taken from the record once.

#include <vector>

#include "editors/monthly/deviations/engine/DeviationRows.h"
#include "editors/monthly/deviations/engine/WorkingMonth.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class TExtObjectListMSO;
class Type_RozvrhPD_obj;
}

namespace pel::editors::deviations {

// The schedule is not owned and must outlive the result (null: none).
[[nodiscard]] TWorkingMonthMaster WorkingMonthMasterOf(::pel::master::Type_Kmen_obj& employee,
                                                       const payrolldata::Type_RozvrhPD_obj* schedule,
                                                       int custom_variant_code);
[[nodiscard]] TEmployeeFacts EmployeeFactsOf(const TWorkingMonthMaster& master);
// The actual daily working time the screens pass, in hours: the weekly
// hours of item 5a (kept in hundredths) over five days.
[[nodiscard]] double ActualDailyWorkingTime(::pel::master::Type_Kmen_obj& employee);
// Posted deviation items as the working month's stored layer (null: none).
[[nodiscard]] std::vector<TDeviationEntry> DeviationEntriesOf(const payrolldata::TExtObjectListMSO* deviations);

}  // namespace pel::editors::deviations
