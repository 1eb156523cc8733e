#pragma once
// The employer's confirmation of income and outstanding wage claims for
// the labour office (report 163): the employee and the employer, then a
// table of the form's lines with one column per month of a chosen period of
// at most seven months, which may reach back into last year.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kUZamGridRows = 23;
inline constexpr int kUZamGridColumns = 7;
// The longest period the form has columns for.
inline constexpr int kUZamMaxMonths = 7;

// One month column: a month of this year or of last year's wage lists.
struct TUZamMonth {
  int month = 0;
  int year = 0;
  bool last_year = false;
};

// The months of the period from..to in order, last year's first.
[[nodiscard]] std::vector<TUZamMonth> LabourOfficeIncomeMonths(core::TYPOBDOBI from, core::TYPOBDOBI to,
                                                               int processed_year);
// The months from..to counted inclusively (0 or less when from lies after to).
[[nodiscard]] int PeriodMonthCount(core::TYPOBDOBI from, core::TYPOBDOBI to);
// The grid cell's column code: row 1..23, month column 1..7.
[[nodiscard]] constexpr int UZamGridCode(int row, int column) { return 60000 + 10 * (row - 1) + column; }

class UZamTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  void SetMonths(std::vector<TUZamMonth> months) { months_ = std::move(months); }
  [[nodiscard]] const std::vector<TUZamMonth>& Months() const { return months_; }
  // 60001 empties the grid and fills it for the row's employee; the grid
  // cells, the kind and the period of employment by code; others go to the
  // base.
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;
  void FillMonthGrid(master::Type_Kmen_obj& e);
  [[nodiscard]] const std::string& GridCell(int row, int column) const { return grid_[row - 1][column - 1]; }
  // The executions deducted in the month (year 1: last year's lists).
  [[nodiscard]] static std::int64_t ExecutionDeductions(master::Type_Kmen_obj& e, int month, int year);
  // The month's wage claims: the wage items that count less the employee's
  // insurance, tax and other deductions; 0 in a month the list marks.
  [[nodiscard]] static std::int64_t NetClaim(master::Type_Kmen_obj& e, int month, int year);
  [[nodiscard]] static std::string EmploymentKindText(master::Type_Kmen_obj& e);
  [[nodiscard]] static std::string EmploymentPeriodText(master::Type_Kmen_obj& e);

 private:
  std::vector<TUZamMonth> months_;
  std::array<std::array<std::string, kUZamGridColumns>, kUZamGridRows> grid_{};
};

// Whether the layout's line 4 names last year's insurance (the period
// crosses the year); set before the layout is built.
void SetLabourOfficeIncomeLayoutCrossesYear(bool crosses);
void BuildLabourOfficeIncomeConfirmationLayout(std::ostream& out);
// Columns, layout and parameters of a job over a loaded view whose months
// are set.
void PrepareLabourOfficeIncomeConfirmationJob(printtemplates::TExtKovraSes& job, bool crosses_year);

// Report 163.
void PrintLabourOfficeIncomeConfirmation();
void FreeLabourOfficeIncomeConfirmation();

}  // namespace pel::reports
