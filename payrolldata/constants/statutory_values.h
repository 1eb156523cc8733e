#pragma once
// The one table of Czech statutory values by year (and by month where the law
// changed within a year).  Both the payroll program's named functions
// (LegalConstants.h) and the computation console's (vypoc/U_MZCONS.h) read
// their values here, so a new year is added in one place only.
//
// Every lookup answers std::nullopt for a year the table does not know; each
// caller decides what an unknown year means for it.  For a known year whose
// values are split by month, a month that no range covers gives 0 (the tables
// say so for the health-insurance base of the state, for instance).
//
// Units are those of the table: whole crowns, hundredths of a crown
// (hourly amounts, meal allowance), hundredths of an hour, and rates as
// fractions (0.248 = 24.8 %).

#include <cstdint>
#include <optional>

namespace pel::payrolldata {

// Yearly limit of hours of an agreement to perform work (DPP), hundredths of an hour.
[[nodiscard]] std::optional<std::int32_t> dpp_hour_limit(int year);
// The hour limit of the second DPP total, hundredths of an hour.
[[nodiscard]] std::optional<std::int32_t> dpp_second_hour_limit(int year);
// Income limit of that second DPP kind for the premium discount, crowns.
[[nodiscard]] std::optional<std::int32_t> dpp_second_income_limit(int year);

// Statutory minimum monthly wage in crowns; pensioner kinds 2 and 3 had a
// lower rate until 2016.
[[nodiscard]] std::optional<std::int32_t> min_monthly_wage(int year, int month, int pensioner_kind);
// Statutory minimum hourly wage for 40 weekly hours, hundredths of a crown.
[[nodiscard]] std::optional<std::int32_t> min_hourly_wage(int year, int month, int pensioner_kind);
// The hourly minimum wage for a statutory weekly time (hundredths of an hour:
// 3500, 3750, 3875 or 4000), hundredths of a crown; nullopt for an unknown
// year or weekly time.
[[nodiscard]] std::optional<std::int32_t> min_hourly_wage_for_week(int year, int weekly_hundredths);
// Minimum income that conditions the child tax bonus, crowns.
[[nodiscard]] std::optional<std::int32_t> child_bonus_min_income(int year);

// Employer's ordinary social-insurance rate.  In 2011-2014 a company that
// pays the reduced premium (its parameter SOCPOJISTNE = 1) had 0.25, else 0.26.
[[nodiscard]] std::optional<double> employer_social_rate(int year, int month, bool reduced_premium);
// Employer's rate of the rescue-services and of the high-risk category, and
// the employer's discount.
[[nodiscard]] std::optional<double> employer_rescue_rate(int year);
[[nodiscard]] std::optional<double> employer_high_risk_rate(int year);
[[nodiscard]] std::optional<double> employer_discount_rate(int year);
// Employee's social-insurance rate by contribution type (0 none, 1 ordinary,
// 2 pension-savings participant).
[[nodiscard]] std::optional<double> employee_social_rate(int year, int type);

// Maximum yearly assessment base of social insurance, crowns.
[[nodiscard]] std::optional<std::int32_t> max_social_base(int year);
// Subsistence amount of one person, crowns.
[[nodiscard]] std::optional<std::int32_t> subsistence_amount(int year, int month);
// Tax-free limit of employer contributions to life and pension insurance, crowns a year.
[[nodiscard]] std::optional<std::int32_t> life_pension_tax_free_limit(int year);
// Monthly assessment base of health insurance paid by the state, crowns.
[[nodiscard]] std::optional<std::int32_t> state_health_base(int year, int month);
// Basic monthly tax credit of the taxpayer, crowns.
[[nodiscard]] std::optional<std::int32_t> taxpayer_credit(int year);
// Monthly tax credit for the first, second, third and further child, crowns;
// 0 for any other order in a known year.
[[nodiscard]] std::optional<std::int32_t> child_credit(int year, int month, int order);
// Monthly income from which employment of small extent is insured, crowns.
[[nodiscard]] std::optional<std::int32_t> small_extent_limit(int year);
// Monthly income from which an agreement to perform work is insured, crowns.
[[nodiscard]] std::optional<std::int32_t> dpp_insurance_limit(int year);
// Monthly base above which the 23 % tax rate applies, crowns.
[[nodiscard]] std::optional<std::int32_t> solidarity_tax_limit(int year);
// Income limit of the withholding tax, crowns.
[[nodiscard]] std::optional<std::int32_t> withholding_tax_limit(int year, int month);
// Largest tax-free meal allowance per shift, hundredths of a crown.
[[nodiscard]] std::optional<std::int32_t> meal_allowance_max(int year, int month);
// Average hourly earnings for the compensation of work with children, hundredths of a crown.
[[nodiscard]] std::optional<std::int32_t> children_work_average_hourly(int year);
// Average wage, crowns a month.
[[nodiscard]] std::optional<std::int32_t> average_wage(int year, int month);
// Monthly expenses of an insolvency administrator, crowns.
[[nodiscard]] std::optional<std::int32_t> insolvency_administrator_expenses(int year);
// Upper limit of the monthly child tax bonus, crowns; nullopt where the law sets none.
[[nodiscard]] std::optional<std::int32_t> max_monthly_child_bonus(int year);

}  // namespace pel::payrolldata
