#include "vypoc/constants/U_MZCONS.h"

#include <optional>
#include <string>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/WinConsole.h"
#include "core/statutory/statutory_values.h"

namespace pel::vypoc {
namespace {

// A year without its statutory value stops the computation: a zero would
// compute levies, taxes and limits that look valid and are not.
template <class T>
T Need(const std::optional<T>& value, const char* function, int year) {
  if (value) return *value;
  throw kontroly::TGorvaxFailure("Chybí zákonná hodnota pro rok " + std::to_string(year) + ": funkce " + function +
                                 " - výpočet nelze provést, kontaktujte naši firmu prosím");
}

}  // namespace

std::int32_t MAXHODDOHODY(TZpracObdobi p) {
  return Need(pel::core::statutory::dpp_hour_limit(p.ROKZPRAC), "MAXHODDOHODY", p.ROKZPRAC);
}
std::int32_t MAXHODDOHODYZEM(TZpracObdobi p) {
  return Need(pel::core::statutory::dpp_second_hour_limit(p.ROKZPRAC), "MAXHODDOHODYZEM", p.ROKZPRAC);
}
std::int32_t MAXPRIJDPPZEMPROSLEVU(TZpracObdobi p) {
  return Need(pel::core::statutory::dpp_second_income_limit(p.ROKZPRAC), "MAXPRIJDPPZEMPROSLEVU", p.ROKZPRAC);
}
std::int32_t ZAKMINMZDA(TZpracObdobi p, std::uint8_t kind) {
  return Need(pel::core::statutory::min_monthly_wage(p.ROKZPRAC, p.MESZPRAC, kind), "ZAKMINMZDA", p.ROKZPRAC);
}
std::int32_t ZAKMINMZDAHOD(TZpracObdobi p, std::uint8_t kind) {
  return Need(pel::core::statutory::min_hourly_wage(p.ROKZPRAC, p.MESZPRAC, kind), "ZAKMINMZDAHOD", p.ROKZPRAC);
}
std::int32_t MINMZDADANBON(TZpracObdobi p) {
  return Need(pel::core::statutory::child_bonus_min_income(p.ROKZPRAC), "MINMZDADANBON", p.ROKZPRAC);
}
double PROCSPORGSP(TZpracObdobi p, bool reduced) {
  return Need(pel::core::statutory::employer_social_rate(p.ROKZPRAC, p.MESZPRAC, reduced), "PROCSPORGSP", p.ROKZPRAC);
}
double PROCSPPRAC(TZpracObdobi p, std::uint8_t type) {
  return Need(pel::core::statutory::employee_social_rate(p.ROKZPRAC, type), "PROCSPPRAC", p.ROKZPRAC);
}
std::int32_t MAXVZSOCPOJ(TZpracObdobi p) {
  return Need(pel::core::statutory::max_social_base(p.ROKZPRAC), "MAXVZSOCPOJ", p.ROKZPRAC);
}
std::int32_t NEZDZIVPENSPOJ(TZpracObdobi p) {
  return Need(pel::core::statutory::life_pension_tax_free_limit(p.ROKZPRAC), "NEZDZIVPENSPOJ", p.ROKZPRAC);
}

std::int32_t VYPOCETDANE(TZpracObdobi p, std::int32_t base) {
  if (base <= 100) return kontroly::RoundTax(base * (IncomeTaxRates(p).base_percent / 100.0));
  const std::int32_t limit = MEZPROSOLIDARNIDAN(p);
  const core::statutory::IncomeTaxRates rates = IncomeTaxRates(p);
  const double low = rates.base_percent / 100.0;
  const double high = rates.high_percent / 100.0;
  const std::int64_t h = (std::int64_t{base} + 99) / 100;
  const std::int64_t rounded = h * 100;
  if (rounded <= limit) return static_cast<std::int32_t>(h * rates.base_percent);
  return kontroly::RoundTax(limit * low + static_cast<double>(rounded - limit) * high);
}

std::uint16_t ZPSTAT(std::uint16_t year, std::uint8_t month) {
  return static_cast<std::uint16_t>(Need(pel::core::statutory::state_health_base(year, month), "ZPSTAT", year));
}
std::uint16_t SLEVADANPRAC(TZpracObdobi p) {
  return static_cast<std::uint16_t>(
      Need(pel::core::statutory::taxpayer_credit(p.ROKZPRAC), "SLEVADANPRAC", p.ROKZPRAC));
}
std::uint16_t SLEVADITE(TZpracObdobi p, std::uint8_t order) {
  return static_cast<std::uint16_t>(
      Need(pel::core::statutory::child_credit(p.ROKZPRAC, p.MESZPRAC, order), "SLEVADITE", p.ROKZPRAC));
}
std::uint16_t HRANICESP_MR(std::uint16_t year) {
  return static_cast<std::uint16_t>(Need(pel::core::statutory::small_extent_limit(year), "HRANICESP_MR", year));
}
std::int32_t HRANICESP_DPP_2025(std::uint16_t year) {
  return Need(pel::core::statutory::dpp_insurance_limit(year), "HRANICESP_DPP_2025", year);
}
std::int32_t MEZPROSOLIDARNIDAN(TZpracObdobi p) {
  return Need(pel::core::statutory::solidarity_tax_limit(p.ROKZPRAC), "MEZPROSOLIDARNIDAN", p.ROKZPRAC);
}
std::int32_t HRANICESRAZDANE(TZpracObdobi p) {
  return Need(pel::core::statutory::withholding_tax_limit(p.ROKZPRAC, p.MESZPRAC), "HRANICESRAZDANE", p.ROKZPRAC);
}
std::int32_t MAXSTRAVPAUSAL(TZpracObdobi p) {
  return Need(pel::core::statutory::meal_allowance_max(p.ROKZPRAC, p.MESZPRAC), "MAXSTRAVPAUSAL", p.ROKZPRAC);
}
std::int32_t PRUMERNAHODPROPRACIDETI(TZpracObdobi p) {
  return Need(pel::core::statutory::children_work_average_hourly(p.ROKZPRAC), "PRUMERNAHODPROPRACIDETI", p.ROKZPRAC);
}
std::int32_t PRUMERNAMZDA(TZpracObdobi p) {
  return Need(pel::core::statutory::average_wage(p.ROKZPRAC, p.MESZPRAC), "PRUMERNAMZDA", p.ROKZPRAC);
}
std::uint16_t VYDAJEINSSPRAVCE(TZpracObdobi p) {
  return static_cast<std::uint16_t>(
      Need(pel::core::statutory::insolvency_administrator_expenses(p.ROKZPRAC), "VYDAJEINSSPRAVCE", p.ROKZPRAC));
}

core::statutory::HealthRates HealthRates(TZpracObdobi p) {
  return Need(pel::core::statutory::health_rates(p.ROKZPRAC), "HealthRates", p.ROKZPRAC);
}
double WorkingPensionerDiscountRate(TZpracObdobi p) {
  return Need(pel::core::statutory::working_pensioner_discount_rate(p.ROKZPRAC), "WorkingPensionerDiscountRate",
              p.ROKZPRAC);
}
core::statutory::EmployerSurcharges EmployerSurcharges(TZpracObdobi p) {
  return Need(pel::core::statutory::employer_social_surcharges(p.ROKZPRAC), "EmployerSurcharges", p.ROKZPRAC);
}
double EmployerDiscountRate(TZpracObdobi p) {
  return Need(pel::core::statutory::employer_discount_rate(p.ROKZPRAC), "EmployerDiscountRate", p.ROKZPRAC);
}
core::statutory::PartTimeDiscountConditions PartTimeDiscountConditions(TZpracObdobi p) {
  return Need(pel::core::statutory::part_time_discount_conditions(p.ROKZPRAC), "PartTimeDiscountConditions",
              p.ROKZPRAC);
}
core::statutory::IncomeTaxRates IncomeTaxRates(TZpracObdobi p) {
  return Need(pel::core::statutory::income_tax_rates(p.ROKZPRAC), "IncomeTaxRates", p.ROKZPRAC);
}
std::int32_t DisabilityCredit(TZpracObdobi p, int code) {
  return Need(pel::core::statutory::disability_credit(p.ROKZPRAC, code), "DisabilityCredit", p.ROKZPRAC);
}
core::statutory::SickPayReductionLimits SickPayReductionLimits(TZpracObdobi p) {
  return Need(pel::core::statutory::sick_pay_reduction_limits(p.ROKZPRAC), "SickPayReductionLimits", p.ROKZPRAC);
}
core::statutory::ExecutionTerms ExecutionTerms(TZpracObdobi p) {
  return Need(pel::core::statutory::execution_terms(p.ROKZPRAC, p.MESZPRAC), "ExecutionTerms", p.ROKZPRAC);
}
core::statutory::GuaranteedPayLevels GuaranteedPayLevels(TZpracObdobi p) {
  return Need(pel::core::statutory::guaranteed_pay_levels(p.ROKZPRAC), "GuaranteedPayLevels", p.ROKZPRAC);
}

}  // namespace pel::vypoc
