#pragma once
// Report 21 "Průměrná čistá měsíční mzda": the average (probable) net
// monthly earnings of employees, derived from their average earnings for
// labour-law purposes: one certificate page per chosen employee (variants
// 1 and 4) or a list of the employees for the period (variants 2 and 3).
// The gross, the levies and the net are the estimate of
// payrolldata/netgross at the statutory values of the processing year.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "payrolldata/netgross/AverageEarnings.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The variant the next template draws (1 to 4).
[[nodiscard]] int AverageNetVariant();
void BuildAverageNetEarningsLayout(std::ostream& out);

// Whether the employee belongs to the report of the variant: out of every
// variant with a load marker or activity kind (item 19) 4, 6, 7, 8 or 9;
// variants 2 and 3 keep only the employments still running on 1 January
// of `year` unless the run is annual.
[[nodiscard]] bool AcceptAverageNetEmployee(master::Type_Kmen_obj& e, int variant, bool annual, int year);

// The earnings computed for one employee; every row of that employee reads
// the same ones.
struct TAverageNetResult {
  std::int32_t gross = 0;
  double hourly = 0;
  double weekly = 0;
  payrolldata::TNetEstimate net{};
};

class CisTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  CisTTableIndexFilter();
  ~CisTTableIndexFilter() override;

  // The computed columns 65001-65023 and 10998; master items go to the base.
  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

  // The employee's earnings, computed again only when the employee differs
  // from the one of the last call.
  const TAverageNetResult& ResultOf(master::Type_Kmen_obj& e);
  // How many times the earnings were computed (a new run starts at 0).
  [[nodiscard]] int Computations() const { return computations_; }

  payrolldata::TEstimatePeriod Period{};

 private:
  // The employee ID of the remembered result; 0 before the first.
  std::int32_t key_ = 0;
  const master::Type_Kmen_obj* keyed_ = nullptr;
  TAverageNetResult result_{};
  int computations_ = 0;
};

void RunAverageNetEarningsReport();
void FreeAverageNetEarningsReport();

}  // namespace pel::reports
