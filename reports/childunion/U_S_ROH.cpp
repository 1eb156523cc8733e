/*
 * Prints the trade union's contribution confirmation through a print job whose filter computes two
 * of its cells itself. The run builds the job with a load filter for the variant, lets variant 2
 * narrow the employees, sets the processed period, loads the wage sheets and only then prepares
 * and executes the job. While the job runs, each request for "_Datum" or "_Slovy" goes through
 * GetRowItemByKey to the employee's record, and both texts rest on ContributionTotal, so figures
 * and words agree. The period and the wage sheets have to be in place before the first cell is
 * asked for.
 */
#include "reports/childunion/U_S_ROH.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/cash/AmountInWords.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports::childunion {

namespace {

// Keeps the job and the company parameters after a run; the next run drops the old job first, and
// FreeTradeUnitConfirmation releases what is left.
TJobRun<printtemplates::TExtKovraSes> g_roh;

// The master item of last December's contribution; 0 when the record has
// none (the item is not part of every company's definitions).
std::int64_t LastDecemberContribution(master::Type_Kmen_obj& e) {
  std::string text;
  double value = 0;
  if (!e.GetItemByKey("Y69d", text, value)) return 0;
  // The cast cuts any fraction off, so 150.75 counts as 150.
  return static_cast<std::int64_t>(value);
}

std::string MonthYear(int month, int year) { return std::to_string(month) + "/" + std::to_string(year); }

}  // namespace

std::int64_t PROHTTableIndexFilter::ContributionTotal(master::Type_Kmen_obj& employee) const {
  // Looked up on the first call and kept, so a run over many employees resolves the item once.
  static const int item = KnownWageSheetItem(payrolldata::DeductionVariableIndex("S_PrispOdborum"), "U_S_ROH",
                                             "S_PrispOdborum");
  std::int64_t total = LastDecemberContribution(employee);
  // Processed month 3 adds January to March to last December; months 12 and 13 both stop at
  // November.
  for (int m = 1; m <= std::min(month_, 11); ++m)
    total += payrolldata::WageListInteger(employee, m, 2, item, {}, "MzlHo", 0);
  return total;
}

std::string PROHTTableIndexFilter::FirstMonthText(master::Type_Kmen_obj& employee) const {
  core::TYPDATUM start{};
  // An empty start counts as year 0: the whole period.
  if (!employee.StartDate(true, start)) start = {};
  // A start without a month is treated as no start, even if its year is filled.
  const int start_year = start.MES == 0 ? 0 : start.ROK;
  // With year_ 2024 a start in 11/2023 or earlier gives "12/2023". A start in 12/2023 falls
  // through to the last line and gives the same text, and one in 3/2024 gives "3/2024".
  if (start_year < year_ - 1 || (start_year == year_ - 1 && start.MES < 12)) return MonthYear(12, year_ - 1);
  return MonthYear(start.MES, start_year);
}

std::string PROHTTableIndexFilter::PeriodAmountText(master::Type_Kmen_obj& employee) const {
  // Processed month 8 of 2024 ends the period at "8/2024", month 12 at "11/2024". If the day
  // before the end date falls in May 2024, the first becomes "5/2024".
  int last = month_ < 12 ? month_ : 11;
  core::TYPDATUM end{};
  if (employee.DayBeforeEndDate(true, end) && end.MES != 0 && end.ROK == year_ && end.MES < month_ && month_ <= 12)
    last = end.MES;
  return FirstMonthText(employee) + " až " + MonthYear(last, year_) + " částku " +
         std::to_string(ContributionTotal(employee)) + ",- Kč";
}

bool PROHTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  // The period and the contributions in words of the confirmation; every
  // other item is the list's.
  static constexpr auto kItems = platform::MakeComputedItems<std::string (*)(const PROHTTableIndexFilter&, master::Type_Kmen_obj&)>({
      {"_Datum", [](const PROHTTableIndexFilter& view, master::Type_Kmen_obj& e) { return view.PeriodAmountText(e); }},
      {"_Slovy",
       [](const PROHTTableIndexFilter& view, master::Type_Kmen_obj& e) {
         // The range is tested on the 64-bit total before it is narrowed for AmountInWords;
         // 2147483648 leaves just "slovy:  " here, while "_Datum" still shows the figures.
         const std::int64_t total = view.ContributionTotal(e);
         // The words stop below a milliard; a larger amount has its figures only.
         const bool in_words = total >= 0 && total <= std::numeric_limits<std::int32_t>::max();
         return "slovy:  " + (in_words ? AmountInWords(static_cast<std::int32_t>(total)) : std::string());
       }},
  });
  const auto* item = kItems.Find(key);
  if (item == nullptr) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  // Cleared before the record is looked up, so a row without a record gives an empty cell and
  // still counts as answered.
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return true;
  text = item->fn(*this, *e);
  return true;
}

bool IsTradeUnitEmployee(master::Type_Kmen_obj& employee, int variant) {
  if (employee.MPPNM() == 0) return false;
  if (variant == 1) return !employee.ExcludedFlag() && employee.LoadMarker() == 0;
  return variant == 2;
}

void PrepareTradeUnitConfirmationJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("Potvrzení odborové organizace", 500);
  // "_Slovy" and "_Datum" must match the keys in GetRowItemByKey; the other two names are answered
  // by the base filter.
  for (const char* name : {"JmenoTituly", "Y2abc", "_Slovy", "_Datum"}) job.AddColumn(name, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, "Potvrzení odborové organizace");
  job.SetParameter(1, "pro účely uplatnění nezdanitelné částky odborových příspěvků");
  job.SetParameter(2, "jako odpočtu ze základu daně");
  // The sentence breaks off after "za měsíce "; the "_Datum" text, starting with the first month,
  // reads on from there.
  job.SetParameter(3, "zaplatil(a) v roce " + CompanyParameterText("P015") +
                          " na příspěvcích odborové organizaci za měsíce ");
  job.SetParameter(4, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

void PrintTradeUnitConfirmation(int variant) {
  g_roh.job.reset();
  if (!WageSheetFileExists()) return;
  g_roh.params.Ensure();
  const std::uint8_t kind = static_cast<std::uint8_t>(variant);
  g_roh.job = printtemplates::TExtKovraSes::CreateFull(
      0, 0, BuildTradeUnitConfirmationLayout, [] { return std::make_unique<PROHTTableIndexFilter>(); },
      [kind](core::TObject* item, int) {
        // The loader passes plain objects, so anything that is not an employee record is rejected
        // by the null cast.
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e && IsTradeUnitEmployee(*e, kind);
      },
      {}, 0);
  auto* view = static_cast<PROHTTableIndexFilter*>(g_roh.job->GetFilter());
  if (kind == 2) {
    // A selection that is not confirmed ends the run before any wage sheet is loaded.
    if (!SelectReportEmployees(*view, "S36T")) return;
    g_roh.params.Ensure();
  } else {
    view->AktIndexOL = -1;
  }
  params::TParam& company = params::CompanyParams();
  // Without this the filter would keep month 1 and year 0, and the totals and period texts would
  // be computed for those.
  view->SetProcessedPeriod(company.GetMonth(), company.GetYear());
  // Month 13 loads the sheets of 1 to 12; a month below 1 still loads January.
  const int last = std::clamp<int>(company.GetMonth(), 1, 12);
  view->LoadWageSheets(1, last, 1, view->AktIndexOL, false, {});
  PrepareTradeUnitConfirmationJob(*g_roh.job);
  (void)g_roh.job->Execute(false);
}

void FreeTradeUnitConfirmation() { g_roh.Free(); }


}  // namespace pel::reports::childunion
