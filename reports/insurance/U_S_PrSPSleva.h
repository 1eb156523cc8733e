#pragma once
// The employees for whom the employer claims the discount on its social
// insurance premium (report 217), month by month: each month of the chosen
// range is a report of its own, rendered without preview, and the months
// are shown together as one.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "master/kmen/kmen_fwd.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kPremiumDiscountSums = 16;

// Kept by the load of a month: a payroll record with the discount entered
// ("KD_SrazitPojistneSoc" 2) that is neither cancelled nor without its
// wage sheet.
[[nodiscard]] bool PremiumDiscountEmployeeFilter(master::Type_Kmen_obj& employee, int month);

class PSPTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PSPTTableIndexFilter();
  ~PSPTTableIndexFilter() override;

  // The value of a kind (1 gross income, 2 weekly hours, 3 worked time and
  // 6 base of all employments, 4 the hourly average in thousandths, 9 the
  // actual base, 10 and 12 the discounted base, 13 and 15 whether the
  // discount is applied or not) in the report month.
  [[nodiscard]] std::int64_t ValueOfKind(master::Type_Kmen_obj& employee, int kind);
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // Every master record of the month, where a concurrent employment finds
  // its main one; owned.
  std::unique_ptr<master::TExtObjectListKmen> MonthList;
  int ReportMonth = 0;
  int ReportYear = 0;
  double Rate = 0;  // the discount's rate of the month
  std::array<std::int64_t, kPremiumDiscountSums + 1> Sums{};

 private:
  [[nodiscard]] master::Type_Kmen_obj* MainEmployment(master::Type_Kmen_obj& employee);
  // The running totals of each sum kind, row by row.
  std::array<std::vector<std::int64_t>, kPremiumDiscountSums + 1> running_;
};

// Every master record as stored for the month of this year (its own
// period folder), so that a month's kind of activity, registration and the
// main employment of a concurrent one are that month's; the current records
// when the month was never stored.
[[nodiscard]] std::unique_ptr<master::TExtObjectListKmen> LoadPremiumDiscountMonthList(int month);

void BuildPremiumDiscountLayout(std::ostream& out);
// Columns, layout and parameters of a month's job over its filled view.
void PreparePremiumDiscountMonthJob(printtemplates::TExtKovraSes& job, PSPTTableIndexFilter& view, bool single_month,
                                    bool last_month);

// Report 217; frees everything itself.
void PrintPremiumDiscountEmployees();

}  // namespace pel::reports
