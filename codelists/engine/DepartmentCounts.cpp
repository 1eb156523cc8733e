/*
 * Sorts the employees of the master list into three tallies per department.
 * CountEmployeesByDepartment reads each record and CountEmployee picks the one tally it belongs
 * to; CountOf reads a tally back.
 */
#include "codelists/engine/DepartmentCounts.h"

#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::codelists {

void IncrementDepartmentCount(TDepartmentCount& counts, std::int32_t department) { ++counts[department]; }

void CountEmployee(TDepartmentCounts& counts, std::uint8_t status, std::uint8_t cancel_flag,
                   std::int32_t department) {
  // The status is tested before the cancellation byte: status 30 with flag 1 is still in the
  // headcount, while status 20 with flag 1 is cancelled and with flag 2 out of the headcount.
  if (status <= 10 || status == 30) {
    IncrementDepartmentCount(counts.in_headcount, department);
  } else if (cancel_flag == 1) {
    IncrementDepartmentCount(counts.cancelled, department);
  } else {
    IncrementDepartmentCount(counts.out_of_headcount, department);
  }
}

TDepartmentCounts CountEmployeesByDepartment(const master::TExtObjectListKmen& employees) {
  TDepartmentCounts counts;
  for (int i = 0; i < employees.Count(); ++i) {
    auto* e = static_cast<master::Type_Kmen_obj*>(employees.Items(i));
    int error = 0;
    const std::int32_t department = core::ValInt(e->ItemText("Y1b"), error);
    // A department text that does not read as a number is counted under department 0, so the
    // employee is not lost from the totals.
    CountEmployee(counts, e->WorkStatus(), e->CancelFlag(), error == 0 ? department : 0);
  }
  return counts;
}

int CountOf(const TDepartmentCount& counts, std::int32_t department) {
  const auto it = counts.find(department);
  return it == counts.end() ? 0 : it->second;
}

}  // namespace pel::codelists
