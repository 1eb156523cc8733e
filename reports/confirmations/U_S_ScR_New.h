#pragma once
// The employer's confirmation of an employee's incomes in a decisive period
// for a claim for state social support (report 13: a quarter or the year)
// or for assistance in material need (a month): for each month of the
// period and for the period as a whole, the employment dates and the
// incomes by the kinds the claim form asks for.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The period of one run: variant 1 quarter, 2 year, 3 month; kind 1..4 the
// quarter, 5 the year, 6 the month.
struct TSocialSupportPeriod {
  int variant = 0;
  int kind = 0;
  int year = 0;
  int processed_month = 0;
  int first = 0, last = 0;
  int sets = 1;
  // The month of each column set, 13 for the whole period.
  std::array<int, 4> months{};
  std::string label;
};

// The quarter, the year or the month; the months are the first and last
// of the period, the label as the claim form shows it.
[[nodiscard]] TSocialSupportPeriod SocialSupportQuarter(int quarter, int last, int year, int processed_month);
[[nodiscard]] TSocialSupportPeriod SocialSupportYear(int last, int year, int processed_month);
[[nodiscard]] TSocialSupportPeriod SocialSupportMonth(int month, int year, int processed_month);

class SocRTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TSocialSupportPeriod Period;
  // 1 while the selection list is open: every code is the base's.
  int SelectionPhase = 2;

  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

  // The last month of the period: the quarter's last or the processed
  // month, whichever is earlier; the processed month is left out while it
  // is not computed or its settlement reports are missing (with a box).
  [[nodiscard]] static int LastMonthOfPeriod(int quarter_or_zero, int processed_month, bool computed,
                                             bool settled);

  [[nodiscard]] std::string EmploymentFromInPeriod(master::Type_Kmen_obj& e, int month) const;
  [[nodiscard]] std::string EmploymentToInPeriod(master::Type_Kmen_obj& e, int month) const;
  [[nodiscard]] std::int64_t Income(master::Type_Kmen_obj& e, int month, int which) const;
};

// The layout builder is called back with a stream alone: the period's
// column sets and variant are handed to it before.
void SetSocialSupportLayoutPeriod(const TSocialSupportPeriod& period);
void BuildSocialSupportIncomeConfirmationLayout(std::ostream& out);
void PrepareSocialSupportIncomeConfirmationJob(printtemplates::TExtKovraSes& job, const TSocialSupportPeriod& period);

// Report 13 with the action parameter as its variant.
void PrintSocialSupportIncomeConfirmation();
void FreeSocialSupportIncomeConfirmation();

}  // namespace pel::reports
