#pragma once
// The payroll program's statutory values by year and the small pieces of
// statutory arithmetic that use them (levies, tax advance, annual tax, the
// hourly minimum wage for other weekly times, the employer's discount tests).
//
// Values come from the one yearly table (statutory_values.h).  A year that a
// function marked "message" does not know is an internal error: the function
// shows "Interní chyba" with its own text through the dialog host and throws
// StatutoryYearMissing, so that the action that asked ends instead of going
// on with another year's value or a zero.  Rates are delivered as the stored
// 6-byte reals hold them.
//
// Functions of the processing year take that year (and month) as arguments;
// callers pass the company parameters' year and month.

#include <cstdint>
#include <optional>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/statutory/statutory_values.h"

namespace pel::payrolldata {

using core::TYPDATUM;
using core::TYPOBDOBI;

// ---- constants of the current years (message) ---------------------------------

[[nodiscard]] std::int32_t MezPro23procentDan(int year);  // message
[[nodiscard]] std::int32_t MaxVZSocPoj(int year);         // message
[[nodiscard]] std::int32_t ZakMinMzdaMes(int year);       // message
[[nodiscard]] std::int32_t PrumernaMzda(int year);        // message
// The average wage of the disability-share levy for the share counted up
// to `month`: the message and StatutoryYearMissing while none is announced.
[[nodiscard]] std::int32_t PrumernaMzdaPovPodil(int year, int month);
[[nodiscard]] std::int32_t HraniceSP_DPP(int year);       // message
[[nodiscard]] std::int32_t HraniceSP_MR(int year);        // message
// Income below which a month's pay without a tax declaration is taxed by withholding.
[[nodiscard]] std::int32_t HraniceSrazkoveDane(int year, int month);  // message
// Hourly minimum wage in crowns for a weekly time of 3500, 3750, 3875 or 4000
// hundredths of an hour; the message for any other weekly time too.
[[nodiscard]] double ZakMinMzdaHod(int year, int weekly_hundredths);

// ---- social-insurance rates -------------------------------------------------------

[[nodiscard]] double ProcSPOrgBezny(TYPOBDOBI period);      // message
[[nodiscard]] double ProcSPOrgZachranar(TYPOBDOBI period);  // message
[[nodiscard]] double ProcSPOrgizikove(TYPOBDOBI period);    // message
[[nodiscard]] double ProcSPOrgSleva(TYPOBDOBI period);      // message
// The rescue-services and high-risk rates of the levy ladder (message).
[[nodiscard]] double RescueServicesRateLadder(TYPOBDOBI period);
[[nodiscard]] double HighRiskRateLadder(TYPOBDOBI period);
// Participation code 0/1/2; the second byte is taken and ignored.
[[nodiscard]] double ProcSPPrac(std::uint8_t code, std::uint8_t ignored, int processing_year);  // message
// The working pensioner's discount of the employee's social premium.
[[nodiscard]] double EmployeeSocialRateFixed(int processing_year);  // message
// The employee's share of the health-insurance rate of the year.
[[nodiscard]] double ProcZPPrac(int processing_year);  // message
// The whole health-insurance rate of the year.
[[nodiscard]] double ProcZPCelkem(int processing_year);  // message
// The taxpayer's basic monthly credit, and the credit of a disability code 1-5.
[[nodiscard]] std::int32_t TaxpayerCredit(int processing_year);                  // message
[[nodiscard]] std::int32_t DisabilityCredit(int processing_year, int code);      // message

// ---- rebates, bonuses and other amounts ---------------------------------------------

[[nodiscard]] std::int32_t MinMzdaDanBon(int processing_year);                  // message
// The subsistence minimum of one person with the housing costs of one person
// of the processing year and month: the base of the non-seizable amount.
[[nodiscard]] std::int32_t FuncZivMinJed(int processing_year, int month);     // message
[[nodiscard]] std::uint16_t ZPStat(int year, int month);                        // message
// Child order '1', '2' or '3'; any other character 0 without a message.
[[nodiscard]] std::uint16_t SlevaDite(char order, int month, int year);         // message
[[nodiscard]] double MaxStravPausal(int processing_year, int month);            // message
// The same maximum without a message: nothing for a year the table lacks.
[[nodiscard]] std::optional<double> MealAllowanceMaximum(int processing_year, int month);
// The text a function shows for a year it does not know, its name with the
// spacing of its own message ("MaxStravPausal ").
[[nodiscard]] std::string MissingStatutoryYearText(const std::string& function_part);
// 2147483000 (no limit) for a year without a limit, silently.
[[nodiscard]] std::int32_t MaxMonthlyChildTaxBonus(int processing_year);

// The yearly hour limit of an agreement kind (2, 22), whole hours; no limit
// (2147483647) for any other kind.
[[nodiscard]] std::int32_t RelationTypeLimit(int kind_of_activity, int processing_year);
// The withholding tax rate by the rate type: 0 and 1 the ordinary rate, 2
// the rate of a state without a treaty, in whole percent.
[[nodiscard]] std::int32_t TaxRatePercentByType(int rate_type, int processing_year);

// ---- employer's social-insurance levy ---------------------------------------------------

// Round(x + 0.499) on the extended value, Round going to the even neighbour
// at an exact half: the levy rounding of the insurance statements.
[[nodiscard]] std::int64_t LevyRound(long double x);

[[nodiscard]] long double EmployerSocialRate(bool rescue, bool high_risk, bool discount, TYPOBDOBI period);
[[nodiscard]] std::int32_t EmployerSocialLevy(std::int32_t normal_base, std::int32_t rescue_base,
                                              std::int32_t high_risk_base, std::int32_t normal_discount_base,
                                              std::int32_t rescue_discount_base,
                                              std::int32_t high_risk_discount_base, TYPOBDOBI period);

struct EmployerSocialLevyParts {
  std::int32_t normal = 0;
  std::int32_t rescue = 0;
  std::int32_t high_risk = 0;
  std::int32_t discount = 0;
  std::int32_t sum = 0;
  std::int32_t sum_with_addition = 0;
  std::int32_t result = 0;
};
[[nodiscard]] EmployerSocialLevyParts EmployerSocialLevyDetail(std::int32_t normal_base, std::int32_t rescue_base,
                                                               std::int32_t high_risk_base, TYPOBDOBI period,
                                                               std::int32_t discount_base, std::int32_t addition,
                                                               std::int32_t first_deduction,
                                                               std::int32_t second_deduction);
[[nodiscard]] std::int32_t EmployerSocialLevyNet(std::int32_t normal_base, std::int32_t rescue_base,
                                                 std::int32_t high_risk_base, TYPOBDOBI period,
                                                 std::int32_t discount_base, std::int32_t addition,
                                                 std::int32_t first_deduction, std::int32_t second_deduction);

// ---- hourly minimum wage ------------------------------------------------------------------

[[nodiscard]] double MinHourlyWageForWeeklyHours(std::uint8_t ignored, double weekly_hours, int processing_year);
[[nodiscard]] double HourlyRateForWeeklyHours(double rate_40, double weekly_hours);

// ---- income tax ---------------------------------------------------------------------------

[[nodiscard]] std::int32_t MonthlyTaxAdvance(std::int32_t base, bool withholding, int processing_year);
// The base is cut to whole hundreds (0 below 99) and written back.
[[nodiscard]] std::int32_t AnnualIncomeTax(std::int32_t& base, int tax_year);
[[nodiscard]] std::int16_t ChildTaxRebate(char order, int month, int year, bool twice);

// ---- guaranteed wages, discount tests, insurance code ----------------------------------------

[[nodiscard]] int GuaranteedWageGroupOfClass(int class_number);
[[nodiscard]] int GuaranteedWageGroup(int class_number, bool has_wage_classification);
// The insurance category of an employment type (item Y3f) and kind (Y3e):
// 0 and 5 fully insured, 1 and 3 from the minimum income, 6 health only,
// 9 an agreement to complete a job, 2 none.
[[nodiscard]] std::uint8_t InsuranceCategory(std::uint8_t type, std::uint8_t kind);

}  // namespace pel::payrolldata
