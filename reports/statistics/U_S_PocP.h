#pragma once
// Report 58 "Počet pracovníků": the company's workers over a range of months
// of the processing year, by department and, within it, by wage-composition
// category (KD_SkladbaMzd 0-20): average and last-day headcounts, those
// outside the headcount, the employees with reduced work capacity, hours,
// wages and other personal costs, with department and company totals and a
// company table by category.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kPocPColumns = 18;
inline constexpr int kPocPCategories = 21;

// Columns 1-18 of one cell at [column - 1]; column 1 is the category.
using TPocPCell = std::array<double, kPocPColumns>;

// One department of the report, in the order the sorted list met it.
struct TPocPDepartment {
  // The department number right-aligned in 6 characters.
  std::string label;
  std::array<TPocPCell, kPocPCategories> cells{};
};

// ---- what the layout builder and the run share ----
[[nodiscard]] const std::array<std::string, kPocPColumns>& PocPCellColumns();        // "_PoleUtv1"..
[[nodiscard]] const std::array<std::string, kPocPColumns>& PocPDepartmentColumns();  // "_PoleCUtv1"..
[[nodiscard]] const std::array<std::string, kPocPColumns>& PocPCompanyColumns();     // "_Pole1"..
// "_KatPrac" + row and column padded with R and S to two characters.
[[nodiscard]] std::string PocPCategoryColumn(int row, int column);
// Rows of the company table by category (0-21) and the paging answer.
[[nodiscard]] int PocPCategoryRowCount();
void SetPocPCategoryRowCount(int rows);
[[nodiscard]] bool PocPPageByDepartment();
void SetPocPPageByDepartment(bool on);
void BuildPocPLayout(std::ostream& out);

// The employees the report reads: with a first wage list, not skipped by
// the loader.
[[nodiscard]] bool AcceptPocPEmployee(master::Type_Kmen_obj& e);

// The printed form of a value of column 1-18: whole numbers rounded to the
// even neighbour, the others with two decimals.
[[nodiscard]] std::string PocPColumnText(int column, double value);

class TPocPTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TPocPTableIndexFilter();
  ~TPocPTableIndexFilter() override;

  // All eighteen columns of an employee-month, its headcount class and
  // item reads taken once.
  [[nodiscard]] TPocPCell EvaluateMonth(master::Type_Kmen_obj& e, int month);
  // Over the view's current list in its order (department, then personal
  // number): every employee-month into its department's cell and the
  // company's, then the company table by category.
  void Accumulate();

  // The processing year and the range of months.
  std::int16_t Year = 0;
  int FirstMonth = 1;
  int LastMonth = 1;

  // Grown as departments come: a company of any number of departments is
  // counted whole.
  std::vector<TPocPDepartment> Departments;
  std::array<TPocPCell, kPocPCategories> Company{};
  std::vector<TPocPCell> CategoryRows;

  [[nodiscard]] int MonthCount() const { return LastMonth >= FirstMonth ? LastMonth - FirstMonth + 1 : 1; }
};

// Turns the view's tables into the report's rows: a row per department and
// category that holds something, the running department and company
// totals beside it, and the company table by category.
class PocPTKovraSes : public printtemplates::TExtKovraSes {
 public:
  PocPTKovraSes(printtemplates::TLayoutBuilder builder, TPocPTableIndexFilter& view);
  ~PocPTKovraSes() override;
  void CollectRows(int start) override;

 private:
  TPocPTableIndexFilter& view_;
};

// Columns, layout, rows and parameters of a job over an accumulated view.
void PreparePocPJob(PocPTKovraSes& job);
// "Počet pracovníků za období 01 - 03/2026".
[[nodiscard]] std::string PocPPeriodText(int first, int last, int year);

void RunHeadcountReport();
void FreeHeadcountReport();

}  // namespace pel::reports
