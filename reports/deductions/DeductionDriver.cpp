/*
 * Reads deduction items by key, rounds and checks their amounts, and turns the records into job
 * rows with running sums. A report gets its job from Create, fills the view's deduction list and
 * sets a plan; CollectRows then walks the list once and asks the plan for keys, amounts and cells.
 * Records of one group have to stand next to each other, because a key is compared only with that
 * of the record before.
 */
#include "reports/deductions/DeductionDriver.h"

#include <limits>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/recordlist/TPoleObj.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "reports/frame/ReportFrame.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::deductions {

std::string ItemText(TDeduction& d, std::string_view key) {
  std::string text;
  double value = 0;
  if (!d.GetItemByKey(key, text, value)) return {};
  return text;
}

std::int64_t Checked32(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw core::RangeError("Částka " + std::to_string(value) + " přesahuje rozsah sestavy");
  return value;
}

// Callers cannot tell an unknown item from a stored zero, as both give 0.
double RawAmount(TDeduction& d, std::string_view key) {
  std::string text;
  double value = 0;
  return d.GetItemByKey(key, text, value) ? value : 0;
}

std::int64_t WholeAmount(TDeduction& d, std::string_view key) {
  return core::RoundHalfEvenToInt64(static_cast<long double>(RawAmount(d, key)));
}

std::int64_t WholeSum(TDeduction& d, std::string_view first, std::string_view second) {
  // Adding first keeps the fractions: 0.4 and 0.4 give 1, while two calls of WholeAmount would add
  // up to 0.
  return core::RoundHalfEvenToInt64(static_cast<long double>(RawAmount(d, first)) + RawAmount(d, second));
}

std::string PayeeAccountText(TDeduction& d) {
  const std::string number = core::TrimSpaces(ItemText(d, "PjCUc"));
  // A number of spaces alone counts as no account. Number 123 with prefix 19 and bank 100 gives
  // "19-123 / 0100".
  if (number.empty()) return {};
  const std::string prefix = core::TrimSpaces(ItemText(d, "PjPre"));
  const std::string bank = core::TrimSpaces(ItemText(d, "PjSmK"));
  return (prefix.empty() ? std::string() : prefix + "-") + number + " / " + core::PadLeftToWidth("0", bank, 4);
}

void DeclareColumns(printtemplates::TExtKovraSes& job, const std::vector<TColumnSpec>& columns) {
  for (const TColumnSpec& c : columns) {
    if (c.source.empty()) job.AddColumn(c.name, c.kind);
    else job.AddNamedColumn(c.name, c.source, c.kind);
  }
}

void SetCompanyParameters(printtemplates::TExtKovraSes& job) {
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
}

std::unique_ptr<TSrzKovraSes> TSrzKovraSes::Create(printtemplates::TLayoutBuilder builder, int employee_sort) {
  auto view = std::make_unique<tableview::TExtTableIndexFilter>();
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  auto& list = *view->EOLKmen;
  list.KeepStatus30 = true;
  list.KeepCancelled = false;
  (void)list.Load({});
  list.SortByIndex(employee_sort, -1, true);
  // The job takes over the view here; until then the unique_ptr frees it if loading or sorting
  // throws.
  return std::unique_ptr<TSrzKovraSes>(new TSrzKovraSes(std::move(builder), view.release(), true));
}

void TSrzKovraSes::CollectRows(int) {
  tableview::TExtTableIndexFilter* view = GetFilter();
  core::TRadkySloupceSes* rows = RowTable();
  if (!view || !rows || !view->EOLSrazky || !plan_.amounts || !plan_.cells) return;
  payrolldata::TExtObjectListSrazky& list = *view->EOLSrazky;
  const int count = list.Count();
  TDeductionSums sums;
  BeginSubProgress("Práce s daty", 0, count);
  TDeduction* previous = nullptr;
  std::string previous_outer, previous_inner;
  for (int i = 0; i < count; ++i) {
    TDeduction* d = list.RecordAt(i);
    // A refused record is passed over before previous changes, so it does not split the group
    // around it.
    if (!d || (plan_.takes && !plan_.takes(*d))) continue;
    SubProgressStep(std::to_string(i) + " / " + std::to_string(count), i);
    const std::string outer = plan_.outer_key ? plan_.outer_key(*d) : std::string();
    const std::string inner = plan_.inner_key ? plan_.inner_key(*d) : std::string();
    const bool new_outer = !previous || outer != previous_outer;
    // A new outer group restarts the inner one even when the inner key stays the same.
    const bool new_inner = new_outer || inner != previous_inner;
    TDeduction* before = previous;
    previous = d;
    previous_outer = outer;
    previous_inner = inner;
    if (plan_.silent && plan_.silent(*d)) {
      // It still ends the groups before it: the next row starts afresh.
      const std::size_t n = sums.total.size();
      // The reset cannot wait for the next row, which no longer counts as new if it has the same
      // key. Before the first row n is 0, and that row's amounts then set the size.
      if (new_outer) sums.outer.assign(n, 0);
      if (new_inner) sums.inner.assign(n, 0);
      continue;
    }
    const std::vector<std::int64_t> amounts = plan_.amounts(*d);
    const std::size_t n = amounts.size();
    // The plan has to return the same number of amounts for each record, since another number
    // restarts all three sums.
    if (sums.total.size() != n) sums.total.assign(n, 0);
    if (new_outer || sums.outer.size() != n) sums.outer.assign(n, 0);
    if (new_inner || sums.inner.size() != n) sums.inner.assign(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
      // Both operands are within 32 bits, so the 64-bit addition cannot overflow before it is
      // checked.
      const std::int64_t v = Checked32(amounts[k]);
      sums.inner[k] = Checked32(sums.inner[k] + v);
      sums.outer[k] = Checked32(sums.outer[k] + v);
      sums.total[k] = Checked32(sums.total[k] + v);
    }
    rows->NewItem();
    // The cells see the sums after this row: amounts 100 and 50 for one outer key, then 30 for the
    // next, give outer sums 100, 150, 30 and totals 100, 150, 180.
    for (const std::string& cell : plan_.cells(*d, before, sums)) rows->AddCell(cell);
    rows->CommitItem();
  }
  EndSubProgress();
}

}  // namespace pel::reports::deductions
