#pragma once
// Report 136 "Stravenky - podpisová listina": every deduction of the month
// of the company's meal-voucher kind ("P302") as a line with the employee,
// the number of vouchers, the amount and a line to sign on; in five
// orders, three of them grouped by department or cost centre with the
// group's sums, two of those a page per group; the organisation's totals
// at the end.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::deductionlists {

// The five orders of the sort choice.
[[nodiscard]] const std::vector<std::string>& MealVoucherSortLines();
// The deduction list's sort number of an order: 3 by name, 6 by
// department, 13 by cost centre.
[[nodiscard]] int MealVoucherSortNumber(int sort_line);

// What a deduction of the month gives the list.
struct TMealVoucherDeduction {
  std::int32_t department = 0;   // "Y1b"
  std::int32_t cost_centre = 0;  // "Y59b"
  std::string personal_number;   // "Y1a"
  std::string name;              // "JmenoTituly"
  std::string vouchers;          // "sCisD", printed as it stands
  double amount = 0;             // "sSraz"
  int kind = 0;                  // "sDruh"
};

// The cells of the lines in column order (the group column, "Y1a",
// "JmenoTituly", "sCisD", "sSraz", the group's and the report's sums of
// vouchers and amounts). The group sums restart where the department (or
// cost centre) changes from one deduction to the next, whatever their
// kinds; only deductions of `meal_kind` make lines. Sums are 32-bit:
// core::RangeError when one would leave the range.
[[nodiscard]] std::vector<std::vector<std::string>> BuildMealVoucherLines(
    const std::vector<TMealVoucherDeduction>& deductions, int sort_line, int meal_kind);

class TStravPodTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  // The month's deductions in list order.
  [[nodiscard]] std::vector<TMealVoucherDeduction> Deductions();
};

void BuildMealVoucherSignatureLayout(std::ostream& out, int sort_line);

// The columns, layout, lines and header parameters of a job over a filter
// whose deductions are loaded.
void PrepareMealVoucherJob(printtemplates::TExtKovraSes& job, TStravPodTableIndexFilter& filter, int sort_line,
                           int meal_kind);

void RunMealVoucherSignatureList();
void FreeMealVoucherSignatureList();

}  // namespace pel::reports::deductionlists
