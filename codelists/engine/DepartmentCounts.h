#pragma once
// The employees of each department, counted in the headcount, out of it and
// cancelled: a snapshot the department list shows beside each department.

#include <cstdint>
#include <map>

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::codelists {

// Department number -> employees.
using TDepartmentCount = std::map<std::int32_t, int>;

struct TDepartmentCounts {
  TDepartmentCount in_headcount, out_of_headcount, cancelled;
};

// Adds one employee to the department's count.
void IncrementDepartmentCount(TDepartmentCount& counts, std::int32_t department);
// One employee of work status `status`: statuses up to 10 and 30 are in the
// headcount (also when cancelled); any other counts as cancelled when the
// cancellation byte is exactly 1, else as out of the headcount.
void CountEmployee(TDepartmentCounts& counts, std::uint8_t status, std::uint8_t cancel_flag,
                   std::int32_t department);
// Every employee of the master list, once.
[[nodiscard]] TDepartmentCounts CountEmployeesByDepartment(const master::TExtObjectListKmen& employees);
// The department's count as the list shows it ("0" for none).
[[nodiscard]] int CountOf(const TDepartmentCount& counts, std::int32_t department);

}  // namespace pel::codelists
