#pragma once
// The employee list's actions on master records as the running program
// makes them: with the run's facts and, for a renumbering, the new unit
// chosen among the company's units.

#include <cstdint>
#include <vector>

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::editors::master {

[[nodiscard]] bool ToggleCancelEmployeeOfRun(pel::master::TExtObjectListKmen& list, std::int32_t personal_number);
[[nodiscard]] bool RestoreEmploymentOfRun(pel::master::TExtObjectListKmen& list, std::int32_t personal_number);
[[nodiscard]] bool CancelUnitOfRun(pel::master::TExtObjectListKmen& list, std::int32_t personal_number);
[[nodiscard]] bool RestoreUnitOfRun(pel::master::TExtObjectListKmen& list, std::int32_t personal_number);
// The new unit is chosen in "Vyberte nové středisko" among the units of
// the company's unit list.
[[nodiscard]] bool RenumberUnitOfRun(pel::master::TExtObjectListKmen& list, std::int32_t personal_number);
// The archive list's "natrvalo zrušit" of the marked employees.
[[nodiscard]] bool DeleteEmployeesFromArchiveOfRun(pel::master::TExtObjectListKmen& list,
                                                   const std::vector<std::int32_t>& employee_ids);

}  // namespace pel::editors::master
