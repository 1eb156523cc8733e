#pragma once
// The one driver of the debt-deduction lists: the month's deduction records
// of the job's view become the job's rows, in list order, each row carrying
// the sums of its inner group, its outer group and the report after it. The
// report engine prints a group footer and the report end with the values of
// their last row, so these show the sums of the rows printed above them.
//
// The sums are built once, in one pass, as whole crowns; a sum or an amount
// that does not fit the 32 bits the stored sums have ends the run with a
// core::RangeError instead of printing a wrapped total.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"

namespace pel::reports::deductions {

using TDeduction = payrolldata::Type_Srazky_obj;

// The sums after a row, by amount.
struct TDeductionSums {
  std::vector<std::int64_t> inner, outer, total;
};

struct TDeductionPlan {
  // Whether the record takes part at all (none: every record); a record
  // that does not is never the previous one.
  std::function<bool(TDeduction&)> takes;
  // A record that takes part, starts or ends groups, but makes no row and
  // adds nothing (none: every record makes a row).
  std::function<bool(TDeduction&)> silent;
  // The row's amounts, whole crowns.
  std::function<std::vector<std::int64_t>(TDeduction&)> amounts;
  // Group keys: a change of the outer key restarts both groups, a change of
  // the inner key the inner one (no inner key: the inner sums run with the
  // outer ones).
  std::function<std::string(TDeduction&)> outer_key;
  std::function<std::string(TDeduction&)> inner_key;
  // The row's cells in column order, with the sums after the row and the
  // record the row before was built from (null for the first that takes
  // part).
  std::function<std::vector<std::string>(TDeduction&, TDeduction* previous, const TDeductionSums&)> cells;
};

// An item of a record as text ("" when the record does not know it).
[[nodiscard]] std::string ItemText(TDeduction& d, std::string_view key);
// An amount of a record as it stands (0 when the record does not know it).
[[nodiscard]] double RawAmount(TDeduction& d, std::string_view key);
// An amount of a record rounded to whole crowns, halves to the even crown.
[[nodiscard]] std::int64_t WholeAmount(TDeduction& d, std::string_view key);
// Two amounts added before they are rounded to whole crowns.
[[nodiscard]] std::int64_t WholeSum(TDeduction& d, std::string_view first, std::string_view second);
// The value checked against the 32 bits of the stored sums.
[[nodiscard]] std::int64_t Checked32(std::int64_t value);
// The payee's account of a deduction: "prefix-number / bank" with the
// bank code in four digits, the prefix only when it is not empty; empty
// without a payee account.
[[nodiscard]] std::string PayeeAccountText(TDeduction& d);

// A column of a job: with a source it is a named column of that source.
struct TColumnSpec {
  std::string name;
  int kind = 1;
  std::string source{};
};
void DeclareColumns(printtemplates::TExtKovraSes& job, const std::vector<TColumnSpec>& columns);
// The header parameters 0-2 every list has: company, plant and today.
void SetCompanyParameters(printtemplates::TExtKovraSes& job);

class TSrzKovraSes : public printtemplates::TExtKovraSes {
 public:
  // A job over a view with the employee list of the sort number (employees
  // of work state 30 kept, cancelled ones dropped).
  static std::unique_ptr<TSrzKovraSes> Create(printtemplates::TLayoutBuilder builder, int employee_sort);
  // Over a view the job owns, or (owned false) one that stays the caller's.
  TSrzKovraSes(printtemplates::TLayoutBuilder builder, tableview::TExtTableIndexFilter* view, bool owned)
      : TExtKovraSes(std::move(builder), view, owned) {}
  void SetPlan(TDeductionPlan plan) { plan_ = std::move(plan); }
  // The rows from the view's deduction list (EOLSrazky).
  void CollectRows(int list) override;

 private:
  TDeductionPlan plan_;
};

}  // namespace pel::reports::deductions
