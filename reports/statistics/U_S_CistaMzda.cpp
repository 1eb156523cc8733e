/*
 * Sums net income and hours worked per employee over a span of up to twelve months, which may
 * reach into the previous year. The run fixes the span from the state of the current period and
 * the wage list files at hand, lets the user change it, loads the sheets of one or both years and
 * hands the filled view to the print job. On the first computed column of a row the view reads
 * that employee's months into two arrays, from which sums and averages are then taken. Span and
 * year must be set before rows are read, and the view has to outlive the job that refers to it.
 */
#include "reports/statistics/U_S_CistaMzda.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/app/program_settings.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/average/average_period_check.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/files/shared_file.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/PeriodRange.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/statistics/U_S_PVObd.h"

namespace pel::reports::netincome {

namespace {

constexpr const char* kSCistaMzdaTitle = "Čistý příjem a odpracované hodiny za období";

// Wage items (table 5008) that make the net income, and the deductions
// (table 5009) taken off it.
const std::vector<int>& IncomeItems() {
  // Built on the first call and kept. The ranges leave gaps on purpose of the selection: 71 to 73,
  // 77 and 87 to 89 are not summed. A number entered twice would be added twice.
  static const std::vector<int> items = [] {
    std::vector<int> v;
    for (int n = 10; n <= 70; ++n) v.push_back(n);
    for (int n = 74; n <= 76; ++n) v.push_back(n);
    for (int n = 78; n <= 86; ++n) v.push_back(n);
    for (int n : {90, 93, 132, 99, 108, 6, 102}) v.push_back(n);
    return v;
  }();
  return items;
}
// Numbers in table 5009, unrelated to the equal numbers of table 5008 above.
constexpr int kDeductions[] = {18, 19, 23, 26, 48, 49, 50, 46};

std::string SCistaMzdaFixed(int width, int decimals, double v) { return core::FormatRealFixed(width, decimals, false, v); }

// Month 3 of 2024 becomes "03/2024".
std::string Slash(core::TYPOBDOBI p) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%04d", p.MES, p.ROK);
  return b;
}

// Members are destroyed in reverse order, so the job goes before the view it refers to; keep
// `view` declared above `job`.
struct TUnitState {
  int months = 12;
  std::unique_ptr<PVObdTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  TReportCompanyParams params;
};

TUnitState& SCistaMzdaUnit() { return base::CurrentAppContext().LayerState<TUnitState>(); }

// Steps back month by month across the turn of the year: 01/2024 less one is 12/2023, and 05/2024
// less eleven is 06/2023.
core::TYPOBDOBI Back(core::TYPOBDOBI p, int n) {
  for (int i = 0; i < n; ++i)
    p = p.MES <= 1 ? core::TYPOBDOBI{12, static_cast<std::uint16_t>(p.ROK - 1)}
                   : core::TYPOBDOBI{static_cast<std::uint8_t>(p.MES - 1), p.ROK};
  return p;
}

}  // namespace

// Lists the months from first to last inclusive: 11/2023 to 02/2024 gives four. It stops after
// twelve even if `last` lies further on, and a `last` before `first` gives a count of 0.
TNetIncomeSpan MakeSpan(core::TYPOBDOBI first, core::TYPOBDOBI last) {
  TNetIncomeSpan s;
  s.first = first;
  s.last = last;
  core::TYPOBDOBI p = first;
  while (s.count < 12 && (p.ROK < last.ROK || (p.ROK == last.ROK && p.MES <= last.MES))) {
    s.months[static_cast<std::size_t>(s.count++)] = p;
    p = p.MES >= 12 ? core::TYPOBDOBI{1, static_cast<std::uint16_t>(p.ROK + 1)}
                    : core::TYPOBDOBI{static_cast<std::uint8_t>(p.MES + 1), p.ROK};
  }
  return s;
}

int SpanMonthCount() { return SCistaMzdaUnit().months; }

PVObdTTableIndexFilter::PVObdTTableIndexFilter() = default;
PVObdTTableIndexFilter::~PVObdTTableIndexFilter() = default;

// Income items are added and deductions taken off, so the result may be negative. A month outside
// 1 to 12 gives 0.
double PVObdTTableIndexFilter::NetIncomeOfMonth(master::Type_Kmen_obj& e, int month, bool previous_year) {
  if (month < 1 || month > 12) return 0;
  const int year = previous_year ? 1 : 0;
  // A month with a KD_Soubeh value counts as no income at all, before a single item is read.
  if (payrolldata::HasWageListValueByCode(e, month, 3, payrolldata::CalendarDayItemIndex("KD_Soubeh"), 5007, year))
    return 0;
  double s = 0;
  for (int n : IncomeItems()) s += payrolldata::WageListValueByCode(e, month, 1, n, 5008, year);
  for (int n : kDeductions) s -= payrolldata::WageListValueByCode(e, month, 2, n, 5009, year);
  return s;
}

void PVObdTTableIndexFilter::FillRowMonths(master::Type_Kmen_obj& e) {
  // Cleared first, so that slots beyond a shorter span stay 0 and nothing of the previous employee
  // remains.
  income_ = {};
  hours_ = {};
  const int hour_item = payrolldata::HourItemIndex("h_HodCelkem");
  for (int i = 0; i < Span.count; ++i) {
    const core::TYPOBDOBI m = Span.months[static_cast<std::size_t>(i)];
    // There are just two sources, this year's lists and last year's: whatever month is not of
    // `Year` is read from the previous one.
    const bool previous = m.ROK != Year;
    income_[static_cast<std::size_t>(i)] = NetIncomeOfMonth(e, m.MES, previous);
    // Hours do not pass through the KD_Soubeh test, so a month may show hours with an income of 0.
    hours_[static_cast<std::size_t>(i)] =
        payrolldata::WageListValueByCode(e, m.MES, 0, hour_item, 5010, previous ? 1 : 0);
  }
  filled_ = &e;
}

bool PVObdTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                              std::string& text, int occurrence, int code) {
  if (code < 65001 || code > 65028)
    return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  // Results go out as text, while `value` stays 0 for the computed codes. A missing record leaves
  // "0".
  value = 0;
  text = "0";
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list < 0 ? AktIndexOL : list) : nullptr;
  if (!e) return true;
  // The row's months are read once for whichever of its columns comes
  // first, so no column depends on the order the engine asks in.
  if (filled_ != e) FillRowMonths(*e);
  // Totals run over the twelve slots whatever the span, which works because unused ones are 0. A
  // month counts as having data when income or hours are above zero.
  double income = 0, hours = 0;
  int with_data = 0;
  for (std::size_t i = 0; i < 12; ++i) {
    income += income_[i];
    hours += hours_[i];
    if (income_[i] > 0 || hours_[i] > 0) ++with_data;
  }
  // Codes 65005 to 65016 are the incomes of months 1 to 12 of the span, 65017 to 65028 their
  // hours. 65003 divides by the months with data, 65004 by twelve: 240000 earned in ten months
  // gives 24000.00 and 20000.00. Without data 65003 is 0, which avoids dividing by zero.
  if (code >= 65005 && code <= 65016) text = SCistaMzdaFixed(8, 0, income_[static_cast<std::size_t>(code - 65005)]);
  else if (code >= 65017) text = SCistaMzdaFixed(6, 2, hours_[static_cast<std::size_t>(code - 65017)]);
  else if (code == 65001) text = SCistaMzdaFixed(8, 0, income);
  else if (code == 65002) text = SCistaMzdaFixed(8, 2, hours);
  else if (code == 65003) text = SCistaMzdaFixed(8, 2, with_data > 0 ? core::RoundReal(2, income / with_data) : 0);
  else if (code == 65004) text = SCistaMzdaFixed(8, 2, core::RoundReal(2, income / 12));
  return true;
}

void PrepareNetIncomeJob(printtemplates::TExtKovraSes& job, PVObdTTableIndexFilter& view) {
  // Must come before BuildLayout, so that the layout can ask how many months to draw.
  SCistaMzdaUnit().months = view.Span.count;
  job.BeginProgress(kSCistaMzdaTitle, 100);
  job.AddColumnById(2, 1);
  job.AddColumnById(376, 1);
  // i starts at 1, so month 1 registers codes 65005 and 65017; months outside the span get no
  // columns.
  for (int i = 1; i <= view.Span.count; ++i) {
    job.AddColumnById(65004 + i, 0);
    job.AddColumnById(65016 + i, 0);
  }
  for (int code : {65001, 65002, 65003, 65004}) job.AddColumnById(code, 0);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, std::string(kSCistaMzdaTitle) + " " + Slash(view.Span.first) + " - " + Slash(view.Span.last));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  // Parameters 4 to 15 are set for twelve months even when the span is shorter.
  for (int i = 0; i < 12; ++i) job.SetParameter(4 + i, Slash(view.Span.months[static_cast<std::size_t>(i)]));
  job.PublishColumnNames();
}

// Leaves early when there is no wage sheet file, no computed month, no confirmed span, no employee
// list or no chosen employee.
void RunNetIncomeReport(int list) {
  if (!WageSheetFileExists()) return;
  TUnitState& unit = SCistaMzdaUnit();
  unit.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int year = p.GetYear();
  core::TYPOBDOBI last = p.GetPeriod();
  // Unless both conditions hold, the current month is not computed yet and the span ends one month
  // earlier; the user is told so.
  if (!(p.IsStateOut() && p.IsParamP024Set())) {
    last = Back(last, 1);
    (void)core::InformOk("Před výpočtem", "Mzdy jsou ve stavu před výpočtem. Nebude zpracován poslední měsíc!");
  }
  // Eleven months back gives twelve months including the last.
  core::TYPOBDOBI first = Back(last, 11);
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  std::error_code ec;
  // The error code overload does not throw: a path that cannot be examined counts as a missing
  // file.
  const bool last_year_file =
      sp && std::filesystem::exists(platform::resolve_path_case(sp->GetWageListFilePath(true)), ec);
  if (!last_year_file) {
    // This happens in January before the calculation: the last computed month is December of the
    // previous year, and its file is not there.
    if (last.ROK != year) {
      (void)core::InformOk("Sestava nelze vytvořit",
                           "Pro sestavu nejsou dostupné potřebné údaje...není dostupný žádný vypočtený měsíc.");
      return;
    }
    // Without last year's lists the span is cut to start in January.
    if (first.ROK != year) first = {1, static_cast<std::uint16_t>(year)};
  }
  // The user may change the span in "Výběr období", within the months that
  // have wage lists.
  const core::TYPOBDOBI lower = last_year_file ? payrolldata::kAverageEarliestPeriod
                                               : core::TYPOBDOBI{1, static_cast<std::uint16_t>(year)};
  if (ResolveReportSpan(first, last, last, lower) != 1) return;
  unit.view = std::make_unique<PVObdTTableIndexFilter>();
  PVObdTTableIndexFilter& view = *unit.view;
  view.Year = year;
  view.Span = MakeSpan(first, last);
  view.NaplnData_Kmen_MzlPol(AcceptPeriodReportEmployee, {}, 1, 1, 2, false, true, true, true);
  if (!view.EOLKmen) return;
  view.EOLKmen->SortByIndex(5, view.AktIndexOL, false);
  for (int i = 0; i < view.EOLKmen->Count(); ++i)
    if (auto* e = view.EOLKmen->RecordAt(i, -1)) e->SetSpecMzl(2);
  // Each year's sheets are loaded separately. For 06/2023 to 05/2024 this call takes months 6 to
  // 12 of the previous year and the next one months 1 to 5 of the current year.
  if (first.ROK != year) view.LoadWageSheets(first.MES, 12, 2, list, true, {});
  if (last.ROK == year) view.LoadWageSheets(first.ROK == year ? first.MES : 1, last.MES, 2, list, false, {});
  int chosen = -1;
  if (!ChooseEmployees(view, {"W14T", 4, 0, "Y1a"}, chosen)) return;
  view.AktIndexOL = view.EOLKmen->NastavAktualIndexOL(chosen);
  // The job works on the view owned by the unit state, so the view must not be replaced while this
  // job is in use.
  unit.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildNetIncomeLayout, view);
  PrepareNetIncomeJob(*unit.job, view);
  (void)unit.job->Execute(false);
}

// The job refers to the view and is therefore released first.
void ReleaseNetIncomeReport() {
  TUnitState& unit = SCistaMzdaUnit();
  unit.job.reset();
  unit.view.reset();
  unit.params.Free();
}

}  // namespace pel::reports::netincome
