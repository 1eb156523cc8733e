#pragma once
// "Přehled platů dle KZam": the contractual monthly salaries in three
// classes by the first digit of the job classification (white-collar,
// blue-collar, others), each class on its own page, highest salary first.
// Reads the master records only.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// 0 for the major groups 1-4, 1 for 5-9, 2 otherwise (a missing code too).
[[nodiscard]] int KzamClassOf(master::Type_Kmen_obj& employee);
// "THP pracovníci", "Dělníci" or "Ostatní".
[[nodiscard]] std::string KzamClassText(master::Type_Kmen_obj& employee);
// "Y12a" for a monthly salary ("Y4c" 0), else 0.
[[nodiscard]] std::int64_t ContractualMonthlyWage(const master::Type_Kmen_obj& employee);
// The order of sort 28 by that salary: class, then the highest salary first.
[[nodiscard]] int CompareByClassAndSalary(core::TObject* a, core::TObject* b);

class PrehledPlatuTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

void BuildSalaryOverviewLayout(std::ostream& out);
void PrepareSalaryOverviewJob(printtemplates::TExtKovraSes& job);

// The run and free procedures of report number 105.
void RunSalaryOverviewReport();
void FreeSalaryOverviewReport();

}  // namespace pel::reports
