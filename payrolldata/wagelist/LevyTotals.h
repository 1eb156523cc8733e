#pragma once
// Per-employee figures of one month from the employee's wage list: the
// gross and net wage, the employee's and the employer's insurance, and the
// totals of the social-insurance contribution statement, added up employee
// by employee. The wage list of the month is read through the caller's
// reader, so the figures need nothing but the list's items.
//
// Amounts are whole crowns; a sum outside 32 bits raises core::RangeError
// and the caller's accumulation stops with the values reached so far.

#include <cstdint>
#include <functional>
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

[[nodiscard]] const std::vector<int>& GrossWageItemPositions();
[[nodiscard]] const std::vector<int>& NetIncomeItemPositions();

[[nodiscard]] double GrossWageOfMonth(const WageListMonthReader& read);

[[nodiscard]] std::int32_t NetWageOfMonth(const WageListMonthReader& read);
[[nodiscard]] std::int32_t EmployeeInsuranceOfMonth(const WageListMonthReader& read);
[[nodiscard]] std::int32_t EmployerSocialInsuranceOfMonth(const WageListMonthReader& read, core::TYPOBDOBI period);
[[nodiscard]] std::int32_t EmployerHealthInsuranceOfMonth(const WageListMonthReader& read, int year);

// The items the employer's levies of a month are computed from, as the
// month's list gives them: a caller that holds the list's figures by their
// numbers fills them without a lookup of each name.
struct TEmployerSocialInsuranceItems {
  double base = 0;              // M_ZaklPojSoc
  double rescue = 0;            // M_VZSocPojHasic
  double rescue_overlap = 0;    // M_VZSocPojSoubehHasic
  double high_risk = 0;         // M_VZSocPojRizikoveZam
  double high_risk_overlap = 0; // M_VZSocPojSoubehRizikoveZam
  double discount = 0;          // M_VZSocPojSleva
  double discount_overlap = 0;  // M_VZSocPojSoubehSleva
};
struct TEmployerHealthInsuranceItems {
  double overlap = 0;        // KD_Soubeh
  double actual_base = 0;    // M_ZaklZPSkutecny
  double employee_part = 0;  // M_SrazZPzamnec
  double employer_part = 0;  // M_ZdravPojOrg
  double employer_base = 0;  // M_ZaklZPOrg
};
[[nodiscard]] TEmployerSocialInsuranceItems EmployerSocialInsuranceItemsOf(const WageListMonthReader& read);
[[nodiscard]] TEmployerHealthInsuranceItems EmployerHealthInsuranceItemsOf(const WageListMonthReader& read);
[[nodiscard]] std::int32_t EmployerSocialInsuranceOfMonth(const TEmployerSocialInsuranceItems& items,
                                                          core::TYPOBDOBI period);
[[nodiscard]] std::int32_t EmployerHealthInsuranceOfMonth(const TEmployerHealthInsuranceItems& items, int year);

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

}  // namespace pel::payrolldata
