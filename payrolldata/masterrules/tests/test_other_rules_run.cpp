// The rules of the checks before computation that read the check run's own
// values: the working-time account, the minimum wage, the tax discount at
// the end of a relation and the continuation of sick leave.
#include <gtest/gtest.h>

#include <array>

#include "payrolldata/masterrules/other_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"
#include "core/statutory/statutory_values.h"

using namespace pel::payrolldata;
using rules_test::Case;
using rules_test::D;

// The account finding needs all of these together: a start date, the switch on, an average of 0
// and an end after the first day of the period. An end on 1 March is therefore silent in March
// 2026, while 30 June is reported.
TEST(OtherRunRules, TimeAccountAndMinimumWage) {
  // Each row gives the period, the call, then the expected code, subcode and text; 0, 0 stands for
  // no finding. The minimum of 134.40 holds for 40 hours and is itself accepted. A wage of 138 is
  // above it but fails at 37.5 hours, because the hourly minimum rises as the week gets shorter:
  // in proportion, 134.40 * 40 / 37.5 = 143.36. A wage of 0 has its own subcode 1, apart from a
  // wage that is too low.
  rules_test::RunCases({
      {"account goes on without average", 2026, 3,
       [](TRecHlasErr& r) { return CheckTimeAccountAverage(D(1, 1, 2026), D(30, 6, 2026), true, r, "467", 0); }, 3991,
       0, "Upozornění (3991): Chybí průměr u konta pracovní doby [ Údaj(-e): 467 ]"},
      {"account ends on the first day", 2026, 3,
       [](TRecHlasErr& r) { return CheckTimeAccountAverage(D(1, 1, 2026), D(1, 3, 2026), true, r, "467", 0); }, 0, 0,
       ""},
      {"switch off", 2026, 3,
       [](TRecHlasErr& r) { return CheckTimeAccountAverage(D(1, 1, 2026), D(30, 6, 2026), false, r, "467", 0); }, 0, 0,
       ""},
      {"with an average", 2026, 3,
       [](TRecHlasErr& r) { return CheckTimeAccountAverage(D(1, 1, 2026), D(30, 6, 2026), true, r, "467", 150.5); }, 0,
       0, ""},
      {"no account", 2026, 3,
       [](TRecHlasErr& r) { return CheckTimeAccountAverage(TYPDATUM{}, D(30, 6, 2026), true, r, "467", 0); }, 0, 0, ""},
      {"no wage", 2026, 3, [](TRecHlasErr& r) { return CheckMinimumWage(true, "136", r, 0, 40); }, 3992, 1,
       "Upozornění (3992/1): Není uveden. Zadejte pravděpodobný [ Údaj(-e): 136 ]"},
      {"wage below the minimum at 40 hours", 2026, 3,
       [](TRecHlasErr& r) { return CheckMinimumWage(true, "136", r, 100, 40); }, 3992, 2,
       "Upozornění (3992/2): Je nižší než zákonná minimální mzda 134.40 [ Údaj(-e): 136 ]"},
      {"wage on the minimum at 40 hours", 2026, 3,
       [](TRecHlasErr& r) { return CheckMinimumWage(true, "136", r, 134.40, 40); }, 0, 0, ""},
      {"wage below the minimum at 37.5 hours", 2026, 3,
       [](TRecHlasErr& r) { return CheckMinimumWage(true, "136", r, 138, 37.5); }, 3992, 2, ""},
      {"switch off", 2026, 3, [](TRecHlasErr& r) { return CheckMinimumWage(false, "136", r, 0, 40); }, 0, 0, ""},
      // No minimum of another year stands in for a year the statutory table
      // lacks: the finding names the missing year.
      {"a year without statutory values", pel::core::statutory::kYearWithoutStatutoryValues, 3,
       [](TRecHlasErr& r) { return CheckMinimumWage(true, "136", r, 100, 40); }, 3992, 2,
       "Upozornění (3992/2): funkce ZakMinMzdaHod(chybí aktuální rok), kontaktujte naši firmu prosím [ Údaj(-e): 136 ]"},
  });
}

// Subcode 1 is for a relation that ended on the last day of the previous month, and in January
// that means December of the year before. Subcode 2 is for work states 21 and 27, where the end
// date is empty and something must still show activity in the month: either the last flag or an
// entry 76/3. State 28 is silent even with both. Of the claim values, 1, 3 and 6 lead to a finding
// and 2 does not; the concurrent case is silent despite its claim value 1.
TEST(OtherRunRules, TaxDiscountAtExitAndSickLeave) {
  std::array<std::uint8_t, 28> none{};
  std::array<std::uint8_t, 28> marked{};
  // The entries are six bytes apart, so the fifth starts at 4 * 6 = 24, with its code in the first
  // byte and the value in the next. It is the last entry that starts within the 28 bytes, so a
  // search that stops one entry early would miss it.
  marked[24] = 76;  // the fifth entry
  marked[25] = 3;
  // Copied after both marks are set, so that it differs from marked only in the value byte. The
  // different results for 76/3 and 76/2 then rest on that byte alone.
  std::array<std::uint8_t, 28> other_value = marked;
  other_value[25] = 2;
  // The lambdas with [&] refer to the arrays above, which outlive the call. In the sick leave rows
  // the last argument is last month's code: 41 with nothing this month gives subcode 1, 41 against
  // 42 gives subcode 2, and a previous code of 0 leaves nothing to compare. Item 46 excuses the
  // gap only when it falls on the first day: 1 March is silent, 2 March is reported. Work states 1
  // and 20 are not checked, nor is an employee whose second argument is 0, not sick at the end of
  // last month.
  rules_test::RunCases({
      {"left last month claiming", 2026, 3,
       [&](TRecHlasErr& r) { return CheckTaxDiscountAtExit(0, D(28, 2, 2026), none, r, "90", 1, false, false); }, 3993, 1,
       "Upozornění (3993/1): Zaměstnanec končí PP a uplatňuje slevu na daň (podepsal prohlášení) [ Údaj(-e): 90 ]"},
      {"left in December, processing January", 2027, 1,
       [&](TRecHlasErr& r) { return CheckTaxDiscountAtExit(0, D(31, 12, 2026), none, r, "90", 6, false, false); }, 3993, 1, ""},
      {"left last month without a claim", 2026, 3,
       [&](TRecHlasErr& r) { return CheckTaxDiscountAtExit(0, D(28, 2, 2026), none, r, "90", 2, false, false); }, 0, 0, ""},
      {"concurrent", 2026, 3,
       [&](TRecHlasErr& r) { return CheckTaxDiscountAtExit(0, D(28, 2, 2026), none, r, "90", 1, true, true); }, 0, 0, ""},
      {"ended with monthly items", 2026, 3,
       [&](TRecHlasErr& r) { return CheckTaxDiscountAtExit(21, TYPDATUM{}, none, r, "90", 3, false, true); }, 3993, 2,
       "Upozornění (3993/2): Zaměstnanec ukončil PP a uplatňuje slevu na daň (podepsal prohlášení) [ Údaj(-e): 90 ]"},
      {"ended with the entry 76/3", 2026, 3,
       [&](TRecHlasErr& r) { return CheckTaxDiscountAtExit(27, TYPDATUM{}, marked, r, "90", 1, false, false); }, 3993, 2, ""},
      {"ended with the entry 76/2", 2026, 3,
       [&](TRecHlasErr& r) { return CheckTaxDiscountAtExit(27, TYPDATUM{}, other_value, r, "90", 1, false, false); }, 0, 0, ""},
      {"work state 28", 2026, 3,
       [&](TRecHlasErr& r) { return CheckTaxDiscountAtExit(28, TYPDATUM{}, marked, r, "90", 1, false, true); }, 0, 0, ""},
      {"sick leave not continued", 2026, 3,
       [](TRecHlasErr& r) { return CheckSickLeaveContinuation(0, 1, TYPDATUM{}, r, "Pracovní neschopnost", 0, false, 41); },
       3995, 1,
       "Upozornění (3995/1): Chybí pokračování pracovní neschopnosti z minulého měsíce - odchylka: 41 [ Údaj(-e): "
       "Pracovní neschopnost ]"},
      {"sick leave continued with another code", 2026, 3,
       [](TRecHlasErr& r) { return CheckSickLeaveContinuation(0, 1, TYPDATUM{}, r, "Pracovní neschopnost", 42, true, 41); },
       3995, 2,
       "Upozornění (3995/2): Nesouhlasí kód pracovní neschopnosti: 42 - minulý měsíc: 41 [ Údaj(-e): Pracovní neschopnost ]"},
      {"sick leave continued", 2026, 3,
       [](TRecHlasErr& r) { return CheckSickLeaveContinuation(0, 1, TYPDATUM{}, r, "x", 41, true, 41); }, 0, 0, ""},
      {"previous code 0", 2026, 3,
       [](TRecHlasErr& r) { return CheckSickLeaveContinuation(0, 1, TYPDATUM{}, r, "x", 42, true, 0); }, 0, 0, ""},
      {"work state 1", 2026, 3,
       [](TRecHlasErr& r) { return CheckSickLeaveContinuation(1, 1, TYPDATUM{}, r, "x", 0, false, 41); }, 0, 0, ""},
      {"work state 20", 2026, 3,
       [](TRecHlasErr& r) { return CheckSickLeaveContinuation(20, 1, TYPDATUM{}, r, "x", 0, false, 41); }, 0, 0, ""},
      {"item 46 on the first day", 2026, 3,
       [](TRecHlasErr& r) { return CheckSickLeaveContinuation(0, 1, D(1, 3, 2026), r, "x", 0, false, 41); }, 0, 0, ""},
      {"item 46 after the first day", 2026, 3,
       [](TRecHlasErr& r) { return CheckSickLeaveContinuation(0, 1, D(2, 3, 2026), r, "x", 0, false, 41); }, 3995, 1, ""},
      {"not sick at the end of last month", 2026, 3,
       [](TRecHlasErr& r) { return CheckSickLeaveContinuation(0, 0, TYPDATUM{}, r, "x", 0, false, 41); }, 0, 0, ""},
  });
}
