#pragma once
// Report 154 "Přehled o průměrných příjmech dle kategorie zúčtování": over a
// range of months the wage funds, the average converted headcount and the
// average monthly earnings by the employee's accounting category, per
// department or for the whole organisation.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// A stretch of consecutive employees of one category within a block.
struct TCategoryRun {
  std::string department_label, category_label;
  double wages = 0, heads = 0;
};

// A department block (or the organisation's only one) with its totals.
struct TCategoryBlock {
  std::vector<TCategoryRun> runs;
  double wages = 0, heads = 0;
};

// As many blocks and runs as the company has.
struct TCategoryTables {
  std::vector<TCategoryBlock> blocks;
  double wages = 0, heads = 0;
};

// The rows of the report in the column order (eleven cells), one per run
// holding something.
[[nodiscard]] std::vector<std::vector<std::string>> CategoryRows(const TCategoryTables& t, int months);

// Whether the last run printed by department, for the layout.
[[nodiscard]] bool AvgEarningsByCategoryByDepartment();
void BuildAvgEarningsByCategoryLayout(std::ostream& out);

[[nodiscard]] bool AvgEarningsByCategoryEmployeeTest(master::Type_Kmen_obj& e);

class PrKZAM2TTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PrKZAM2TTableIndexFilter();
  ~PrKZAM2TTableIndexFilter() override;

  // Kind 1 the wage fund, 2 the converted headcount, of an employee in a
  // month of employment with an actual working-time fund; 0 otherwise.
  [[nodiscard]] double EmployeeMonthValue(master::Type_Kmen_obj& e, int kind, int month);
  // Every employee of the view's list over the months into the tables.
  void GatherCategoryTotals(int list = -1);

  bool ByDepartment = true;
  int FirstMonth = 1;
  int LastMonth = 1;
  TCategoryTables Tables;
};

class PrKZAM2TKovraSes : public printtemplates::TExtKovraSes {
 public:
  PrKZAM2TKovraSes(printtemplates::TLayoutBuilder builder, PrKZAM2TTableIndexFilter& view);
  ~PrKZAM2TKovraSes() override;
  void CollectRows(int list) override;

 private:
  PrKZAM2TTableIndexFilter& view_;
};

// Columns, layout, rows and parameters; false (after its message) when no
// row came.
bool PrepareAvgEarningsByCategoryJob(PrKZAM2TKovraSes& job, int year);

void RunAvgEarningsByCategory();
void FreeAvgEarningsByCategory();

}  // namespace pel::reports
