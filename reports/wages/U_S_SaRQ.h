#pragma once
// Report 139: the paid wages of the processed year by quarter: per employee
// the base pay, the personal evaluation, and for each quarter and for the
// year the gross wage and its monthly average over the months with a
// payroll sheet; grouped by category and department as report 138.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "reports/wages/PaidWagesFilter.h"

namespace pel::reports {

namespace sarq {

// Per row: the gross wage of quarters 1-4 and of the year, then the months
// with a payroll sheet of each quarter and of the year.
inline constexpr std::size_t kValues = 10;

class TTPlusWTableIndexFilter : public TPaidWagesFilter<kValues> {
 public:
  TTPlusWTableIndexFilter();
  ~TTPlusWTableIndexFilter() override;
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

 private:
  [[nodiscard]] TSums::TValues Facts(master::Type_Kmen_obj& e) const override;
};

}  // namespace sarq

// Not cancelled (cancel byte 1).
[[nodiscard]] bool PaidWagesByQuarterRowFilter(core::TObject* item, int index);

void BuildPaidWagesByQuarterLayout(std::ostream& out);
void PreparePaidWagesByQuarterJob(printtemplates::TExtKovraSes& job, int year);

void RunPaidWagesByQuarterReport();
void FreePaidWagesByQuarterReport();

}  // namespace pel::reports
