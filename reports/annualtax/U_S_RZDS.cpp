/*
 * Lists the refunds that reach the least listed sum, with running sums by department and for the
 * company. The entry point selects row indexes, asks for the sort order, sorts the indexes and
 * then sets up and executes a table job, whose filter supplies the cells. The chosen mode is
 * shared through the run state, because the layout needs it as well as the sorting. Selecting and
 * sorting must be finished before cells are read, since the sums depend on the order of the rows.
 */
#include "reports/annualtax/U_S_RZDS.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/app/program_settings.h"
#include "core/inform/F_Inform.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "printtemplates/KovraSes.h"
#include "reports/annualtax/RefundItems.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

using payrolldata::Type_VypRZD_obj;

struct TRzdsRun : TJobRunState {
  // The chosen sort order, 1 to 3; 0 until the user has chosen.
  int mode = 0;
};
TRzdsRun& Run() { return base::CurrentAppContext().LayerState<TRzdsRun>(); }

std::int32_t Tax(const Type_VypRZD_obj& r) { return RefundItemInteger(r, 5327); }
std::int32_t Bonus(const Type_VypRZD_obj& r) { return RefundItemInteger(r, 5332); }
std::int32_t Department(const Type_VypRZD_obj& r) { return RefundItemInteger(r, 5301); }
// Summed wide: a tax and a bonus near the 32-bit limit must not wrap into a
// listed refund.
long long Total(const Type_VypRZD_obj& r) { return static_cast<long long>(Tax(r)) + Bonus(r); }

// Drops the decimals that std::to_string would print for a double; the amounts summed are whole
// numbers.
std::string SRZDSWhole(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

int RZDSTTableIndexFilter::RowCount(int /*list*/) { return Refunds ? static_cast<int>(Rows.size()) : 0; }

bool RZDSTTableIndexFilter::GetRowItemByCode(int row, std::string_view /*key*/, int list, double& value,
                                             std::string& text, int /*occurrence*/, int code) {
  text.clear();
  value = 0;
  if (!Refunds || row < 0 || row >= static_cast<int>(Rows.size())) return true;
  // Takes a position in print order, not an index into the refunds, so at(r - 1) is the row
  // printed just before.
  const auto at = [this](int r) -> const Type_VypRZD_obj& { return (*Refunds)[static_cast<std::size_t>(Rows[static_cast<std::size_t>(r)])]; };
  const Type_VypRZD_obj& refund = at(row);
  if (code < 65001 || code > 65007) {
    text = RefundItemText(refund, code);
    return true;
  }
  if (code == 65001) {
    text = std::to_string(Total(refund));
    return true;
  }
  // The callback gives a row's three amounts and whether a new department starts there. Row 0 has
  // no predecessor, so it reports no change.
  const auto& sums = sums_.At(row, list, RowCount(list), [&](int r) {
    const Type_VypRZD_obj& x = at(r);
    const bool new_department = r > 0 && Department(x) != Department(at(r - 1));
    return std::pair{TRunningSums<3>::TValues{static_cast<double>(Tax(x)), static_cast<double>(Bonus(x)),
                                              static_cast<double>(Total(x))},
                     new_department};
  });
  // Both triples run tax, bonus, total, so the remainder picks the amount and the code picks the
  // scope: 65003 gives k = 1 in the department's sums, 65006 gives k = 1 in the company's.
  const int k = (code - 65002) % 3;
  text = SRZDSWhole(code <= 65004 ? sums.group[static_cast<std::size_t>(k)] : sums.total[static_cast<std::size_t>(k)]);
  return true;
}

std::vector<int> SelectOverpaymentRows(const std::vector<Type_VypRZD_obj>& refunds,
                                       const std::vector<std::int32_t>* chosen_ids) {
  std::vector<int> rows;
  const auto take = [&](int i) {
    // The two items can offset each other: a tax of -20 with a bonus of 80 makes 60 and is listed,
    // while a sum of exactly 50 is not.
    if (Total(refunds[static_cast<std::size_t>(i)]) >= kLeastListedRefund) rows.push_back(i);
  };
  // A null pointer means no restriction, whereas an empty list of ids selects nothing.
  if (!chosen_ids) {
    for (int i = 0; i < static_cast<int>(refunds.size()); ++i) take(i);
    return rows;
  }
  // The ids form the outer loop, so their order decides the order of rows; an id given twice lists
  // its refunds twice.
  for (std::int32_t id : *chosen_ids)
    for (int i = 0; i < static_cast<int>(refunds.size()); ++i)
      if (refunds[static_cast<std::size_t>(i)].EmployeeId() == id) take(i);
  return rows;
}

void SortOverpaymentRows(const std::vector<Type_VypRZD_obj>& refunds, std::vector<int>& rows, int mode) {
  // Modes 2 and 3 group by department: the key that starts with the
  // department keeps each department's refunds together.
  const auto compare = mode == 1 ? payrolldata::CompareRefundsByName : payrolldata::CompareRefundsByNumberName;
  // Moves the indexes and leaves the refunds in place. Refunds that compare equal keep the order
  // in which they were selected.
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    return compare(refunds[static_cast<std::size_t>(a)], refunds[static_cast<std::size_t>(b)]) < 0;
  });
}

void FreeTaxOverpaymentList() {
  TRzdsRun& run = Run();
  run.job.reset();
  run.params.Free();
  run.mode = 0;
}


void PrintTaxOverpaymentList(const std::vector<Type_VypRZD_obj>* refunds, const std::vector<std::int32_t>* chosen_ids) {
  FreeTaxOverpaymentList();
  TRzdsRun& run = Run();
  run.params.Ensure();
  // The layout function reads the mode when it runs instead of capturing it here, as the user
  // chooses it further down.
  run.job = printtemplates::TExtKovraSes::CreateForTable(
      [] { return std::make_unique<RZDSTTableIndexFilter>(); },
      [](std::ostream& out) { BuildTaxOverpaymentListLayout(out, Run().mode); });
  auto& view = static_cast<RZDSTTableIndexFilter&>(*run.job->GetFilter());
  if (refunds) {
    view.Refunds = refunds;
  } else {
    // The refunds of the whole file; one that cannot be read has been said.
    if (!ReadReconciliationRefunds(view.Owned)) return;
    view.Refunds = &view.Owned;
    // The ids go with a caller's list; when the file is read, all its refunds are considered.
    chosen_ids = nullptr;
  }
  view.Rows = SelectOverpaymentRows(*view.Refunds, chosen_ids);
  // Checked before the question about sorting, so the user is not asked to order an empty list.
  if (view.Rows.empty()) {
    core::InformOk("Sestava nevytvořena",
                   "Sestava nebude vytvořena - není žádný zaměstnanec s přeplatkem daně > 50,- Kč");
    return;
  }
  // The digits in the captions are the mode numbers that SortOverpaymentRows and the layout work
  // with, so keep their order. Zero or less is taken as no choice.
  run.mode = ChooseSortOrder({"1 - Jméno", "2 - Útvar + Jméno", "3 - Útvar + Jméno - stránkovat za útvar"});
  if (run.mode <= 0) {
    core::InformOk("Sestava nevytvořena", "Sestava nebude vytvořena - nebylo vybráno třídění");
    return;
  }
  SortOverpaymentRows(*view.Refunds, view.Rows, run.mode);
  auto& job = *run.job;
  job.BeginProgress("Roční zúčtování daně - seznam", 500);
  // Each of the three amounts is followed by its department sum and its company sum, as in 5327,
  // 65002, 65005.
  for (int code : {5301, 5303, 5355, 5327, 65002, 65005, 5332, 65003, 65006, 65001, 65004, 65007})
    job.AddColumnById(code, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  params::TParam& p = params::CompanyParams();
  job.SetParameter(0, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(1, CompanyParameterText("P001"));
  job.SetParameter(2, "Roční zúčtování daně za rok " + std::to_string(p.GetYear() - 1) + " - přeplatky");
  job.PublishColumnNames();
  (void)job.Execute(false);
}

}  // namespace pel::reports
