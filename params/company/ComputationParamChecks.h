#pragma once
// The rules of the computation-parameters form that do not need a window:
// the holiday entitlement by category, whole and half days, the raise and
// derivation of the minimum wages, the difficult-environment, sick-pay and
// trade-union limits, the report passwords, the tax-office DIČ, the postcode
// and LAU1 forms of display and storage, the signing-person code and the
// other backup medium. Each check answers the message the clerk sees, or an
// empty text when the value passes; the form shows it and keeps the focus.

#include <array>
#include <string>
#include <string_view>

namespace pel::params {

inline constexpr const char* kCheckCaption = "Chyba";

// ---- holiday -------------------------------------------------------------

// The entitlement (days) a holiday category fixes; category 2 keeps the
// present value, an unknown category gives 0.
[[nodiscard]] double HolidayEntitlementForCategory(int category, double present);
// Only category 2 lets the clerk type the entitlement.
[[nodiscard]] bool HolidayEntitlementEditable(int category);
[[nodiscard]] std::string CheckHolidayEntitlement(int category, double entitlement);

// Health and personal days count in whole or half days; `label` is the
// field's hint. Codes of the data-check error: 3868 health, 3869 personal.
inline constexpr int kHealthDaysCheckCode = 3868;
inline constexpr int kPersonalDaysCheckCode = 3869;
[[nodiscard]] bool IsWholeOrHalfDay(double value);
[[nodiscard]] std::string HalfDaysMessage(std::string_view label, double value);
// Health-day types 10-12 count in hours (the hour field is shown).
[[nodiscard]] bool SickDaysTypeCountsHours(int type);

// ---- minimum wages ---------------------------------------------------------

// The four hourly columns: 40, 38.75, 37.5 and 35 weekly hours.
inline constexpr std::array<double, 4> kHourlyWeeklyHours{40.0, 38.75, 37.5, 35.0};
inline constexpr std::array<double, 4> kHourlyMinimumWage{124.4, 128.5, 132.7, 142.2};

struct HourlyMinimumWages {
  std::array<double, 4> value{};
  // A column filled from column 1 during the present edit of column 1; it
  // follows every further change of column 1 until that field is left.
  std::array<bool, 4> derived{};
};

// `column` 1-4. Answers whether a value changed (the form then counts as
// changed).
bool UpdateHourlyMinimumWages(HourlyMinimumWages& wages, int column, bool raise);
// Leaving column 1 turns the derived columns into entered values.
void ClearDerivedMarks(HourlyMinimumWages& wages);
// The monthly minimum raised to the statutory one when `raise` is set.
[[nodiscard]] double RaiseMonthlyMinimumWage(double value, double statutory, bool raise);

// ---- rates -----------------------------------------------------------------

// The label between an amount and a percentage: "min." when both are set.
[[nodiscard]] std::string RateJoinLabel(double amount, double percent);
// 5 % for organisation types 1-3, 10 % for the others.
[[nodiscard]] int DifficultEnvironmentMinimumPercent(int organisation_type);
[[nodiscard]] std::string CheckDifficultEnvironmentAmount(double amount, double percent,
                                                          int organisation_type,
                                                          double hourly_minimum_40);
[[nodiscard]] std::string CheckDifficultEnvironmentPercent(double percent, double amount,
                                                           int organisation_type);
[[nodiscard]] std::string CheckFirstDaysSickPay(double percent);
[[nodiscard]] std::string CheckQuarantinePay(double percent);
[[nodiscard]] std::string CheckSickPayFromDay4(double percent);
[[nodiscard]] std::string CheckUnionRate(double percent);
[[nodiscard]] std::string CheckUnionContributionLimits(double minimum, double maximum);

// ---- other settings --------------------------------------------------------

[[nodiscard]] std::string CheckReportPassword(std::string_view password);
// The built-in abbreviation and name of accounting category row 1-5.
[[nodiscard]] std::string DefaultAccountingCategoryAbbreviation(int row);
[[nodiscard]] std::string DefaultAccountingCategoryName(int row);

// ---- identity and address --------------------------------------------------

// Types 'F' and 'P' take the tax-office DIČ from the company DIČ, read-only.
[[nodiscard]] bool TaxOfficeDicFromCompany(char tax_subject_type);
// The company DIČ trimmed, without its country prefix; empty below 3 characters.
[[nodiscard]] std::string TaxOfficeDic(std::string_view company_dic);
// Stored "11000" is shown "110 00" (mask "000 00") and stored back as "11000".
[[nodiscard]] std::string PostcodeForDisplay(std::string_view stored);
[[nodiscard]] std::string PostcodeForStore(std::string_view shown);
// An empty LAU1 code is shown as "--" and "--" is stored as empty.
[[nodiscard]] std::string Lau1ForDisplay(std::string_view stored);
[[nodiscard]] std::string Lau1ForStore(std::string_view shown);

// The signing-person type and code; not checked after the computation.
[[nodiscard]] std::string CheckRepresentativeCode(char type, std::string_view code,
                                                  bool after_computation);
// Trims, completes ("E" -> "E:\", "E:\x" -> "E:\x\") and checks the folder
// of the other backup medium; `folder` receives the completed text.
[[nodiscard]] std::string CheckOtherMedium(std::string& folder);

}  // namespace pel::params
