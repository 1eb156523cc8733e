/*
 * Turns an employee's master record into plain structs by reading its items by number, so that
 * later checks work on values instead of the record. The check on a notice follows its link to the
 * employee, gathers the facts and passes them to the overload that decides.
 */
#include "payrolldata/foreignnotices/ForeignEmployeeFactsOf.h"

#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"

namespace pel::payrolldata {

ForeignEmployeeFacts ForeignEmployeeFactsOf(master::Type_Kmen_obj& employee) {
  ForeignEmployeeFacts f;
  // Without a company period both processing fields keep their defaults.
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
    f.processing_year = period->PeriodYear();
    f.processing_month = period->PeriodMonth();
  }
  f.status = static_cast<int>(employee.ItemValueByCode(47, 0));
  f.foreigner_kind = static_cast<int>(employee.ItemValueByCode(14, 0));
  f.citizenship = employee.ItemTextByCode(261, 0);
  f.flag_1694 = employee.ItemValue(kMasterTemporaryProtectionKey) != 0 ? 1 : 0;
  f.byte_19 = static_cast<int>(employee.ItemValueByCode(19, 0));
  f.start_date = employee.ItemDateByCode(41, 0, true);
  f.end_date = employee.ItemDateByCode(636, 0, true);
  return f;
}

ForeignNoticeEmployee ForeignNoticeEmployeeOf(master::Type_Kmen_obj& employee) {
  ForeignNoticeEmployee n;
  n.employee_id = employee.EmployeeId();
  n.birth_number = core::TrimSpaces(employee.ItemTextByCode(2995, 0));
  n.birth_number_complete =
      !core::TrimSpaces(employee.ItemTextByCode(12, 0)).empty() && !core::TrimSpaces(employee.ItemTextByCode(13, 0)).empty();
  const std::string education = employee.ItemTextByCode(1624, 0);
  // Only the first character counts as the education code; an empty text gives 0, which also
  // avoids storing a character that is not there.
  n.required_education = education.empty() ? 0 : education[0];
  return n;
}

bool StartsAndEndsInSamePeriod(const Type_NastVystCiz_obj& notice) {
  master::Type_Kmen_obj* employee = notice.GetLinkedRecord();
  // A notice without a linked employee answers false.
  return employee && StartsAndEndsInSamePeriod(ForeignEmployeeFactsOf(*employee));
}

}  // namespace pel::payrolldata
