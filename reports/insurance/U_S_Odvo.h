#pragma once
// "Odvody od počátku roku": month by month over a range of the processed
// year, the gross income, social and health insurance (employer, employee,
// total), the taxes, both sides' totals, the refunds of the annual tax
// settlements and the quarters' liability insurance premiums, summed over
// the employees' wage sheets. Nothing is written.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kLevyLineCount = 16;

class OdvodTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  OdvodTTableIndexFilter();
  ~OdvodTTableIndexFilter() override;

  // Sums the wage sheets of the employees of the list `list` over the months
  // from..to of `year`. `p315` 2 takes the compensation refund off the
  // social levy; `rate_per_mille` is the liability insurance rate.
  void BuildLevyTable(int from, int to, int year, int p315, double rate_per_mille, int list);

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  int FromMonth = 1, ToMonth = 0;
  // Line r (1..16) at position p (1..12, the p-th month of the range).
  std::array<std::array<std::int32_t, 12>, kLevyLineCount> Lines{};
  std::array<std::int32_t, kLevyLineCount> Sums{};
  std::array<std::int32_t, 4> QuarterBases{};
  std::array<std::int32_t, 4> QuarterPremiums{};
  std::int32_t TotalPremium = 0;
  std::int32_t Refunds = 0;
};

// The show-bases flag of the run in progress, for its layout builder.
[[nodiscard]] bool LeviesFromStartOfYearShowBases();
// The months from..to of the run in progress.
[[nodiscard]] std::pair<int, int> LeviesFromStartOfYearMonths();
void BuildLeviesFromStartOfYearLayout(std::ostream& out);
// Columns, layout and parameters of a job over a view whose table is built.
void PrepareLeviesFromStartOfYearJob(printtemplates::TExtKovraSes& job, const OdvodTTableIndexFilter& view,
                                     bool show_bases);

// Report 83 (the dispatcher passes show-bases 1).
void PrintLeviesFromStartOfYear(int show_bases);
void FreeLeviesFromStartOfYear();

}  // namespace pel::reports
