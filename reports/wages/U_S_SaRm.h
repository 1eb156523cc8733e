#pragma once
// Report 138: the gross wage paid to every employee in each month of the
// processed year up to the processed month, with the employee's average
// over the months he has a payroll sheet in, his base pay and personal
// evaluation; grouped by employee category and department, with the sums
// and averages of each and of the organisation.
//
// The gross-wage rule and the employee order live here for the quarter
// overviews as well (reports 139 and 140).

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "master/kmen/kmen_fwd.h"
#include "reports/frame/report_fwd.h"
#include "reports/wages/PaidWagesFilter.h"

namespace pel::reports {

// The master items the paid-wage overviews read by code.
inline constexpr int kPaidWagesNameCode = 376;
inline constexpr int kPaidWagesDepartmentCode = 1;
inline constexpr int kPaidWagesCategoryCode = 32;
inline constexpr int kPaidWagesBasePayCode = 53;
inline constexpr int kPaidWagesEvaluationCode = 54;

// Whether the employee has a payroll sheet in month m of the processed year.
[[nodiscard]] bool HasPaidWageSheet(const master::Type_Kmen_obj& e, int month);
// The gross wage of month m: the wage-sheet items 10 to 70, 74 to 76, 79,
// 86, 87, 90 and 93 of the month's sheet; 0 without a sheet.
[[nodiscard]] std::int64_t PaidGrossWage(master::Type_Kmen_obj& e, int month);
// total / months, halves to the even crown; 0 for no months.
[[nodiscard]] std::int64_t PaidWageAverage(double total, double months);
// By category, department (both as six digits) and name trimmed, in the
// Czech order of texts; each employee's key is made once.
void SortByCategoryDepartmentName(master::TExtObjectListKmen& list, int index_list);
// Rounding and the text of a whole number cell.
bool PaidWageCell(std::int64_t v, double& value, std::string& text);

// Runs an overview of the year's paid wages up to the company's month into
// `job`: its view (of the overview's kind) reads the employees of `rows` by
// category, department and name with their sheets of those months; then
// `prepare` gives the job its columns and header for the year and month.
void RunPaidWagesOverview(std::unique_ptr<printtemplates::TExtKovraSes>& job,
                          const std::function<void(std::ostream&)>& layout,
                          const std::function<std::unique_ptr<tableview::TExtTableIndexFilter>()>& make_view,
                          const core::TItemFilter& rows,
                          const std::function<void(printtemplates::TExtKovraSes&, int year, int month)>& prepare);

namespace sarm {

// Per row: the gross wage of months 1..12, the employee's gross wage of the
// months covered and his number of months with a payroll sheet.
inline constexpr std::size_t kValues = 14;

class TTPlusWTableIndexFilter : public TPaidWagesFilter<kValues> {
 public:
  TTPlusWTableIndexFilter();
  ~TTPlusWTableIndexFilter() override;
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

 private:
  [[nodiscard]] TSums::TValues Facts(master::Type_Kmen_obj& e) const override;
};

}  // namespace sarm

// The first payroll-sheet position of the year is set.
[[nodiscard]] bool PaidWagesByMonthRowFilter(core::TObject* item, int index);

void BuildPaidWagesByMonthLayout(std::ostream& out);
// Columns, layout and header parameters of a job over the filter.
void PreparePaidWagesByMonthJob(printtemplates::TExtKovraSes& job, int year, int month);

void RunPaidWagesByMonthReport();
void FreePaidWagesByMonthReport();

}  // namespace pel::reports
