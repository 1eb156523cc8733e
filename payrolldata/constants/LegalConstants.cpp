#include "payrolldata/constants/LegalConstants.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

#include "core/text/S_NUM.h"
#include "core/statutory/statutory_values.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {
namespace {

constexpr const char* kInternalError = "Interní chyba";

// The function's own text, shown for a year it does not know; the action
// that asked ends with it, as a value of another year would be paid out
// (or filed) as if it were this year's.
[[noreturn]] void MissingYear(const std::string& text) {
  platform::show_message(kInternalError, text, 'E');
  throw core::statutory::StatutoryYearMissing(text);
}

std::string MissingYearText(const std::string& function_part) {
  return "funkce " + function_part + "(chybí aktuální rok), kontaktujte naši firmu prosím";
}

// Each function names its own message in full, with the spacing it has.
template <class T>
T Need(const std::optional<T>& value, const char* text) {
  if (value) return *value;
  MissingYear(text);
}

// Rates are held as the stored 6-byte reals hold them.
double Stored(double rate) { return core::StoreAsReal48(rate); }

std::int32_t Checked32(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    throw core::RangeError("levy out of the 32-bit range");
  return static_cast<std::int32_t>(value);
}

// Round of the levy and tax statements: the nearest integer, an exact half
// to the even neighbour.  Decided on the whole part and the exact remainder
// of the magnitude, so a rounding mode that another part of the process set
// does not change it; a half rounds to the even neighbour on either side of
// zero alike.  Both come from the extended real's bits (a 64-bit mantissa
// with its leading one, a 15-bit exponent) by shifts, where the library's
// floor and fmod and the conversion to an integer, which sets the x87
// control word and back, cost several times as much.
std::int64_t RoundEven(long double x) {
  if (!std::isfinite(x) || !(std::fabs(x) < 0x1p62L)) throw core::RangeError("rounding of a value out of range");
  static_assert(std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10);
  std::uint64_t mantissa = 0;
  std::uint16_t sign_exponent = 0;
  std::memcpy(&mantissa, &x, sizeof mantissa);
  std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof sign_exponent);
  const int exponent = (sign_exponent & 0x7FFF) - 16383;  // |x| = mantissa * 2^(exponent - 63)
  std::uint64_t whole = 0;
  if (exponent >= 0) {
    const int shift = 63 - exponent;  // from 2 on below 2^62
    whole = mantissa >> shift;
    const std::uint64_t rest = mantissa & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (whole & 1U) != 0)) ++whole;
  } else if (exponent == -1) {
    // From a half to one: one, but a half itself goes to zero.
    whole = mantissa != std::uint64_t{1} << 63 ? 1 : 0;
  }
  const auto r = static_cast<std::int64_t>(whole);
  return (sign_exponent & 0x8000) != 0 ? -r : r;
}

}  // namespace

// ---- constants of the current years ------------------------------------------------------

std::int32_t MezPro23procentDan(int year) {
  return Need(core::statutory::solidarity_tax_limit(year),
              "funkce MezPro23procentDan (chybí aktuální rok), kontaktujte naši firmu prosím");
}
std::int32_t MaxVZSocPoj(int year) {
  return Need(core::statutory::max_social_base(year),
              "funkce MaxVZSocPoj (chybí aktuální rok), kontaktujte naši firmu prosím");
}
std::int32_t ZakMinMzdaMes(int year) {
  return Need(core::statutory::min_monthly_wage(year, 1, 0),
              "funkce ZakMinMzdaMes(chybí aktuální rok), kontaktujte naši firmu prosím");
}
// The yearly value: the one that holds at the end of the year.
std::int32_t PrumernaMzda(int year) {
  return Need(core::statutory::average_wage(year, 12),
              "funkce PrumernaMzda(chybí aktuální rok), kontaktujte naši firmu prosím");
}
std::int32_t PrumernaMzdaPovPodil(int year, int month) {
  const std::optional<std::int32_t> wage = core::statutory::disability_levy_average_wage(year, month);
  // A known year's December stays 0 until the figure is announced: a levy
  // counted from 0 would be filed as none owed.
  return Need(wage && *wage > 0 ? wage : std::nullopt, "funkce PrumernaMzdaPovPodil(chybí aktuální rok), kontaktujte naši firmu prosím");
}
std::int32_t HraniceSP_DPP(int year) {
  return Need(core::statutory::dpp_insurance_limit(year),
              "funkce HraniceSP_DPP(chybí aktuální rok), kontaktujte naši firmu prosím");
}
std::int32_t HraniceSP_MR(int year) {
  return Need(core::statutory::small_extent_limit(year),
              "funkce HraniceSP_MR(chybí aktuální rok), kontaktujte naši firmu prosím");
}
std::int32_t HraniceSrazkoveDane(int year, int month) {
  return Need(core::statutory::withholding_tax_limit(year, month),
              "funkce HraniceSrazkoveDane (chybí aktuální rok), kontaktujte naši firmu prosím");
}

double ZakMinMzdaHod(int year, int weekly_hundredths) {
  const auto v = core::statutory::min_hourly_wage_for_week(year, weekly_hundredths);
  if (!v || *v == 0) MissingYear("funkce ZakMinMzdaHod(chybí aktuální rok), kontaktujte naši firmu prosím");
  return Stored(*v / 100.0);
}

// ---- social-insurance rates --------------------------------------------------------------

double ProcSPOrgBezny(TYPOBDOBI period) {
  // A year whose rate the company's premium kind decided is one this program
  // never processes: it counts as unknown here.
  auto v = core::statutory::employer_social_rate(period.ROK, period.MES, false);
  if (v != core::statutory::employer_social_rate(period.ROK, period.MES, true)) v.reset();
  return Stored(Need(v, "funkce ProcSPOrgBezny (chybí aktuální rok), kontaktujte naši firmu prosím"));
}
double ProcSPOrgZachranar(TYPOBDOBI period) {
  return Stored(Need(core::statutory::employer_rescue_rate(period.ROK),
                     "funkce ProcSPOrgZachranar (chybí aktuální rok), kontaktujte naši firmu prosím"));
}
double ProcSPOrgizikove(TYPOBDOBI period) {
  return Stored(Need(core::statutory::employer_high_risk_rate(period.ROK),
                     "funkce ProcSPOrgizikove (chybí aktuální rok), kontaktujte naši firmu prosím"));
}
double ProcSPOrgSleva(TYPOBDOBI period) {
  return Stored(Need(core::statutory::employer_discount_rate(period.ROK),
                     "funkce ProcSPOrgSleva (chybí aktuální rok), kontaktujte naši firmu prosím"));
}
double RescueServicesRateLadder(TYPOBDOBI period) {
  return Stored(Need(core::statutory::employer_rescue_rate(period.ROK),
                     "funkce RescueServicesRateLadder (chybí aktuální rok), kontaktujte naši firmu prosím"));
}
double HighRiskRateLadder(TYPOBDOBI period) {
  return Stored(Need(core::statutory::employer_high_risk_rate(period.ROK),
                     "funkce HighRiskRateLadder (chybí aktuální rok), kontaktujte naši firmu prosím"));
}

double ProcSPPrac(std::uint8_t code, std::uint8_t /*ignored*/, int processing_year) {
  return Stored(Need(core::statutory::employee_social_rate(processing_year, code),
                     "funkce ProcSPPrac (chybí aktuální rok), kontaktujte naši firmu prosím"));
}
double EmployeeSocialRateFixed(int processing_year) {
  return Stored(Need(core::statutory::working_pensioner_discount_rate(processing_year),
                     "funkce EmployeeSocialRateFixed (chybí aktuální rok), kontaktujte naši firmu prosím"));
}
double ProcZPPrac(int processing_year) {
  const auto v = core::statutory::health_rates(processing_year);
  return Need(v ? std::optional<double>(v->employee) : std::nullopt, "funkce ProcZPPrac (chybí aktuální rok), kontaktujte naši firmu prosím");
}
double ProcZPCelkem(int processing_year) {
  const auto v = core::statutory::health_rates(processing_year);
  return Need(v ? std::optional<double>(v->total) : std::nullopt, "funkce ProcZPCelkem (chybí aktuální rok), kontaktujte naši firmu prosím");
}

// ---- rebates, bonuses and other amounts ------------------------------------------------------

std::int32_t TaxpayerCredit(int processing_year) {
  return Need(core::statutory::taxpayer_credit(processing_year),
              "funkce TaxpayerCredit (chybí aktuální rok), kontaktujte naši firmu prosím");
}
std::int32_t DisabilityCredit(int processing_year, int code) {
  return Need(core::statutory::disability_credit(processing_year, code),
              "funkce DisabilityCredit (chybí aktuální rok), kontaktujte naši firmu prosím");
}

std::int32_t MinMzdaDanBon(int processing_year) {
  return Need(core::statutory::child_bonus_min_income(processing_year),
              "funkce MinMzdaDanBon (chybí aktuální rok), kontaktujte naši firmu prosím");
}
std::int32_t FuncZivMinJed(int processing_year, int month) {
  return Need(core::statutory::subsistence_and_housing(processing_year, month),
              "funkce FuncZivMinJed (chybí aktuální rok), kontaktujte naši firmu prosím");
}
std::uint16_t ZPStat(int year, int month) {
  return static_cast<std::uint16_t>(Need(core::statutory::state_health_base(year, month),
                                         "funkce ZPStat (chybí aktuální rok), kontaktujte naši firmu prosím"));
}
std::uint16_t SlevaDite(char order, int month, int year) {
  const auto v = core::statutory::child_credit(year, month, 1);
  if (!v) MissingYear("funkce  SlevaDite (chybí aktuální rok), kontaktujte naši firmu prosím");
  if (order < '1' || order > '3') return 0;
  return static_cast<std::uint16_t>(*core::statutory::child_credit(year, month, order - '0'));
}
double MaxStravPausal(int processing_year, int month) {
  const std::optional<double> v = MealAllowanceMaximum(processing_year, month);
  if (!v) MissingYear("funkce MaxStravPausal (chybí aktuální rok), kontaktujte naši firmu prosím");
  return *v;
}
std::optional<double> MealAllowanceMaximum(int processing_year, int month) {
  const auto v = core::statutory::meal_allowance_max(processing_year, month);
  if (!v) return std::nullopt;
  return Stored(*v / 100.0);
}
std::string MissingStatutoryYearText(const std::string& function_part) { return MissingYearText(function_part); }
std::int32_t MaxMonthlyChildTaxBonus(int processing_year) {
  return core::statutory::max_monthly_child_bonus(processing_year).value_or(2147483000);
}

std::int32_t RelationTypeLimit(int kind_of_activity, int processing_year) {
  // Only the agreement kinds with an hour limit have one; whole hours.
  if (kind_of_activity != 2 && kind_of_activity != 22) return 2147483647;
  const auto v = core::statutory::agreement_hour_limit(processing_year, kind_of_activity);
  return v ? *v / 100 : 2147483647;
}

std::int32_t TaxRatePercentByType(int rate_type, int processing_year) {
  const auto v = core::statutory::income_tax_rates(processing_year);
  if (rate_type == 0 || rate_type == 1)
    return Need(v ? std::optional<std::int32_t>(v->withholding_percent) : std::nullopt, "funkce TaxRatePercentByType (chybí aktuální rok), kontaktujte naši firmu prosím");
  if (rate_type == 2)
    return Need(v ? std::optional<std::int32_t>(v->non_treaty_percent) : std::nullopt, "funkce TaxRatePercentByType (chybí aktuální rok), kontaktujte naši firmu prosím");
  return 0;
}

// ---- employer's social-insurance levy ----------------------------------------------------------

std::int64_t LevyRound(long double x) { return RoundEven(x + 0.499L); }

namespace {
// A rate is read only for a base that needs it: a levy without, say, a
// high-risk base is not stopped by a year that has no such rate.
std::int64_t LevyOfBase(long double base, long double (*rate)(TYPOBDOBI), TYPOBDOBI period) {
  return base == 0 ? 0 : LevyRound(rate(period) * base);
}
long double Normal(TYPOBDOBI p) { return ProcSPOrgBezny(p); }
long double Rescue(TYPOBDOBI p) { return ProcSPOrgZachranar(p); }
long double HighRisk(TYPOBDOBI p) { return ProcSPOrgizikove(p); }
long double Discount(TYPOBDOBI p) { return ProcSPOrgSleva(p); }
long double NormalLadder(TYPOBDOBI p) { return EmployerSocialRate(false, false, false, p); }
long double RescueLadder(TYPOBDOBI p) { return EmployerSocialRate(true, false, false, p); }
long double HighRiskLadder(TYPOBDOBI p) { return EmployerSocialRate(false, true, false, p); }
}  // namespace

long double EmployerSocialRate(bool rescue, bool high_risk, bool discount, TYPOBDOBI period) {
  long double rate = ProcSPOrgBezny(period);
  if (rescue) rate = RescueServicesRateLadder(period);
  if (high_risk) rate = HighRiskRateLadder(period);
  if (discount) rate -= static_cast<long double>(ProcSPOrgSleva(period));
  return rate;
}

std::int32_t EmployerSocialLevy(std::int32_t normal_base, std::int32_t rescue_base, std::int32_t high_risk_base,
                                std::int32_t normal_discount_base, std::int32_t rescue_discount_base,
                                std::int32_t high_risk_discount_base, TYPOBDOBI period) {
  // Each rate times each base, summed before the rounding, as the statement
  // adds them; a rate whose bases are all zero is not read.
  const auto sum = [period](long double (*rate)(TYPOBDOBI), std::initializer_list<std::int32_t> bases) {
    bool any = false;
    for (std::int32_t b : bases) any = any || b != 0;
    if (!any) return std::int64_t{0};
    const long double r = rate(period);
    long double x = 0;
    for (std::int32_t b : bases) x += r * b;
    return LevyRound(x);
  };
  const std::int64_t normal = sum(NormalLadder, {normal_base, normal_discount_base});
  const std::int64_t rescue = sum(RescueLadder, {rescue_base, rescue_discount_base});
  const std::int64_t high = sum(HighRiskLadder, {high_risk_base, high_risk_discount_base});
  const std::int64_t discount = sum(Discount, {normal_discount_base, rescue_discount_base, high_risk_discount_base});
  return Checked32(normal + rescue + high - discount);
}

EmployerSocialLevyParts EmployerSocialLevyDetail(std::int32_t normal_base, std::int32_t rescue_base,
                                                 std::int32_t high_risk_base, TYPOBDOBI period,
                                                 std::int32_t discount_base, std::int32_t addition,
                                                 std::int32_t first_deduction, std::int32_t second_deduction) {
  EmployerSocialLevyParts p;
  p.normal = Checked32(LevyOfBase(normal_base, Normal, period));
  p.rescue = Checked32(LevyOfBase(rescue_base, Rescue, period));
  p.high_risk = Checked32(LevyOfBase(high_risk_base, HighRisk, period));
  p.discount = Checked32(LevyOfBase(discount_base, Discount, period));
  p.sum = Checked32(std::int64_t{p.normal} + p.rescue + p.high_risk);
  p.sum_with_addition = Checked32(std::int64_t{p.sum} + addition);
  p.result = Checked32(std::int64_t{p.sum_with_addition} - p.discount - first_deduction - second_deduction);
  return p;
}

std::int32_t EmployerSocialLevyNet(std::int32_t normal_base, std::int32_t rescue_base, std::int32_t high_risk_base,
                                   TYPOBDOBI period, std::int32_t discount_base, std::int32_t addition,
                                   std::int32_t first_deduction, std::int32_t second_deduction) {
  return EmployerSocialLevyDetail(normal_base, rescue_base, high_risk_base, period, discount_base, addition,
                                  first_deduction, second_deduction)
      .result;
}

// ---- hourly minimum wage ----------------------------------------------------------------------

double MinHourlyWageForWeeklyHours(std::uint8_t /*ignored*/, double weekly_hours, int processing_year) {
  const double t = ZakMinMzdaHod(processing_year, 4000);
  if (!(weekly_hours > 0)) return 0.0;  // no week, no rate (and no division by zero)
  const double v = 40.0 / weekly_hours * t * 100.0;
  const std::int64_t i = core::TruncWithTolerance(v);
  return core::RoundReal(1, static_cast<double>(i) / 100.0 + 0.049);
}

double HourlyRateForWeeklyHours(double rate_40, double weekly_hours) {
  if (!(weekly_hours > 0)) return 0.0;
  return core::RoundReal(1, rate_40 * 40.0 / weekly_hours + 0.049);
}

// ---- income tax -----------------------------------------------------------------------------------

namespace {
core::statutory::IncomeTaxRates TaxRatesOfYear(int processing_year) {
  return Need(core::statutory::income_tax_rates(processing_year),
              "funkce IncomeTaxRates (chybí aktuální rok), kontaktujte naši firmu prosím");
}
}  // namespace

std::int32_t MonthlyTaxAdvance(std::int32_t base, bool withholding, int processing_year) {
  if (base == 0) return 0;
  const core::statutory::IncomeTaxRates rates = TaxRatesOfYear(processing_year);
  const long double low = rates.base_percent / 100.0L;
  const long double high = rates.high_percent / 100.0L;
  if (withholding) return Checked32(RoundEven(base * (rates.withholding_percent / 100.0L) - 0.499L));
  if (base <= 100) return Checked32(LevyRound(base * low));
  const std::int64_t h = (std::int64_t{base} + 99) / 100;
  const std::int64_t limit = MezPro23procentDan(processing_year);
  if (limit >= h * 100) return Checked32(h * rates.base_percent);
  return Checked32(LevyRound((h * 100 - limit) * high + limit * low));
}

std::int32_t AnnualIncomeTax(std::int32_t& base, int tax_year) {
  if (base < 99) {
    base = 0;
    return 0;
  }
  base = base / 100 * 100;
  const core::statutory::IncomeTaxRates rates = TaxRatesOfYear(tax_year);
  const long double low = rates.base_percent / 100.0L;
  const long double high = rates.high_percent / 100.0L;
  // The yearly limit of the higher rate is twelve times the monthly one.
  const std::int64_t limit = std::int64_t{MezPro23procentDan(tax_year)} * 12;
  if (base > limit) return Checked32(LevyRound((base - limit) * high + limit * low));
  return Checked32(LevyRound(base * low));
}

std::int16_t ChildTaxRebate(char order, int month, int year, bool twice) {
  const std::int32_t v = SlevaDite(order, month, year) * (twice ? 2 : 1);
  if (v > std::numeric_limits<std::int16_t>::max()) throw core::RangeError("child rebate out of the 16-bit range");
  return static_cast<std::int16_t>(v);
}

// ---- guaranteed wages, discount tests, insurance code -----------------------------------------------

int GuaranteedWageGroupOfClass(int class_number) {
  if (class_number >= 3 && class_number <= 5) return 2;
  if (class_number >= 6 && class_number <= 9) return 3;
  if (class_number >= 10 && class_number <= 16) return 4;
  return 1;
}

int GuaranteedWageGroup(int class_number, bool has_wage_classification) {
  return has_wage_classification ? GuaranteedWageGroupOfClass(class_number) : 1;
}

std::uint8_t InsuranceCategory(std::uint8_t type, std::uint8_t kind) {
  switch (type) {
    case 0: return kind == 3 ? 1 : 0;
    case 1: return kind == 0 ? 5 : kind == 3 ? 3 : 0;
    case 2:
    case 22: return 9;
    case 3: return kind == 3 || kind == 4 ? 1 : 0;
    case 4: return kind == 3 ? 1 : kind == 6 ? 6 : 0;
    case 5: return kind == 1 ? 5 : kind == 3 ? 3 : 0;
    case 6: return 2;
    case 7:
    case 8: return kind == 3 ? 1 : 0;
    case 9: return kind == 4 ? 1 : 0;
    default: return 0;
  }
}

}  // namespace pel::payrolldata
