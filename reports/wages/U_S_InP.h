#pragma once
// "Inventura platů": the contractual monthly salaries of the employees by
// department, each department on its own page with its total. Reads the
// master records only (with the department list and the job-function code
// list), not payroll results.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The salary the inventory shows: "Y12a" of a main or secondary employment
// on a monthly salary ("Y4c" 0) whose actual weekly hours "Y5a" differ from
// the legal "Y5b", scaled from the actual to the legal week (the salary of
// a full week), halves to the even neighbour; "Y12a" itself for the salary
// kinds 0 and 2; else 0.
[[nodiscard]] std::int64_t InventoryMonthlyWage(master::Type_Kmen_obj& employee);

// "Y2f" + "/" + "Y2g", both trimmed.
[[nodiscard]] std::string BirthNumberText(master::Type_Kmen_obj& employee);

class InvPlatuTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  InvPlatuTTableIndexFilter();
  ~InvPlatuTTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments;
  std::unique_ptr<payrolldata::TExtObjectListExtMzdyCis> Functions;

 private:
  // The department total up to each row, built on first use: the engine
  // may ask a row's value more than once or out of order.
  [[nodiscard]] std::int64_t DepartmentSumAt(int row, int list);
  std::vector<std::int64_t> sums_;
  int sums_list_ = -2;
};

// The layout builder (the "InvP_Pts" unit).
void BuildSalaryInventoryLayout(std::ostream& out);

// Columns, layout and header parameters of a job over a loaded view.
void PrepareSalaryInventoryJob(printtemplates::TExtKovraSes& job);

// The run and free procedures of report number 104.
void RunSalaryInventoryReport();
void FreeSalaryInventoryReport();

}  // namespace pel::reports
