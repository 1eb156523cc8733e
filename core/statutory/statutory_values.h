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

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace pel::core::statutory {

// A year that no row of the table may ever hold (the table checks it as it
// is compiled): the one to use for "a year without values", so that adding
// the values of a new year never turns such a case into a known year.
inline constexpr int kYearWithoutStatutoryValues = 1900;

// What the program's named statutory functions (LegalConstants.h, the
// company parameters' minimum wages) throw for a year this table does not
// hold, once they have shown their message: the action that asked for the
// value ends there instead of going on with another year's number or a zero.
// The text is the message that was shown.
class StatutoryYearMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Yearly limit of hours of an agreement to perform work (DPP), hundredths of an hour.
[[nodiscard]] std::optional<std::int32_t> dpp_hour_limit(int year);
// The hour limit of the second DPP total, hundredths of an hour.
[[nodiscard]] std::optional<std::int32_t> dpp_second_hour_limit(int year);
// Whether an activity kind (with its special relation code) is an employment
// relation for the employer's premium discount: kind 0, or kind 3 with
// special relation code 0 or 3.
[[nodiscard]] bool IsEmploymentRelationKind(int activity_kind, int special_relation);
// Yearly hour limit of an agreement of this activity kind, hundredths of an
// hour: the DPP limit for every kind until the limit went by kind
// (LawChange::kAgreementHourLimitByKind); from then to the table's last year
// by kind (2: the DPP limit, 22: the second DPP limit, in the years before
// that kind came the limit it came with; any other kind: no limit, nullopt);
// 300 hours for the years outside the table.
[[nodiscard]] std::optional<std::int32_t> agreement_hour_limit(int year, int activity_kind);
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
// Average wage of the first three quarters that the levy for a shortfall
// in the mandatory share of employees with disabilities is counted from,
// crowns a month.  The months before December take the latest figure
// announced, for the probable fulfilment; December waits for the year's
// own figure, so a known year answers 0 there until it is announced.
[[nodiscard]] std::optional<std::int32_t> disability_levy_average_wage(int year, int month);
// Monthly expenses of an insolvency administrator, crowns.
[[nodiscard]] std::optional<std::int32_t> insolvency_administrator_expenses(int year);
// Upper limit of the monthly child tax bonus, crowns; nullopt where the law sets none.
[[nodiscard]] std::optional<std::int32_t> max_monthly_child_bonus(int year);

// Health-insurance rates: the employee's share of a base the employer also
// pays for, the whole premium (the employee pays it in full on a base of his
// own), and the employer's share a refund of wages asks back.
struct HealthRates {
  double employee = 0;
  double total = 0;
  double employer = 0;
};
[[nodiscard]] std::optional<HealthRates> health_rates(int year);
// Discount of the employee's social premium of a working old-age pensioner.
[[nodiscard]] std::optional<double> working_pensioner_discount_rate(int year);
// What a fire-fighter's and a risk-category-4 employee's employer pays on top
// of the ordinary social rate.
struct EmployerSurcharges {
  double fire_fighter = 0;
  double risk_category4 = 0;
};
[[nodiscard]] std::optional<EmployerSurcharges> employer_social_surcharges(int year);

// Conditions of the employer's premium discount for a shorter working time:
// the weekly hours (hundredths) the person's relations must lie within, the
// worked hours of a whole month, the factors of the average wage that the
// month's base and the base per worked hour must not exceed.
struct PartTimeDiscountConditions {
  std::int32_t min_weekly_hundredths = 0;
  std::int32_t max_weekly_hundredths = 0;
  std::int32_t monthly_hours = 0;
  double base_factor = 0;
  double hourly_base_factor = 0;
};
[[nodiscard]] std::optional<PartTimeDiscountConditions> part_time_discount_conditions(int year);

// Advance income tax: the rate up to the solidarity limit and above it, and
// the withholding tax rates, in whole percent.
struct IncomeTaxRates {
  std::int32_t base_percent = 0;
  std::int32_t high_percent = 0;
  std::int32_t withholding_percent = 0;
  // The withholding rate of a resident of a state without a treaty.
  std::int32_t non_treaty_percent = 0;
};
[[nodiscard]] std::optional<IncomeTaxRates> income_tax_rates(int year);
// Monthly tax credit for disability by the month's code (1 holder of the
// severe-disability card, 2 first or second degree, 3 third degree, 4 and 5
// the card with the second or third); 0 for any other code of a known year.
[[nodiscard]] std::optional<std::int32_t> disability_credit(int year, int code);

// Yearly tax credit for a spouse living in the household (income-tax law
// § 35ba (1)(b)); twice as much for a spouse holding the ZTP/P card.
[[nodiscard]] std::optional<std::int32_t> spouse_credit(int year);
// The yearly caps of the annual settlement's deductions from the tax base
// (income-tax law § 15): housing-loan interest in all and for loans taken up
// from 2021, and the pension, life, long-term care and investment products
// together; and the yearly own contributions to the pension products with a
// state contribution (supplementary pension insurance with the state
// contribution, supplementary pension savings) that are never deducted:
// only what the taxpayer paid above them is (§ 15 (5)).
struct SettlementDeductionCaps {
  std::int32_t interest_total = 0;
  std::int32_t interest_from_2021 = 0;
  std::int32_t savings_total = 0;
  std::int32_t pension_own_threshold = 0;
};
[[nodiscard]] std::optional<SettlementDeductionCaps> settlement_deduction_caps(int year);

// The limits (hundredths of a crown an hour) by which the average earnings
// are reduced for the wage compensation during sickness.
struct SickPayReductionLimits {
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::int32_t third = 0;
};
[[nodiscard]] std::optional<SickPayReductionLimits> sick_pay_reduction_limits(int year);

// The subsistence minimum of one person with the normative housing costs of
// one person for the processing year and month, crowns a month: what the
// non-seizable amount of a deduction is counted from.
[[nodiscard]] std::optional<std::int32_t> subsistence_and_housing(int year, int month);

// Deductions from pay under an execution, by the year and month of the pay:
// the basis (crowns), the part of it the debtor keeps, the part of that for
// each dependant, and the multiple of the basis above which the rest of the
// net pay is seized without limit.  Factors are exact fractions.
struct Fraction {
  std::int32_t num = 0;
  std::int32_t den = 1;
};
struct ExecutionTerms {
  std::int32_t basis = 0;
  Fraction debtor;
  Fraction dependant;
  Fraction unlimited;
  // The non-seizable amount of a debtor with this many dependants, whole
  // crowns, any fraction raising it a crown.
  [[nodiscard]] std::int32_t ProtectedAmount(int dependants) const;
  // The amount above which the rest is seized without limit, whole crowns.
  [[nodiscard]] std::int32_t UnlimitedAbove() const;
};
[[nodiscard]] std::optional<ExecutionTerms> execution_terms(int year, int month);

// Guaranteed pay of the public service, levels 1 to 4: monthly in crowns,
// hourly (40-hour week) in hundredths of a crown.
struct GuaranteedPayLevel {
  std::int32_t monthly = 0;
  std::int32_t hourly = 0;
};
inline constexpr int kGuaranteedPayLevelCount = 4;
struct GuaranteedPayLevels {
  std::array<GuaranteedPayLevel, kGuaranteedPayLevelCount> level{};
};
[[nodiscard]] std::optional<GuaranteedPayLevels> guaranteed_pay_levels(int year);

// Changes of the law that take effect with the pay of a month, and the
// passing rules that hold for some months only.  Each holds from its first
// month to its last (a change in force today has no last month); months are
// compared with their years, so a change of a later year never reaches back
// into the same months of an earlier one.  Months 0 and 13 (the yearly
// processing) belong to their year.
enum class LawChange {
  kAgreementSicknessRegistration,     // agreements to perform work registered for sickness insurance
  kSecondThirdClosedToExecutions,     // the second third not opened to four executions (passing)
  kDebtDischargeInThreeYears,         // a debt relief declared from then on lasts three years
  kAgreementInsuranceOfLimit,         // an agreement at its insurance limit is insured
  kAgreementInsuranceFirstMonth,      // the first month of it (passing)
  kAgreementMinimumWageByHours,       // not yet for agreements without a basic wage (passing)
  kSeveranceSeizedApart,              // severance pay seized apart from the wage
  kSeveranceOfTwelveMonths,           // severance of twelve months for reason 6 and the like
  kSeveranceByWeeklyHours,            // severance from the average of the weekly hours (passing)
  kSpecialRelationOfTheMonth,         // the special relation code of the month's first day
  kMonthlyTaxFreeContributions,       // the tax-free contributions kept by the month
  kPensionerOfTheYear,                // the pensioner kind of the year set at its start (passing)
  kSeveranceSeizedByMonths,           // severance seized as the wage of the months it covers
  kAverageIncomeCorrection,           // an agreement's income after its end corrects the average
  kRiskCoefficientReset,              // the risk coefficient cleared at the start of the year (passing)
  kCompensationOfWorkWithChildren,    // the compensation of the hours of work with children (passing)
  kActivityKind22,                    // the second agreement kind 22
  kBeforeActivityKind22,              // the months of its year before it (passing)
  kHolidayWorkRules,                  // holiday work in production, supplements of the public service
  kQuarterWeeklyTimeReset,            // the quarter's weekly time cleared (passing)
  kQuarterWeeklyTime,                 // the quarter's weekly time kept
  kConcurrentSeverance,               // severance of concurrent contracts summed for executions
  kOvertimeInMinimumWage,             // overtime pay counts in the wage compared with the minimum
  kCategoryOfAgreements,              // agreements processed in categories 1 or 2 only
  kPublicSalaryScales14,              // the public service's salary scales of table version 14
  kThirtyDaysLimit,                   // the limit of 30 days instead of 7
  kEmployerPremiumDiscount,           // the employer's premium discount for a shorter working time
  kCompanyMinimumWageRaised,          // the company's minimum wages raised to the law's on reading (passing)
  kContinuingSicknessUnchecked,       // a sickness continued from the month before not refused (passing)
  kCompanyHealthLeaveEntitlement,     // the entitlement to health leave from the company's parameters (passing)
  kPaternityContinuedFromADay,        // paternity leave continued from a day of the month
  kPaternityFirstMonth,               // seven days of it where some were taken before (passing)
  kSupplementRatesOfAgreements,       // supplement rate types 11, 13, 14 of agreements checked
  kJobSeekerWithoutDpp,               // a job seeker may have no agreement to perform work
  kInvalidityDegreeChecked,           // the degree of invalidity checked against the pension
  kPensionerKind4,                    // the pensioner kind 4 of the master record
  kAgreementHourLimitByKind,          // the agreement hour limit by activity kind instead of one for all
  kShortTermEmploymentAbolished,      // no short-term employment arising from then on
  kExitReason18Withdrawn,             // exit reason 18 no longer given for an exit from then on
  kRetirementDateByLaw,               // a pension entitlement date from then on must be the computed one
  kGoodFridayHoliday,                 // Good Friday a public holiday
  kWorkingTimeAccountStart,           // the first month of a working-time account
  kBenefitsInGrossIncome,             // a year's wage lists: the gross income read with its benefits
  kStoredEntitlementUncheckedSetC,    // a year whose stored holiday entitlement the client set C keeps (passing)
  kBasicWageShareRates,               // the client's item rates as a share of the basic wage
  kWageKind6EarlierYear,              // the first year a January item of wage kind 6 may name
  kInsolvencyTaxBonusNotSeized,       // the tax bonus no longer deducted in an insolvency
  kQuarterWeeklyTimeFromHours,        // an agreement's empty quarter weekly time from its hours (passing)
  kQuarterWeeklyTimeFromMonths,       // a quarter's empty weekly time taken from its months (passing)
};
struct YearMonth {
  int year = 0;
  int month = 0;
  friend constexpr auto operator<=>(const YearMonth&, const YearMonth&) = default;
};
// The first month of the pay the change applies to.
[[nodiscard]] YearMonth law_change_from(LawChange change);
// Whether the change holds for the pay of the month.
[[nodiscard]] bool law_in_force(LawChange change, int year, int month);

}  // namespace pel::core::statutory
