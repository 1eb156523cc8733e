/*
 * Checks the holiday rules: limits on balances and drawn days, notices that depend on the category
 * or the month, and the comparison of stored monthly entitlements with the current one. The tests
 * list rows with a period, a rule call and the expected code, sub-code and text, and hand them to
 * the shared RunCases. Small lambdas build the calls that differ in a few values only.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payrolldata/masterrules/holiday_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"

using namespace pel::payrolldata;
using rules_test::D;

using rules_test::RunCases;

TEST(HolidayRules, BalancesAndLimits) {
  // Limits are tried on both sides: 259 and 260 days, 528.00 and 528.01 hours. A balance of
  // maternity leave is required with PS 1, tolerated with PS 8 and a finding with PS 0. That last
  // finding is tried twice, because the editor's form breaks the line with \r where the protocol
  // writes one sentence after another. The rules on drawn holiday take the balance before the
  // draw: 8 and 16 read as a draw of 16.00 against a balance of 8.00. Their texts also differ in
  // decimals, two for previous years and one for 2020.
  RunCases({
      {"53b 259", 2026, 3, [](auto& r) { return CheckMaternityLeaveBalanceLimit(259, "53b", r); }, 0, 0, ""},
      {"53b 260", 2026, 3, [](auto& r) { return CheckMaternityLeaveBalanceLimit(260, "53b", r); }, 3831, 0,
       "Chyba (3831): Hodnota je větší než 259 \"260\" [ Údaj(-e): 53b ]"},
      {"PS 1 without balance", 2026, 3,
       [](auto& r) { return CheckMaternityLeaveBalance(false, 1, 1, 0, "10d 53b", r); }, 3830, 0,
       "Chyba (3830): Není vyplněn zůstatek mateřské dovolené [ Údaj(-e): 10d 53b ]"},
      {"PS 8 with balance", 2026, 3,
       [](auto& r) { return CheckMaternityLeaveBalance(false, 1, 8, 5, "10d 53b", r); }, 0, 0, ""},
      {"PS 0 with balance, protocol", 2026, 3,
       [](auto& r) { return CheckMaternityLeaveBalance(false, 1, 0, 5, "10d 53b", r); }, 3830, 0,
       "Chyba (3830): Chybný pracovní stav - zůstatek mateřské dovolené. Pracovní stav není \"1\" a "
       "zůstatek mateřské dovolené není \"0\" [ Údaj(-e): 10d 53b ]"},
      {"PS 0 with balance, editor form", 2026, 3,
       [](auto& r) { return CheckMaternityLeaveBalance(true, 1, 0, 5, "", r); }, 3830, 0,
       "Chyba (3830): Chybný pracovní stav - zůstatek mateřské dovolené\rPracovní stav není \"1\" a "
       "zůstatek mateřské dovolené není \"0\""},
      {"35b 528.00", 2026, 3, [](auto& r) { return CheckAverageEarningsHours(1, "35b", 528.0, r); }, 0, 0, ""},
      {"35b 528.01", 2026, 3, [](auto& r) { return CheckAverageEarningsHours(1, "35b", 528.01, r); },
       3670, 3670,
       "Chyba (3670/3670): 35b - hodnota je větší než 528 hod (Průměrné výdělky)\"528.01\" [ Údaj(-e): 35b ]"},
      {"free days: entitlement above annual", 2026, 3,
       [](auto& r) { return CheckFreeDays(true, "51o, 51m, 51n", 4, 5, 9, r); }, 3832, 1, ""},
      {"free days never in the checks", 2026, 3,
       [](auto& r) { return CheckFreeDays(false, "51o, 51m, 51n", 4, 5, 9, r); }, 0, 0, ""},
      {"PS 1 without calendar days", 2026, 3,
       [](auto& r) { return CheckMaternityLeaveDays(1, 1, 0, "57e", r); }, 3835, 0, ""},
      {"DPP with category 4", 2026, 3,
       [](auto& r) { return CheckAgreementAnnualEntitlement(0, 2, 4, "52d", r); }, 3880, 1,
       "Chyba (3880/1): pro DPČ a DPP musí být zadán Roční nárok dovolené [ Údaj(-e): 52d ]"},
      {"DPP with category 3", 2026, 3,
       [](auto& r) { return CheckAgreementAnnualEntitlement(0, 2, 3, "52d", r); }, 0, 0, ""},
      {"DČ 3 with category 4", 2026, 3,
       [](auto& r) { return CheckAgreementAnnualEntitlement(0, 3, 4, "52d", r); }, 0, 0, ""},
      {"statutory body, category 1", 2026, 3,
       [](auto& r) { return CheckStatutoryHolidayCategory(4, 1, "3f : 52d", r); }, 3868, 2, ""},
      {"previous years' draw above balance", 2026, 3,
       [](auto& r) { return CheckPreviousYearsHolidayDraw("51b;51e", 8, 16, r); }, 3872, 0,
       "Chyba (3872): Čerpání loňské dovolené je vyšší než zůstatek loňské dovolené\rČerpání "
       "\"16.00\"; Zůstatek \"8.00\" [ Údaj(-e): 51b;51e ]"},
      {"2020 draw above balance", 2026, 3,
       [](auto& r) { return CheckHolidayDrawVsBalance("51w;51v", 1, 2.5, r); }, 3873, 0,
       "Chyba (3873): Čerpání dovolené 2020 je vyšší než zůstatek dovolené 2020\rČerpání \"2.5\"; "
       "Zůstatek \"1.0\" [ Údaj(-e): 51w;51v ]"},
      {"sick days draw", 2026, 3, [](auto& r) { return CheckSickDaysDraw("51k", 3, 4, r); }, 3831, 0, ""},
  });
}

TEST(HolidayRules, NoticesOfCategoriesOneAndTwo) {
  auto daily = [](std::uint8_t dc, double hours, double balance) {
    // Captures by value, since the returned callable runs after daily has returned and its
    // parameters are gone.
    return [=](TRecHlasErr& r) {
      return CheckDailyHoursAndPreviousYearsBalance(false, 1, dc, 1, 20, hours, balance, "51b", r);
    };
  };
  // The balance is in hours and the entitlement in days, so the daily hours link them: 20 days of
  // 8 hours make 160, and a balance of 161 is just too much. This notice comes in January and not
  // in February. Missing daily hours are reported for DČ 0 but not for DČ 22, and KZ 3 passes even
  // with a balance of 999.
  RunCases({
      {"no daily hours, DČ 22", 2026, 3, daily(22, 0, 0), 0, 0, ""},
      {"no daily hours, DČ 0", 2026, 3, daily(0, 0, 0), 3871, 1,
       "Upozornění (3871/1): Není zadán Denní úvazek na záložce Dovolená, nemocenská "
       "[ Údaj(-e): \"52e-Denní úvazek\" ]"},
      {"balance above entitlement in January", 2026, 1, daily(0, 8, 161), 3871, 2,
       "Upozornění (3871/2): Zkontrolujte zůstatek dovolené z minulých let (v hodinách)Zůstatek "
       "\"161.00\"; nárok \"20.0\"\"; 52e-Denní úvazek\"8.00\" [ Údaj(-e): 51b ]"},
      {"balance above entitlement in February", 2026, 2, daily(0, 8, 161), 0, 0, ""},
      {"KZ 3 passes", 2026, 1,
       [](auto& r) { return CheckDailyHoursAndPreviousYearsBalance(false, 3, 0, 1, 20, 0, 999, "51b", r); },
       0, 0, ""},
      {"2020 balance above entitlement", 2026, 3,
       [](auto& r) { return CheckHoliday2020Balance(false, 1, 1, 20, 25, "51w", r); }, 3870, 0,
       "Upozornění (3870): Zkontrolujte zůstatek dovolené z roku 2020.Zůstatek \"25.0\"; nárok "
       "\"20.0\" [ Údaj(-e): 51w ]"},
      {"2020 balance, KZ 3", 2026, 3,
       [](auto& r) { return CheckHoliday2020Balance(false, 3, 1, 20, 25, "51w", r); }, 0, 0, ""},
  });
}

// Sets up stored months that differ from the current entitlement in places where the rule must
// skip them and in places where it must report them.
TEST(HolidayRules, StoredAnnualEntitlementComparesThePastMonthsOnly) {
  std::array<std::int16_t, 12> stored{};
  // Stored values are tenths of a day: 200 equals the 20 passed to the rule and printed as 20.0,
  // so months left at 200 agree and those set to 150 differ.
  stored.fill(200);
  stored[0] = 150;  // January, before the relation arose
  stored[1] = 150;  // February, likewise
  stored[11] = 150; // December
  // Captures the array by reference, which holds because RunCases calls the rule while the array
  // still exists.
  auto rule = [&](TRecHlasErr& r) {
    return CheckStoredAnnualEntitlement(0, 0, D(10, 3, 2026), stored, 20, "50d", r);
  };
  // In month 5, January and February differ but lie before the relation arose on 10 March, and
  // December has not come yet, so nothing is reported. Month 13 takes in December, and the text
  // names month 12 alone. With a relation from 2020 the first two months count as well, so month 4
  // already gives the notice. In January no month of the year has passed and there is nothing to
  // compare.
  RunCases({
      {"month 5, arose in March", 2026, 5, rule, 0, 0, ""},
      {"month 13 reaches December", 2026, 13, rule, 3879, 1,
       "Upozornění (3879/1): Uschovaný Roční nárok dovolené za měsíce: 12 se liší od aktuálního: "
       "20.0\r!! Pokud jste Roční nárok(-y) za měsíce 12 neměnili - kontaktujte prosím naši firmu !! "
       "[ Údaj(-e): 50d ]"},
      {"arose before the year", 2026, 4,
       [&](auto& r) { return CheckStoredAnnualEntitlement(0, 0, D(1, 5, 2020), stored, 20, "50d", r); },
       3879, 1, ""},
      {"agreement passes", 2026, 13,
       [&](auto& r) { return CheckStoredAnnualEntitlement(0, 2, D(1, 5, 2020), stored, 20, "50d", r); },
       0, 0, ""},
      {"January passes", 2026, 1,
       [&](auto& r) { return CheckStoredAnnualEntitlement(0, 0, D(1, 5, 2020), stored, 20, "50d", r); },
       0, 0, ""},
  });
}
