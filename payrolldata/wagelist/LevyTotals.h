#pragma once
// Per-employee figures of one month from the employee's wage list: the
// gross and net wage, the employee's and the employer's insurance, and the
// totals of the social-insurance contribution statement, added up employee
// by employee. The wage list of the month is read through the caller's
// reader, so the figures need nothing but the list's items.
//
// Amounts are whole crowns; a sum outside 32 bits raises core::RangeError
// and the caller's accumulation stops with the values reached so far.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::payrolldata {

// The kinds of wage-list items: 1 the header amounts (M_), 2 the header
// deductions (S_), 3 the code items (KD_).
inline constexpr int kWageListAmounts = 1;
inline constexpr int kWageListDeductions = 2;
inline constexpr int kWageListCodes = 3;
inline constexpr int kWageListStatistics = 4;  // the month's statistics (pd_)
// One item of the month's wage list by its kind and name.
using WageListMonthReader = std::function<double(int kind, std::string_view name)>;

// Header-item positions (1-180, the wage-item aliases) of the two income sets.
[[nodiscard]] const std::vector<int>& GrossWageItemPositions();
[[nodiscard]] const std::vector<int>& NetIncomeItemPositions();

[[nodiscard]] double GrossWageOfMonth(const WageListMonthReader& read);
[[nodiscard]] std::int32_t NetWageOfMonth(const WageListMonthReader& read);
[[nodiscard]] std::int32_t EmployeeInsuranceOfMonth(const WageListMonthReader& read);
[[nodiscard]] std::int32_t EmployerSocialInsuranceOfMonth(const WageListMonthReader& read, core::TYPOBDOBI period);
[[nodiscard]] std::int32_t EmployerHealthInsuranceOfMonth(const WageListMonthReader& read, int year);

// The employer's levies read through any reader of the month's items by
// kind and name (a payslip's own figures, called in line): the same reads
// and the same sums as the two above.
template <class Read>
[[nodiscard]] std::int32_t EmployerSocialInsuranceOfMonthBy(const Read& read, core::TYPOBDOBI period);
template <class Read>
[[nodiscard]] std::int32_t EmployerHealthInsuranceOfMonthBy(const Read& read, int year);

// The accumulators of the contribution statement.
struct TContributionTotals {
  std::int32_t normal_base = 0;
  std::int32_t rescue_base = 0;
  std::int32_t high_risk_base = 0;
  std::int32_t employee_insurance = 0;
  std::int32_t employee_insurance_after_discounts = 0;
  std::int32_t pensioner_discount = 0;
  std::int32_t pensioner_discount_base = 0;
  std::int16_t pensioner_discount_count = 0;
  std::int32_t agreement_discount = 0;
  std::int32_t agreement_discount_base = 0;
  std::int16_t marked_count = 0;
  std::int16_t discount_count = 0;
  std::int32_t discount_base = 0;
};
// Adds one employee's month; marked: the master item Y22i is 1.
void AddSocialInsuranceTotals(const WageListMonthReader& read, bool marked, int year, TContributionTotals& totals);

namespace levy_detail {

// A figure rounded to a whole number of 32 bits, else the range error.
[[nodiscard]] inline bool FitsWhole(double v) {
  // NaN and the infinities fail both comparisons.
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}
[[noreturn]] void ThrowAmountOverflow();
template <class Read>
[[nodiscard]] std::int32_t Int(const Read& read, int kind, std::string_view name) {
  // Rounded in double: a double's whole neighbour is the same in any wider
  // type, and the 80-bit rounding was a large part of the levy run.
  const double v = std::nearbyint(read(kind, name));
  if (!FitsWhole(v)) ThrowAmountOverflow();
  return static_cast<std::int32_t>(v);
}

// The whole figures the employer's social insurance is reckoned from.
struct TEmployerSocialFigures {
  std::int32_t rescue = 0, rescue_concurrent = 0;
  std::int32_t risk = 0, risk_concurrent = 0;
  std::int32_t base = 0;
  std::int32_t discount = 0, discount_concurrent = 0;
};
[[nodiscard]] std::int32_t EmployerSocialInsuranceOf(const TEmployerSocialFigures& f, core::TYPOBDOBI period);
[[nodiscard]] long double HealthRate(int year);
[[nodiscard]] std::int32_t EmployerHealthInsuranceOf(long double levy);

}  // namespace levy_detail

template <class Read>
std::int32_t EmployerSocialInsuranceOfMonthBy(const Read& read, core::TYPOBDOBI period) {
  using levy_detail::Int;
  levy_detail::TEmployerSocialFigures f;
  f.rescue = Int(read, kWageListAmounts, "M_VZSocPojHasic");
  f.rescue_concurrent = Int(read, kWageListAmounts, "M_VZSocPojSoubehHasic");
  f.risk = Int(read, kWageListAmounts, "M_VZSocPojRizikoveZam");
  f.risk_concurrent = Int(read, kWageListAmounts, "M_VZSocPojSoubehRizikoveZam");
  f.base = Int(read, kWageListAmounts, "M_ZaklPojSoc");
  f.discount = Int(read, kWageListAmounts, "M_VZSocPojSleva");
  f.discount_concurrent = Int(read, kWageListAmounts, "M_VZSocPojSoubehSleva");
  return levy_detail::EmployerSocialInsuranceOf(f, period);
}

template <class Read>
std::int32_t EmployerHealthInsuranceOfMonthBy(const Read& read, int year) {
  const long double whole_rate = levy_detail::HealthRate(year);
  if (levy_detail::Int(read, kWageListCodes, "KD_Soubeh") != 0)
    return levy_detail::EmployerHealthInsuranceOf(
        static_cast<long double>(read(kWageListAmounts, "M_ZaklZPSkutecny")) * whole_rate -
        read(kWageListAmounts, "M_SrazZPzamnec"));
  return levy_detail::EmployerHealthInsuranceOf(static_cast<long double>(read(kWageListAmounts, "M_ZdravPojOrg")) +
                                                static_cast<long double>(read(kWageListAmounts, "M_ZaklZPOrg")) *
                                                    whole_rate);
}

}  // namespace pel::payrolldata
