#include "sickleave/records/ReconciliationFilters.h"

#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/reconciliation/U_RZD.h"

namespace pel::sickleave {
namespace {
namespace rzd = ::pel::payrolldata::rzd;

bool same_employee(int position, const core::TFilterValues& ids, const payrolldata::Type_RZD_obj& r) {
  return std::to_string(r.EmployeeId()) == core::TrimSpaces(ids.at(static_cast<std::size_t>(position)));
}

}  // namespace

bool YearChangeEmployeeFilter(master::Type_Kmen_obj& employee) { return employee.ItemByte("Y10d") != 40; }

bool ReconciliationByEmployeeFilter(int position, const core::TFilterValues& ids, core::TObject* item) {
  return same_employee(position, ids, *static_cast<payrolldata::Type_RZD_obj*>(item));
}

bool ReconciliationNoteFilter(int position, const core::TFilterValues& ids, core::TObject* item) {
  const auto& r = *static_cast<payrolldata::Type_RZD_obj*>(item);
  if (!same_employee(position, ids, r)) return false;
  const std::string note = core::TrimSpaces(r.Fields().text(rzd::POZNAMKA));
  return !note.empty() && note != "0";
}

}  // namespace pel::sickleave
