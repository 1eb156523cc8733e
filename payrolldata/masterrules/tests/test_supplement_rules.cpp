/*
 * Runs the rules for supplements, premiums and meals over tables of inputs and compares the return
 * value and the finding left in a protocol record. A row wraps one rule call in a lambda that
 * takes just the record, so rules with different parameters share one loop. The loop sets the
 * payroll period for its whole table and builds a new record per row, so no finding carries over
 * to the next row. A test that needs another month calls the loop again with that year and month.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payrolldata/masterrules/supplement_rules.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"

using namespace pel::payrolldata;

namespace {

// The return value and the finding are expected separately, because a notice returns true and
// still writes a code: the 3333 row has passes true and code 3333. A refusal can also carry code
// 0, which is why "none written" is -1 and not 0.
struct SupplementRulesCase {
  const char* name;
  std::function<bool(TRecHlasErr&)> rule;
  bool passes;
  int code, sub;     // of the finding; -1: none written
  std::string text;  // expected protocol text (empty: not compared)
};

void RunCasesSupplementRules(const std::vector<SupplementRulesCase>& cases, int year = 2026, int month = 3) {
  rules_test::PeriodGuard period(year, month);
  for (const SupplementRulesCase& c : cases) {
    TRecHlasErr rec = rules_test::ProtocolRecord();
    // A preset that no row expects. A passing rule must leave it alone, so a rule that merely
    // resets the code to 0 fails its row. The two premium rows overwrite it inside their lambda,
    // because they expect the code they put in themselves.
    rec.Code = 77;
    EXPECT_EQ(c.rule(rec), c.passes) << c.name;
    EXPECT_EQ(rec.Code, c.code == -1 ? 77 : c.code) << c.name;
    // In a row without a finding the sub is just a filler 0 and is not looked at.
    if (c.code != -1) {
      EXPECT_EQ(rec.SubCode, c.sub) << c.name;
    }
    // A row cannot demand an empty text, since the empty string switches the comparison off.
    if (!c.text.empty()) {
      EXPECT_EQ(rec.Text, c.text) << c.name;
    }
  }
}

}  // namespace

// Runs in the default period, March 2026. Several rows differ in one argument to fix a boundary:
// rate 3.99 is refused and 4 accepted, kind 66 passes for DČ 9 and gives 3320/5 for DČ 0. The
// texts also pin the number format: a sub code of 0 is left out, as in "(3320)" against
// "(3320/5)".
TEST(SupplementRules, RowsOfSupplements) {
  RunCasesSupplementRules({
      {"rate type 20, kind 88, rate 3.99",
       [](auto& r) { return CheckSupplementRate(1, 88, 20, 3.99, "13a", r); }, false, 3292, 1,
       "Chyba (3292/1): Sazba v příplatku musí být alespoň 4% [ Údaj(-e): 13a ]"},
      {"rate type 20, kind 88, rate 4",
       [](auto& r) { return CheckSupplementRate(1, 88, 20, 4, "13a", r); }, true, -1, 0, ""},
      {"kind without rate", [](auto& r) { return CheckSupplementRate(1, 21, 3, 0, "13a", r); },
       false, 3292, 0, ""},
      {"rate without kind",
       [](auto& r) { return CheckSupplementWageKindGiven(1, 3, 0, 100, "13c", r); }, false, 3290, 0, ""},
      {"kind without rate type",
       [](auto& r) { return CheckSupplementRateTypeGiven(1, 21, 0, 100, "13b", r); }, false, 3291, 0, ""},
      {"kind 66 for DČ 9",
       [](auto& r) { return CheckSupplementWageKind(false, 1, 0, 66, 9, "13c", r); }, true, -1, 0, ""},
      {"kind 66 for DČ 0",
       [](auto& r) { return CheckSupplementWageKind(false, 1, 0, 66, 0, "13c", r); }, false, 3320, 5,
       "Chyba (3320/5): Chybný druh mzdy v příplatku \"66\" pro Druh činnosti <> 4 nebo <> 9 "
       "[ Údaj(-e): 13c ]"},
      {"kind 41", [](auto& r) { return CheckSupplementWageKind(false, 1, 0, 41, 0, "13c", r); },
       false, 3320, 0, "Chyba (3320): Chybný druh mzdy v příplatku \"41\" [ Údaj(-e): 13c ]"},
      {"kind 0", [](auto& r) { return CheckSupplementWageKind(false, 1, 0, 0, 0, "13c", r); },
       true, -1, 0, ""},
      {"statutory body with kind 21",
       [](auto& r) { return CheckSupplementWageKind(false, 1, 0, 21, 4, "13c", r); }, false, 3320, 6, ""},
      {"kind 82 outside state 24",
       [](auto& r) { return CheckSupplementWageKind(false, 1, 0, 82, 0, "13c", r); }, false, 3320, 7, ""},
      {"rate type 15 with kind 87",
       [](auto& r) { return CheckRateTypeForWageKind(87, 15, "13b", r); }, true, -1, 0, ""},
      {"rate type 20 with kind 21",
       [](auto& r) { return CheckRateTypeForWageKind(21, 20, "13b", r); }, false, 3332, 7, ""},
      {"rate type 11 with kind 21",
       [](auto& r) { return CheckRateTypeForWageKind(21, 11, "13b", r); }, false, 3332, 6, ""},
      {"rate type 13 with kind 88",
       [](auto& r) { return CheckRateTypeForWageKind(88, 13, "13b", r); }, false, 3332, 3, ""},
      {"rate type 4 in KZ 3", [](auto& r) { return CheckSupplementRateType(3, 4, "13b", r); },
       false, 3331, 0, "Chyba (3331): Chybný Typ sazby v příplatku \"4\" [ Údaj(-e): 13b ]"},
      {"contract mark with kind 87",
       [](auto& r) { return CheckContractWageKind(1, 87, true, "Smlouva od 2024 řádek č.1", r); },
       false, 3293, 0, ""},
      {"contribution in a concurrent employment, checks",
       [](auto& r) { return CheckConcurrentEmploymentContributions(false, true, 85, "13c", r); },
       false, 3322, 2, "Chyba (3322/2): V souběhu nelze zadávat DIP (PP_Druh=85) [ Údaj(-e): 13c ]"},
  });
}

// The rate type stays at 11 throughout. The first arguments, false, false, 2, 0, pass in August
// 2024 and are refused one month later, so the pair of calls fixes the month from which the rule
// applies.
TEST(SupplementRules, RateTypeForSmallScopeFromSeptember2024) {
  auto rule = [](bool editor, bool by_class, std::uint8_t dc, std::uint8_t sc) {
    // Captures by value because the returned lambda runs later, in the table loop, when the
    // parameters of this call no longer exist.
    return [=](TRecHlasErr& r) { return CheckSupplementRateTypeForScope(editor, by_class, dc, 11, sc, "13b", r); };
  };
  RunCasesSupplementRules({{"August 2024", rule(false, false, 2, 0), true, -1, 0, ""}}, 2024, 8);
  // The sub code tells which caller and which field is reported: 10 from the checks, 11 for a row
  // in the editor, 2 and 7 when the second flag is set. With both class values 0 the rule passes
  // in September too.
  RunCasesSupplementRules({
      {"checks", rule(false, false, 2, 0), false, 3331, 10, ""},
      {"editor, row", rule(true, false, 2, 0), false, 3331, 11, ""},
      {"editor, DČ", rule(true, true, 2, 0), false, 3331, 2, ""},
      {"editor, SČ", rule(true, true, 0, 3), false, 3331, 7, ""},
      {"employment", rule(false, false, 0, 0), true, -1, 0, ""},
  }, 2024, 9);
}

// Pairs are matched one to one: wage items 87, 0, 87 against a single deduction 15 leave one 87
// without a partner. The order of the deductions does not matter, as 87, 85 match 17, 15. The
// first row expects code 0, so there the rule has to overwrite the preset 77.
TEST(SupplementRules, PairsPremiumsAndMeals) {
  RunCasesSupplementRules({
      {"two 87 rows, one 15 deduction",
       [](auto& r) { return CheckWageItemDeductionPairs(false, 0, {87, 0, 87}, r, {15}); }, false, 0, 0,
       "MzPol=87 záložka \"Mzdové údaje\" [15c] nemá v páru Sraz=15 záložka \"Srážky\""},
      {"pairs in the editor are a notice",
       [](auto& r) { return CheckWageItemDeductionPairs(true, 0, {84}, r, {}); }, true, 3333, 0,
       "Upozornění (3333): MzPol=84 záložka \"Mzdové údaje\" [13c] nemá v páru Sraz=75 záložka "
       "\"Srážky\" [ Údaj(-e): MzPol x Srážky ]"},
      {"every row paired",
       [](auto& r) { return CheckWageItemDeductionPairs(false, 0, {87, 85}, r, {17, 15}); }, true, -1, 0, ""},
      {"premium percent without period",
       [](auto& r) { r.Code = 3351; return CheckPremiumPeriodOrPercent(1, 0, 10, "19a", r); }, false, 3351, 0,
       "Chyba (3351): Chybně zadané období nebo procento prémií [ Údaj(-e): 19a ]"},
      {"premium period without code",
       [](auto& r) { r.Code = 3370; return CheckPremiumCodePresent(1, 1, 0, "18d", r); }, false, 3370, 0, ""},
      {"both meal values", [](auto& r) { return CheckMealLumpSumExclusive("27a", r, 100, 50); },
       false, 3780, 0, ""},
      {"voucher deduction alone",
       [](auto& r) { return CheckMealVoucherDeductionExclusive("69a", r, 0, 50); }, true, -1, 0, ""},
      {"lump sum far above the maximum",
       [](auto& r) { return CheckMealAllowanceLimit("27a", r, 100000); }, false, 3782, 0, ""},
  });
  // A year the statutory table lacks has no maximum: even a crown is
  // refused, and the finding names the missing year.
  RunCasesSupplementRules(
      {{"lump sum of a year without statutory values", [](auto& r) { return CheckMealAllowanceLimit("27a", r, 1); },
        false, 3782, 0,
        "Chyba (3782): funkce MaxStravPausal (chybí aktuální rok), kontaktujte naši firmu prosím [ Údaj(-e): 27a ]"}},
      pel::core::statutory::kYearWithoutStatutoryValues, 3);
  rules_test::PeriodGuard period(2026, 3);
  // Asked for the same year and month as the guard sets, so the amount is the very limit the rule
  // should apply. An amount equal to it must pass, which makes the bound inclusive.
  const double maximum = pel::payrolldata::MaxStravPausal(2026, 3);
  TRecHlasErr rec = rules_test::ProtocolRecord();
  EXPECT_TRUE(CheckMealAllowanceLimit("27a", rec, maximum));
}
