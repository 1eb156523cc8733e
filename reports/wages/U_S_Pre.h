#pragma once
// Report 54 "Základna pro výpočet prémií": the two premiums the master
// record defines for each employee with a premium base (base, percentage
// and period), each premium computed, with the bases and premiums summed
// per department and for the company.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/RunningSums.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// base × percentage / 100, a half to the even crown.
[[nodiscard]] std::int64_t PremiumOf(std::int64_t base, std::int64_t percentage);
// A premium base of either premium, and not cancelled (cancel byte 1).
[[nodiscard]] bool PremiumBaseRowFilter(core::TObject* item, int index);

class PreTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PreTTableIndexFilter();
  ~PreTTableIndexFilter() override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments;

 private:
  // premium 1, premium 2, base 1, base 2
  TRunningSums<4> sums_;
};

void BuildPremiumBaseLayout(std::ostream& out);
void PreparePremiumBaseJob(printtemplates::TExtKovraSes& job);

void RunPremiumBaseReport();
void FreePremiumBaseReport();

}  // namespace pel::reports
