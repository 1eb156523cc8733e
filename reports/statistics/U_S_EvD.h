#pragma once
// Report 30 "Evidence odpracované doby": for each chosen employee and a range
// of months of the processing year the worked days and hours, overtime and
// holiday hours, leave, sickness and other obstacles to work, with the
// totals of each department and of the company.

#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kEvDQuantities = 11;
using TEvDSums = std::array<double, kEvDQuantities>;

// The quantities' columns, their department and company sums (1-11 at
// [i - 1]), shared with the layout builder.
[[nodiscard]] const std::array<const char*, kEvDQuantities>& EvDQuantityColumns();
[[nodiscard]] const std::array<std::string, kEvDQuantities>& EvDDepartmentSumColumns();
[[nodiscard]] const std::array<std::string, kEvDQuantities>& EvDCompanySumColumns();
void BuildEvDLayout(std::ostream& out);

// Not skipped by the loader, with actual working time in the range.
[[nodiscard]] bool AcceptEvDEmployee(master::Type_Kmen_obj& e);

// "Evidence odpracované doby za období 01-03/2026".
[[nodiscard]] std::string EvDPeriodText(int first, int last, int year);

class EvOdprDTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  EvOdprDTTableIndexFilter();
  ~EvOdprDTTableIndexFilter() override;

  // Quantity 1-11 of an employee in month m, and summed over the range.
  [[nodiscard]] double MonthQuantity(master::Type_Kmen_obj& e, int index, int month);
  [[nodiscard]] double Quantity(master::Type_Kmen_obj& e, int index);

  // The department and company sums up to each row of a list, in its
  // order; the sum columns of a row read them, so the report engine may ask
  // for a row as often as it likes.
  void ComputeSums(int list);

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  int FirstMonth = 1;
  int LastMonth = 1;

 private:
  std::vector<TEvDSums> department_sums_;
  std::vector<TEvDSums> company_sums_;
  int sums_list_ = -2;
};

// Columns, layout and parameters of a job over a filled view.
void PrepareEvDJob(printtemplates::TExtKovraSes& job, EvOdprDTTableIndexFilter& view, int year);

void RunWorkedTimeReport();
void FreeWorkedTimeReport();

}  // namespace pel::reports
