/*
 * Adds up wage-sheet hours per employee over a span of months and derives from them the hours
 * worked beyond the fund. RunOvertimeCalculationReport settles the months, fills a view with the
 * employees the row filter lets through, sorts them and builds a job over that view.
 * GetRowItemByKey then answers the job's computed columns, summing the months afresh for each cell
 * instead of keeping results. View and job sit in a run state held by the application context,
 * which is freed before the next run fills it.
 */
#include "reports/timeholiday/U_S_fpd.h"

#include <algorithm>
#include <iterator>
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
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/timeholiday/HourKindLines.h"

namespace pel::reports {

namespace {

constexpr const char* kSFpdTitle = "Výpočet přesčasových hodin";

// The names are looked up one by one and their hours simply added, so a name entered twice would
// count twice. The sum feeds the unworked, difference and overtime columns alike.
constexpr const char* kUnworked[] = {
    "h_Materska",     "h_Nemoc",        "h_OCR",           "h_UrazNeprac",  "h_UrazPrac",    "h_Karantena",
    "h_Prostoje",     "h_NahrPrace",    "h_Dovolena",      "h_VolnoPlacPrac", "h_StudiumPlac", "h_VolnoPlacOrga",
    "h_Refundace",    "h_ZakVolnoNepl", "h_Absence",       "h_MimVolnoNepl", "h_Trest",       "h_StudiumNepl",
    "h_MimoEvStav",   "h_Vojna",        "h_RodDovol",      "h_SvatekNepl",  "h_SvatekPlac"};

double Hours(master::Type_Kmen_obj& e, int month, std::string_view item) {
  return payrolldata::WageListValue(e, month, 0, KnownWageSheetItem(payrolldata::HourItemIndex(item), kSFpdTitle, item),
                                    {}, "MzlHo", 0);
}

// Both end months are included; a from beyond to gives 0.
double SFpdSum(master::Type_Kmen_obj& e, int from, int to, std::string_view item) {
  double s = 0;
  for (int m = from; m <= to; ++m) s += Hours(e, m, item);
  return s;
}

struct TFpdRun : TJobViewRunState<printtemplates::TExtKovraSes, fpdTTableIndexFilter> {};
TFpdRun& Run() { return base::CurrentAppContext().LayerState<TFpdRun>(); }

}  // namespace

double UnworkedHoursOfMonth(master::Type_Kmen_obj& e, int month) {
  double s = 0;
  for (const char* item : kUnworked) s += Hours(e, month, item);
  return s;
}

bool OvertimeCalculationRowFilter(master::Type_Kmen_obj& e) {
  if (e.LoadMarker() != 0) return false;
  const std::int32_t activity = e.ItemInteger("Y3f");
  if (activity == 2 || activity == 22) return false;
  const std::int32_t status = e.ItemInteger("Y10d");
  // A status below 20 passes outright and one above 20 fails. At exactly 20 the end date decides:
  // with 2024 processed, an end in March 2024 passes and one in December 2023 does not. Without
  // company parameters or an end date the employee is left out.
  if (status < 20) return true;
  if (status != 20) return false;
  params::TParam* p = params::CompanyParamsOrNull();
  core::TYPDATUM end{};
  return p && e.EndDate(true, end) && end.ROK == p->GetYear();
}

bool fpdTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  // Carries references to the caller's value and text, so a table entry answers by writing through
  // them.
  struct Row {
    const fpdTTableIndexFilter& view;
    master::Type_Kmen_obj& e;
    double& value;
    std::string& text;
    double Fund() const { return SFpdSum(e, view.FirstMonth, view.LastMonth, "h_ZFPDskutecny"); }
    double Worked() const { return SFpdSum(e, view.FirstMonth, view.LastMonth, "h_HodCelkem"); }
    double Unworked() const {
      double unworked = 0;
      for (int m = view.FirstMonth; m <= view.LastMonth; ++m) unworked += UnworkedHoursOfMonth(e, m);
      return unworked;
    }
    // Hours of the period's months, in hundredths.
    void Hours(double hours) const {
      value = hours;
      text = core::TrimSpaces(core::FormatRealFixed(6, 2, false, hours));
    }
  };
  // The lambdas capture nothing, which lets them sit as plain function pointers in a constexpr
  // table. With a fund of 168, 16 hours unworked and 160 worked, _Rozdil is 168 - 16 = 152 and
  // _Prescas 160 - 152 = 8. With 150 worked it is -2, as nothing stops the result at zero.
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(const Row&)>({
      {"_Utvar",
       [](const Row& r) {
         r.value = r.e.ItemInteger("Y1b");
         r.text = std::to_string(r.e.ItemInteger("Y1b"));
       }},
      {"_FondPD", [](const Row& r) { r.Hours(r.Fund()); }},
      {"_NeodpracDoba", [](const Row& r) { r.Hours(r.Unworked()); }},
      {"_Rozdil", [](const Row& r) { r.Hours(r.Fund() - r.Unworked()); }},
      {"_OdpracDoba", [](const Row& r) { r.Hours(r.Worked()); }},
      // What was worked beyond the fund less the hours not worked.
      {"_Prescas", [](const Row& r) { r.Hours(r.Worked() - (r.Fund() - r.Unworked())); }},
  });
  const auto* item = kItems.Find(key);
  if (!item) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  // Cleared before the record is looked up, so a missing list or row returns false with 0 and an
  // empty text, not with the previous cell's content.
  value = 0;
  text.clear();
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list < 0 ? AktIndexOL : list) : nullptr;
  if (!e) return false;
  item->fn({*this, *e, value, text});
  return true;
}

void PrepareOvertimeCalculationJob(printtemplates::TExtKovraSes& job, int year) {
  // The cast is unchecked: the job must have been created over an fpdTTableIndexFilter whose
  // months are already set, since the heading prints them.
  auto& view = static_cast<fpdTTableIndexFilter&>(*job.GetFilter());
  job.BeginProgress(kSFpdTitle, 50);
  for (const auto& [name, kind] : {std::pair{"_Utvar", 0}, {"Y1a", 1}, {"JmenoTituly", 1}, {"_FondPD", 1},
                                   {"_NeodpracDoba", 1}, {"_Rozdil", 1}, {"_OdpracDoba", 1}, {"_Prescas", 1}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, std::string(kSFpdTitle) + " za období   " + MonthRangeTitle(view.FirstMonth, view.LastMonth, year));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.PublishColumnNames();
}

void FreeOvertimeCalculationReport() { Run().Free(); }

void RunOvertimeCalculationReport() {
  FreeOvertimeCalculationReport();
  TFpdRun& run = Run();
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  // The processed month counts when it is computed and its reports are made. Either lack takes off
  // one month, and the else keeps both from taking off two: in June the range then ends at 6 - 1 =
  // 5.
  int last = p.GetMonth();
  if (!p.IsStateOut()) {
    (void)core::InformOk("Před výpočtem", "Mzdy jsou ve stavu před výpočtem. Nebude zpracován poslední měsíc!");
    --last;
  } else if (!p.IsParamP024Set()) {
    (void)core::InformOk("Nejsou sestavy", "Nebyly vytvořeny sestavy. Nebude zpracován poslední měsíc!");
    --last;
  }
  int first = 1;
  // January before the computation leaves nothing to choose: month 1 alone.
  if (last <= 1) {
    first = last = 1;
  } else if (!AskReportMonths(last, first, last)) {
    return;
  }
  std::string text;
  double sort_by_number = 0;
  (void)p.GetItemByKey("PT114", text, sort_by_number);
  run.view = std::make_unique<fpdTTableIndexFilter>();
  fpdTTableIndexFilter& view = *run.view;
  view.FirstMonth = first;
  view.LastMonth = last;
  // The months loaded here must cover the months the columns sum, so both come from the same first
  // and last.
  view.NaplnData_Kmen_MzlPol(OvertimeCalculationRowFilter, {}, first, last, 1, false, false, false, false);
  if (!view.EOLKmen) return;
  view.EOLKmen->SortByIndex(sort_by_number == 1 ? 1 : 5, -1, false);
  // The job works over the view, so the view is stored in the run state first and has to outlive
  // it.
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildOvertimeCalculationLayout, view);
  PrepareOvertimeCalculationJob(*run.job, p.GetYear());
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
