#pragma once
// Report 164 "Podklad pro Výkaz ÚNP 4-01": the supporting figures of the
// labour-cost statement for a range of months of the processed year, in
// three print jobs: 1 headcounts and hours (A101), agreement workers
// (A102), wages and other personal costs (A103); 2 wages by component and
// social costs (A104, A105a, in thousands of CZK); 3 the figures by region
// (A108) over the picture of the official form page. The statement is
// computed once, by the first; the others print what it left.

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "reports/statements/Unp4ItemSelection.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The fields of the statement, row n at [n - 1]; A108 by region row 1-16
// (16 the total) and column 1-4.
struct TUnp4Statement {
  std::array<double, 10> a101{};
  std::array<double, 5> a102{};
  std::array<double, 6> a103{};
  std::array<double, 18> a104{};
  std::array<double, 4> a105a{};
  std::array<std::array<double, 4>, 16> a108{};
  // Working fields: the employer's social insurance per month and the base
  // of the statutory accident insurance per quarter.
  std::array<double, 12> social{};
  std::array<double, 4> accident_base{};
};

// What the computation takes from the company parameters.
struct TUnp4Company {
  int year = 0;                 // P015
  double weekly_hours = 0;      // P017
  double accident_rate = 0;     // P041, per mille of the quarter's base
  std::string district;         // P097, the company's LAU1 code
};

[[nodiscard]] const TUnp4Statement& Unp4Statement();
[[nodiscard]] int Unp4FirstMonth();
[[nodiscard]] int Unp4LastMonth();
// 1-3: the sub-report being built (its job prepared last), read by the view
// and the layout.
[[nodiscard]] int Unp4SubReport();

// "Podklad pro Výkaz ÚNP 4-01 za měsíc 03/2026", or "... za období
// 01/2026 - 06/2026".
[[nodiscard]] std::string Unp4Title(int first, int last, int year);
// The row labels of a section (1 A101 ... 5 A105a), row n at [n - 1].
[[nodiscard]] const std::vector<std::string>& Unp4RowLabels(int section);

// A master record with a wage list in the year and not marked by the loader.
[[nodiscard]] bool Unp4AcceptEmployee(core::TObject* item, int index);

class TUNP4TableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TUNP4TableIndexFilter();
  ~TUNP4TableIndexFilter() override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // 1-15 by the employee's LAU1 code, else by the company's; 16 when
  // neither names a region.
  [[nodiscard]] int RegionRow(master::Type_Kmen_obj& employee, const std::string& company_district) const;
  // Fills the unit's statement from the rows of the view's current list
  // for months first..last and the chosen item lists.
  void ComputeStatement(int first, int last, const TUnp4ItemLists& lists, const TUnp4Company& company);
};

void BuildUnp4Layout(std::ostream& out);
// The columns, layout and parameter of a sub-report's job over the unit's
// statement (the title only for the first).
void PrepareUnp4Job(printtemplates::TExtKovraSes& job, int sub_report, const std::string& title);

// The three pairs of the dispatcher; the second and third run only after
// the first answered true.
bool RunUnp4Report1();
void RunUnp4Report2();
void RunUnp4Report3();
void ReleaseUnp4Report1();
void ReleaseUnp4Report2();
void ReleaseUnp4Report3();

}  // namespace pel::reports
