/*
 * Prints an employee's income confirmation for a quarter, a year or one month. The action
 * parameter selects a period builder, whose result is shared by the filter, the column setup and
 * the layout, so the three agree on how many column sets exist. The filter answers computed column
 * codes by splitting them into a group, which names the item, and a set, which names the month;
 * month 13 stands for the whole period. A selection phase switches these codes off while employees
 * are being chosen. Wage sheets are loaded after the selection and before the columns are
 * evaluated, because the incomes are summed from them.
 */
#include "reports/confirmations/U_S_ScR_New.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/KovraSes.h"
#include "reports/confirmations/SheetItems.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {

namespace {

TJobRun<printtemplates::TExtKovraSes> g_socr;

// Indexed by quarter minus one, so the quarter must be 1..4 by the time a period is built; a
// choice of 0 is turned away earlier.
const char* const kQuarterLabels[] = {"I.Q/", "II.Q/", "III.Q/", "IV.Q/"};

core::TYPDATUM SScRNewDay(int day, int month, int year) {
  return {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}

}  // namespace

TSocialSupportPeriod SocialSupportQuarter(int quarter, int last, int year, int processed_month) {
  TSocialSupportPeriod p;
  p.variant = 1;
  p.kind = quarter;
  p.year = year;
  p.processed_month = processed_month;
  // One set for each month of the quarter and a fourth for the quarter as a whole.
  p.sets = 4;
  p.first = quarter * 3 - 2;
  p.last = last;
  // Quarter 2 gives 4, 5, 6 and 13. The months are listed in full even when the last usable month
  // is earlier; the filter decides what to show for those not reached.
  p.months = {p.first, p.first + 1, p.first + 2, 13};
  p.label = kQuarterLabels[quarter - 1] + std::to_string(year);
  return p;
}

TSocialSupportPeriod SocialSupportYear(int last, int year, int processed_month) {
  TSocialSupportPeriod p;
  p.variant = 2;
  p.kind = 5;
  p.year = year;
  p.processed_month = processed_month;
  p.first = 1;
  p.last = last;
  // The year is one set covering the whole period, so its bounds come from the first and last
  // month rather than from this list.
  p.months = {13, 0, 0, 0};
  p.label = "1-" + std::to_string(last) + "/" + std::to_string(year);
  return p;
}

TSocialSupportPeriod SocialSupportMonth(int month, int year, int processed_month) {
  TSocialSupportPeriod p;
  p.variant = 3;
  p.kind = 6;
  p.year = year;
  p.processed_month = processed_month;
  p.first = p.last = month;
  p.months = {month, 0, 0, 0};
  p.label = std::to_string(month) + "/" + std::to_string(year);
  return p;
}

int SocRTTableIndexFilter::LastMonthOfPeriod(int quarter_or_zero, int processed_month, bool computed, bool settled) {
  // A quarter ends at its third month or at the processed month, whichever is earlier: with May
  // processed, quarter 1 ends at 3 and quarter 2 at 5. Zero asks for the year up to the processed
  // month.
  int last = quarter_or_zero ? std::min(quarter_or_zero * 3, processed_month) : processed_month;
  // A period that ends before the processed month does not depend on that month's calculation or
  // settlement, so it needs neither a warning nor a correction.
  if (last != processed_month) return last;
  if (!computed)
    (void)core::InformOk("Informace",
                         "Nebyl proveden výpočet za poslední měsíc !!! údaje na sestavě neobsahují poslední měsíc");
  else if (!settled)
    (void)core::InformOk("Informace", "Nebyly vytvořeny sestavy vyučtování za měsíc zpracování !!! údaje z "
                                      "posledního měsíce nebudou na sestavě");
  // The unfinished processed month is dropped, so 5 becomes 4. January stays 1, so the result
  // never falls to 0, but it can land before the start of a quarter, which callers have to check.
  if ((!computed || !settled) && last > 1) --last;
  return last;
}

std::string SocRTTableIndexFilter::EmploymentFromInPeriod(master::Type_Kmen_obj& e, int month) const {
  using confirmations::DayKey;
  const TSocialSupportPeriod& p = Period;
  // When there is no starting date the cell names the period instead, such as 6/2023 for a month
  // or the period's label for the total, while the matching end cell carries the reason.
  const auto no_date = [&] { return month == 13 ? p.label : std::to_string(month) + "/" + std::to_string(p.year); };
  // Only a quarter lists months beyond the processed one. With May processed, the June set of
  // quarter 2 ends here.
  if (p.variant == 1 && month != 13 && month > p.processed_month) return no_date();
  core::TYPDATUM from = SScRNewDay(1, month == 13 ? p.first : month, p.year);
  const int to_month = month == 13 ? p.last : month;
  const core::TYPDATUM to = SScRNewDay(core::DaysInMonthOfYear(p.year, to_month), to_month, p.year);
  const core::TYPDATUM start = confirmations::EmploymentStart(e);
  if (confirmations::HasDate(start)) {
    // Starting after the interval means no day of employment in it. This is tested before the
    // starting day is moved, so a date outside the interval is never printed.
    if (DayKey(start) > DayKey(to)) return no_date();
    if (DayKey(start) > DayKey(from)) from = start;
  }
  const core::TYPDATUM last = confirmations::EmploymentLastDay(e);
  // The comparison uses the starting day as already moved by the employment start.
  if (confirmations::HasDate(last) && DayKey(last) < DayKey(from)) return no_date();
  return core::DateToDotText(from);
}

std::string SocRTTableIndexFilter::EmploymentToInPeriod(master::Type_Kmen_obj& e, int month) const {
  using confirmations::DayKey;
  const TSocialSupportPeriod& p = Period;
  const auto no_date = [&]() -> std::string {
    if (p.variant == 1 && month > p.processed_month) return "nezprac.";
    // A nonzero item 10 selects the feminine form of the Czech phrase.
    return e.ItemIntegerByCode(10, 0) != 0 ? "nebyla zam." : "nebyl zam.";
  };
  if (p.variant == 1 && month != 13 && month > p.processed_month) return no_date();
  const core::TYPDATUM from = SScRNewDay(1, month == 13 ? p.first : month, p.year);
  const int to_month = month == 13 ? p.last : month;
  core::TYPDATUM to = SScRNewDay(core::DaysInMonthOfYear(p.year, to_month), to_month, p.year);
  const core::TYPDATUM last = confirmations::EmploymentLastDay(e);
  if (confirmations::HasDate(last) && DayKey(last) < DayKey(to)) {
    // The last day is checked against the start of the interval before it replaces the end. For
    // April, a last day of 10 April prints that date, while 31 March gives the phrase instead.
    if (DayKey(last) < DayKey(from)) return no_date();
    to = last;
  }
  const core::TYPDATUM start = confirmations::EmploymentStart(e);
  // Compared with the end as possibly shortened above, so employment that begins after the
  // interval gets the phrase as well.
  if (confirmations::HasDate(start) && DayKey(start) > DayKey(to)) return no_date();
  return core::DateToDotText(to);
}

std::int64_t SocRTTableIndexFilter::Income(master::Type_Kmen_obj& e, int month, int which) const {
  const TSocialSupportPeriod& p = Period;
  const int from = month == 13 ? p.first : month, to = month == 13 ? p.last : month;
  const bool apprentice_only = e.ItemInteger("Y1c") == 9;
  // An employee who is only an apprentice, category 9, gets 0 for the net income and for the
  // reward, before any sheet is read; the other amounts are still summed.
  if (apprentice_only && (which == 0 || which == 2)) return 0;
  std::int64_t sum = 0;
  for (int m = from; m <= to; ++m) {
    // The months the payroll has not reached yet give nothing.
    if (which != 4 && p.variant == 1 && m > p.processed_month) break;
    switch (which) {
      case 0:
        // The reward is printed in a column of its own, so it is taken off the net wage here.
        sum += confirmations::NetWageOfMonth(e, m) -
               static_cast<std::int64_t>(confirmations::SheetValue(e, m, "M_OdmenaUcnu"));
        break;
      case 1: sum += static_cast<std::int64_t>(confirmations::SheetValue(e, m, "M_NahrNPVZakVysi")); break;
      case 2: sum += static_cast<std::int64_t>(confirmations::SheetValue(e, m, "M_OdmenaUcnu")); break;
      case 3: sum += confirmations::EmployeeInsuranceOfMonth(e, m); break;
      default: sum += static_cast<std::int64_t>(confirmations::SheetValue(e, m, "M_ZaklDanSluzAuTO"));
    }
  }
  return sum;
}

bool SocRTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                            std::string& text, int occurrence, int code) {
  const auto base = [&] { return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code); };
  // During the selection even these codes go to the base class, so the chooser does not see the
  // report's computed columns.
  if (SelectionPhase == 1 || code < 65001 || code > 65064) return base();
  // Code 65023 splits into group 2 and set 3: the net income of the third listed month, which is
  // June for quarter 2. Code 65024 is the same amount for the whole quarter.
  const int group = (code - 65000) / 10, set = (code - 65000) % 10;
  const bool set_group = group <= 3 || group == 6;
  // Insurance and the company car exist only for the year and only in its first set, matching the
  // two columns added for that variant.
  const bool year_group = (group == 4 || group == 5) && Period.variant == 2 && set == 1;
  // Set 0 and sets beyond the period's count are refused here, which keeps the index into the
  // month list below valid.
  if (set < 1 || set > Period.sets || !(set_group || year_group))
    return base();
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return true;
  const int month = Period.months[static_cast<std::size_t>(set - 1)];
  switch (group) {
    case 0: text = EmploymentFromInPeriod(*e, month); break;
    case 1: text = EmploymentToInPeriod(*e, month); break;
    case 2: text = std::to_string(Income(*e, month, 0)); break;
    case 3: text = std::to_string(Income(*e, month, 1)); break;
    case 6: text = std::to_string(Income(*e, month, 2)); break;
    // The whole period is passed outright, since these two groups have no monthly columns.
    case 4: text = std::to_string(Income(*e, 13, 3)); break;
    default: text = std::to_string(Income(*e, 13, 4)); break;
  }
  return true;
}

void PrepareSocialSupportIncomeConfirmationJob(printtemplates::TExtKovraSes& job, const TSocialSupportPeriod& period) {
  job.BeginProgress("P o t v r z e n í", 160);
  job.AddColumnById(2992, 1);
  job.AddColumnById(259, 1);
  job.AddColumnById(2996, 1);
  // Every set gets the same five columns, and the filter accepts the same count of sets, so a code
  // added here is one it will compute.
  for (int p = 1; p <= period.sets; ++p) {
    job.AddColumnById(65000 + p, 1);
    job.AddColumnById(65010 + p, 1);
    job.AddColumnById(65020 + p, 3);
    job.AddColumnById(65030 + p, 3);
    job.AddColumnById(65060 + p, 3);
  }
  if (period.variant == 2) {
    job.AddColumnById(65041, 3);
    job.AddColumnById(65051, 3);
  }
  job.ProgressInitialized();
  // The layout builder takes only a stream, so it learns the period through this call, which has
  // to come before the layout is built.
  SetSocialSupportLayoutPeriod(period);
  job.BuildLayout();
  params::TParam* company = params::CompanyParamsOrNull();
  const std::string year = std::to_string(period.year);
  std::string decisive;
  if (period.kind >= 1 && period.kind <= 4)
    decisive = "Příjmy za rozhodné období: " + std::to_string(period.kind) + ". čtvrtletí " + year;
  else if (period.kind == 5)
    decisive = "Příjmy za rozhodné období: rok " + year;
  else {
    char month[8];
    std::snprintf(month, sizeof month, "%02d", period.first);
    decisive = std::string("Příjmy za rozhodné období: měsíc  ") + month + "/" + year;
  }
  const std::string texts[] = {
      CompanyParameterText("P001"),
      CompanyParameterText("P006"),
      "Dne: " + core::FormatShortDate(core::TodayDate()),
      "------------------------------------------",
      "podací razítko",
      "P o t v r z e n í",
      period.kind == 6 ? "Toto potvrzení slouží jako příloha k žádosti o dávky pomoci v hmotné nouzi."
                       : "Toto potvrzení slouží jako příloha k žádosti o dávky státní sociální podpory.",
      decisive,
      "IČ : " + CompanyParameterText("P002"),
      CompanyParameterText("P011") + "  " + (company ? company->GetHouseNumberPair() : std::string()),
      CompanyParameterText("P013") + "  " + CompanyParameterText("P012"),
  };
  // The position in the array is the parameter number, so inserting a text in the middle shifts
  // all those after it.
  for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) job.SetParameter(i, texts[i]);
  job.PublishColumnNames();
}

void PrintSocialSupportIncomeConfirmation() {
  g_socr.job.reset();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const std::int32_t variant = sp ? sp->GetActionParameter() : 0;
  g_socr.params.Ensure();
  params::TParam& company = params::CompanyParams();
  const int processed = std::clamp<int>(company.GetMonth(), 1, 12), year = company.GetYear();
  const bool in_state = !company.IsStateOut();
  if (processed == 1 && in_state) {
    (void)core::InformOk("Info", "Tuto sestavu nelze spustit v lednu před výpočtem");
    return;
  }
  const bool computed = CompanyParameterText("P020") != "I";
  const bool settled = company.IsParamP024Set();
  TSocialSupportPeriod period;
  switch (variant) {
    case 1: {
      const int quarter = ChooseQuarterOfProcessedMonth(processed, in_state, true);
      // Zero means no quarter was chosen; going on would index the quarter labels at -1.
      if (quarter == 0) return;
      const int last = SocRTTableIndexFilter::LastMonthOfPeriod(quarter, processed, computed, settled);
      // Catches a quarter whose only month so far was dropped as unfinished: with April processed
      // but not calculated, quarter 2 would run from 4 to 3.
      if (last < quarter * 3 - 2) {
        (void)core::InformOk("Info", "Tuto sestavu nelze spustit v lednu před výpočtem");
        return;
      }
      period = SocialSupportQuarter(quarter, last, year, processed);
      break;
    }
    case 2:
      period = SocialSupportYear(SocRTTableIndexFilter::LastMonthOfPeriod(0, processed, computed, settled), year,
                                 processed);
      break;
    case 3: {
      int offered = processed;
      if (in_state) {
        (void)core::InformOk("Upozornění", "Aktuální zpracování je ve stavu IN, budete mít možnost vybrat pouze z "
                                           "předchozích měsíců");
        // January in this state has already been turned away, so the month before the processed
        // one exists; with May processed, April is offered.
        offered = std::max(1, processed - 1);
      }
      period = SocialSupportMonth(ChooseReportMonth(offered, offered), year, processed);
      break;
    }
    default:
      (void)core::InformOk("Interní chyba", "Akce volána s neplatným parametrm: " + std::to_string(variant));
      return;
  }
  const bool all = variant == 2;
  g_socr.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, BuildSocialSupportIncomeConfirmationLayout, [] { return std::make_unique<SocRTTableIndexFilter>(); },
      [all](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        // The year takes every employee record. The quarter and the month leave out those with a
        // zero MPPNM or a cancel flag of 1.
        return e && (all || (e->MPPNM() != 0 && e->CancelFlag() != 1));
      },
      {}, 0);
  auto* view = static_cast<SocRTTableIndexFilter*>(g_socr.job->GetFilter());
  view->Period = period;
  // The phase is set around the selection: 1 keeps the computed codes off while the user chooses,
  // and 2 must follow before the job runs, or the columns would be answered by the base class.
  view->SelectionPhase = 1;
  if (!SelectReportEmployees(*view, "S39T")) return;
  view->SelectionPhase = 2;
  g_socr.params.Ensure();
  // Loaded only now, because the index list passed here belongs to the view on which the selection
  // has just run.
  view->LoadWageSheets(period.first, period.last, 1, view->AktIndexOL, false, {});
  PrepareSocialSupportIncomeConfirmationJob(*g_socr.job, period);
  (void)g_socr.job->Execute(false);
}

void FreeSocialSupportIncomeConfirmation() { g_socr.Free(); }


}  // namespace pel::reports
