#pragma once
// The quarter's statutory liability insurance: the social-insurance bases
// of the quarter's three months from the posting file MZ_UCEZP.DTA and the
// premium at the company's rate, one row per cost centre (88), department
// (116), employee (196) or department and cost centre (130).

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/accounting/liability_insurance_bases.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

enum class TLiabilityGrouping { CostCentre, Department, Employee, DepartmentAndCostCentre };

// One group of postings. The last printed group takes the difference
// between the premium of the whole quarter and the rows before it, so the
// rows always add up to the printed total.
struct TLiabilityRow {
  std::int32_t key = 0;     // the group key (department for the pair)
  std::int32_t second = 0;  // the cost centre of the pair
  std::int32_t shown = 0;   // the key value the first column prints
  std::array<std::int32_t, 3> month_bases{};
  std::int32_t quarter_base = 0;
  std::int32_t premium = 0;
};

class ZakPTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  ZakPTTableIndexFilter();
  ~ZakPTTableIndexFilter() override;

  // Groups the sorted postings of the quarter that ends in `month` at the
  // rate (per mille). The rows grow with the groups: a company with many
  // cost centres or employees never runs past a fixed table.
  void BuildQuarterRows(TLiabilityGrouping grouping, double rate_per_mille, int month);

  // The printed rows: a group whose key is 0 counts in the totals but is
  // not printed.
  int RowCount(int list) override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  std::unique_ptr<payrolldata::TExtObjectListUceZakPoj> Postings;
  std::vector<TLiabilityRow> Rows;
  // The three months' bases, the quarter's base, the premium.
  std::array<std::int32_t, 5> Totals{};

 private:
  [[nodiscard]] bool Printed(const TLiabilityRow& row) const;
  TLiabilityGrouping grouping_ = TLiabilityGrouping::CostCentre;
  std::vector<int> printed_;
};

// The grouping of the run in progress, for its layout builder.
[[nodiscard]] TLiabilityGrouping LiabilityInsuranceGrouping();
void BuildLiabilityInsuranceLayout(std::ostream& out);

// Columns, layout and parameters of a job over a view whose rows are built.
void PrepareLiabilityInsuranceGroupsJob(printtemplates::TExtKovraSes& job, const ZakPTTableIndexFilter& view,
                                        TLiabilityGrouping grouping);

// Report 88.
void PrintLiabilityInsuranceByCostCentre();
void FreeLiabilityInsuranceByCostCentre();
// Reports 116 (flag 0, by department) and 196 (flag 1, by employee).
void PrintLiabilityInsuranceByDepartmentOrEmployee(int by_employee);
void FreeLiabilityInsuranceByDepartmentOrEmployee();
// Report 130.
void PrintLiabilityInsuranceByDepartmentAndCostCentre();
void FreeLiabilityInsuranceByDepartmentAndCostCentre();

}  // namespace pel::reports
