/*
 * Turns one month of wage lists into a printed allocation report. RunCompensationAllocationReport
 * drops the previous run, reads the company parameters into a new view, loads and sorts the
 * employees, then builds a job over that view and executes it. CompensationLines computes the
 * rows, CollectRows copies them into the job's table, and PrepareCompensationAllocationJob
 * declares the columns those cells fill. View, job and paging flag sit together in one run state
 * of the application context, where the layout builder reads the flag back.
 */
#include "reports/wages/U_S_nah.h"

#include <algorithm>
#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr const char* kSNahTitle = "Podklad pro rozúčtování náhrad";

// Compensations for obstacles, holiday and public holidays, payments in
// kind, travel and service allowances, sick and free days, the meal
// contribution and secondary-activity pay, in their number order.
constexpr const char* kCompensations[] = {
    "M_NahrPriVyluce", "M_NahrNPNadZakVysi", "M_NahrDovolena", "M_NahrPrekPrac",  "M_NahrStudium",
    "M_NahrPrekOrg",   "M_NahrSvatek",       "M_NahrNevybrDov", "M_Naturalie1",    "M_Naturalie2",
    "M_NahrSluzVyl1",  "M_NahrSluzVyl2",     "M_NahrSluzVyl3",  "M_SluzVydDan",    "M_NahrSickDays",
    "M_NahrFreeDays",  "M_PrispStravne",     "M_NahrNPVZakVysi", "M_VedlCin_FV",   "M_VedlCin_Pod"};

// Resolves the alias to its item number and asks first whether the month holds a value at all; a
// month without one counts as 0, so the callers can add the result blindly.
std::int64_t SNahAmount(master::Type_Kmen_obj& e, int month, const char* alias) {
  const int item = KnownWageSheetItem(payrolldata::WageItemNumberOfAlias(alias), kSNahTitle, alias);
  if (!payrolldata::HasWageListValueInMonths(e, month, month, 1, item, {}, "MzlHo", 0)) return 0;
  return payrolldata::WageListInteger(e, month, 1, item, {}, "MzlHo", 0);
}

// The paging flag is kept beside the job and the view because the layout builder is handed nothing
// but the output stream and has to fetch the flag through CompensationAllocationPaging.
struct TNahRun : TJobViewRunState<RNahradTKovraSes, RNahradTTableIndexFilter> {
  bool paging = false;
};
TNahRun& Run() { return base::CurrentAppContext().LayerState<TNahRun>(); }

}  // namespace

std::int64_t CompensationSumOfMonth(master::Type_Kmen_obj& e, int month, bool with_scholarships) {
  std::int64_t sum = 0;
  for (const char* alias : kCompensations) sum += SNahAmount(e, month, alias);
  if (with_scholarships) sum += SNahAmount(e, month, "M_Stipendia");
  return sum;
}

bool CompensationAllocationRowFilter(master::Type_Kmen_obj& e) { return e.ItemInteger("Y3f") != 8; }

// Both texts are fixed and differ only in M74, listed when scholarships count. They have to be
// edited together with kCompensations, since nothing derives one from the other.
std::string CompensationItemLegend(bool with_scholarships) {
  return with_scholarships ? "( M50 až M59, M71 až M75,M80, M81, M83, M86, M91, M92 )"
                           : "( M50 až M59, M71 až M73,M80, M81, M83, M75, M86, M91, M92 )";
}

RNahradTTableIndexFilter::RNahradTTableIndexFilter() = default;
RNahradTTableIndexFilter::~RNahradTTableIndexFilter() = default;

std::vector<std::vector<std::string>> CompensationLines(RNahradTTableIndexFilter& view, int list) {
  std::vector<std::vector<std::string>> lines;
  if (!view.EOLKmen) return lines;
  // The sums start at zero on every build, so a second rendering cannot
  // add the month twice.
  std::int64_t department_sum = 0, company_sum = 0;
  std::int32_t last_department = 0;
  bool first = true;
  const int count = view.RowCount(list);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, list);
    if (!e) continue;
    const std::int64_t sum = CompensationSumOfMonth(*e, view.Month, view.WithScholarships);
    // Skipped before any running value changes, so such an employee cannot start a department or
    // touch its sum. The test is on the sum: amounts that cancel out, such as 500 and -500, drop
    // the employee too.
    if (sum == 0) continue;
    const std::int32_t department = e->ItemInteger("Y1b");
    // The subtotal restarts whenever the department differs from the previous printed row, so rows
    // must come grouped by department. With 500 and 300 in department 1 and 200 in department 2
    // the subtotals run 500, 800, 200 and the company sums 500, 800, 1000.
    department_sum = first || department != last_department ? sum : department_sum + sum;
    company_sum += sum;
    last_department = department;
    first = false;
    // The layout groups by this text, so rows of one department must produce the same string.
    // Without a loaded list or a matching entry it stays the bare number.
    std::string text = core::PadLeftToWidth(" ", std::to_string(department), 6);
    if (view.Departments && view.Departments->FindByNumber(department))
      text += " - " + view.Departments->NameByNumber(department);
    lines.push_back({text, core::TrimSpaces(e->ItemText("Y1a")), core::TrimSpaces(e->ItemText("JmenoTituly")),
                     core::TrimSpaces(e->ItemText("Y59c")), std::to_string(sum), std::to_string(department_sum),
                     std::to_string(company_sum)});
  }
  return lines;
}

RNahradTKovraSes::RNahradTKovraSes(printtemplates::TLayoutBuilder builder, RNahradTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  view.ResetAliases();
}

void RNahradTKovraSes::CollectRows(int list) {
  core::TRadkySloupceSes* table = RowTable();
  if (!table) return;
  const int n = view_.RowCount(list);
  BeginSubProgress("Práce s daty", 0, n);
  // Cells are added by position: their order in a line must match the order of the AddColumn calls
  // in PrepareCompensationAllocationJob.
  for (const auto& line : CompensationLines(view_, list)) {
    table->NewItem();
    for (const std::string& cell : line) table->AddCell(cell);
    table->CommitItem();
  }
  // Progress is reported once, by list rows and not printed lines: 40 employees of whom 12 have a
  // sum still give "40 / 40".
  SubProgressStep(std::to_string(n) + " / " + std::to_string(n), n);
  EndSubProgress();
}

bool CompensationAllocationPaging() { return Run().paging; }

bool PrepareCompensationAllocationJob(RNahradTKovraSes& job) {
  // The cast relies on the constructor, which hands its RNahradTTableIndexFilter to the base class
  // as the filter.
  auto& view = static_cast<RNahradTTableIndexFilter&>(*job.GetFilter());
  job.BeginProgress(kSNahTitle, 50);
  for (const auto& [name, kind] : {std::pair{"_Utvar", 0}, {"Y1a", 0}, {"JmenoTituly", 1}, {"Y59c", 3},
                                   {"_RozNahrad", 3}, {"_SumaSkupinaUtvar", 3}, {"_SumaCelkem", 3}})
    job.AddColumn(name, kind);
  if (!CollectEmployeeRows(job)) return false;
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, std::string(kSNahTitle) + " za období " + CompanyParameterText("VP001"));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.SetParameter(4, CompensationItemLegend(view.WithScholarships));
  job.PublishColumnNames();
  return true;
}

void FreeCompensationAllocationReport() { Run().Free(); }

void RunCompensationAllocationReport() {
  FreeCompensationAllocationReport();
  TNahRun& run = Run();
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  // Entry 14: codes 1 and 11 by personal number, 2 and 12 by name, within
  // the department; any other keeps the list's order.
  const int code = p.GetOptionTableCode(14);
  // Set before the job exists, because building the layout reads it.
  run.paging = p.GetOptionTableFlag(14);
  run.view = std::make_unique<RNahradTTableIndexFilter>();
  RNahradTTableIndexFilter& view = *run.view;
  // Clamped to a calendar month: 0 becomes 1 and 13 becomes 12.
  view.Month = std::max(1, std::min(12, static_cast<int>(p.GetMonth())));
  view.WithScholarships = p.GetParamP125() == 18;
  view.NaplnData_Kmen_MzlPol(CompensationAllocationRowFilter, {}, view.Month, view.Month, 1, false, true, true,
                             true);
  if (!view.EOLKmen) return;
  if (code == 1 || code == 11) view.EOLKmen->SortByIndex(2, -1, false);
  else if (code == 2 || code == 12) view.EOLKmen->SortByIndex(7, -1, false);
  view.Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.Departments->Load({});
  // The job keeps a reference to the view, so the view must not be replaced or released while the
  // job is alive.
  run.job = std::make_unique<RNahradTKovraSes>(BuildCompensationAllocationLayout, view);
  if (!PrepareCompensationAllocationJob(*run.job)) return;
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
