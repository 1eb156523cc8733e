/*
 * Compares leave entitlements, balances and draws with each other and reports the first breach a
 * rule finds. The rules are independent and keep no state; two of them also read the current
 * processing period, and one of those the rule settings. Amounts equal to their limit pass.
 * Findings captioned as notices still return the result of Fail, so the caller sees them as not
 * passed.
 */
#include "payrolldata/masterrules/holiday_rules.h"

#include "core/text/S_NUM.h"
#include "core/statutory/statutory_values.h"

namespace pel::payrolldata {

namespace {
std::string holidayRulesQ(const std::string& value) { return "\"" + value + "\""; }
}  // namespace

// Keeps draw <= entitlement <= annual entitlement, testing the upper link first. With 25 annual,
// 20 entitled and 21 drawn the result is subcode 2; with 26 entitled it is subcode 1, whatever the
// draw.
bool CheckFreeDays(bool run, const std::string& items, double annual_entitlement,
                   double entitlement, double draw, TRecHlasErr& rec) {
  if (!run) return true;
  if (entitlement > annual_entitlement)
    return Fail(rec, 3832, 1, kCaptionError, items,
                "FreeDays - Nárok nemůže být vyšší než Roční nárok");
  if (draw > entitlement)
    return Fail(rec, 3832, 2, kCaptionError, items, "FreeDays - Čerpání nemůže být vyšší než nárok");
  return true;
}

bool CheckAverageEarningsHours(std::uint8_t kz, const std::string& items, double hours_fund,
                               TRecHlasErr& rec) {
  // Exactly 528 hours still pass.
  if (kz >= 9 || hours_fund <= 528.0) return true;
  return Fail(rec, 3670, 3670, kCaptionError, items,
              "35b - hodnota je větší než 528 hod (Průměrné výdělky)" + holidayRulesQ(Num(7, 2, hours_fund)));
}

bool CheckMaternityLeaveBalance(bool message_flag, std::uint8_t kz, std::uint8_t ps,
                                std::int16_t balance, const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9) return true;
  // Balance and state must agree in both directions: state 1 needs a balance other than 0, while 0
  // and 2 to 7 must not have a positive one. States above 7 are not checked. Both failures carry
  // 3830 with subcode 0, so only the text tells them apart.
  if (ps == 1 && balance == 0)
    return Fail(rec, 3830, 0, kCaptionError, items, "Není vyplněn zůstatek mateřské dovolené");
  if (ps != 1 && ps <= 7 && balance >= 1)
    return Fail(rec, 3830, 0, kCaptionError, items,
                std::string("Chybný pracovní stav - zůstatek mateřské dovolené") +
                    (message_flag ? "\r" : ". ") +
                    "Pracovní stav není \"1\" a zůstatek mateřské dovolené není \"0\"");
  return true;
}

bool CheckMaternityLeaveDays(std::uint8_t kz, std::uint8_t ps, std::int16_t calendar_days,
                             const std::string& items, TRecHlasErr& rec) {
  // Only state 1 with exactly zero days is reported.
  if (kz >= 9 || ps != 1 || calendar_days != 0) return true;
  return Fail(rec, 3835, 0, kCaptionError, items, "Chybi kalendářní dny čerpání mateřské dovolené");
}

bool CheckStatutoryHolidayCategory(std::uint8_t dc, std::uint8_t holiday_category,
                                   const std::string& items, TRecHlasErr& rec) {
  // Concerns kind 4 alone, and category 9 is the one value that passes for it.
  if (dc != 4 || holiday_category == 9) return true;
  return Fail(rec, 3868, 2, kCaptionNotice, items,
              "Máte Druh činnosti = 4 a Kategorii pro dovolenou různou od 9. Statutár by možná měl "
              "mít Kategorii pro dovolenou 9");
}

bool CheckHoliday2020Balance(bool message_flag, std::uint8_t kz, std::uint8_t holiday_category,
                             double annual_entitlement, double balance_2020,
                             const std::string& items, TRecHlasErr& rec) {
  // Only kz 0 to 2 with a holiday category up to 8 is compared. With an entitlement of 25, a
  // balance of 25 passes and 25.5 is reported.
  if (kz > 2 || holiday_category > 8 || balance_2020 <= annual_entitlement) return true;
  const std::string head = message_flag
                               ? "Překontrolujte prosím zůstatek dovolené z roku 2020\rZůstatek "
                               : "Zkontrolujte zůstatek dovolené z roku 2020.Zůstatek ";
  return Fail(rec, 3870, 0, kCaptionNotice, items,
              head + holidayRulesQ(Num(3, 1, balance_2020)) + "; nárok " + holidayRulesQ(Num(4, 1, annual_entitlement)));
}

bool CheckDailyHoursAndPreviousYearsBalance(bool message_flag, std::uint8_t kz, std::uint8_t dc,
                                            std::uint8_t holiday_category,
                                            double annual_entitlement, double daily_hours,
                                            double previous_years_balance,
                                            const std::string& items, TRecHlasErr& rec) {
  if (kz > 2 || holiday_category > 8) return true;
  // Zero hours are settled here and never reach the product below, where a limit of 0 would flag
  // every positive balance in January. Kinds 1, 2 and 22 may leave the hours empty; for others the
  // finding names field 52e instead of the caller's items.
  if (daily_hours == 0) {
    if (dc == 1 || dc == 2 || dc == 22) return true;
    return Fail(rec, 3871, 1, kCaptionNotice, "\"52e-Denní úvazek\"",
                "Není zadán Denní úvazek na záložce Dovolená, nemocenská");
  }
  // The carried-over balance is compared only in January. The balance is in hours, so the
  // entitlement is multiplied by the daily hours: 25 at 8 hours gives 200, which passes, while
  // 200.5 is reported.
  if (CurrentProcessingPeriod().month != 1 ||
      previous_years_balance <= annual_entitlement * daily_hours)
    return true;
  const std::string head =
      message_flag ? "Překontrolujte prosím zůstatek dovolené z minulých let (v hodinách)\rZůstatek "
                   : "Zkontrolujte zůstatek dovolené z minulých let (v hodinách)Zůstatek ";
  // The entitlement is followed by two double quotes, as the message has
  // always been written.
  return Fail(rec, 3871, 2, kCaptionNotice, items,
              head + holidayRulesQ(Num(7, 2, previous_years_balance)) + "; nárok " +
                  holidayRulesQ(Num(4, 1, annual_entitlement)) + "\"; 52e-Denní úvazek" +
                  holidayRulesQ(Num(6, 2, daily_hours)));
}

bool CheckPreviousYearsHolidayDraw(const std::string& items, double balance, double draw,
                                   TRecHlasErr& rec) {
  // Drawing the whole balance is allowed; only a draw beyond it fails.
  if (draw <= balance) return true;
  return Fail(rec, 3872, 0, kCaptionError, items,
              "Čerpání loňské dovolené je vyšší než zůstatek loňské dovolené\rČerpání " +
                  holidayRulesQ(Num(7, 2, draw)) + "; Zůstatek " + holidayRulesQ(Num(7, 2, balance)));
}

bool CheckHolidayDrawVsBalance(const std::string& items, double balance_2020, double draw_2020,
                               TRecHlasErr& rec) {
  // The same comparison as in CheckPreviousYearsHolidayDraw, made for the 2020 leave with its own
  // code.
  if (draw_2020 <= balance_2020) return true;
  return Fail(rec, 3873, 0, kCaptionError, items,
              "Čerpání dovolené 2020 je vyšší než zůstatek dovolené 2020\rČerpání " +
                  holidayRulesQ(Num(3, 1, draw_2020)) + "; Zůstatek " + holidayRulesQ(Num(3, 1, balance_2020)));
}

// Looks for closed months of this year whose stored entitlement differs from the current one and
// lists them in a single notice. In period 5 with a hire in February, months 2 to 4 are compared;
// stored values of 250, 200 and 250 against 25 report month 3.
bool CheckStoredAnnualEntitlement(std::uint8_t ps, std::uint8_t dc, TYPDATUM arising,
                                  const std::array<std::int16_t, 12>& stored,
                                  double annual_entitlement, const std::string& items,
                                  TRecHlasErr& rec) {
  const ProcessingPeriod p = CurrentProcessingPeriod();
  // Both conditions are needed to skip the comparison: the law date reached and the client setting
  // on.
  if (core::statutory::law_in_force(core::statutory::LawChange::kStoredEntitlementUncheckedSetC, p.year, p.month) &&
      CurrentRuleSettings().client_set_c)
    return true;
  // In January no month of the year has been closed yet.
  if (p.month <= 1) return true;
  if (ps >= 8 || dc == 1 || dc == 2 || dc == 22) return true;
  // Months before a hire in this year hold nothing to compare, so the range starts with the hire
  // month.
  const int first = (IsFilled(arising) && arising.ROK >= p.year) ? arising.MES : 1;
  // The current month is left out. A period month above 12 means the year is complete, and all
  // twelve are compared.
  const int last = p.month > 12 ? 12 : p.month - 1;
  // Stored values are whole tenths, so the entitlement is scaled and rounded first: 12.5 becomes
  // 125. Comparing the unrounded product could report differences that come only from floating
  // point.
  const std::int32_t reference = core::RoundHalfAwayToInt(annual_entitlement * 10);
  std::string list;
  // The bounds keep the index within 0 to 11. A hire in the current month or later leaves the
  // range empty, and the rule passes.
  for (int m = first < 1 ? 1 : first; m <= last; ++m)
    if (stored[m - 1] != reference) list += ", " + std::to_string(m);
  if (list.empty()) return true;
  // Each month was added with a leading comma and space; dropping the first two characters turns
  // ", 2, 3" into "2, 3".
  list.erase(0, 2);
  return Fail(rec, 3879, 1, kCaptionNotice, items,
              "Uschovaný Roční nárok dovolené za měsíce: " + list + " se liší od aktuálního: " +
                  Num(4, 1, annual_entitlement) + "\r!! Pokud jste Roční nárok(-y) za měsíce " +
                  list + " neměnili - kontaktujte prosím naši firmu !!");
}

bool CheckAgreementAnnualEntitlement(std::uint8_t ps, std::uint8_t dc,
                                     std::uint8_t holiday_category, const std::string& items,
                                     TRecHlasErr& rec) {
  // The entitlement itself is not an argument: for states up to 7 and kinds 1, 2 and 22 the
  // holiday category decides, and 4 or 9 fails.
  if (ps > 7 || !(dc == 1 || dc == 2 || dc == 22) || !(holiday_category == 4 || holiday_category == 9))
    return true;
  return Fail(rec, 3880, 1, kCaptionError, items, "pro DPČ a DPP musí být zadán Roční nárok dovolené");
}

bool CheckMaternityLeaveBalanceLimit(std::int16_t balance, const std::string& items,
                                     TRecHlasErr& rec) {
  // The highest accepted balance is 259.
  if (balance < 260) return true;
  return Fail(rec, 3831, 0, kCaptionError, items,
              "Hodnota je větší než 259 " + holidayRulesQ(std::to_string(balance)));
}

bool CheckSickDaysDraw(const std::string& items, double entitlement, double draw,
                       TRecHlasErr& rec) {
  // Shares code 3831 and subcode 0 with CheckMaternityLeaveBalanceLimit, so the text is what
  // distinguishes them.
  if (draw <= entitlement) return true;
  return Fail(rec, 3831, 0, kCaptionError, items, "Hodnota je vyšší než Nárok na zdravotní volno");
}

}  // namespace pel::payrolldata
