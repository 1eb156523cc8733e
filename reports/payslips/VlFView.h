#pragma once
// The view the payslip onto the pre-printed form reads its columns through,
// and the text of one column, which the payslip CSV file writes too (the
// members are defined with the report, FormPayslip.cpp and VlFItems.cpp).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/payslips/PayslipBlocks.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

class VlFTTableIndexFilter : public TPayslipBlockView {
 public:
  VlFTTableIndexFilter();
  ~VlFTTableIndexFilter() override;

  // Final: the resolved columns read what this gives, and a view below
  // overriding it would be bypassed by them.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) final;
  [[nodiscard]] tableview::TRowItem ResolveRowItem(std::string_view key) override;
  [[nodiscard]] tableview::TRowItem ResolveShownRowItem(std::string_view key, int kind) override;
  void ReadRowItems(int row, int list, const std::vector<tableview::TRowItem>& items,
                    std::vector<std::string>& texts) override;

  bool FixedWagePartWording = false;
  // The processed month and year the columns read (the run sets them from
  // P016 and P015).
  int Month = 1;
  int Year = 2026;

  // A figure's key as the columns write it, and what the view keeps of the
  // figures the columns read (VlFItems.cpp).
  struct Key;
  class RowFigures;

 private:
  bool Column(master::Type_Kmen_obj& e, std::string_view key, double& value, std::string& text);
  RowFigures& Figures();
  std::unique_ptr<RowFigures> figures_;
};

// The trimmed text of a column for a row; empty for a key the view does
// not know. Keys of 50 characters or more are cut to 50.
[[nodiscard]] std::string PayslipItemText(VlFTTableIndexFilter& view, int row, std::string_view key, int list);

}  // namespace pel::reports
