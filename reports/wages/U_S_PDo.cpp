/*
 * Shows what was paid under one of two kinds of agreement, month by month per employee, with sums
 * by department and overall. The run procedure fixes variant and months, loads the employees that
 * pass the row filter, sorts them by department and hands the view to a job. Cells are then
 * requested by numeric code: one block of codes returns the employee's own figures, a second the
 * running department sums and a third the running grand totals. The run state keeps view, job,
 * paging choice and title together, and the two accessors open the last two to other units.
 */
#include "reports/wages/U_S_PDo.h"

#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr const char* kSPDoTitle = "Přehled vyplacených dohod";

// The run owns the view and the job works on a reference to it, so the view must outlive the job.
struct TPDoRun : TJobViewRunState<printtemplates::TExtKovraSes, PamDohDTTableIndexFilter> {
  bool paging = false;
  std::string title = kSPDoTitle;
};
TPDoRun& Run() { return base::CurrentAppContext().LayerState<TPDoRun>(); }

// The wage types that count as agreement pay besides the agreement's own;
// the other agreement's type and 49 never do.
bool IsAgreementPay(int type) {
  // Types 60 and 61 are missing on purpose of the ranges: callers add the chosen agreement's own
  // type themselves, so variant 2 counts 61 and leaves out 60.
  return (type >= 10 && type <= 48) || (type >= 50 && type <= 59) || (type >= 62 && type <= 64) || type == 69 ||
         type == 86 || type == 90;
}

}  // namespace

PamDohDTTableIndexFilter::PamDohDTTableIndexFilter() = default;
PamDohDTTableIndexFilter::~PamDohDTTableIndexFilter() = default;

// Variant 1 selects wage type 60 and kind 1, any other value type 61 and kind 2. It must be called
// before loading, as the row filter reads both, and cached sums of the former variant are
// discarded.
void PamDohDTTableIndexFilter::SetVariant(int variant) {
  variant_ = variant;
  wage_type_ = variant == 1 ? 60 : 61;
  kind_ = wage_type_ == 60 ? 1 : 2;
  sums_.Reset();
}

// Kind 22 passes for the second agreement unless an exact match is asked. Amounts use the loose
// test and hours the exact one, so a month of kind 22 adds pay but no hours.
bool PamDohDTTableIndexFilter::MonthMatches(master::Type_Kmen_obj& e, int month, bool exact) const {
  const std::int32_t kind = payrolldata::WageListIntegerByCode(e, month, 3, 34, 5007, 0);
  return kind == kind_ || (!exact && kind_ == 2 && kind == 22);
}

std::int64_t PamDohDTTableIndexFilter::AgreementAmountOfMonth(master::Type_Kmen_obj& e, int month) const {
  if (!MonthMatches(e, month, false)) return 0;
  std::int64_t sum = 0;
  // The bounds 10 and 90 enclose the types IsAgreementPay accepts as well as 60 and 61; a type
  // outside them would need wider bounds here and in the row filter.
  for (int type = 10; type <= 90; ++type)
    if (type == wage_type_ || IsAgreementPay(type)) sum += payrolldata::WageListIntegerByCode(e, month, 1, type, 5008, 0);
  return sum;
}

double PamDohDTTableIndexFilter::AgreementHoursOfEmployee(master::Type_Kmen_obj& e) const {
  double hours = 0;
  for (int m = 1; m <= 12; ++m)
    if (MonthMatches(e, m, true)) hours += payrolldata::WageListValueByCode(e, m, 0, 36, 5010, 0);
  return hours;
}

// Slots 1 to 12 hold the months, 13 their sum and 14 the hours; slot 0 stays 0. Pay of 5000 in
// month 1 and 7000 in month 3 puts 12000 in slot 13.
TAgreementMonths PamDohDTTableIndexFilter::EmployeeMonths(master::Type_Kmen_obj& e) const {
  TAgreementMonths months{};
  for (int m = 1; m <= 12; ++m) {
    months[static_cast<std::size_t>(m)] = static_cast<double>(AgreementAmountOfMonth(e, m));
    months[13] += months[static_cast<std::size_t>(m)];
  }
  months[14] = AgreementHoursOfEmployee(e);
  return months;
}

// Keeps an employee with agreement pay in the chosen months; hours without pay are not enough.
bool PamDohDTTableIndexFilter::AgreementsRowFilter(master::Type_Kmen_obj& e) const {
  if (e.MPPNM() < 1 || e.LoadMarker() != 0) return false;
  std::int64_t sum = 0;
  for (int m = FirstMonth; m <= LastMonth; ++m) {
    if (!MonthMatches(e, m, false)) continue;
    for (int type = 10; type <= 90; ++type) {
      if (type != wage_type_ && !IsAgreementPay(type)) continue;
      sum += payrolldata::WageListIntegerByCode(e, m, 1, type, 5008, 0);
      // Stops at the first positive sum, so the sum is a test and not the employee's amount.
      if (sum > 0) return true;
    }
  }
  return false;
}

bool PamDohDTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                                std::string& text, int occurrence, int code) {
  // The last two digits pick the figure and the hundreds the block: 650xx the employee, 651xx the
  // department, 652xx the whole list. 65050 and 65051 are the department's number and name.
  const bool own = (code >= 65001 && code <= 65014) || (code >= 65101 && code <= 65114) ||
                   (code >= 65201 && code <= 65214) || code == 65050 || code == 65051;
  if (!own) return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  value = 0;
  text.clear();
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  // The code is this view's own, so a missing record gives an empty cell and is not passed to the
  // base class.
  if (!e) return true;
  const std::int32_t department = e->ItemInteger("Y1b");
  if (code == 65050) {
    value = department;
    text = std::to_string(department);
    return true;
  }
  if (code == 65051) {
    if (Departments && Departments->FindByNumber(department)) text = Departments->NameByNumber(department);
    return true;
  }
  const int i = code % 100;
  const auto show = [&](double v) {
    value = v;
    // Hours, figure 14, get two decimals and the amounts none; the padding to width 7 is trimmed
    // off again.
    text = core::TrimSpaces(core::FormatRealFixed(7, i == 14 ? 2 : 0, false, v));
    return true;
  };
  if (code <= 65014) return show(EmployeeMonths(*e)[static_cast<std::size_t>(i)]);
  // The callback supplies a row's figures and tells whether a new department starts there, which
  // restarts the group sum but not the total. Rows must therefore be sorted by department.
  const auto& sums = sums_.At(row, list, RowCount(list), [&](int r) {
    master::Type_Kmen_obj* k = EOLKmen->RecordAt(r, list);
    master::Type_Kmen_obj* before = r > 0 ? EOLKmen->RecordAt(r - 1, list) : nullptr;
    const bool new_group = !k || !before || k->ItemInteger("Y1b") != before->ItemInteger("Y1b");
    TRunningSums<14>::TValues values{};
    if (k) {
      const TAgreementMonths months = EmployeeMonths(*k);
      // Shifts the slots down by one, so month 1 sits at index 0 and the hours at 13; the return
      // below subtracts 1 to match. Code 65103 reads group[2], the department's sum for month 3.
      for (std::size_t n = 0; n < 14; ++n) values[n] = months[n + 1];
    }
    return std::pair{values, new_group};
  });
  return show(code <= 65114 ? sums.group[static_cast<std::size_t>(i - 1)] : sums.total[static_cast<std::size_t>(i - 1)]);
}

bool AgreementsPaging() { return Run().paging; }
const std::string& AgreementsTitle() { return Run().title; }

void PrepareAgreementsJob(printtemplates::TExtKovraSes& job, int processed_month, int year) {
  // The cast holds only for a job created over this view class.
  auto& view = static_cast<PamDohDTTableIndexFilter&>(*job.GetFilter());
  job.BeginProgress(kSPDoTitle, 50);
  for (const auto& [number, kind] : {std::pair{65050, 0}, {2, 1}, {376, 1}, {65051, 0}}) job.AddColumnById(number, kind);
  // The three blocks alternate within a figure: 65001, 65101, 65201, then 65002 and so on.
  for (int i = 1; i <= 14; ++i)
    for (int block : {65000, 65100, 65200}) job.AddColumnById(block + i, 0);
  job.ProgressInitialized();
  const std::string y = std::to_string(year);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  // The title names the processed month even when the last one is left out.
  Run().title = std::string(kSPDoTitle) + (view.Variant() == 1 ? " o pracovní činnosti " : " o provedení práce ") +
                "za období 1/" + y + " - " + std::to_string(processed_month) + "/" + y;
  job.SetParameter(2, Run().title);
  job.SetParameter(3, CompanyParameterText("P006"));
  job.PublishColumnNames();
  job.BuildLayout();
}

void FreeAgreementsReport() { Run().Free(); }

void RunAgreementsReport() {
  // Clears what an earlier run left, since the early returns below do not free anything
  // themselves.
  FreeAgreementsReport();
  TPDoRun& run = Run();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const int variant = sp ? sp->GetActionParameter() : 1;
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int processed = p.GetMonth();
  const int last = LastMonthAfterStateCheck(processed, p.IsStateOut(), p.IsParamP024Set(), "Nejsou sestavy");
  if (last < 1) return;
  // Only the answer 6 turns paging on.
  run.paging = core::InformYesNo("Stránkovat po útvarech", "Chcete stránkovat po útvarech: ", true) == 6;
  run.view = std::make_unique<PamDohDTTableIndexFilter>();
  PamDohDTTableIndexFilter& view = *run.view;
  // Variant and months come before the load, because the row filter called during it reads them.
  view.SetVariant(variant);
  view.FirstMonth = 1;
  view.LastMonth = last;
  view.NaplnData_Kmen_MzlPol([&view](master::Type_Kmen_obj& e) { return view.AgreementsRowFilter(e); }, {}, 1, last,
                             2, true, false, false, false);
  if (!view.EOLKmen) return;
  // Sort 7 brings the rows of a department together, as the group sums require.
  view.EOLKmen->SortByIndex(7, -1, false);
  view.Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.Departments->Load({});
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildAgreementsLayout, view);
  PrepareAgreementsJob(*run.job, processed, p.GetYear());
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
