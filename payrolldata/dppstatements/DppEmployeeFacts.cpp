/*
 * Turns an employee's master record, the company parameters and the installed company period into
 * plain fact structures for the DPP statement code. The filter and the comparison each have an
 * overload here that takes live records, gathers the facts and hands them to the overload working
 * on facts alone. The rules therefore stay there, and this code decides just which item feeds
 * which fact. The employee is taken by non-const reference throughout, and the month's income
 * depends on wage lists loaded beforehand.
 */
#include "payrolldata/dppstatements/DppEmployeeFacts.h"

#include <cmath>

#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/Type_Param_obj.h"
#include "base/files/CompanyPeriod.h"
#include "payrolldata/wagelist/U_KmenMzl.h"
#include "records/builtin/U_Staty.h"

namespace pel::payrolldata {

namespace {

// The company period installed, or 0/0 while none is.
void ProcessingPeriod(int& year, int& month) {
  // Without a period both values are 0, which later makes the month's income 0 and puts the period
  // before the first statement month, so the filter refuses the employee.
  params::ICompanyPeriod* period = params::CompanyPeriod();
  year = period ? period->PeriodYear() : 0;
  month = period ? period->PeriodMonth() : 0;
}

int Byte(master::Type_Kmen_obj& e, int code) { return static_cast<int>(e.ItemValueByCode(code, 0)); }

}  // namespace

// Month 0, which stands for no installed period, ends here with 0 before the wage lists are
// touched. Tables that exist are not enough: SpecMzl must also be 2.
double DppMonthIncome(master::Type_Kmen_obj& employee, int month) {
  // The wage-list reader reports an internal error for an employee whose
  // lists were never loaded; such an employee has no income to show.
  if (month < 1 || month > 12 || !WageListTablesOrNull(employee) || employee.SpecMzl != 2) return 0;
  return WageListValueByCode(employee, month, 1, 177, 5008, 0);
}

DppEmployeeFacts DppEmployeeFactsOf(master::Type_Kmen_obj& employee) {
  DppEmployeeFacts f;
  ProcessingPeriod(f.processing_year, f.processing_month);
  f.relation_kind = Byte(employee, 19);
  f.status = Byte(employee, 47);
  f.start_date = employee.ItemDateByCode(41, 0, true);
  f.end_date = employee.ItemDateByCode(636, 0, true);
  f.month_income = DppMonthIncome(employee, f.processing_month);
  return f;
}

DppMasterFacts DppMasterFactsOf(master::Type_Kmen_obj& employee) {
  DppMasterFacts f;
  ProcessingPeriod(f.processing_year, f.processing_month);
  f.surname = employee.ItemTextByCode(377, 0);
  f.first_name = employee.ItemTextByCode(378, 0);
  f.birth_date = employee.ItemDateByCode(6, 0, true);
  f.birth_number = employee.ItemTextByCode(2995, 0);
  f.woman = Byte(employee, 10) != 0;
  f.birth_surname = employee.ItemTextByCode(259, 0);
  // Read by key and not by code, for the reason given in the header; the value is narrowed to the
  // 16 bits that the statement's insurer code has.
  f.insurer = static_cast<std::uint16_t>(employee.ItemValue(kMasterInsurerKey));
  f.foreigner_kind = Byte(employee, 14);
  f.citizenship = employee.ItemTextByCode(261, 0);
  f.place_of_birth = employee.ItemTextByCode(260, 0);
  f.start_date = employee.ItemDateByCode(41, 0, true);
  f.end_date = employee.ItemDateByCode(636, 0, true);
  f.dpp_code = records::ActivityTypeCodeChar(employee.ItemText(kMasterActivityTypeKey));
  f.month_income = DppMonthIncome(employee, f.processing_month);
  f.employee_id = employee.EmployeeId();
  f.personal_number = core::TrimSpaces(employee.ItemTextByCode(2, 0));
  // Both items 12 and 13 must hold more than blanks. If one is missing, BuildDppStatement leaves
  // the statement's birth number empty instead of writing a partial one.
  f.birth_number_complete =
      !core::TrimSpaces(employee.ItemTextByCode(12, 0)).empty() && !core::TrimSpaces(employee.ItemTextByCode(13, 0)).empty();
  f.registration_date = employee.m().date(master::kmen::DATUMPRIHLSP);
  return f;
}

DppCompanyFacts DppCompanyFactsOf(params::Type_Param_obj& company) {
  DppCompanyFacts f;
  f.office = static_cast<int>(company.ItemValue("P059"));
  f.name = company.ItemText("P001");
  // The item arrives as a floating-point value, so it is rounded to the nearest whole number; a
  // plain cast would turn 1233.9999 into 1233.
  f.company_id = static_cast<std::int32_t>(std::llround(company.ItemValue("P002")));
  f.variable_symbol = company.ItemText("P088");
  return f;
}

bool IsDppStatementEmployee(master::Type_Kmen_obj& employee) {
  return IsDppStatementEmployee(DppEmployeeFactsOf(employee));
}

// The returned lines can be dropped because the overload on facts has already stored them, with
// the difference flags, in the statement.
bool CompareWithMasterAndParameters(Type_VpDpp_obj& statement, const Type_VpDppHeader_obj& header,
                                    params::Type_Param_obj& company) {
  master::Type_Kmen_obj* employee = statement.GetLinkedRecord();
  if (!employee) return false;
  (void)CompareWithMasterAndParameters(statement, header, DppCompanyFactsOf(company), DppMasterFactsOf(*employee));
  return true;
}

}  // namespace pel::payrolldata
