/*
 * Fills and runs the confirmation of an employment's length in the processed year. The print
 * function creates a job with a view for its rows, gives the view the period, selects the
 * employees, loads their wage sheets, adds columns and parameters and executes the job. The view
 * answers four computed items from the period and the sheets and passes other keys to its base
 * class, so both have to be in place before the job runs. The job stays in a file-wide holder
 * after printing.
 */
#include "reports/confirmations/U_S_DZam.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/app/program_settings.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "platform/bytes/computed_items.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "printtemplates/KovraSes.h"
#include "reports/confirmations/SheetItems.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {

namespace {

TJobRun<printtemplates::TExtKovraSes> g_dzam;

}  // namespace

// The month is clamped before the end date is built, so 0 counts as January and 13 as December.
// Year 2024 with month 2 gives 1.1.2024 to 29.2.2024. The dates are filled in the order day,
// month, year.
void DZamTTableIndexFilter::SetPeriod(int year, int month, int variant) {
  year_ = year;
  month_ = std::clamp(month, 1, 12);
  variant_ = variant;
  start_ = {1, 1, static_cast<std::uint16_t>(year)};
  end_ = {static_cast<std::uint8_t>(core::DaysInMonthOfYear(year, month_)), static_cast<std::uint8_t>(month_),
          static_cast<std::uint16_t>(year)};
}

// The cap is the whole year's maximum even when the period ends earlier, and it is applied before
// rounding. Halves go to the even number: 30000.5 becomes 30000 and 30001.5 becomes 30002.
std::int64_t DZamTTableIndexFilter::AssessmentBaseSum(master::Type_Kmen_obj& e) const {
  long double sum = 0;
  for (int m = 1; m <= month_; ++m)
    if (!confirmations::ConcurrentMonth(e, m)) sum += confirmations::SheetValue(e, m, "M_ZaklPojSoc");
  return core::RoundHalfEvenToInt64(std::min<long double>(sum, payrolldata::MaxVZSocPoj(year_)));
}

std::int64_t DZamTTableIndexFilter::SickPayCompensationSum(master::Type_Kmen_obj& e) const {
  return core::RoundHalfEvenToInt64(confirmations::SheetSum(e, 1, month_, "M_NahrNPVZakVysi"));
}

std::string DZamTTableIndexFilter::EmploymentFromText(master::Type_Kmen_obj& e) const {
  using confirmations::DayKey;
  const core::TYPDATUM start = confirmations::EmploymentStart(e);
  if (!confirmations::HasDate(start)) return std::string(kNoEmploymentDate);
  if (DayKey(start) > DayKey(start_)) return core::DateToDotText(start);
  // Employed since an earlier year: from January 1 unless the employment
  // ended before the year began.
  const core::TYPDATUM last = confirmations::EmploymentLastDay(e);
  // A missing last day means the employment goes on. For 2024 and a start in 2020, a last day of
  // 1.1.2024 still gives 1.1.2024, while 31.12.2023 gives the dotted blank.
  if (!confirmations::HasDate(last) || DayKey(last) >= DayKey(start_)) return core::DateToDotText(start_);
  return std::string(kNoEmploymentDate);
}

std::string DZamTTableIndexFilter::EmploymentToText(master::Type_Kmen_obj& e) const {
  using confirmations::DayKey;
  const core::TYPDATUM last = confirmations::EmploymentLastDay(e);
  // An employment without a last day, or with one beyond the period, is confirmed up to the
  // period's end. For January to June 2024, a last day of 31.8.2024 prints 30.6.2024, 10.5.2024
  // prints itself and 31.12.2023 prints the blank.
  if (!confirmations::HasDate(last) || DayKey(last) > DayKey(end_)) return core::DateToDotText(end_);
  if (DayKey(last) >= DayKey(start_)) return core::DateToDotText(last);
  return std::string(kNoEmploymentDate);
}

bool DZamTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  key = key.substr(0, 50);
  struct Row {
    const DZamTTableIndexFilter& view;
    master::Type_Kmen_obj& e;
    std::string& text;
  };
  // The amounts are printed for the first variant only.
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(const Row&)>({
      {"_VymZakladSP",
       [](const Row& r) {
         if (r.view.variant_ == 1) r.text = std::to_string(r.view.AssessmentBaseSum(r.e));
       }},
      {"_VyseDavekNP",
       [](const Row& r) {
         if (r.view.variant_ == 1) r.text = std::to_string(r.view.SickPayCompensationSum(r.e));
       }},
      {"_OdDateZam", [](const Row& r) { r.text = r.view.EmploymentFromText(r.e); }},
      {"_DoDateZam", [](const Row& r) { r.text = r.view.EmploymentToText(r.e); }},
  });
  const auto* item = kItems.Find(key);
  if (!item) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  // Cleared before the record is looked up: a missing list or record, and an amount in a variant
  // other than 1, then come out as empty text while the method still returns true.
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (e) item->fn({*this, *e, text});
  return true;
}

void PrepareSelfEmployedBaseConfirmationJob(printtemplates::TExtKovraSes& job, int year) {
  job.BeginProgress("OSVČ Potvrzení vyměřovací základ a trvání ", 60);
  for (const auto& [name, kind] : {std::pair{"JmenoTituly", 1}, {"STR_Adresa", 1}, {"STR_RodneCis", 1},
                                   {"_VymZakladSP", 3}, {"_VyseDavekNP", 3}, {"_OdDateZam", 1}, {"_DoDateZam", 1}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  const std::string y = std::to_string(year);
  // The position is the parameter number: the company text P001 is 0 and today's date is 7.
  // Inserting a text renumbers those after it, and the layout has to follow. The amount in note 1/
  // is twelve times the year's monthly minimum wage, so a wage of 20000 gives 240000.
  const std::string texts[] = {
      CompanyParameterText("P001"),
      CompanyParameterText("P006"),
      "P O T V R Z E N Í",
      "o době trvání zaměstnání, o výši vyměřovacích základů pro stanovení",
      "pojistného na sociální zabezpečení a dávkách nemocenského pojištění",
      "za rok " + y + ", pro účely posouzení výkonu vedlejší samostatné",
      "výdělečné činnosti.",
      core::FormatShortDate(core::TodayDate()),
      "1/ Pro účely výkonu vedlejší samostatné výdělečné činnosti postačuje bude-li uvedeno, že výše vyměřovacího",
      "    základu činí " + std::to_string(12LL * payrolldata::ZakMinMzdaMes(year)) +
          " Kč, tj. dvanáctinásobek minimální mzdy platné v roce " + y + ".",
      "2/ Překračuje-li výše vyměřovacího základu částku uvedenou pod bodem 1/, není třeba vyplňovat.",
      "V roce " + y + " zaměstnání trvalo     od",
      "1. Výše vyměřovacího základu pro stanovení",
      "    pojistného na sociální zabezpečení 1/ :",
      "2. Výše náhrad pracovní neschopnosti,",
      "    které byly do tohoto roku zúčtovány 2/:",
  };
  for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) job.SetParameter(i, texts[i]);
  job.PublishColumnNames();
}

void PrintSelfEmployedBaseConfirmation() {
  g_dzam.job.reset();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // The action parameter becomes the view's variant. Without start parameters it is 0, and the two
  // amounts stay empty.
  const std::int32_t action = sp ? sp->GetActionParameter() : 0;
  if (action < 0 || action > 255) throw core::RangeError("Parametr akce mimo rozsah: " + std::to_string(action));
  g_dzam.params.Ensure();
  if (!WageSheetFileExists()) return;
  params::TParam& p = params::CompanyParams();
  const int year = p.GetYear(), month = std::clamp<int>(p.GetMonth(), 1, 12);
  g_dzam.job = printtemplates::TExtKovraSes::CreateFull(
      0, 0, BuildSelfEmployedBaseConfirmationLayout, [] { return std::make_unique<DZamTTableIndexFilter>(); }, {}, {},
      0);
  auto* view = static_cast<DZamTTableIndexFilter*>(g_dzam.job->GetFilter());
  view->SetPeriod(year, month, action);
  if (!SelectReportEmployees(*view, "S25T")) return;
  g_dzam.params.Ensure();
  // Loads from month 1 because the assessment base and the sick-pay compensation are both summed
  // from January.
  view->LoadWageSheets(1, month, 1, view->AktIndexOL, false, {});
  PrepareSelfEmployedBaseConfirmationJob(*g_dzam.job, year);
  (void)g_dzam.job->Execute(false);
}

void FreeSelfEmployedBaseConfirmation() { g_dzam.Free(); }


}  // namespace pel::reports
