#pragma once
// Report 63 "Přehled o průměrných příjmech dle tarifních stupňů": over a
// range of months the wage funds, the average converted headcount and the
// average monthly earnings by tariff grade 1 to 20, by department or for the
// whole organisation, all employees together (THP) or split into THP and D
// by the major group of each month's KZAM code.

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

// Wages and converted headcounts summed over employee-months, THP and D.
struct TGradeSums {
  double wages_thp = 0, heads_thp = 0, wages_d = 0, heads_d = 0;
  [[nodiscard]] bool Empty() const { return wages_thp == 0 && heads_thp == 0 && wages_d == 0 && heads_d == 0; }
  void Add(bool thp, double wages, double heads);
};

inline constexpr int kTariffGrades = 20;

// One department block (or the organisation's single block); index 0 of the
// grade arrays is unused so that a grade is its own index.
struct TGradeRow {
  std::array<std::string, kTariffGrades + 1> department_labels{};
  std::array<std::string, kTariffGrades + 1> grade_labels{};
  std::array<TGradeSums, kTariffGrades + 1> grades{};
  TGradeSums total;
};

struct TGradeTables {
  std::vector<TGradeRow> rows;  // as many as the company has department blocks
  std::array<TGradeSums, kTariffGrades + 1> grade_totals{};
  TGradeSums organisation;
};

// A used grade of the report's end: sums over the months and the monthly
// average per converted employee.
struct TGradeSummaryLine {
  int grade = 0;
  double wages_thp = 0, wages_d = 0, heads_thp = 0, heads_d = 0;
  double average = 0;
};

// True for the variants that split THP and D (2 and 7).
[[nodiscard]] bool GradeSplitVariant(int variant);
// The worker category of a month: 1 in variants 1 and 6, the KZAM major group
// in 2 and 7, `previous` otherwise.
[[nodiscard]] int GradeWorkerCategory(int variant, std::int32_t kzam, int previous);
// The grades holding something, ascending.
[[nodiscard]] std::vector<TGradeSummaryLine> GradeSummary(const TGradeTables& t, int variant);
// The rows of the report in the column order (140 cells), one per block and
// grade holding something.
[[nodiscard]] std::vector<std::vector<std::string>> GradeRows(const TGradeTables& t, int variant, int months);

// The variant of the last run and its number of used grades, for the layout.
[[nodiscard]] int AvgEarningsByGradeVariant();
[[nodiscard]] int AvgEarningsByGradeUsed();
void BuildAvgEarningsByGradeLayout(std::ostream& out);

[[nodiscard]] bool AvgEarningsByGradeEmployeeTest(master::Type_Kmen_obj& e);

class PrTarStTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PrTarStTTableIndexFilter();
  ~PrTarStTTableIndexFilter() override;

  // Kind 1 the wage fund, 2 the converted headcount, of an employee in
  // month m; 0 for any other kind.
  [[nodiscard]] double EmployeeMonthValue(master::Type_Kmen_obj& e, int kind, int month);
  // Every employee-month of the view's list into the tables, then the
  // summary of the used grades.
  void GatherGradeTotals(int list = -1);

  int Variant = 1;
  int FirstMonth = 1;
  int LastMonth = 1;
  TGradeTables Tables;
  std::vector<TGradeSummaryLine> Summary;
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
// employee-month fits.
bool PrepareAvgEarningsByGradeJob(PrTarStTKovraSes& job, int year);

void RunAvgEarningsByGrade();
void FreeAvgEarningsByGrade();

}  // namespace pel::reports
