/*
 * Estimates the insurance and income tax an employee bears on a given gross, and searches for the
 * gross that yields a wanted net. ReadLevyEstimateItems gathers the inputs from the employee,
 * including the children's rebate from ChildTaxRebateOfMonth, and the estimators then work from
 * that struct and the statutory values of its year. EstimateEmployeeInsurance and
 * EstimateIncomeTax do not depend on each other's results; GrossFromNet runs both for each guess
 * and corrects the guess by the net they leave.
 */
#include "payrolldata/netgross/NetToGross.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"

namespace pel::payrolldata {

namespace km = master::kmen;

namespace {

// Every sum of crowns stays a 32-bit amount or the action ends.
std::int32_t Checked(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw core::RangeError("Přetečení částky při odhadu odvodů: " + std::to_string(v));
  return static_cast<std::int32_t>(v);
}
// The operands are 64-bit, so two 32-bit amounts cannot wrap before Checked tests their sum.
std::int32_t AddNetToGross(std::int64_t a, std::int64_t b) { return Checked(a + b); }
std::int32_t Sub(std::int64_t a, std::int64_t b) { return Checked(a - b); }
std::int32_t NetToGrossLevy(long double x) { return Checked(LevyRound(x)); }


// Ties to even, as a real turns into an integer.
std::int32_t RoundToInteger(double v) {
  if (!std::isfinite(v)) throw core::RangeError("Neplatná částka při odhadu odvodů");
  return Checked(static_cast<std::int64_t>(std::nearbyint(v)));
}

// The date one year after the end of the employment (29 February gives
// 28 February) as a YYYYMMDD number; 0 for an empty date.
std::int32_t OneYearAfter(core::TYPDATUM end) {
  int d = 0, m = 0, y = 0;
  core::UnpackDate(end, d, m, y);
  if (y == 0) return 0;
  // The year after a leap year is never one, so 29 February would not exist there.
  if (m == 2 && d == 29) d = 28;
  return core::DatePartsToYmdNumber(y + 1, m, d);
}

}  // namespace

// For status 20 to 29 with pension 1, 3 or 4, the category becomes 2, which bears no insurance
// below, from the first month starting a year or more after the end. An end on 30 June 2023 gives
// 20240630: June 2024 (20240601) keeps its category, July (20240701) changes. An empty end date
// gives 0, so the change applies at once.
std::uint8_t EstimateInsuranceCategory(const TLevyEstimateItems& it) {
  std::uint8_t c = InsuranceCategory(it.type, it.kind);
  if (it.status >= 20 && it.status <= 29 && (it.pension == 1 || it.pension == 3 || it.pension == 4)) {
    const std::int32_t after = OneYearAfter(it.end_date);
    if (core::DatePartsToYmdNumber(it.year, it.month, 1) >= after) c = 2;
  }
  return c;
}

TInsuranceEstimate EstimateEmployeeInsurance(const TLevyEstimateItems& it, std::int32_t gross, std::uint8_t code) {
  TInsuranceEstimate r;
  const std::uint8_t c = EstimateInsuranceCategory(it);
  const bool agreement_insured = c == 9 && gross >= HraniceSP_DPP(it.year);

  const std::int32_t small_extent = HraniceSP_MR(it.year);
  // Category 0 always pays both insurances, 1 always health, 5 always social and 6 health alone.
  // Category 3 pays both only from the small-extent limit, and that limit also opens social for 1
  // and health for 5. Category 9 pays both from its own limit; the rest pay neither.
  if (c == 0 || c == 5 || ((c == 1 || c == 3) && gross >= small_extent) || agreement_insured) {
    const std::int32_t max_base = MaxVZSocPoj(it.year);
    std::int32_t base = gross;
    // Only the part of the gross that still fits under the yearly maximum is charged: with a
    // maximum of 2000000 and 1980000 reached, a gross of 50000 has a base of 20000. The sum is
    // made in 64 bits so that it cannot overflow.
    if (it.social_base_reached > max_base)
      base = 0;
    else if (static_cast<std::int64_t>(it.social_base_reached) + gross > max_base)
      base = Sub(max_base, it.social_base_reached);
    const long double rate = ProcSPPrac(it.social_participation, code, it.year);
    r.social = NetToGrossLevy(rate * base);
    // Pension kind 4 is relieved of the fixed-rate part on the same base. Both parts are rounded
    // separately before the subtraction.
    if (r.social > 0 && it.pension == 4)
      r.social = Sub(r.social, NetToGrossLevy(static_cast<long double>(EmployeeSocialRateFixed(it.year)) * base));
  }

  if (c == 0 || c == 1 || c == 6 || ((c == 3 || c == 5) && gross >= small_extent) || agreement_insured) {
    // The employee's share, and the whole rate on the part up to the minimum base.
    const long double health_rate = ProcZPPrac(it.year);
    const long double whole_rate = ProcZPCelkem(it.year);
    switch (it.health_mode) {
      case 1:
      case 3:
        r.health = NetToGrossLevy(health_rate * gross);
        break;
      case 2: {
        const std::int32_t minimum = ZakMinMzdaMes(it.year);
        // The two parts are added before the single rounding. With a minimum of 20000, gross 15000
        // and rates 0.135 and 0.045, 5000 * 0.135 + 15000 * 0.045 = 1350. Even a zero gross is
        // charged on the whole minimum, so the levies can exceed the gross.
        r.health = gross < minimum ? NetToGrossLevy(whole_rate * Sub(minimum, gross) + health_rate * gross)
                                   : NetToGrossLevy(health_rate * gross);
        break;
      }
      default:
        break;
    }
  }
  return r;
}

bool HasTaxDeclaration(std::uint8_t declaration) {
  // Wider than the condition for the taxpayer credit, which needs 1 or 6: kinds 2 and 3 avoid
  // withholding but bring no credit.
  return declaration == 1 || declaration == 2 || declaration == 3 || declaration == 6;
}

TTaxEstimate EstimateIncomeTax(const TLevyEstimateItems& it, std::int32_t gross) {
  TTaxEstimate t;
  if (it.special_rate > 0 && (it.type == 4 || it.type == 7)) {
    // Flat tax without rebates; the fraction of a crown is dropped, so 1015 at 15 percent gives
    // 152.
    t.tax = Checked(static_cast<std::int64_t>(gross) * TaxRatePercentByType(it.special_rate, it.year) / 100);
    t.tax_after_rebates = t.tax;
    return t;
  }
  if ((it.type == 2 || it.type == 22) && it.declaration == 0 && gross < HraniceSP_DPP(it.year)) {
    t.tax = gross > 0 ? Checked(static_cast<std::int64_t>(gross) * TaxRatePercentByType(0, it.year) / 100) : 0;
    t.tax_after_rebates = t.tax;
    return t;
  }
  t.tax = gross > 0 ? MonthlyTaxAdvance(gross, false, it.year) : 0;
  std::int32_t r = t.tax;
  // Rebates are taken in a fixed order, each limited to the tax the previous ones left, so the tax
  // never drops below 0 here. Declaration 6 gets the taxpayer credit only.
  if (it.declaration == 1 || it.declaration == 6) {
    t.taxpayer_rebate = std::min(r, TaxpayerCredit(it.year));
    r = Sub(r, t.taxpayer_rebate);
    if (it.declaration == 1 && it.special_rate == 0) {
      t.disability_rebate =
          it.disability >= 1 && it.disability <= 5 ? std::min(r, DisabilityCredit(it.year, it.disability)) : 0;
      r = Sub(r, t.disability_rebate);
      const std::int32_t m = it.child_rebate;
      // The bonus starts as the whole child rebate, or 0 when the gross is under half the wage
      // limit, and is then reduced by what the tax absorbs. With 500 of tax left and a rebate of
      // 2000, 500 is used, the tax becomes 0 and the bonus is 1500.
      t.child_bonus = gross < MinMzdaDanBon(it.year) / 2 ? 0 : m;
      if (r > 0) {
        if (r >= m) {
          t.child_rebate_used = m;
          r = Sub(r, m);
          t.child_bonus = 0;
        } else {
          t.child_rebate_used = r;
          if (t.child_bonus > 0) t.child_bonus = Sub(m, r);
          r = 0;
        }
      }
    }
  }
  t.tax_after_rebates = r;
  t.child_bonus = std::min(t.child_bonus, MaxMonthlyChildTaxBonus(it.year));
  // Applied after the monthly maximum: a bonus of 49 is dropped, one of 50 is paid.
  if (t.child_bonus < 50) t.child_bonus = 0;
  return t;
}

// Searches by correcting the guess with half the remaining error. The guess returned excludes the
// extra base and the code 95 amount: they raise the levies but are not part of the net compared.
// On an inexact end, net is overwritten with the net reached.
std::int32_t GrossFromNet(const TLevyEstimateItems& it, std::int32_t& net) {
  const std::int32_t target = net;
  std::int32_t guess = target;
  // Any value other than the target would do; it only lets the loop start.
  std::int32_t reached = AddNetToGross(target, 1);
  int overshoots = 0;
  const std::int32_t extra = RoundToInteger(it.extra_base);
  while (reached != target) {
    const std::int32_t gross = AddNetToGross(AddNetToGross(extra, guess), it.code95_amount);
    const TInsuranceEstimate ins = EstimateEmployeeInsurance(it, gross, 0);
    const TTaxEstimate tax = EstimateIncomeTax(it, gross);
    reached = Sub(Sub(Sub(Sub(AddNetToGross(guess, tax.child_bonus), ins.health), ins.social), ins.reserved),
                  tax.tax_after_rebates);
    if (reached == target) break;
    // At target 20000 and 15000 reached, the guess rises by 2500. The minimum of 1 matters when
    // the error is 1, which halves to 0 and would leave the guess standing still.
    const std::int32_t step = std::max<std::int32_t>(Checked(std::llabs(static_cast<std::int64_t>(reached) - target) / 2), 1);
    if (reached > target) {
      // Rounding and the limits make some nets unreachable, and the search could then swing around
      // the target forever. The first overshoot is corrected; the second tells the user and
      // accepts that pass's result.
      if (++overshoots == 2) {
        core::InformOk("Info", "Nelze se dostat na přesnou částku. Nejbližší čistá mzda bude: " + std::to_string(reached));
        net = reached;
        return guess;
      }
      guess = Sub(guess, step);
    } else {
      guess = AddNetToGross(guess, step);
    }
  }
  return guess;
}

std::int32_t ChildTaxRebateOfMonth(const master::Type_Kmen_obj& employee, int month, int year) {
  if (month < 1 || month > 12) return 0;
  const master::FieldBytes m = employee.m();
  const std::int32_t d = year * 100 + month;
  std::int64_t sum = 0;
  for (int i = km::SLEVANADETI.first; i < km::SLEVANADETI.first + km::SLEVANADETI.count; ++i) {
    const master::FieldBytes row(std::span(m.at(km::SLEVANADETI, i, master::sleva_row::kSize), master::sleva_row::kSize));
    const std::string_view birth = row.text_view(master::sleva_row::RODCIS2);
    // A row with a blank birth number is unused.
    if (birth.find_first_not_of(' ') == std::string_view::npos) continue;
    const int from_year = row.u16(master::sleva_row::ODROK), from_month = row.u8(master::sleva_row::ODMES);
    if (from_year == 0 || from_month == 0) continue;
    // The order is stored per month, so a child can count as first in one month and second in
    // another; any other character means no rebate that month.
    const char order = row.ch(master::sleva_row::MESVYSEDANZVYH, month);
    if (order != '1' && order != '2' && order != '3') continue;
    // Both bounds are compared as year * 100 + month and both are inclusive: a row from 202409
    // counts from September 2024. An end year of 0 leaves the row open-ended.
    if (from_year * 100 + from_month > d) continue;
    const int to_year = row.u16(master::sleva_row::DOROK);
    if (to_year != 0 && to_year * 100 + row.u8(master::sleva_row::DOMES) < d) continue;
    const int twice = row.u8(master::sleva_row::ZTPP, month) != 0 ? 1 : 0;
    // A nonzero ZTPP mark for the month doubles the child's rebate.
    sum += static_cast<std::int64_t>(1 + twice) * SlevaDite(order, month, year);
  }
  // Further children entered as a count, without rows of their own, each
  // at the rebate of a third and further child.
  const int further = m.u8(master::kmen_items::FurtherChildren);
  if (further > 0) sum += static_cast<std::int64_t>(further) * SlevaDite('3', month, year);
  return Checked(sum);
}

TLevyEstimateItems ReadLevyEstimateItems(master::Type_Kmen_obj& e, int year, int month) {
  // Items by their keys; where the definition lacks a key the record's
  // own field answers.
  const auto value = [&](const char* key, double fallback) {
    std::string text;
    double v = 0;
    return e.GetItemByKey(key, text, v) ? v : fallback;
  };
  const master::FieldBytes m = e.m();
  TLevyEstimateItems it;
  it.type = static_cast<std::uint8_t>(value("Y3f", m.u8(km::PRACPOMER)));
  it.kind = static_cast<std::uint8_t>(value("Y3e", m.u8(km::SPECPRACPOM)));
  // The end date comes straight from the record, not through a key.
  it.end_date = m.date(km::VYSTUP);
  it.status = static_cast<std::uint8_t>(value("Y10d", m.u8(km::PRACSTAV)));
  it.pension = static_cast<std::uint8_t>(value("Y56c", m.u8(km::DUCHODCE)));
  it.social_base_reached = RoundToInteger(value("Y66d", m.i32(km::VZSOCPOJ)));
  it.social_participation = static_cast<std::uint8_t>(value("Y65a", m.u8(km::SRAZITPOJISTNESOC)));
  it.health_mode = static_cast<std::uint8_t>(value("Y65b", m.u8(km::SRAZITZDRAVPOJ)));
  it.extra_base = value("Y22c", 0);
  it.declaration = static_cast<std::uint8_t>(value("Y23a", m.u8(km::UPLATNENISLEVY)));
  it.disability = static_cast<std::uint8_t>(value("Y23c", m.u8(km::SLEVAINVAL)));
  it.special_rate = static_cast<std::uint8_t>(value("Y23e", m.u8(km::REZIDENT)));
  it.year = year;
  it.month = month;
  it.child_rebate = ChildTaxRebateOfMonth(e, month, year);
  // Only the first wage item numbered 95 is taken; GrossFromNet adds its amount to the gross it
  // levies. Objects of another type in the list are passed over.
  if (const TKmenMonthlyItems* items = MonthlyItemsOf(e); items != nullptr && items->wage_items) {
    for (int i = 0; i < items->wage_items->Count(); ++i) {
      const auto* item = dynamic_cast<const Type_MSO_obj*>(items->wage_items->Items(i));
      if (item != nullptr && item->WageItemNumber() == 95) {
        it.code95_amount = item->Amount();
        break;
      }
    }
  }
  return it;
}

}  // namespace pel::payrolldata
