#pragma once
// Report 76 "Přehled ZP": the employees' health-insurance bases and
// premiums of the month grouped by insurer, with the days of employment,
// work and obstacles, the parts added to or left out of the base, the
// premium withheld and the employer's part (13.5 % together), the sums and
// the payers per insurer, the company totals and a legend. The user may
// narrow it to one insurer.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/RunningSums.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::levybases {

// The running values of a row: 0 insured in the month, 1 sickness-insurance
// payer, 2 and 3 the base (the insurer's and the company's).
inline constexpr int kHealthBaseSums = 4;

class PZPTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PZPTTableIndexFilter();
  ~PZPTTableIndexFilter() override;

  // Y23a 0-3 or 7.
  [[nodiscard]] static bool QualifiesForPremium(master::Type_Kmen_obj& employee);
  [[nodiscard]] bool InsuredInMonth(master::Type_Kmen_obj& employee);
  // The whole-crown value of a computed column of the row's employee.
  [[nodiscard]] std::int64_t AmountOf(master::Type_Kmen_obj& employee, std::string_view key);
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  // core::RangeError when a sum of the report leaves the 32-bit range of
  // the printed figures.
  void CheckTotalsFit(int list);

  int Month = 0;
  int Year = 0;
  bool StatePayerDeduction = false;  // P004 above 2

 private:
  // The running sums up to a row of `list`.
  [[nodiscard]] const TRunningSums<kHealthBaseSums>::TAt& SumsAt(int row, int list);
  TRunningSums<kHealthBaseSums> sums_;
};

// Whether the employee enters the report; `insurer` above 0 narrows it.
[[nodiscard]] bool HealthBaseEmployeeTest(PZPTTableIndexFilter& view, master::Type_Kmen_obj& employee, int insurer);

void BuildHealthBaseLayout(std::ostream& out);
void PrepareHealthBaseJob(printtemplates::TExtKovraSes& job, PZPTTableIndexFilter& view);

void RunHealthBaseReport();
void FreeHealthBaseReport();

}  // namespace pel::reports::levybases
