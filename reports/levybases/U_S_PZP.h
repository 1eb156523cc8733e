#pragma once
// The month's health-insurance levies without a line per employee: report
// 43 "Zdravotní pojištění - za období" by insurer, report 73 "Zdravotní
// pojištění - odvody" by cost centre and insurer. The rows are the
// employees; the printed lines are the footers of their groups, whose
// values are sums running along the rows.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/RunningSums.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::levybases {

enum class THealthLevyReport { kByInsurer43, kByCentre73 };

// Report 43 leaves concurrent employments out, report 73 takes them.
[[nodiscard]] bool HealthLevyEmployeeTest(master::Type_Kmen_obj& employee, THealthLevyReport report);

class THealthLevyFilter : public tableview::TExtTableIndexFilter {
 public:
  explicit THealthLevyFilter(THealthLevyReport report = THealthLevyReport::kByInsurer43);
  ~THealthLevyFilter() override;

  // The summed quantities of an employee: report 43 base, premium,
  // employer, employees, total; report 73 base, employer, employees, total.
  [[nodiscard]] std::array<std::int64_t, 5> QuantitiesOf(master::Type_Kmen_obj& employee);
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  // core::RangeError when a sum of the report leaves the 32-bit range of
  // the printed figures.
  void CheckTotalsFit(int list);

  THealthLevyReport Report;
  int Month = 0;
  int Year = 0;

 private:
  [[nodiscard]] bool NewInsurerGroup(int row, int list);
  [[nodiscard]] bool NewCentreGroup(int row, int list);
  TRunningSums<5> inner_;  // 43: by insurer; 73: by centre and insurer
  TRunningSums<5> outer_;  // 73: by centre
};

void BuildHealthLevyLayout43(std::ostream& out);
void BuildHealthLevyLayout73(std::ostream& out);
void PrepareHealthLevyJob(printtemplates::TExtKovraSes& job, THealthLevyFilter& view);

void RunHealthLevies43();
void RunHealthLevies73();
void FreeHealthLevies();

}  // namespace pel::reports::levybases
