#pragma once
// Report 64 "Přehled o průměrných příjmech" by KZAM job code: over a range of
// months the wage funds per code of each month's wage list with the
// converted headcount (variant 1) or the hours worked (variant 3), and the
// average per code, by department or for the whole organisation.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// One group of the report (a department, or the organisation): its codes
// in ascending order with the two sums of each.
struct TKzamGroup {
  std::string name;
  std::vector<std::int32_t> codes;
  std::vector<double> wages;   // A
  std::vector<double> second;  // B: converted headcount or hours
  double total_wages = 0, total_second = 0;
};

// The groups and the organisation's totals; as many groups as the company
// has departments.
struct TKzamTables {
  std::vector<TKzamGroup> groups;
  double grand_wages = 0, grand_second = 0;

  // The position of a code in a group, inserted with zero sums when absent.
  std::size_t FindOrInsertKzamCode(std::size_t group, std::int32_t code);
  void Add(std::size_t group, std::int32_t code, double a, double b);
};

// The measure's base (1 or 3; 6 and 8 are the organisation-wide forms).
[[nodiscard]] int KzamBaseVariant(int variant);
// The working-time fund of a month: weekly hours × 4.348, whole.
[[nodiscard]] double KzamMonthlyFund(double weekly_hours);
// The rows of the report in the column order, one per code holding
// something, each with the final totals of its group and organisation.
[[nodiscard]] std::vector<std::vector<std::string>> KzamRows(const TKzamTables& t, int variant, int months,
                                                            double fund);
// " za období 01. - 03.2026" or " za období 03/2026".
[[nodiscard]] std::string KzamPeriodText(int first, int last, int year);

[[nodiscard]] int KzamVariant();
void BuildKzamEarningsLayout(std::ostream& out);

[[nodiscard]] bool KzamEmployeeTest(master::Type_Kmen_obj& e);

class PrKZAMTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PrKZAMTTableIndexFilter();
  ~PrKZAMTTableIndexFilter() override;

  // Kind 1 the wage fund, 2 the converted headcount, 3 the narrower fund,
  // 4 the hours, of an employee in month m.
  [[nodiscard]] double MonthMeasure(master::Type_Kmen_obj& e, int kind, int month);
  // The groups (departments of EOLNazUt, or one), then every employee-month
  // of the view's list.
  void Accumulate();

  int Variant = 1;
  int FirstMonth = 1;
  int LastMonth = 1;
  TKzamTables Tables;
};

class PrKZAMTKovraSes : public printtemplates::TExtKovraSes {
 public:
  PrKZAMTKovraSes(printtemplates::TLayoutBuilder builder, PrKZAMTTableIndexFilter& view);
  ~PrKZAMTKovraSes() override;
  void CollectRows(int list) override;

 private:
  PrKZAMTTableIndexFilter& view_;
};

// Columns, layout and rows; false (after its message) when no row came.
bool PrepareKzamJob(PrKZAMTKovraSes& job, int year);

void RunKzamEarningsReport();
void FreeKzamEarningsReport();

}  // namespace pel::reports
