/*
 * Tests single items of an employee against the processing period, the department table and the
 * statutory values. Most functions return true while their rule does not apply and otherwise pass
 * back the result of Fail, which gets the code, subcode, caption and text. ClearConcurrentNumber
 * and AgreementHourLimit differ: their true means that a value was cleared or a limit found. The
 * processing period and rule settings are read from shared current values, so these must be set
 * before the checks run.
 */
#include "payrolldata/masterrules/other_rules.h"

#include "core/text/S_STR.h"
#include "payrolldata/constants/LegalConstants.h"
#include "core/statutory/statutory_values.h"

namespace pel::payrolldata {

bool CheckWorkState10Entry(std::uint8_t ps, TYPDATUM arising, const std::string& items,
                           TRecHlasErr& rec) {
  if (ps != 10) return true;
  const ProcessingPeriod p = CurrentProcessingPeriod();
  if (arising.MES != p.month || arising.ROK != p.year) return true;
  return Fail(rec, 3190, 0, kCaptionError, items,
              "Chybný pracovní stav 10 (Nástup je zadán v aktuálním měsíci)");
}

bool CheckCitizenTaxResident(std::uint8_t tax_resident_14, std::uint8_t czech_citizen_94,
                             const std::string& items, TRecHlasErr& rec) {
  if (tax_resident_14 != 0 || czech_citizen_94 == 0) return true;
  return Fail(rec, 3234, 0, kCaptionNotice, items, "Občan ČR by měl být daňový rezident");
}

// In 1/2024 an until date of 12/2023 raises subcode 1 or 2, in 7/2024 one of 6/2024 raises 3 or 4.
// The even subcode is for an insurer equal to item_393, where the new insurer has still to be
// entered. Other until dates pass.
bool CheckHealthInsurerChange(std::uint8_t kz, std::uint8_t item_287, std::uint8_t until_month,
                              TRecHlasErr& rec, const std::string& items, std::int32_t insurer,
                              std::int32_t item_393, std::uint16_t until_year) {
  if (kz >= 9 || item_287 == 0) return true;
  const ProcessingPeriod p = CurrentProcessingPeriod();
  const bool same = insurer == item_393;
  if (p.month == 1 && until_month == 12 && until_year == p.year - 1)
    return same ? Fail(rec, 3286, 2, kCaptionError, items,
                       "Změna zdravotní pojišťovny k 1.1. Zadejte novou {65c} a vynulujte údaj Pojišťovna do měsíc/rok")
                : Fail(rec, 3286, 1, kCaptionError, items,
                       "Změna zdravotní pojišťovny k 1.1. Vynulujte údaj Pojišťovna do měsíc/rok");
  if (p.month == 7 && until_month == 6 && until_year == p.year)
    return same ? Fail(rec, 3286, 4, kCaptionError, items,
                       "Změna zdravotní pojišťovny k 1.7. Zadejte novou {65c} a vynulujte údaj Pojišťovna do měsíc/rok")
                : Fail(rec, 3286, 3, kCaptionError, items,
                       "Změna zdravotní pojišťovny k 1.7. Vynulujte údaj Pojišťovna do měsíc/rok");
  return true;
}

bool CheckCostCentre(std::int32_t department, std::int32_t& cost_centre,
                     const IDepartmentList* departments, TRecHlasErr& rec,
                     const std::string& items) {
  const bool listed = departments != nullptr && departments->FindByNumber(cost_centre);
  // A zero cost centre takes this branch whatever the table says and is overwritten with the
  // department in the caller's variable. A nonzero one passes when it is listed or the variant
  // code is 9; with a null table and another variant it ends as 3490/1.
  if (CurrentRuleSettings().custom_variant_code == 9 || cost_centre == 0 || listed) {
    if (cost_centre != 0) return true;
    cost_centre = department;
    return Fail(rec, 3490, 2, kCaptionNotice, items,
                "Hodnota je nulová. Naplníme hodnotou pole Útvar ! ( " + std::to_string(department) + " )");
  }
  return Fail(rec, 3490, 1, kCaptionError, items,
              "Není uvedeno v tabulce útvarů ( " + std::to_string(cost_centre) + " )");
}

bool CheckHireYearValue(TYPDATUM arising, const std::string& items, TRecHlasErr& rec,
                        double item_1632) {
  if (item_1632 <= 0) return true;
  // An arising year equal to the processing year passes: in a 2024 run 2023 is reported, 2024 is
  // not.
  if (arising.ROK >= CurrentProcessingPeriod().year) return true;
  return Fail(rec, 3869, 2, kCaptionNotice, items, "Nenulová hodnota");
}

// The limit comes in hundredths of an hour, so 30000 gives 300.0. When there is none for the year
// and dc, hours stays untouched and the result is false.
bool AgreementHourLimit(int year, std::uint8_t dc, double& hours) {
  const auto limit = core::statutory::agreement_hour_limit(year, dc);
  if (!limit) return false;
  hours = *limit / 100.0;
  return true;
}

bool CheckAgreementHourLimit(std::uint8_t kz, std::uint8_t dc, const std::string& items,
                             TRecHlasErr& rec, double hours_157, double hours_of_run) {
  if (kz > 8 || (dc != 2 && dc != 22)) return true;
  double limit = 0;
  if (!AgreementHourLimit(CurrentProcessingPeriod().year, dc, limit)) return true;
  const double sum = hours_157 + hours_of_run;
  // Reaching the limit exactly still passes: with a limit of 300, 280 + 20 is accepted and 280 +
  // 20.5 is reported.
  if (sum <= limit) return true;
  return Fail(rec, 3994, 0, kCaptionError, items,
              "Odpracované hodiny na dohodu: " + Num(6, 2, sum) + " jsou větší než: " + Num(5, 2, limit));
}

// True tells the caller that its variable was changed to 0. A number already below 1 is left alone
// and gives false.
bool ClearConcurrentNumber(std::uint8_t kz, bool concurrent, std::int32_t& main_personal_number) {
  if (kz > 8 || concurrent || main_personal_number < 1) return false;
  main_personal_number = 0;
  return true;
}

bool CheckTimeAccountAverage(TYPDATUM account_from, TYPDATUM account_to, bool check_switch,
                             TRecHlasErr& rec, const std::string& items, double average) {
  if (!IsFilled(account_from)) return true;
  const TYPDATUM first = FirstDayOfProcessingMonth(CurrentProcessingPeriod());
  // The account must run past the first day of the processing month: in 5/2024 an end on 1 May
  // gives no notice, an end on 2 May does if the average is zero.
  if (Ymd(first) < Ymd(account_to) && average == 0 && check_switch)
    return Fail(rec, 3991, 0, kCaptionNotice, items, "Chybí průměr u konta pracovní doby");
  return true;
}

bool CheckMinimumWage(bool check_switch, const std::string& items, TRecHlasErr& rec,
                      double average_hourly_wage_136, double legal_weekly_hours_29) {
  if (!check_switch) return true;
  if (average_hourly_wage_136 == 0)
    return Fail(rec, 3992, 1, kCaptionNotice, items, "Není uveden. Zadejte pravděpodobný");
  const int year = CurrentProcessingPeriod().year;
  // A year the statutory table lacks is a finding of the check, not a
  // message box for each employee, nor a minimum of another year.
  if (!core::statutory::min_hourly_wage_for_week(year, 4000))
    return Fail(rec, 3992, 2, kCaptionNotice, items, payrolldata::MissingStatutoryYearText("ZakMinMzdaHod"));
  // Reached only when the table knows the year. An average equal to the minimum passes; one below
  // it shares subcode 2 with the missing year, so only the text tells them apart.
  const double minimum = payrolldata::MinHourlyWageForWeeklyHours(0, legal_weekly_hours_29, year);
  if (minimum > average_hourly_wage_136)
    return Fail(rec, 3992, 2, kCaptionNotice, items,
                "Je nižší než zákonná minimální mzda " + core::TrimSpaces(Num(7, 2, minimum)));
  return true;
}

bool CheckTaxDiscountAtExit(std::uint8_t ps, TYPDATUM actual_exit, std::span<const std::uint8_t> master_part,
                            TRecHlasErr& rec, const std::string& items, std::uint8_t claim,
                            bool concurrent, bool monthly_items_present) {
  if (concurrent) return true;
  const bool claims = claim == 1 || claim == 3 || claim == 6;
  const ProcessingPeriod period = CurrentProcessingPeriod();
  // January looks back into the year before: 1/2024 gives 12/2023.
  const int previous_month = period.month <= 1 ? 12 : period.month - 1;
  const int previous_year = period.month <= 1 ? period.year - 1 : period.year;
  // This stands before the ps test, so an exit in the previous month gives subcode 1 whatever ps
  // is, and subcode 2 is not reached.
  if (IsFilled(actual_exit) && claims) {
    int d = 0, m = 0, y = 0;
    core::UnpackDate(actual_exit, d, m, y);
    if (m == previous_month && y == previous_year)
      return Fail(rec, 3993, 1, kCaptionNotice, items,
                  "Zaměstnanec končí PP a uplatňuje slevu na daň (podepsal prohlášení)");
  }
  if (ps < 20 || ps > 27 || !claims) return true;
  bool marked = monthly_items_present;
  // Entries are six bytes apart and at most five are looked at, from offsets 0, 6, 12, 18 and 24.
  // The test of at + 1 keeps both reads inside a short or empty span; when monthly items are
  // already present the walk is skipped.
  for (std::size_t at = 0; !marked && at + 1 < master_part.size() && at < 30; at += 6)
    marked = master_part[at] == 76 && master_part[at + 1] == 3;
  if (marked)
    return Fail(rec, 3993, 2, kCaptionNotice, items,
                "Zaměstnanec ukončil PP a uplatňuje slevu na daň (podepsal prohlášení)");
  return true;
}

bool CheckSickLeaveContinuation(std::uint8_t ps, std::int32_t sick_on_last_day_250, TYPDATUM date_46,
                                TRecHlasErr& rec, const std::string& items, std::int32_t this_month_code,
                                bool continuation_present, std::int32_t previous_code_1581) {
  if (sick_on_last_day_250 == 0 || ps >= 20 || ps == 1) return true;
  // A date_46 on the first day of the processing month already ends the check: in 5/2024, 1 May
  // passes and 2 May goes on.
  if (IsFilled(date_46) && Ymd(date_46) <= Ymd(FirstDayOfProcessingMonth(CurrentProcessingPeriod())))
    return true;
  if (!continuation_present)
    return Fail(rec, 3995, 1, kCaptionNotice, items,
                "Chybí pokračování pracovní neschopnosti z minulého měsíce - odchylka: " +
                    std::to_string(previous_code_1581));
  // The codes are compared only once a continuation is known to be there, and a previous code of 0
  // is never compared.
  if (previous_code_1581 != 0 && this_month_code != previous_code_1581)
    return Fail(rec, 3995, 2, kCaptionNotice, items,
                "Nesouhlasí kód pracovní neschopnosti: " + std::to_string(this_month_code) +
                    " - minulý měsíc: " + std::to_string(previous_code_1581));
  return true;
}

}  // namespace pel::payrolldata
