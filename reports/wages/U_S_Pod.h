#pragma once
// Report 74 "Základna pro výpočet podílů": per employee, over a month range
// of the processed year, the sum of the wage types that form the basis for
// shares, with a subtotal per department and a company total.

#include <array>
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

// Wage types 10..96; a set flag counts the type into the basis.
using TShareWageTypes = std::array<bool, 97>;
// The types 10..77, 79, 86 and 90..94 the wage-item table knows and does
// not keep out of the shares ("DoPod" 0).
[[nodiscard]] TShareWageTypes MarkShareWageTypes(payrolldata::TExtObjectListNazMPol& items);

class PodTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PodTTableIndexFilter();
  ~PodTTableIndexFilter() override;
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

  // The basis of the months FirstMonth..LastMonth.
  [[nodiscard]] std::int64_t ShareBasisOfEmployee(master::Type_Kmen_obj& e) const;
  // Posted this year (MPPNM) and a flagged type paid in one of the months.
  [[nodiscard]] bool SharesBasisRowFilter(master::Type_Kmen_obj& e) const;

  int FirstMonth = 1;
  int LastMonth = 1;
  TShareWageTypes Types{};
  std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments;

 private:
  TRunningSums<1> sums_;
};

void BuildSharesBasisLayout(std::ostream& out);
void PrepareSharesBasisJob(printtemplates::TExtKovraSes& job, int year);

void RunSharesBasisReport();
void FreeSharesBasisReport();

}  // namespace pel::reports
