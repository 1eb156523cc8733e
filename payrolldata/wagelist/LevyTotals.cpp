/*
 * Turns one month's wage-list figures, fetched one by one through the caller's reader, into wages,
 * insurance levies and statement totals. Apart from the gross and net item sums, figures are
 * rounded to whole numbers before they are combined; whole results go through a range check that
 * throws core::RangeError instead of wrapping. The employer's levies work in two steps, gathering
 * the items and then computing from them, so a caller that already holds the figures can enter at
 * the second. Nothing is kept between calls except two position lists built once; the running
 * totals belong to the caller.
 */
#include "payrolldata/wagelist/LevyTotals.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/text/S_NUM.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/wageitems/wage_item_aliases.h"

namespace pel::payrolldata {

namespace {

// A sum rounded to a whole number in extended precision, in 32 bits by way
// of the double that holds it exactly there: the extended value's own
// conversion to an integer sets the x87 control word and back each time.
std::int32_t CheckedRounded(long double whole) {
  // NaN compares false with both limits and would slip through the range test alone, so finiteness
  // is tested first.
  if (!std::isfinite(static_cast<double>(whole)) || whole < std::numeric_limits<std::int32_t>::min() ||
      whole > std::numeric_limits<std::int32_t>::max())
    throw core::RangeError("Přetečení částky mzdového listu");
  return static_cast<std::int32_t>(static_cast<double>(whole));
}
// A whole sum in 64 bits fits the 32 bits of an item, else the range error.
std::int32_t CheckedWhole(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw core::RangeError("Přetečení částky mzdového listu");
  return static_cast<std::int32_t>(v);
}
// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int32_t LevyTotalsWhole(double item) {
  // Rounded in double: a double's whole neighbour is the same in any wider
  // type, and the 80-bit rounding was a large part of the levy run. NaN and
  // the infinities fail both comparisons.
  const double v = std::nearbyint(item);
  if (!(v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()))
    throw core::RangeError("Přetečení částky mzdového listu");
  return static_cast<std::int32_t>(v);
}
std::int32_t Int(const WageListMonthReader& read, int kind, std::string_view name) { return LevyTotalsWhole(read(kind, name)); }
std::int32_t LevyTotalsAmount(const WageListMonthReader& read, std::string_view name) { return Int(read, kWageListAmounts, name); }
std::int32_t Deduction(const WageListMonthReader& read, std::string_view name) {
  return Int(read, kWageListDeductions, name);
}
std::int32_t LevyTotalsCode(const WageListMonthReader& read, std::string_view name) { return Int(read, kWageListCodes, name); }
std::int32_t LevyTotalsLevy(long double x) { return CheckedWhole(LevyRound(x)); }
// The sum is formed in 64 bits and assigned only after the check, so a total that would overflow
// keeps its old value when the error is thrown.
void AddLevyTotals(std::int32_t& to, std::int64_t v) { to = CheckedWhole(to + v); }

// With an overlap the levy is the whole rate on the actual base less the employee's part: 20000 at
// a rate of 0.1 less 700 hands 1300 to LevyRound. Otherwise the employer's part is added to the
// whole rate on the employer's base. Either way the rounding comes once, at the end.
std::int32_t LevyTotalsHealthLevy(const TEmployerHealthInsuranceItems& items, long double whole_rate) {
  if (LevyTotalsWhole(items.overlap) != 0)
    return LevyTotalsLevy(static_cast<long double>(items.actual_base) * whole_rate - items.employee_part);
  return LevyTotalsLevy(static_cast<long double>(items.employer_part) + static_cast<long double>(items.employer_base) * whole_rate);
}

// Both ends of a pair belong to the range, so {86, 86} yields the single position 86.
std::vector<int> Ranges(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<int> out;
  for (const auto& [from, to] : ranges)
    for (int n = from; n <= to; ++n) out.push_back(n);
  return out;
}

}  // namespace

const std::vector<int>& GrossWageItemPositions() {
  static const std::vector<int> kGross =
      Ranges({{10, 50}, {52, 70}, {74, 76}, {78, 81}, {86, 86}, {90, 90}, {93, 93}});
  return kGross;
}

// Differs from the gross list by taking 51, 82, 99 and 132 as well and leaving out 86.
const std::vector<int>& NetIncomeItemPositions() {
  static const std::vector<int> kNet =
      Ranges({{10, 70}, {74, 76}, {78, 82}, {90, 90}, {93, 93}, {99, 99}, {132, 132}});
  return kNet;
}

// The sum is returned as read, neither rounded nor range-checked, unlike the net wage.
double GrossWageOfMonth(const WageListMonthReader& read) {
  double sum = 0;
  for (const int n : GrossWageItemPositions()) sum += read(kWageListAmounts, WageItemAlias(n));
  return sum;
}

std::int32_t NetWageOfMonth(const WageListMonthReader& read) {
  if (LevyTotalsCode(read, "KD_Soubeh") > 0) return 0;
  long double s = 0;
  for (const int n : NetIncomeItemPositions()) s += read(kWageListAmounts, WageItemAlias(n));
  // Each deduction is rounded before it is subtracted, while the amounts above went in unrounded:
  // 100.4 + 100.4 less a deduction of 50.4 is 200.8 - 50 = 150.8, which ends as 151.
  for (const char* d : {"S_SocPoj", "S_ZdrPoj", "S_DanZeMzdy", "S_DanZvlSaz", "S_Srz48", "S_Srz49", "S_VratkaDane"})
    s -= Deduction(read, d);
  return CheckedRounded(std::nearbyint(s));
}

std::int32_t EmployeeInsuranceOfMonth(const WageListMonthReader& read) {
  if (LevyTotalsCode(read, "KD_Soubeh") > 0) return 0;
  return CheckedWhole(static_cast<std::int64_t>(Deduction(read, "S_SocPoj")) + Deduction(read, "S_ZdrPoj"));
}

TEmployerSocialInsuranceItems EmployerSocialInsuranceItemsOf(const WageListMonthReader& read) {
  TEmployerSocialInsuranceItems items;
  items.rescue = read(kWageListAmounts, "M_VZSocPojHasic");
  items.rescue_overlap = read(kWageListAmounts, "M_VZSocPojSoubehHasic");
  items.high_risk = read(kWageListAmounts, "M_VZSocPojRizikoveZam");
  items.high_risk_overlap = read(kWageListAmounts, "M_VZSocPojSoubehRizikoveZam");
  items.base = read(kWageListAmounts, "M_ZaklPojSoc");
  items.discount = read(kWageListAmounts, "M_VZSocPojSleva");
  items.discount_overlap = read(kWageListAmounts, "M_VZSocPojSoubehSleva");
  return items;
}

std::int32_t EmployerSocialInsuranceOfMonth(const TEmployerSocialInsuranceItems& items, core::TYPOBDOBI period) {
  const long double rescue = static_cast<long double>(LevyTotalsWhole(items.rescue)) + LevyTotalsWhole(items.rescue_overlap);
  const long double risk = static_cast<long double>(LevyTotalsWhole(items.high_risk)) + LevyTotalsWhole(items.high_risk_overlap);
  // The base splits into parts with rates of their own: 50000 with 10000 rescue and 5000 high-risk
  // leaves 35000 at the normal rate.
  const long double normal = LevyTotalsWhole(items.base) - rescue - risk;
  const long double discount_base = static_cast<long double>(LevyTotalsWhole(items.discount)) + LevyTotalsWhole(items.discount_overlap);
  // A rate is read only for a base that needs it: a month without a
  // high-risk base, say, is not stopped by a year that has no such rate.
  const auto levy = [&](long double base, double (*rate)(core::TYPOBDOBI)) {
    return base == 0 ? 0 : LevyTotalsLevy(base * rate(period));
  };
  // Each part is rounded on its own before the total is formed, so the result can differ from
  // rounding the sum once. The discount is a levy like the others but is subtracted.
  const std::int32_t d = levy(discount_base, ProcSPOrgSleva);
  const std::int32_t n = levy(normal, ProcSPOrgBezny);
  const std::int32_t r = levy(rescue, ProcSPOrgZachranar);
  const std::int32_t h = levy(risk, ProcSPOrgizikove);
  return CheckedWhole(static_cast<std::int64_t>(n) + r + h - d);
}

std::int32_t EmployerSocialInsuranceOfMonth(const WageListMonthReader& read, core::TYPOBDOBI period) {
  return EmployerSocialInsuranceOfMonth(EmployerSocialInsuranceItemsOf(read), period);
}

TEmployerHealthInsuranceItems EmployerHealthInsuranceItemsOf(const WageListMonthReader& read) {
  TEmployerHealthInsuranceItems items;
  items.overlap = read(kWageListCodes, "KD_Soubeh");
  // Only the pair its formula takes is read (the levy tells the overlap
  // by the same rounding, and stops on one out of range).
  if (std::nearbyint(items.overlap) != 0) {
    items.actual_base = read(kWageListAmounts, "M_ZaklZPSkutecny");
    items.employee_part = read(kWageListAmounts, "M_SrazZPzamnec");
  } else {
    items.employer_part = read(kWageListAmounts, "M_ZdravPojOrg");
    items.employer_base = read(kWageListAmounts, "M_ZaklZPOrg");
  }
  return items;
}

std::int32_t EmployerHealthInsuranceOfMonth(const TEmployerHealthInsuranceItems& items, int year) {
  return LevyTotalsHealthLevy(items, ProcZPCelkem(year));
}

std::int32_t EmployerHealthInsuranceOfMonth(const WageListMonthReader& read, int year) {
  // The year's rate is asked before the list is read.
  const long double whole_rate = ProcZPCelkem(year);
  // The rate sits in a local because two arguments of one call have no fixed order of evaluation.
  return LevyTotalsHealthLevy(EmployerHealthInsuranceItemsOf(read), whole_rate);
}

void AddSocialInsuranceTotals(const WageListMonthReader& read, bool marked, int year, TContributionTotals& t) {
  const std::int32_t k = LevyTotalsCode(read, "KD_SrazitPojistneSoc");
  // The code is narrowed to eight bits for the rate lookup below; without this test 257 would pass
  // as 1.
  if (k < 0 || k > 255) throw core::RangeError("KD_SrazitPojistneSoc mimo rozsah: " + std::to_string(k));
  const std::int32_t a1 = LevyTotalsAmount(read, "M_SlevaDuch");
  const std::int32_t a2 = LevyTotalsAmount(read, "M_SlevaDPPZem");
  AddLevyTotals(t.pensioner_discount, a1);
  AddLevyTotals(t.agreement_discount, a2);
  // Widened first, since the difference of two 32-bit amounts may not fit 32 bits.
  const std::int64_t own_base =
      static_cast<std::int64_t>(LevyTotalsAmount(read, "M_ZaklPojSoc")) - LevyTotalsAmount(read, "M_ZaklSocPojSoubeh");
  if (a1 > 0) {
    AddLevyTotals(t.pensioner_discount_base, own_base);
    // An overlapping month still adds its discount and base, but is not counted.
    if (LevyTotalsCode(read, "KD_Soubeh") <= 0) ++t.pensioner_discount_count;
  }
  if (marked) ++t.marked_count;
  if (a2 > 0) AddLevyTotals(t.agreement_discount_base, own_base);

  const std::int32_t kind = LevyTotalsCode(read, "KD_TypZamSP");
  const long double rate = ProcSPPrac(static_cast<std::uint8_t>(k), 0, year);
  std::int32_t f = 0;
  bool computed = true;
  // The own base is split between two totals, yet the insurance is taken from it whole with one
  // rounding: 30000 with 8000 high-risk adds 8000 and 22000, and the rate applies to 30000.
  if (kind == 0 || kind == 2) {
    const std::int32_t a = LevyTotalsAmount(read, "M_VZSocPojRizikoveZam");
    AddLevyTotals(t.high_risk_base, a);
    AddLevyTotals(t.normal_base, own_base - a);
    f = LevyTotalsLevy(rate * own_base);
  } else if (kind == 1) {
    // Here the insurance rests on the rescue amount alone; the own base enters neither the normal
    // nor the high-risk total.
    const std::int32_t rescue = LevyTotalsAmount(read, "M_VZSocPojHasic");
    AddLevyTotals(t.rescue_base, rescue);
    f = LevyTotalsLevy(rate * rescue);
  } else {
    // Other kinds add no insurance, but their discounts and counts still stand.
    computed = false;
  }
  if (computed) {
    // With insurance of 2000 and discounts of 500 and 0, this total grows by 1500 and the next by
    // 2000.
    AddLevyTotals(t.employee_insurance_after_discounts, static_cast<std::int64_t>(f) - a1 - a2);
    AddLevyTotals(t.employee_insurance, f);
  }
  // Depends on the deduction code alone, so it also applies to kinds for which no insurance was
  // computed.
  if (k == 2) {
    ++t.discount_count;
    AddLevyTotals(t.discount_base, LevyTotalsAmount(read, "M_VZSocPojSleva"));
  }
}

}  // namespace pel::payrolldata
