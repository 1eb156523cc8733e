#pragma once
// Report 62 over a range of months by tariff class and tariff grade:
// variant 1 "Přehled mzdových prostředků dle tarifních tříd a tarifních
// stupňů" (a line per class and grade with the average converted
// headcount, the paid wages, the personal evaluation, the bonuses and
// their total), variant 2 the table of the average converted headcount by
// grade 1 to 12 and class 1 to 12.

#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

// The unit's own view and job, apart from those of the same names of the
// tariff-grade report.
namespace pel::reports::classgrade {

inline constexpr int kTariffCells = 20;    // classes and grades; 20 also holds the months without one
inline constexpr int kHeadcountTable = 12;  // classes and grades of the variant-2 table

// The four sums of one class and grade (or of the organisation).
struct TClassGradeSums {
  double heads = 0, paid = 0, evaluation = 0, bonuses = 0;
  [[nodiscard]] bool Empty() const { return heads == 0 && paid == 0 && evaluation == 0 && bonuses == 0; }
  void Add(const TClassGradeSums& s);
};

// Index 0 unused, so that a class and a grade are their own indices.
struct TClassGradeTables {
  std::array<std::array<TClassGradeSums, kTariffCells + 1>, kTariffCells + 1> cells{};  // [class][grade]
  TClassGradeSums organisation;
  std::array<double, kHeadcountTable + 1> class_heads{};
};

// The class or grade a month counts under: 0 (none) becomes 20; a value
// that does not fit a byte stops the run.
[[nodiscard]] int TariffCell(std::int64_t value);

// The rows of the variant in the column order (variant 1 twelve cells, 2
// twenty-five); none for another variant.
[[nodiscard]] std::vector<std::vector<std::string>> ClassGradeRows(const TClassGradeTables& t, int variant,
                                                                  int months);

[[nodiscard]] int WageFundsByClassGradeVariant();
void BuildWageFundsByClassGradeLayout(std::ostream& out);

[[nodiscard]] bool WageFundsByClassGradeEmployeeTest(master::Type_Kmen_obj& e);

class PrTarStTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PrTarStTTableIndexFilter();
  ~PrTarStTTableIndexFilter() override;

  // Kind 1 the converted headcount, 2 the paid wages of set A, 3 the
  // personal evaluation, 4 the bonuses, 5 the paid wages of set B; 0 for
  // any other kind.
  [[nodiscard]] double EmployeeMonthAmount(master::Type_Kmen_obj& e, int kind, int month);
  // Variant 1: every employee-month at a class and grade 1 to 20.
  void GatherFundsByClassGrade(int list = -1);
  // Variant 2: the converted headcount at classes and grades 1 to 12.
  void GatherHeadcountByClassGrade(int list = -1);

  int Variant = 1;
  int FirstMonth = 1;
  int LastMonth = 1;
  TClassGradeTables Tables;
};

class PrTarStTKovraSes : public printtemplates::TExtKovraSes {
 public:
  PrTarStTKovraSes(printtemplates::TLayoutBuilder builder, PrTarStTTableIndexFilter& view);
  ~PrTarStTKovraSes() override;
  void CollectRows(int list) override;

 private:
  PrTarStTTableIndexFilter& view_;
};

// Columns, layout, rows and parameters; false (after its message) when no
// row came.
bool PrepareWageFundsByClassGradeJob(PrTarStTKovraSes& job, int year);

void RunWageFundsByClassGrade();
void FreeWageFundsByClassGrade();

}  // namespace pel::reports::classgrade
