/*
 * Judges an employee's supplement rows, premiums and meal amounts, one independent rule per
 * function. A rule returns true when the values pass or when it does not apply, and otherwise
 * reports through Fail, where the sub code tells which condition broke. Nearly all stop at the
 * first broken condition, so the order of tests decides what is reported; the pairing of wage
 * items with deductions gathers its findings instead. The rules keep no state, but some read the
 * installed company settings or the processing period, which must be in place before they run.
 */
#include "payrolldata/masterrules/supplement_rules.h"
#include "core/statutory/statutory_values.h"

#include <algorithm>
#include <array>

#include "payrolldata/constants/LegalConstants.h"

namespace pel::payrolldata {

namespace {
// 0 is listed so that an unused row passes. The array size must grow with the list.
constexpr std::array<int, 64> kSupplementWageKinds = {
    0,  13, 14, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
    37, 38, 39, 40, 42, 43, 44, 45, 46, 47, 48, 49, 58, 59, 60, 61, 63, 64, 66, 69, 71, 72,
    73, 74, 75, 76, 77, 78, 82, 84, 85, 87, 88, 89, 90, 91, 92, 94, 95, 96, 98, 99};
// The narrower choice for dc 4. It is tested after the full table, so a kind added only here would
// still be refused there.
constexpr std::array<int, 14> kStatutoryBodyWageKinds = {0,  47, 66, 71, 72, 73, 82,
                                                         87, 88, 89, 91, 92, 95, 96};
template <std::size_t N>
bool supplementRulesIn(const std::array<int, N>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
bool one_of_supplement_rules(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}
std::string supplementRulesQ(const std::string& v) { return "\"" + v + "\""; }
// Gate of the two rules that forbid a lump sum beside a voucher deduction; the limit rule does not
// use it. The test for an empty client ID matters: without it a company with an empty ID would
// equal the unset entry and be exempted.
bool meal_rules_apply() {
  const RuleCompanySettings& s = CurrentRuleSettings();
  if (!s.meal_client_id.empty() && s.meal_client_id == s.company_id) return false;
  return !s.wage_list_editing;
}
}  // namespace

std::span<const int> SupplementWageKinds() { return kSupplementWageKinds; }

// This rule and the next two each look for one missing part of a row once another part is filled.
// A row of zeros passes all three, while a row with only a rate of 5 fails both here and in the
// rate type rule.
bool CheckSupplementWageKindGiven(std::uint8_t kz, std::uint8_t rate_type, std::int32_t wage_kind,
                                  double rate, const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || (rate_type == 0 && rate == 0) || wage_kind != 0) return true;
  return Fail(rec, 3290, 0, kCaptionError, items, "Není vyplněn druh mzdy v příplatku");
}

bool CheckSupplementRateTypeGiven(std::uint8_t kz, std::int32_t wage_kind, std::uint8_t rate_type,
                                  double rate, const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || (wage_kind == 0 && rate == 0) || rate_type != 0) return true;
  return Fail(rec, 3291, 0, kCaptionError, items, "Není vyplněn typ sazby v příplatku");
}

bool CheckSupplementRate(std::uint8_t kz, std::int32_t wage_kind, std::uint8_t rate_type,
                         double rate, const std::string& items, TRecHlasErr& rec) {
  if (kz <= 8 && (wage_kind != 0 || rate_type != 0) && rate == 0)
    return Fail(rec, 3292, 0, kCaptionError, items, "Není vyplněna sazba v příplatku");
  // This minimum does not look at kz, so it also holds above 8. For kz up to 8 a zero rate has
  // already failed above with sub code 0. A rate of 3.99 fails, 4 passes.
  if ((wage_kind == 88 || wage_kind == 89) && rate_type == 20 && rate < 4)
    return Fail(rec, 3292, 1, kCaptionError, items, "Sazba v příplatku musí být alespoň 4%");
  return true;
}

bool CheckSupplementWageKind(bool /*skip_table*/, std::uint8_t kz, std::uint8_t ps,
                             std::int32_t wage_kind, std::uint8_t dc, const std::string& items,
                             TRecHlasErr& rec) {
  if (kz >= 9) return true;
  const std::string kind = supplementRulesQ(std::to_string(wage_kind));
  auto fail = [&](int sub, const std::string& message) {
    return Fail(rec, 3320, sub, kCaptionError, items, message);
  };
  // The full table comes first, then the kinds tied to one dc, then the dc 4 list. Kind 60 with dc
  // 4 therefore gives sub code 3, not 6.
  if (!supplementRulesIn(kSupplementWageKinds, wage_kind)) return fail(0, "Chybný druh mzdy v příplatku " + kind);
  if (wage_kind == 18 && dc != 6)
    return fail(1, "Chybný druh mzdy v příplatku \"18\" pro Druh činnosti <> 6");
  if (wage_kind == 49 && dc != 7)
    return fail(2, "Chybný druh mzdy v příplatku \"49\" pro Druh činnosti <> 7");
  if (wage_kind == 60 && dc != 1)
    return fail(3, "Chybný druh mzdy v příplatku \"60\" pro Druh činnosti <> 1");
  if (wage_kind == 61 && dc != 2 && dc != 22)
    return fail(4, "Chybný druh mzdy v příplatku \"61\" pro Druh činnosti <> 2, 22");
  if ((wage_kind == 66 || wage_kind == 47) && dc != 4 && dc != 9)
    return fail(5, "Chybný druh mzdy v příplatku " + kind + " pro Druh činnosti <> 4 nebo <> 9");
  // Kinds 47 and 66 are on this list too, which agrees with the test above that admits them for dc
  // 4. Kind 30 is in the full table but fails here.
  if (dc == 4 && !supplementRulesIn(kStatutoryBodyWageKinds, wage_kind))
    return fail(6, "Chybný druh mzdy v příplatku " + kind + " pro Druh činnosti = 4");
  // Tested last and for every dc: kind 82 is allowed for dc 4, yet still needs ps 24.
  if (wage_kind == 82 && ps != 24)
    return fail(7, "Pro Druh mzdy v příplatku \"82\" musí být Pracovní stav = 24");
  return true;
}

bool CheckSupplementRateType(std::uint8_t kz, std::uint8_t rate_type, const std::string& items,
                             TRecHlasErr& rec) {
  // Only kz 3 and 4 are restricted: rate type 5 fails for kz 3 and passes for kz 5.
  if ((kz != 3 && kz != 4) || !one_of_supplement_rules(rate_type, {2, 4, 5, 7, 9, 10, 15, 16})) return true;
  return Fail(rec, 3331, 0, kCaptionError, items,
              "Chybný Typ sazby v příplatku " + supplementRulesQ(std::to_string(rate_type)));
}

bool CheckSupplementRateTypeForScope(bool editor, bool by_classification, std::uint8_t dc,
                                     std::uint8_t rate_type, std::uint8_t sc,
                                     const std::string& items, TRecHlasErr& rec) {
  // Read before any other test, so without an installed period the rule throws RuleDataError even
  // for a row it would pass.
  const ProcessingPeriod p = CurrentProcessingPeriod();
  if (!core::statutory::law_in_force(core::statutory::LawChange::kSupplementRatesOfAgreements, p.year, p.month))
    return true;
  const bool small_scope = sc == 3 || sc == 4;
  if (!(dc == 2 || dc == 22 || small_scope) || !one_of_supplement_rules(rate_type, {11, 13, 14})) return true;
  // The condition is the same in every case; the flags only choose the sub code and text. Outside
  // the editor it is 10, in the editor without by_classification 11.
  if (!editor || !by_classification)
    return Fail(rec, 3331, editor ? 11 : 10, kCaptionError, items,
                "Kombinace DPP nebo Malý rozsah a Typ sazby [příplatky] 11,13,14 je nepřípustná");
  // Small scope is asked first, so dc 2 together with sc 3 gives sub code 7, not 2.
  if (small_scope)
    return Fail(rec, 3331, 7, kCaptionError, items,
                "Kombinace Malý rozsah a Typ sazby [příplatky] 11,13,14 je nepřípustná");
  return Fail(rec, 3331, 2, kCaptionError, items,
              "Kombinace DPP a Typ sazby [příplatky] 11,13,14 je nepřípustná");
}

bool CheckRateTypeForWageKind(std::int32_t wage_kind, std::uint8_t rate_type,
                              const std::string& items, TRecHlasErr& rec) {
  // Cleared up front so that a passing row does not keep the sub code of an earlier finding; Code
  // is left as it was.
  rec.SubCode = 0;
  auto fail = [&](int sub, const char* message) {
    return Fail(rec, 3332, sub, kCaptionError, items, message);
  };
  const bool pension_kind = wage_kind == 88 || wage_kind == 89;
  // Kind 0 is let through here, since a missing kind is the concern of
  // CheckSupplementWageKindGiven. As this test comes first, kind 82 with type 20 gives sub code 7
  // rather than 1.
  if (wage_kind != 0 && !pension_kind && rate_type == 20)
    return fail(7, "Pro Typ sazby 20 je povolen jen Druh mzdy 88,89.");
  if (wage_kind == 82 && rate_type != 3) return fail(1, "Pro Druh mzdy 82 je přípustný Typ sazby pouze 3");
  if (one_of_supplement_rules(wage_kind, {21, 95, 96}) && rate_type != 3 && rate_type != 19)
    return fail(6, "Pro Druh mzdy 21, 95, 96 je přípustný Typ sazby pouze 3 nebo 19");
  if (wage_kind == 89 && !one_of_supplement_rules(rate_type, {3, 11, 13, 14, 15, 19, 20}))
    return fail(2, "Pro Druh mzdy 89 je přípustný Typ sazby pouze 3,11,13,14,15,19,20");
  if (wage_kind == 88 && !one_of_supplement_rules(rate_type, {3, 11, 14, 15, 19, 20}))
    return fail(3, "Pro Druh mzdy 88 je přípustný Typ sazby pouze 3,11,14,15,19,20");
  if ((wage_kind == 85 || wage_kind == 87) && !one_of_supplement_rules(rate_type, {3, 15, 19}))
    return fail(4, "Pro Druh mzdy 85 nebo 87 je přípustný Typ sazby pouze 3,15");
  // Catches the kinds without a list of their own, such as kind 30 with type 11. Kind 0 is not
  // spared here, unlike in the type 20 test.
  if (!pension_kind && one_of_supplement_rules(rate_type, {11, 13, 14}))
    return fail(5, "Chybný Typ sazby (pro Druh mzdy <> 88,89");
  return true;
}

bool CheckContractWageKind(std::uint8_t kz, std::int32_t wage_kind, bool contract_from_2024,
                           const std::string& items, TRecHlasErr& rec) {
  // The restriction binds only a row with the contract flag set; without the flag any kind passes.
  if (kz > 8 || !contract_from_2024 || one_of_supplement_rules(wage_kind, {84, 85, 88})) return true;
  return Fail(rec, 3293, 0, kCaptionError, items,
              "Smlouvu od 2024 lze zakliknout pouze pro Druh mzdy [ 84, 85, 88 ]");
}

bool CheckConcurrentEmploymentContributions(bool long_texts, bool concurrent,
                                            std::int32_t wage_kind, const std::string& items,
                                            TRecHlasErr& rec) {
  if (!concurrent) return true;
  // long_texts changes only the wording; the code and sub code are the same for both lengths.
  auto fail = [&](int sub, const char* long_text, const char* short_text) {
    return Fail(rec, 3322, sub, kCaptionError, items, long_texts ? long_text : short_text);
  };
  if (one_of_supplement_rules(wage_kind, {84, 87, 88, 89}))
    return fail(1,
                "V souběžném pracovním poměru nelze vyplácet příspěvek na životní pojištění,\r"
                "penzijní pojištění nebo spoření...(PP_Druh=84,87, 88, 89 )",
                "V souběhu nelze vyplácet příspěvky na ŽP,PP.. (PP_Druh=84,87,88,89)");
  if (wage_kind == 85)
    return fail(2, "V souběžném pracovním poměru nelze zadávat DIP (PP_Druh=85)",
                "V souběhu nelze zadávat DIP (PP_Druh=85)");
  if (wage_kind == 94)
    return fail(3, "V souběžném pracovním poměru nelze zadávat Benefity (PP_Druh=94)",
                "V souběhu nelze zadávat Benefity (PP_Druh=94)");
  if (wage_kind == 99)
    return fail(4, "V souběžném pracovním poměru nelze zadávat pojištění dlouhodobé péče (PP_Druh=99)",
                "V souběhu nelze zadávat pojištění dlouhodobé péče (PP_Druh=99)");
  return true;
}

// Each wage item of a listed kind needs a deduction row of its own. With kinds 87 and 87 but a
// single deduction 15, the first item takes the deduction and the second is reported.
bool CheckWageItemDeductionPairs(bool notice, std::uint8_t ps,
                                 const std::vector<std::int32_t>& wage_kinds, TRecHlasErr& rec,
                                 const std::vector<std::int32_t>& deduction_kinds) {
  if (ps > 7) return true;
  constexpr std::array<std::array<int, 2>, 5> kPairs = {
      {{87, 15}, {85, 17}, {89, 24}, {88, 74}, {84, 75}}};
  std::string lines;
  for (const auto& [wage_kind, deduction_kind] : kPairs) {
    // Starts again at 0 for each pair, which is harmless because no two pairs share a deduction
    // kind.
    std::size_t next = 0;  // deduction rows before this are used up for the pair
    for (std::size_t row = 0; row < wage_kinds.size(); ++row) {
      if (wage_kinds[row] != wage_kind) continue;
      std::size_t found = next;
      while (found < deduction_kinds.size() && deduction_kinds[found] != deduction_kind) ++found;
      if (found < deduction_kinds.size()) {
        next = found + 1;
        continue;
      }
      if (!lines.empty()) lines += "\r";
      // Row numbers follow the form, where the supplements begin at row 13: index 0 gives 0 + 1 +
      // 12 = 13.
      lines += "MzPol=" + std::to_string(wage_kind) + " záložka \"Mzdové údaje\" [" +
               std::to_string(row + 1 + 12) + "c] nemá v páru Sraz=" +
               std::to_string(deduction_kind) + " záložka \"Srážky\"";
    }
  }
  if (lines.empty()) return true;
  // As a notice the finding is reported but the result stays true, so it does not count as a
  // failure.
  if (notice) {
    Fail(rec, 3333, 0, kCaptionNotice, "MzPol x Srážky", lines);
    return true;
  }
  // Here the record gets Code 0 and no caption; only the collected lines say what is wrong.
  return Fail(rec, 0, 0, "", "", lines);
}

// The premium rules pass rec.Code back to Fail unchanged, so the caller must set the code before
// calling. A percentage of 0 or less counts as not entered.
bool CheckPremiumPeriodOrPercent(std::uint8_t kz, std::uint8_t period, double percentage,
                                 const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || percentage <= 0 || period != 0) return true;
  return Fail(rec, rec.Code, 0, kCaptionError, items, "Chybně zadané období nebo procento prémií");
}

// Continues the chain: a percentage needs a period, and a period needs a premium code. A
// percentage of 10 without a period is left to the rule above.
bool CheckPremiumCodePresent(std::uint8_t kz, std::uint8_t period, std::uint8_t premium_code,
                             const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || period == 0 || premium_code != 0) return true;
  return Fail(rec, rec.Code, 0, kCaptionError, items,
              "Není zadán kód prémie - přípustné 30 až 38, 42 až 48");
}

// The same demand for premiums given as an amount; zero and negative amounts pass.
bool CheckPremiumCode(std::uint8_t kz, std::uint8_t premium_code, double amount,
                      const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || amount <= 0 || premium_code != 0) return true;
  return Fail(rec, rec.Code, 0, kCaptionError, items,
              "Není zadán kód prémie - přípustné 30 až 38, 42 až 48");
}

// Fails when both values are nonzero, worded for the user entering the lump sum: the text points
// to the deduction already present.
bool CheckMealLumpSumExclusive(const std::string& items, TRecHlasErr& rec, double lump_sum,
                               double voucher_deduction) {
  if (!meal_rules_apply() || lump_sum == 0 || voucher_deduction == 0) return true;
  return Fail(rec, 3780, 0, kCaptionError, items,
              "Nelze zadat. Na záložce Srážky je již zadána hodnota srážky stravenky");
}

// The same condition seen from the other field, with its own code so that the text points to the
// lump sum.
bool CheckMealVoucherDeductionExclusive(const std::string& items, TRecHlasErr& rec,
                                        double lump_sum, double voucher_deduction) {
  if (!meal_rules_apply() || lump_sum == 0 || voucher_deduction == 0) return true;
  return Fail(rec, 3781, 0, kCaptionError, items,
              "Nelze zadat. Na záložce Mzdové položky je již zadána hodnota Stravenkového paušálu");
}

bool CheckMealAllowanceLimit(const std::string& items, TRecHlasErr& rec, double lump_sum) {
  // Asked before the period is read, so a company with this setting needs neither a period nor a
  // statutory maximum.
  if (CurrentRuleSettings().meal_lump_sum_above_legal) return true;
  const ProcessingPeriod p = CurrentProcessingPeriod();
  // Month 13 is looked up as December. As a missing maximum is reported before the sum is
  // compared, even a lump sum of 0 fails in such a year.
  const std::optional<double> maximum = payrolldata::MealAllowanceMaximum(p.year, p.month > 12 ? 12 : p.month);
  // A year the statutory table lacks has no maximum to hold the sum against:
  // the check says so rather than pass it or judge it by another year's.
  if (!maximum)
    return Fail(rec, 3782, 0, kCaptionError, items, payrolldata::MissingStatutoryYearText("MaxStravPausal "));
  // The limit is inclusive: a sum equal to the maximum passes.
  if (lump_sum <= *maximum) return true;
  return Fail(rec, 3782, 0, kCaptionError, items,
              "Pokud chcete zadat hodnotu vyšší nežli " + supplementRulesQ(Num(4, 2, *maximum)) +
                  ",\rtak změňte v nabídce 2.1. Stravenkový paušál nad zákonnou výši na \"Ano\"");
}

}  // namespace pel::payrolldata
