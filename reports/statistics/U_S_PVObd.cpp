/*
 * Runs the report of average earnings over a span of up to twelve months, from choosing the span
 * to printing. RunPeriodAverageReport loads and sorts the employees, settles the span, loads its
 * wage sheets and lets the user choose employees; PreparePeriodAverageJob then computes the
 * averages and sets up columns and parameters. The report's own columns carry the codes 65001 to
 * 65029, which GetRowItemByCode answers. View, job and month count sit in one state object of the
 * application context, and the job works on the view, so the view has to outlive it.
 */
#include "reports/statistics/U_S_PVObd.h"

#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/average/PromProVypPrumerZaObdobi.h"
#include "payrolldata/average/average_period_check.h"
#include "payrolldata/wageitems/WageItems.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/PeriodRange.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/PayslipRun.h"

namespace pel::reports {

namespace {

constexpr const char* kSPVObdTitle = "Průměrné výdělky za období";

struct TPVObdUnitState {
  // Twelve until PreparePeriodAverageJob stores the real length of the span.
  int months = 12;
  std::unique_ptr<PVObdTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  TReportCompanyParams params;
};

TPVObdUnitState& SPVObdUnit() { return base::CurrentAppContext().LayerState<TPVObdUnitState>(); }

std::string SPVObdFixed(int width, int decimals, double v) { return core::FormatRealFixed(width, decimals, false, v); }

// A month outside 1 to 12 gives an empty text instead of a malformed period; month 3 of 2026 gives
// "03/2026".
std::string PeriodText(core::TYPOBDOBI p) {
  if (p.MES < 1 || p.MES > 12) return {};
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%04d", p.MES, p.ROK);
  return b;
}

// Zero and negative values come out as a bare "0"; a positive value is first rounded half away
// from zero, so 1234.5 prints as 1235.
std::string SPVObdWhole(double v) { return v > 0 ? SPVObdFixed(8, 0, static_cast<double>(core::RoundHalfAwayToInt64(v))) : "0"; }

}  // namespace

int PeriodAverageMonthCount() { return SPVObdUnit().months; }

bool AcceptPeriodReportEmployee(master::Type_Kmen_obj& e) { return e.LoadMarker() == 0 && e.VfPos() != -1; }

std::string PeriodAverageReducedHeading(int percent) { return "100/" + std::to_string(percent) + "%"; }

PVObdTTableIndexFilter::PVObdTTableIndexFilter() = default;
PVObdTTableIndexFilter::~PVObdTTableIndexFilter() = default;

bool PVObdTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                              std::string& text, int occurrence, int code) {
  // Codes outside the report's own range, such as columns 2 and 376, go to the base class.
  if (code < 65001 || code > 65029) return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  // For the report's own codes the answer is the text alone: value stays 0, and a row without an
  // employee or averages gives "0" while the call still returns true.
  value = 0;
  text = "0";
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list < 0 ? AktIndexOL : list) : nullptr;
  const payrolldata::Type_KmenPromProVypPrumerZaObdobi_obj* a = e ? AverageOf(*e) : nullptr;
  if (!a) return true;
  // The offsets turn a code into a month number from 1: 65005 is the wage of month 1 and 65016 of
  // month 12, 65017 the hours of month 1 and 65028 of month 12. PreparePeriodAverageJob adds its
  // columns with the same offsets, so both places must change together.
  if (code >= 65005 && code <= 65016) text = SPVObdFixed(8, 0, a->MonthAmount(code - 65004));
  else if (code >= 65017 && code <= 65028) text = SPVObdFixed(7, 2, a->MonthHours(code - 65016));
  else if (code == 65001) text = SPVObdFixed(8, 0, a->TotalAmount());
  else if (code == 65002) text = SPVObdFixed(8, 2, a->TotalHours());
  else if (code == 65003) text = SPVObdFixed(8, 2, a->HourlyAverage());
  else if (code == 65004) text = SPVObdWhole(a->MonthlyAverage());
  else if (code == 65029) text = SPVObdWhole(a->ReducedMonthlyAverage());
  return true;
}

// view.Span has to be set and AktIndexOL has to be the chosen list before the call, because the
// averages are computed for exactly that pair.
void PreparePeriodAverageJob(printtemplates::TExtKovraSes& job, PVObdTTableIndexFilter& view) {
  const payrolldata::Type_PromProVypPrumerZaObdobi_obj& span = *view.Span;
  view.PrepareAverages(span, view.AktIndexOL);
  // Stored before BuildLayout, because the layout builder receives nothing but the stream and
  // needs the month count from the unit state.
  SPVObdUnit().months = span.MonthCount();
  job.BeginProgress(kSPVObdTitle, 100);
  job.AddColumnById(2, 1);
  job.AddColumnById(376, 1);
  // Wage and hours alternate month by month, so a span of 3 months gives 2 + 6 + 5 = 13 columns in
  // all.
  for (int i = 1; i <= span.MonthCount(); ++i) {
    job.AddColumnById(65004 + i, 0);
    job.AddColumnById(65016 + i, 0);
  }
  for (int code : {65001, 65002, 65003, 65004, 65029}) job.AddColumnById(code, 0);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, std::string(kSPVObdTitle) + " " + PeriodText(span.StartPeriod()) + " - " + PeriodText(span.EndPeriod()));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  // Parameters 4 to 15 are set whatever the length of the span: with 3 months, 4 to 6 hold periods
  // and 7 to 15 are empty.
  for (int i = 1; i <= 12; ++i) job.SetParameter(3 + i, i <= span.MonthCount() ? PeriodText(span.Month(i)) : "");
  params::TParam* p = params::CompanyParamsOrNull();
  // Without company parameters the percentage falls back to 100.
  job.SetParameter(16, PeriodAverageReducedHeading(p ? static_cast<int>(p->ItemValue("P122")) : 100));
  job.PublishColumnNames();
}

void RunPeriodAverageReport(int list) {
  TPVObdUnitState& unit = SPVObdUnit();
  unit.params.Ensure();
  unit.view = std::make_unique<PVObdTTableIndexFilter>();
  PVObdTTableIndexFilter& view = *unit.view;
  view.NaplnData_Kmen_MzlPol(AcceptPeriodReportEmployee, {}, 1, 1, 2, false, true, true, true);
  if (!view.EOLKmen) return;
  view.EOLKmen->SortByIndex(5, view.AktIndexOL, false);
  view.EOLNazMPol = std::make_unique<payrolldata::TExtObjectListNazMPol>();
  (void)view.EOLNazMPol->Load({});
  const payrolldata::AveragePeriodCompany company = payrolldata::CurrentAveragePeriodCompany();
  core::TYPOBDOBI to = company.current, from = to;
  // Eleven steps back make twelve months together with the current one: 3/2026 leads to 4/2025.
  // January steps to December of the year before.
  for (int i = 0; i < 11; ++i)
    from = from.MES <= 1 ? core::TYPOBDOBI{12, static_cast<std::uint16_t>(from.ROK - 1)}
                         : core::TYPOBDOBI{static_cast<std::uint8_t>(from.MES - 1), from.ROK};
  // The user confirms the span in "Výběr období"; without last year's wage
  // lists it starts in January at the earliest instead of ending the run
  // without a word.
  const core::TYPOBDOBI lower = company.previous_year_wage_list
                                    ? payrolldata::kAverageEarliestPeriod
                                    : core::TYPOBDOBI{1, static_cast<std::uint16_t>(payrolldata::kAverageProcessedYear)};
  const auto resolve = [lower](core::TYPOBDOBI& f, core::TYPOBDOBI& t, core::TYPOBDOBI current) {
    return ResolveReportSpan(f, t, current, lower);
  };
  std::string code;
  if (!payrolldata::PrepareAverageVariables(view.EOLNazMPol.get(), true, false, from, to, true, code, view.Span,
                                            company, resolve)) {
    // Code "1" is the one failure this function reports to the user; after the others it just
    // returns.
    if (code == "1")
      (void)core::InformOk("Sestava nelze vytvořit",
                           "Pro sestavu nejsou dostupné potřebné údaje...není dostupný žádný vypočtený měsíc.");
    return;
  }
  view.LoadWageSheetsForPeriods(*view.Span, list);
  int chosen = -1;
  if (!ChooseEmployees(view, {"W14T", 4, 0, "Y1a"}, chosen)) return;
  // The chosen list becomes the current one before the job is prepared, so that the averages cover
  // the chosen employees.
  view.AktIndexOL = view.EOLKmen->NastavAktualIndexOL(chosen);
  unit.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildPeriodAverageLayout, view);
  PreparePeriodAverageJob(*unit.job, view);
  (void)unit.job->Execute(false);
}

void ReleasePeriodAverageReport() {
  TPVObdUnitState& unit = SPVObdUnit();
  // The job goes before the view it was created with.
  unit.job.reset();
  unit.view.reset();
  unit.params.Free();
}

}  // namespace pel::reports
