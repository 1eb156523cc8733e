#pragma once
// Report 68 "Podklad pro rozúčtování náhrad": for the processed month each
// employee's sum of wage compensations and similar amounts with his cost
// performance code, so that accounting can allocate them; department
// subtotals and the company total.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The compensations of the month ("P125" 18 counts the scholarships too).
[[nodiscard]] std::int64_t CompensationSumOfMonth(master::Type_Kmen_obj& e, int month, bool with_scholarships);
// Contract employees (kind of activity 8) are no one's to allocate.
[[nodiscard]] bool CompensationAllocationRowFilter(master::Type_Kmen_obj& e);
// The item legend of the heading.
[[nodiscard]] std::string CompensationItemLegend(bool with_scholarships);

class RNahradTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  RNahradTTableIndexFilter();
  ~RNahradTTableIndexFilter() override;
  int Month = 1;
  bool WithScholarships = false;
  std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments;
};

// The report's lines in list order: department text, personal number,
// name, performance code, the sum, the department's and the company's
// running sums; employees with nothing to allocate get none.
[[nodiscard]] std::vector<std::vector<std::string>> CompensationLines(RNahradTTableIndexFilter& view, int list);

class RNahradTKovraSes : public printtemplates::TExtKovraSes {
 public:
  RNahradTKovraSes(printtemplates::TLayoutBuilder builder, RNahradTTableIndexFilter& view);
  void CollectRows(int list) override;

 private:
  RNahradTTableIndexFilter& view_;
};

void BuildCompensationAllocationLayout(std::ostream& out);
[[nodiscard]] bool CompensationAllocationPaging();
// Columns, layout, lines and parameters; false (after its message) when
// nobody has anything to allocate.
bool PrepareCompensationAllocationJob(RNahradTKovraSes& job);

void RunCompensationAllocationReport();
void FreeCompensationAllocationReport();

}  // namespace pel::reports
