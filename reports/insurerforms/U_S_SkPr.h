#pragma once
// The payment overview of the health insurer ZP Škoda (report 103): one
// filled form of the processing month over the insurer's form picture, with
// the number of its insured employees, their total assessment base and
// their total premium. No employee lines are printed.

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::insurerforms {

inline constexpr std::uint16_t kSkodaInsurerCode = 209;

// The report declares no columns of its own: every key goes to the base.
class TSkodaTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

// The three totals of the form, summed over the employees of the overview.
struct TSkodaTotals {
  std::int32_t base = 0;
  std::int32_t premium = 0;
  std::int32_t insured = 0;
};

// The health premium of a base of the year: the whole rate of the
// statutory table times the base, rounded by the levy rule (+ 0.499).
[[nodiscard]] std::int32_t HealthPremiumOfBase(std::int32_t base, int year);

// Whether the employee belongs on the overview of `month`: a main
// employment with ZP Škoda that has an amount, an absence or a premium in
// the month.
[[nodiscard]] bool SkodaOverviewEmployee(master::Type_Kmen_obj& employee, int month);

// The totals over the rows of the view, for `month` of `year`. A total
// beyond the 32-bit range of the form is a core::RangeError, never a
// wrapped number.
[[nodiscard]] TSkodaTotals SkodaOverviewTotals(tableview::TExtTableIndexFilter& view, int month, int year);

// The page of the form: fifteen report parameters in the boxes of the
// insurer's printed form, the form picture under them, the whole shifted
// by the company parameters P074 (right) and P075 (down).
void BuildInsurerPaymentOverviewLayout(std::ostream& out);

// Report 103 and its free procedure; the job stays until the free one.
void RunInsurerPaymentOverview();
void FreeInsurerPaymentOverview();
[[nodiscard]] printtemplates::TExtKovraSes* InsurerPaymentOverviewJob();

}  // namespace pel::reports::insurerforms
