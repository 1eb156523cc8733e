#pragma once
// Report 140: the paid wages of one quarter by wage component. Per employee
// two lines: for each month of the quarter and for the quarter, the base
// pay, the reward and the compensations on the first, the personal
// evaluation, the other payments and the gross wage on the second; grouped
// by category and department as the paid-wage overviews.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "reports/wages/PaidWagesFilter.h"

namespace pel::reports {

// The component (1 base pay, 2 reward, 3 compensations, 4 personal
// evaluation, 5 other payments, 6 gross wage) sums of month m.
[[nodiscard]] std::array<std::int64_t, 6> PaidWageComponents(master::Type_Kmen_obj& e, int month);

// The quarter's month names and the caption of its sum.
struct TQuarterCaptions {
  std::array<const char*, 3> months;
  const char* sum;
};
[[nodiscard]] TQuarterCaptions QuarterCaptions(int quarter);

namespace sakq {

// Per row: A 1-12 (first line), then B 1-12 (second line).
inline constexpr std::size_t kValues = 24;

class TTPlusWTableIndexFilter : public TPaidWagesFilter<kValues> {
 public:
  TTPlusWTableIndexFilter();
  ~TTPlusWTableIndexFilter() override;
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

  int Quarter = 1;

 private:
  [[nodiscard]] TSums::TValues Facts(master::Type_Kmen_obj& e) const override;
};

}  // namespace sakq

void BuildPaidWagesByComponentLayout(std::ostream& out);
void PreparePaidWagesByComponentJob(printtemplates::TExtKovraSes& job, int year, int quarter);

void RunPaidWagesByComponentReport();
void FreePaidWagesByComponentReport();

}  // namespace pel::reports
