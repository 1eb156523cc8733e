#include "reports/payslips/PayslipEmployeeTest.h"

#include "master/kmen/Type_Kmen_obj.h"
#include "params/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/wagelist/U_KmenMzl.h"

namespace pel::reports {

namespace {

constexpr PayslipTestedItems kTestedItems[] = {
    {"MzlHo", 5010, 0, 14, 15},  {"MzlHo", 5008, 1, 1, 96}, {"MzlHo", 5008, 1, 99, 99},
    {"MzlHo", 5008, 1, 107, 108}, {"MzlHo", 5009, 2, 1, 90}, {"MzlPD", 5006, 3, 14, 15},
    {"MzlKD", 5007, 3, 1, 6},    {"MzlKD", 5007, 3, 15, 15},
};

std::int32_t& FilterEmployee() {
  struct TState {
    std::int32_t id = kNoRowFilterEmployee;
  };
  return params::CurrentAppContext().LayerState<TState>().id;
}

// The checks before the wage sheet: a record, not removed, within the
// restriction.
bool MayPass(const master::Type_Kmen_obj* employee) {
  if (employee == nullptr || employee->VfPos() == -1) return false;
  const std::int32_t only = FilterEmployee();
  return only < 0 || only == employee->EmployeeId();
}

template <typename NonZero>
bool AnyTestedItem(NonZero non_zero) {
  // The annual close (month 13) has no wage sheet of its own, so nobody
  // has anything in it; asking the sheets for it would be out of range.
  const int month = params::CompanyParams().GetMonth();
  if (month < 1 || month > 12) return false;
  for (const PayslipTestedItems& run : kTestedItems)
    for (int item = run.first; item <= run.last; ++item)
      if (non_zero(month, run, item)) return true;
  return false;
}

}  // namespace

std::span<const PayslipTestedItems> PayslipTestedItemTable() { return kTestedItems; }

void SetRowFilterEmployee(std::int32_t employee_id) { FilterEmployee() = employee_id; }
std::int32_t RowFilterEmployee() { return FilterEmployee(); }

bool PayslipEmployeeTest(master::Type_Kmen_obj* employee) {
  if (!MayPass(employee)) return false;
  return AnyTestedItem([&](int month, const PayslipTestedItems& run, int item) {
    return payrolldata::HasWageListValueInMonths(*employee, month, month, run.slot, item, {}, run.sheet, 0);
  });
}

bool WageDataRowFilter(master::Type_Kmen_obj* employee) {
  if (!MayPass(employee)) return false;
  return AnyTestedItem([&](int month, const PayslipTestedItems& run, int item) {
    return payrolldata::HasWageListIntegerInMonths(*employee, month, month, run.slot, item, run.code, 0);
  });
}

}  // namespace pel::reports
