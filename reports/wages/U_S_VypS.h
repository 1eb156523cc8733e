#pragma once
// "Výpis údajů konstantních srážek": the constant deductions the master
// records carry (the 50 deduction slots and the personal-bankruptcy block),
// one block of lines per deduction, for all employees or for the one the
// master-file editor shows.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// What the parameter dialog hands back; the defaults are those the dialog
// falls back to for a field that is not a number. All bounds are inclusive.
struct TKonstSrazParams {
  std::uint8_t sort = 2;
  std::uint8_t line_mode = 3;  // 2, 3 or 4
  std::uint8_t kind_from = 1, kind_to = 90;
  std::uint16_t creditor_from = 0, creditor_to = 9999;
  std::uint8_t order_from = 1, order_to = 99;
  std::uint8_t output_from = 0, output_to = 31;
  // "OK, vybraným zam.": the employees are then chosen in the selection list.
  bool selected_employees = false;
};

// What the dialog offers: the kinds and the output codes of the lists.
struct TKonstSrazDialogInput {
  bool single_employee = false;
  const payrolldata::TExtObjectListUcSraz* kinds = nullptr;
  const payrolldata::TExtObjectListBankyC* banks = nullptr;
};
// The dialog: the parameters, or nothing when cancelled. The window
// program installs the form; without one the defaults are taken (the
// order starting at 0 for a single employee).
using TKonstSrazAsk = std::function<std::optional<TKonstSrazParams>(const TKonstSrazDialogInput&)>;
TKonstSrazAsk SetConstantDeductionsDialog(TKonstSrazAsk ask);

// One printed line: its cells by column key.
using TVypisSrzLine = std::map<std::string, std::string, std::less<>>;

class TVypisSrzTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TVypisSrzTableIndexFilter();
  ~TVypisSrzTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  // The lines of one employee, in print order.
  [[nodiscard]] std::vector<TVypisSrzLine> EmployeeLines(master::Type_Kmen_obj& employee,
                                                         const TKonstSrazParams& params, bool single);
  // The lines of every employee of the index list, in its order.
  void BuildLines(const TKonstSrazParams& params, bool single, int list);
  [[nodiscard]] const std::vector<TVypisSrzLine>& Lines() const { return lines_; }

 private:
  std::vector<TVypisSrzLine> lines_;
};

// The layout builder (the "VypS_Pts" unit) for a line mode.
void BuildConstantDeductionsLayout(std::ostream& out, int line_mode);

// Columns, layout, rows and header parameters of a job over a filter
// whose lines are built.
void PrepareConstantDeductionsJob(printtemplates::TExtKovraSes& job, TVypisSrzTableIndexFilter& filter,
                                  int line_mode);

// The run procedure: for all employees without an employee, else for a
// copy of the one given (the caller keeps it). The free procedure.
void PrintConstantDeductionsList(master::Type_Kmen_obj* employee);
void RunConstantDeductionsReport();
void FreeConstantDeductionsReport();

}  // namespace pel::reports
