/*
 * Selects employees who have a child with the benefit marked unclaimed, and serves the child cells
 * of their blocks by parsing numbered column keys. PrintUnclaimedChildBenefitList first stores the
 * variant and processed month in the shared run state, because the load filter, the column setup
 * and the layout read it. The load filter builds each employee's child list with the variant's
 * predicate, and GetRowItemByKey later reads the n-th child from that same list. The job lives in
 * a file-wide object until the next print or the explicit free.
 */
#include "reports/childunion/U_S_PNS.h"

#include <memory>
#include <string>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports::childunion {

namespace {

TJobRun<printtemplates::TExtKovraSes> g_pns;

std::string ChildItem(const payrolldata::Type_SlevaDeti_obj& child, int code) {
  // The cast is there because the item getter is not const; the child is just read.
  return const_cast<payrolldata::Type_SlevaDeti_obj&>(child).ItemTextByCode(code, 0);
}

bool UnclaimedIn(const payrolldata::Type_SlevaDeti_obj& child, int month) {
  // The months follow item 3008, so month 1 is item 3009 and month 12 item 3020. Callers keep the
  // month at 1 or above, since 0 would read a different item.
  return ChildItem(child, 3008 + month) == "N";
}

bool Named(const payrolldata::Type_SlevaDeti_obj& child) { return !ChildItem(child, 3007).empty(); }

template <bool (*Predicate)(const payrolldata::Type_SlevaDeti_obj&)>
bool HasChild(master::Type_Kmen_obj& employee) {
  // Counting has a lasting effect: the filtered list stays with the employee, and the printed
  // cells are taken from it.
  return payrolldata::BuildChildRebateList(employee,
                                           [](core::TObject* item, int) {
                                             auto* child = dynamic_cast<payrolldata::Type_SlevaDeti_obj*>(item);
                                             return child && Predicate(*child);
                                           })
             .Count() > 0;
}

// The key's child position for one of the three names, else 0.
int ChildPosition(std::string_view key, std::string_view& name) {
  for (std::string_view prefix : {"_Jmeno", "_RodCis", "_Datum"}) {
    if (!key.starts_with(prefix)) continue;
    const std::string_view digits = key.substr(prefix.size());
    // Keys such as _Jmeno7 and _Jmeno12 pass, while _Jmeno, _Jmeno07 and _Jmeno123 give 0 and so
    // go to the base filter. Two digits at most also keep the number small.
    if (digits.empty() || digits.size() > 2 || digits.front() == '0') return 0;
    int n = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    // The view points to a string literal, so it stays valid after the return.
    name = prefix;
    return n >= 1 && n <= 12 ? n : 0;
  }
  return 0;
}

}  // namespace

TUnclaimedListRun& UnclaimedListRun() {
  struct TState : TUnclaimedListRun {};
  return base::CurrentAppContext().LayerState<TState>();
}

bool IsChildUnclaimedInAnyMonth(const payrolldata::Type_SlevaDeti_obj& child) {
  if (!Named(child)) return false;
  // With March processed, items 3009 to 3011 are looked at and the first 'N' decides.
  for (int m = 1; m <= UnclaimedListRun().processed_month && m <= 13; ++m)
    if (UnclaimedIn(child, m)) return true;
  return false;
}

bool IsChildUnclaimedInProcessedMonth(const payrolldata::Type_SlevaDeti_obj& child) {
  const int month = UnclaimedListRun().processed_month;
  return Named(child) && month >= 1 && month <= 13 && UnclaimedIn(child, month);
}

bool HasChildUnclaimedInAnyMonth(master::Type_Kmen_obj& employee) {
  return HasChild<IsChildUnclaimedInAnyMonth>(employee);
}

bool HasChildUnclaimedInProcessedMonth(master::Type_Kmen_obj& employee) {
  return HasChild<IsChildUnclaimedInProcessedMonth>(employee);
}

bool PNSTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  std::string_view name;
  const int n = Selecting ? 0 : ChildPosition(key, name);
  if (n == 0) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  // Cleared first, so a missing employee or child prints as an empty cell and not as the previous
  // value.
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return true;
  // The list the load filter built holds only the children that count.
  if (!e->ChildRebateList()) {
    // Called for the list it leaves behind; the result does not matter here.
    if (UnclaimedListRun().AllMonths()) (void)HasChildUnclaimedInAnyMonth(*e);
    else (void)HasChildUnclaimedInProcessedMonth(*e);
  }
  auto* children = dynamic_cast<payrolldata::TExtObjectListSlevaDeti*>(e->ChildRebateList());
  // Still true: the key was handled, the block just has fewer children than lines.
  if (!children || n > children->Count()) return true;
  const payrolldata::Type_SlevaDeti_obj& child = *children->RecordAt(n - 1);
  if (name == "_Jmeno") {
    text = std::to_string(n) + ". " + ChildItem(child, 3007) + " " + ChildItem(child, 3003);
  } else if (name == "_RodCis") {
    text = ChildItem(child, 3001);
    // A blank or zero second part is left out together with its slash.
    const std::string second = core::TrimSpaces(ChildItem(child, 3002));
    if (!second.empty() && second != "0") text += "/" + ChildItem(child, 3002);
  } else {
    for (int m = 1; m <= 12; ++m)
      if (UnclaimedIn(child, m)) text += (text.empty() ? "" : ",") + std::to_string(m);
  }
  return true;
}

void PrepareUnclaimedChildBenefitJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("Seznam neuplatňovaných dětí na daňovém zvýhodnění", 60);
  job.AddColumn("JmenoTituly", 1);
  job.AddColumn("STR_Adresa", 1);
  job.AddColumn("Y2abc", 1);
  for (int n = 1; n <= 12; ++n) {
    job.AddColumn("_Jmeno" + std::to_string(n), 1);
    job.AddColumn("_RodCis" + std::to_string(n), 0);
    if (UnclaimedListRun().AllMonths()) job.AddColumn("_Datum" + std::to_string(n), 0);
  }
  job.ProgressInitialized();
  job.BuildLayout();
  for (int p = 0; p < 7; ++p) job.SetParameter(p, "");
  job.PublishColumnNames();
}

void PrintUnclaimedChildBenefitList(int variant) {
  g_pns.job.reset();
  g_pns.params.Ensure();
  TUnclaimedListRun& run = UnclaimedListRun();
  run.variant = variant;
  // Must be set before the job is created, because the filter passed to it tests children against
  // this month.
  run.processed_month = params::CompanyParams().GetMonth();
  const bool all_months = run.AllMonths();
  g_pns.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, BuildUnclaimedChildBenefitLayout, [] { return std::make_unique<PNSTTableIndexFilter>(); },
      [all_months](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e && (all_months ? HasChildUnclaimedInAnyMonth(*e) : HasChildUnclaimedInProcessedMonth(*e));
      },
      {}, 0);
  auto* view = static_cast<PNSTTableIndexFilter*>(g_pns.job->GetFilter());
  // The selection list needs the base's values for the same keys, so the flag is dropped before
  // the cancel check and before any printing.
  view->Selecting = true;
  const bool chosen = SelectReportEmployees(*view, "S19T");
  view->Selecting = false;
  if (!chosen) return;
  g_pns.params.Ensure();
  PrepareUnclaimedChildBenefitJob(*g_pns.job);
  (void)g_pns.job->Execute(false);
}

void FreeUnclaimedChildBenefitList() {
  g_pns.params.Free();
  g_pns.job.reset();
}

}  // namespace pel::reports::childunion
