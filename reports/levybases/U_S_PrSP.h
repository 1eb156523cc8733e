#pragma once
// Report 77 "Vyměřovací základy": per employee the parts of the month's
// gross income that make up the social-insurance assessment base, the base,
// the amount over the yearly maximum, the employee's premium and the
// pensioner discount; the company totals, the discounted groups and a
// legend at the end.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "reports/frame/RunningSums.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::levybases {

inline constexpr int kSocialBaseValues = 19;
using TSocialBaseValues = std::array<std::int64_t, kSocialBaseValues + 1>;  // numbered from 1

// The employee's premium of a base at a rate: rate × base + 0.499, then
// the nearest whole crown (a half to the even one), so that every fraction
// above a thousandth of a crown rounds up.
[[nodiscard]] std::int64_t PremiumOfBase(double rate, std::int64_t base);

class PSPTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PSPTTableIndexFilter();
  ~PSPTTableIndexFilter() override;

  // Values 1..19 of an employee in the report month.
  [[nodiscard]] TSocialBaseValues ValuesOf(master::Type_Kmen_obj& employee);
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  // core::RangeError when a value or a total of the report leaves the
  // 32-bit range of the printed sums: the run ends with the dispatcher's
  // message rather than printing a wrapped total.
  void CheckTotalsFit(int list);

  // The month's items 10-77, 79, (83,) 86 and 90-93 whose definition
  // marks them as not part of the assessment base ("SocPo" 1).
  [[nodiscard]] std::int64_t SumNotCounted(master::Type_Kmen_obj& e, bool with_83);

  int Month = 0;
  int Year = 0;

 private:
  [[nodiscard]] bool NotCounted(int item);
  // The values of every row of a list, worked out once: the engine asks a
  // row's many columns one by one.
  [[nodiscard]] const TSocialBaseValues& RowValues(int row, int list);
  TRunningSums<kSocialBaseValues> sums_;
  std::array<signed char, 100> not_counted_{};  // 0 unknown, 1 counted, 2 not
  std::vector<TSocialBaseValues> row_values_;
  std::vector<bool> row_known_;
  int values_list_ = -2;
};

// Whether the employee enters the report of `variant` in `month`.
[[nodiscard]] bool SocialBaseEmployeeTest(PSPTTableIndexFilter& view, master::Type_Kmen_obj& employee, int variant);

void BuildSocialBaseLayout(std::ostream& out);
// Columns, layout and header parameters over the filled view.
void PrepareSocialBaseJob(printtemplates::TExtKovraSes& job, int variant);

void RunSocialBaseReport();
void FreeSocialBaseReport();

}  // namespace pel::reports::levybases
