/*
 * Runs the share-basis report and answers its cells. The run asks for a month range, flags the
 * wage types that count, loads the employees who were paid one of them, sorts them, and hands the
 * view to a print job, whose computed cells come back through GetRowItemByCode. The months and
 * flags must be set on the view before the employees are loaded, because the row filter reads them
 * and the amounts are later summed over the same months and types. Subtotals compare neighbouring
 * rows, so they depend on the sort order.
 */
#include "reports/wages/U_S_Pod.h"

#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr const char* kSPodTitle = "Základna pro výpočet podílů";

// The view is kept beside the job because the job is created over a reference to it.
struct TPodRun : TJobViewRunState<printtemplates::TExtKovraSes, PodTTableIndexFilter> {};
TPodRun& Run() { return base::CurrentAppContext().LayerState<TPodRun>(); }

}  // namespace

// The array starts all false and the loop ends at 94, so slots 0..9, 95, 96 and the skipped
// numbers stay unflagged.
TShareWageTypes MarkShareWageTypes(payrolldata::TExtObjectListNazMPol& items) {
  TShareWageTypes types{};
  for (int i = 10; i <= 94; ++i) {
    // Rentals, state contributions and the compensations of 80..89 are
    // never a share's basis.
    if (i == 78 || (i >= 80 && i <= 85) || (i >= 87 && i <= 89)) continue;
    const payrolldata::Type_NazMPol_obj* item = items.FindByNumber(i);
    // A number missing from the table gives a null item and an unflagged type; the null test has
    // to come before DoPod.
    types[static_cast<std::size_t>(i)] = item && item->DoPod() == 0;
  }
  return types;
}

PodTTableIndexFilter::PodTTableIndexFilter() = default;
PodTTableIndexFilter::~PodTTableIndexFilter() = default;

// Adds every flagged type in every month, so months 1..3 with two flagged types take six lookups.
// A range whose first month is after its last gives 0.
std::int64_t PodTTableIndexFilter::ShareBasisOfEmployee(master::Type_Kmen_obj& e) const {
  std::int64_t sum = 0;
  for (int m = FirstMonth; m <= LastMonth; ++m)
    for (int i = 10; i <= 94; ++i)
      if (Types[static_cast<std::size_t>(i)]) sum += payrolldata::WageListIntegerByCode(e, m, 1, i, 5008, 0);
  return sum;
}

// Each amount is tested on its own, not the sum: an employee with 500 in one month and -500 in
// another is kept, though the basis printed is 0. The search stops at the first amount found.
bool PodTTableIndexFilter::SharesBasisRowFilter(master::Type_Kmen_obj& e) const {
  if (e.MPPNM() < 1) return false;
  for (int m = FirstMonth; m <= LastMonth; ++m)
    for (int i = 10; i <= 94; ++i)
      if (Types[static_cast<std::size_t>(i)] && payrolldata::WageListIntegerByCode(e, m, 1, i, 5008, 0) != 0)
        return true;
  return false;
}

// Codes 60001 and 60002 are the department and company sums, 60003 the employee's own basis and
// 60004 the department name; other codes go to the base class. A row without a record is still
// answered with true, as an empty text and 0.
bool PodTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                            std::string& text, int occurrence, int code) {
  if (code < 60001 || code > 60004)
    return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  value = 0;
  text.clear();
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return true;
  const auto number = [&](std::int64_t v) {
    value = static_cast<double>(v);
    text = std::to_string(v);
    return true;
  };
  // A department the list doesn't know leaves the text empty; the value stays 0 in either case.
  if (code == 60004) {
    const std::int32_t department = e->ItemInteger("Y1b");
    if (Departments && Departments->FindByNumber(department)) text = Departments->NameByNumber(department);
    return true;
  }
  if (code == 60003) return number(ShareBasisOfEmployee(*e));
  // The callback gives a row's basis and whether it opens a new department. With departments 10,
  // 10, 20, rows 0 and 2 open a group. If equal departments were not adjacent, one department
  // would be split into several subtotals.
  const auto& sums = sums_.At(row, list, RowCount(list), [&](int r) {
    master::Type_Kmen_obj* k = EOLKmen->RecordAt(r, list);
    master::Type_Kmen_obj* before = r > 0 ? EOLKmen->RecordAt(r - 1, list) : nullptr;
    const bool new_group = !k || !before || k->ItemInteger("Y1b") != before->ItemInteger("Y1b");
    return std::pair{TRunningSums<1>::TValues{k ? static_cast<double>(ShareBasisOfEmployee(*k)) : 0.0}, new_group};
  });
  return number(static_cast<std::int64_t>(code == 60001 ? sums.group[0] : sums.total[0]));
}

// The cast is unchecked, so the job must have been created over a PodTTableIndexFilter with its
// months already set, as the title prints them: months 1 to 3 of 2024 end it with "za období
// 1/2024 - 3/2024".
void PrepareSharesBasisJob(printtemplates::TExtKovraSes& job, int year) {
  auto& view = static_cast<PodTTableIndexFilter&>(*job.GetFilter());
  job.BeginProgress(kSPodTitle, 60);
  for (const auto& [number, kind] : {std::pair{1, 0}, {60004, 1}, {2, 0}, {2992, 1}, {60003, 3}, {60001, 3}, {60002, 3}})
    job.AddColumnById(number, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  const std::string y = std::to_string(year);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, std::string(kSPodTitle) + " za období " + std::to_string(view.FirstMonth) + "/" + y + " - " +
                          std::to_string(view.LastMonth) + "/" + y);
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

void FreeSharesBasisReport() { Run().Free(); }

// The previous run is freed first, so a return at one of the checks below leaves no old job or
// view behind.
void RunSharesBasisReport() {
  FreeSharesBasisReport();
  TPodRun& run = Run();
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  int first = 1;
  int last = LastMonthAfterStateCheck(p.GetMonth(), p.IsStateOut(), p.IsParamP024Set(), "Nejsou sestavy");
  if (last < 1) return;
  if (!AskReportMonthsFromTo(first, last)) return;
  run.view = std::make_unique<PodTTableIndexFilter>();
  PodTTableIndexFilter& view = *run.view;
  view.FirstMonth = first;
  view.LastMonth = last;
  view.EOLNazMPol = std::make_unique<payrolldata::TExtObjectListNazMPol>();
  if (view.EOLNazMPol->Load({}) != core::LoadResult::Loaded) return;
  // The flags must be set before the employees are loaded: with all of them false the row filter
  // would keep nobody.
  view.Types = MarkShareWageTypes(*view.EOLNazMPol);
  view.NaplnData_Kmen_MzlPol([&view](master::Type_Kmen_obj& e) { return view.SharesBasisRowFilter(e); }, {}, first,
                             last, 2, true, false, false, false);
  if (!view.EOLKmen) return;
  // Sorting comes before the job is created, since the department sums are built from the row
  // order.
  view.EOLKmen->SortByIndex(2, -1, false);
  view.Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.Departments->Load({});
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildSharesBasisLayout, view);
  PrepareSharesBasisJob(*run.job, p.GetYear());
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
