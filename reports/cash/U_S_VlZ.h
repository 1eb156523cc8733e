#pragma once
// The cash family: the signature lists on which employees sign for cash
// wages (38), extraordinary advances (37) and advances (71), and the
// cashier's recapitulations of them by payment place (70, 36, 79). Every
// member counts each row's amount into notes and coins; the lists print
// one line per employee, the recapitulations one block per payment place
// with the amount in words, and the total.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "reports/cash/AmountInWords.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

enum class TCashMember {
  WageList,           // 38 "Výplatní listina"
  ExtraAdvanceList,   // 37
  AdvanceList,        // 71
  DenominationRecap,  // 70
  AdvanceRecap,       // 79
  ExtraAdvanceRecap,  // 36
};

[[nodiscard]] bool IsCashRecap(TCashMember member);
[[nodiscard]] bool IsAdvanceMember(TCashMember member);

// One row as the job prints it: the amount, its notes and coins and the
// running values after the row.
struct TCashRow {
  std::int32_t amount = 0;
  std::int32_t place = 0;
  std::string place_text, personal_number;
  std::int32_t group_sum = 0, grand_total = 0;
  TDenominationCounts counts{}, place_counts{}, total_counts{};
};

// The data view of every member. The running values are worked out once
// for the whole list before the job reads a column, so the job may ask
// for any column of any row in any order, and as often as it likes.
class VlZTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  explicit VlZTTableIndexFilter(TCashMember member);
  ~VlZTTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  [[nodiscard]] TCashMember Member() const { return member_; }
  // The member's amount of an employee for the processed month.
  [[nodiscard]] std::int32_t AmountOf(master::Type_Kmen_obj& employee) const;
  // Whether the member lists the employee.
  [[nodiscard]] bool Lists(master::Type_Kmen_obj& employee) const;
  // Counts every row of the list into notes and coins and works out the
  // running sums and counts. core::RangeError for a sum beyond 32 bits
  // and, in the advance reports, for a single count above 255.
  void PrepareDenominationCounts(int list);
  [[nodiscard]] const std::vector<TCashRow>& Rows() const { return rows_; }

  int Month = 0;
  TDenominationRules Rules;

 private:
  TCashMember member_;
  std::vector<TCashRow> rows_;
};

// The company's rules of counting a member's amounts into notes and coins
// ("P028", "P019").
[[nodiscard]] TDenominationRules CashDenominationRules(TCashMember member);
// Sorts the view's current list as the member's run does (by the option
// table and "P124", or by payment place and personal number).
void SortCashView(VlZTTableIndexFilter& view);

// The advance total of report 79: the rounded advances of every row.
[[nodiscard]] std::int64_t SumAdvances(VlZTTableIndexFilter& view, int list);

// The layout builders.
void BuildWageSignatureListLayout(std::ostream& out);
void BuildExtraAdvanceSignatureListLayout(std::ostream& out);
void BuildAdvanceSignatureListLayout(std::ostream& out);
void BuildDenominationRecapLayout(std::ostream& out);
void BuildAdvanceRecapLayout(std::ostream& out);
void BuildExtraAdvanceRecapLayout(std::ostream& out);

// Layout choices the builders read while a member runs: variant 2 of report
// 38 (the action's second value) puts each employee on a page of his own;
// the recapitulation's paging answer.  Outside a run both are off.
[[nodiscard]] int CashLayoutMode();
[[nodiscard]] bool CashRecapPaging();

// Columns, layout, parameters and rows of a member's job over its loaded
// and sorted view.
void PrepareCashJob(printtemplates::TExtKovraSes& job, VlZTTableIndexFilter& view);

// The run and free procedures of the dispatcher.
void RunWageSignatureList();
void FreeWageSignatureList();
void RunExtraAdvanceSignatureList();
void FreeExtraAdvanceSignatureList();
void RunAdvanceSignatureList();
void FreeAdvanceSignatureList();
void RunDenominationRecap();
void FreeDenominationRecap();
void RunAdvanceRecap();
void FreeAdvanceRecap();
void RunExtraAdvanceRecap();
void FreeExtraAdvanceRecap();

}  // namespace pel::reports
