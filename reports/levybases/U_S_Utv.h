#pragma once
// Reports 57 and 109 "Sociální a zdravotní pojištění": the month's social
// and health insurance bases and levies by cost centre (report 109 also
// split into blue-collar "D " and white-collar "TH" lines), with the
// company totals. The rows are the cost centres of the table built from
// the employees (CostCentreLevies.h), not the employees themselves.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "reports/levybases/CostCentreLevies.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::levybases {

// In the report: an employee of the list (VfPos not -1) with a health
// insurer.
[[nodiscard]] bool CostCentreEmployeeTest(master::Type_Kmen_obj& employee);

class TUtvTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  explicit TUtvTableIndexFilter(TCostCentreReport report = TCostCentreReport::kAll57);
  ~TUtvTableIndexFilter() override;

  // What the table takes of an employee in the report month.
  [[nodiscard]] TCostCentreEmployee EmployeeOf(master::Type_Kmen_obj& employee);
  // The table of the filter's employee list (current index list).
  void BuildCostCentreTable();
  // One row per printed cost centre (centre 0 is left out), the cells in
  // the order of the report's columns.
  [[nodiscard]] std::vector<std::vector<std::string>> Rows() const;

  TCostCentreReport Report;
  int Month = 0;
  int Year = 0;
  TCentreTables Tables;
  // Report 57 with P325: the centres' names.
  std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments;
};

void BuildCostCentreLayout57(std::ostream& out);
void BuildCostCentreLayout109(std::ostream& out);
// Columns, layout, rows and header parameters of a job over the filled,
// built filter.
void PrepareCostCentreJob(printtemplates::TExtKovraSes& job, TUtvTableIndexFilter& view);

void RunCostCentreLevies57();
void RunCostCentreLevies109();
void FreeCostCentreLevies();

}  // namespace pel::reports::levybases
