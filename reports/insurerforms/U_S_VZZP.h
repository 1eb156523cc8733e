#pragma once
// The employer's confirmation for the employee of his health-insurance
// assessment bases and premiums of the processed year (report 124), split
// by insurer: section A the insurer of January, section B the one he moved
// to during the year. One confirmation a chosen employee.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::insurerforms {

// The year's bases and premiums of one employee by insurer, months 1 to
// the last month of the confirmation.
struct TInsurerSplit {
  std::int32_t insurer_a = 0, insurer_b = 0;  // 0: none
  std::int64_t base_a = 0, premium_a = 0, base_b = 0, premium_b = 0;
  // A third insurer within the year ends the split at its month; the
  // message says which insurers and from when.
  std::string third_insurer_message;
};
[[nodiscard]] TInsurerSplit SplitByInsurer(master::Type_Kmen_obj& employee, int last_month);

class PZamTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // _VZ1, _VZ2, _Pojist1, _Pojist2, _Poj1 and _Poj2 while Computed is on;
  // every other key, and every key before, goes to the base.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  int LastMonth = 0;
  bool Computed = false;

 private:
  // Each employee's split once a run: the engine asks his values more than
  // once, and a third insurer is told once, not at every value.
  std::map<master::Type_Kmen_obj*, TInsurerSplit> splits_;
  [[nodiscard]] std::string InsurerText(std::int32_t code);
};

void BuildHealthInsuranceConfirmationLayout(std::ostream& out);

// Report 124 and its free procedure; the job stays until the free one.
void PrintHealthInsuranceConfirmation();
void FreeHealthInsuranceConfirmation();
[[nodiscard]] printtemplates::TExtKovraSes* HealthInsuranceConfirmationJob();

}  // namespace pel::reports::insurerforms
