/*
 * Holds the rules behind a company's computation settings: limits for entered values, defaults,
 * and conversions between stored and displayed texts. The Check functions return an empty string
 * for an accepted value and otherwise the message to show, in which \r breaks the line. Nothing is
 * remembered between calls, so the caller passes in the neighbouring values a rule depends on.
 * Most results are plain return values, but the hourly wage functions and CheckOtherMedium change
 * the argument they are given.
 */
#include "params/company/ComputationParamChecks.h"

#include <cmath>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::params {

namespace {

std::string fixed(int decimals, double value) {
  return core::FormatRealFixed(0, decimals, false, value);
}

// Width is counted in characters, not bytes, so accented text lines up as well. Text already at
// the width or over it is returned whole, never cut.
std::string pad_left(std::string text, std::size_t width) {
  const std::size_t n = core::utf8_length(text);
  if (n < width) text.insert(0, width - n, ' ');
  return text;
}

// The percentage and union limits compare these rounded numbers, so a fraction can carry a value
// over a limit: 59.6 counts as 60 and 59.4 as 59.
long whole(double value) { return static_cast<long>(core::RoundHalfAwayToInt64(value)); }

const char* const kSickPayHead = "Náhrada za neschopnost nad rámec zákona\r";

// Both limits are tested on the rounded percentage: 100.4 passes as 100 and 100.6 is refused as
// 101. With lower_limit set, 0 is refused like any other value below 60; without it only the upper
// limit applies.
std::string sick_pay_limits(double percent, const char* row, bool lower_limit) {
  const long p = whole(percent);
  if (lower_limit && p < 60)
    return std::string(kSickPayHead) + row + "\rnesmí být menší než 60%";
  if (p > 100) return std::string(kSickPayHead) + row + "\rnesmí přesáhnout 100%";
  return {};
}

// Shared by the amount check and the percentage check, so the user reads the same text whichever
// of the two fields is being checked.
const char* const kBothDifficultEnvironment =
    "Alespoň jedna z hodnot musí být nulová\r\"Sazba za ztížené prostředí\" BUĎ Kč NEBO procenta";

}  // namespace

// ---- holiday -------------------------------------------------------------

double HolidayEntitlementForCategory(int category, double present) {
  switch (category) {
    case 0: return 20;
    case 1: return 40;
    // Category 2 has no fixed entitlement, so the value already present is handed back.
    case 2: return present;
    case 6:
    case 7: return 25;
    case 8: return 30;
    // Categories 3 to 5 and unknown ones end here, which makes 0 the only entitlement
    // CheckHolidayEntitlement accepts for them.
    default: return 0;
  }
}

bool HolidayEntitlementEditable(int category) { return category == 2; }

std::string CheckHolidayEntitlement(int category, double entitlement) {
  if (category == 2) {
    // Both ends are exclusive, and 25 and 30 are left out because they are the fixed values of
    // other categories: 22 or 26 passes, while 20, 25 and 40 are refused.
    if (entitlement > 20 && entitlement < 40 && entitlement != 25 && entitlement != 30) return {};
    return "Pro Kategorii dovolené: 2 nejsou povolené hodnoty ročního nároku: \rmenší nebo rovno "
           "20, 25, 30 nebo větší nebo rovno 40";
  }
  const double expected = HolidayEntitlementForCategory(category, entitlement);
  if (entitlement == expected) return {};
  return "Pro Kategorii dovolené: " + std::to_string(category) +
         " je povolená hodnota ročního nároku pouze: " +
         core::FormatRealFixed(4, 1, false, expected);
}

// Works in tenths: 2.5 gives 25, divisible by 5, and passes; 2.3 gives 23 and fails. The tolerance
// absorbs binary rounding noise, yet 2.55 gives 25.5 and is refused before the division.
bool IsWholeOrHalfDay(double value) {
  const double tenths = value * 10.0;
  const double rounded = std::round(tenths);
  if (std::fabs(tenths - rounded) > 1e-6) return false;
  return static_cast<long long>(rounded) % 5 == 0;
}

std::string HalfDaysMessage(std::string_view label, double value) {
  return std::string(label) + ": přípustné pouze celé dny nebo půlden\r\"" +
         pad_left(fixed(1, value), 10) + "\"";
}

bool SickDaysTypeCountsHours(int type) { return type > 2; }

// ---- minimum wages ---------------------------------------------------------

bool UpdateHourlyMinimumWages(HourlyMinimumWages& wages, int column, bool raise) {
  // Columns are numbered from 1 while the arrays start at 0. Any other number leaves the wages
  // untouched and reports no change.
  if (column < 1 || column > 4) return false;
  bool changed = false;
  // Only a value that really differs sets the flag, so the result tells the caller whether some
  // wage has changed. Setting a derived mark alone does not count.
  const auto set = [&](std::size_t c, double v) {
    if (wages.value[c] != v) {
      wages.value[c] = v;
      changed = true;
    }
  };
  const std::size_t edited = static_cast<std::size_t>(column - 1);
  // Raising comes before the derivation below, so the other columns are computed from the raised
  // first column and not from the entered one.
  if (raise && wages.value[edited] < kHourlyMinimumWage[edited])
    set(edited, kHourlyMinimumWage[edited]);
  if (column != 1) return changed;
  for (std::size_t c = 1; c < 4; ++c) {
    // A non-zero wage without the derived mark is taken as entered by hand and is kept. A zero one
    // is filled in and marked, so it follows the first column from then on.
    if (!wages.derived[c] && wages.value[c] != 0) continue;
    wages.derived[c] = true;
    // The first column is scaled from 40 weekly hours to the column's own. For instance, 100 at
    // 37.5 hours would give 106.666..., rounded to 106.7.
    double v = static_cast<double>(
        core::RoundExtended(1, static_cast<long double>(wages.value[0]) * 40.0L / kHourlyWeeklyHours[c]));
    if (raise && v < kHourlyMinimumWage[c]) v = kHourlyMinimumWage[c];
    set(c, v);
  }
  return changed;
}

// After this, non-zero wages count as entered by hand and no longer follow the first column; a
// zero wage is still derived at its next update.
void ClearDerivedMarks(HourlyMinimumWages& wages) { wages.derived = {}; }

double RaiseMonthlyMinimumWage(double value, double statutory, bool raise) {
  return raise && value < statutory ? statutory : value;
}

// ---- rates -----------------------------------------------------------------

std::string RateJoinLabel(double amount, double percent) {
  return amount != 0 && percent != 0 ? "min." : "nebo";
}

// Organisation types outside 1 to 3, zero and negative ones included, get the stricter 10 percent.
int DifficultEnvironmentMinimumPercent(int organisation_type) {
  return organisation_type >= 1 && organisation_type <= 3 ? 5 : 10;
}

std::string CheckDifficultEnvironmentAmount(double amount, double percent, int organisation_type,
                                            double hourly_minimum_40) {
  // Zero means the rate is not used, so it passes even when the percentage is filled. The clash is
  // reported only for a field that is itself non-zero.
  if (amount == 0) return {};
  if (percent != 0) return kBothDifficultEnvironment;
  const int p = DifficultEnvironmentMinimumPercent(organisation_type);
  // Rounded to two places like the amount it is compared with. With an hourly wage of 100 and
  // organisation type 1 the minimum is 5.00, and an amount of 4.996 still passes.
  const double minimum = core::RoundReal(2, hourly_minimum_40 / 100.0 * p);
  if (core::RoundReal(2, amount) >= minimum) return {};
  return "Sazba za ztížené prostředí může být BUĎ nulová NEBO >= " + fixed(2, minimum) + " Kč (" +
         std::to_string(p) + "% Minimální mzdy)";
}

std::string CheckDifficultEnvironmentPercent(double percent, double amount,
                                             int organisation_type) {
  if (percent == 0) return {};
  if (amount != 0) return kBothDifficultEnvironment;
  const long p = whole(percent);
  // The minimum percentage also selects the rule set: organisations with 10 have no upper limit
  // here, those with 5 are held to 15 at most.
  if (DifficultEnvironmentMinimumPercent(organisation_type) == 10) {
    if (p <= 9) return "Sazba za ztížené prostředí může být buď nulová nebo >= 10%";
    return {};
  }
  if (p >= 1 && p <= 4)
    return "Sazba za ztížené prostředí může být buď nulová nebo >= 5% (max 15%)";
  if (p >= 16) return "Maximální sazba za ztížené prostředí u nepodnikatelské spol. může max 15%";
  return {};
}

std::string CheckFirstDaysSickPay(double percent) {
  return sick_pay_limits(percent, "(První 3 pracovní dny nemoci)", false);
}

std::string CheckQuarantinePay(double percent) {
  return sick_pay_limits(percent, "(První 3 pracovní dny karantény)", true);
}

std::string CheckSickPayFromDay4(double percent) {
  return sick_pay_limits(percent, "(Pracovní neschopnost od 4. dne)", true);
}

std::string CheckUnionRate(double percent) {
  return percent == 0 ? "Není vyplněno procento sazby odborům" : std::string{};
}

std::string CheckUnionContributionLimits(double minimum, double maximum) {
  // Whole numbers are compared, so a minimum of 10.4 against a maximum of 10 is accepted.
  if (whole(minimum) > whole(maximum))
    return "Minimální příspěvěk odborům nemůže být větší než Maximální";
  return {};
}

// ---- other settings --------------------------------------------------------

std::string CheckReportPassword(std::string_view password) {
  const std::string bad = core::ListDisallowedPasswordChars(password);
  if (bad.empty()) return {};
  return "Heslo nesmí obsahovat znaky: " + bad + "\r";
}

std::string DefaultAccountingCategoryAbbreviation(int row) {
  static constexpr const char* kRows[] = {"THPr", "THPp", "Učni", "OSTr", "OSTp"};
  // Rows count from 1, and a row outside 1 to 5 gives an empty text. The order must match the
  // names in DefaultAccountingCategoryName, as both are looked up by the same row number.
  return row >= 1 && row <= 5 ? kRows[row - 1] : "";
}

std::string DefaultAccountingCategoryName(int row) {
  static constexpr const char* kRows[] = {"THP režijní", "THP provozní", "učeň", "dělník režijní",
                                          "dělník výrobní"};
  return row >= 1 && row <= 5 ? kRows[row - 1] : "";
}

// ---- identity and address --------------------------------------------------

bool TaxOfficeDicFromCompany(char tax_subject_type) {
  return tax_subject_type == 'F' || tax_subject_type == 'P';
}

std::string TaxOfficeDic(std::string_view company_dic) {
  const std::string dic = core::TrimSpaces(company_dic);
  // Two leading characters are cut off, whatever they are, so a shorter text would leave nothing:
  // "CZ12345678" gives "12345678" and "CZ" gives an empty string.
  if (core::utf8_length(dic) < 3) return {};
  return core::utf8_substr(dic, 2, std::string::npos);
}

std::string PostcodeForDisplay(std::string_view stored) {
  std::string text;
  for (char c : stored)
    if (c != ' ') text.push_back(c);
  // The postcode holds digits only; a shorter one gets the blank at its end.
  text.insert(std::min<std::size_t>(3, text.size()), 1, ' ');
  // Fills up to the six characters of the displayed form: "14900" already became "149 00", while
  // "149" became "149 " and gets its two zeros here.
  if (text.size() < 6) text.append(6 - text.size(), '0');
  return text;
}

std::string PostcodeForStore(std::string_view shown) {
  std::string text(shown.substr(0, std::min<std::size_t>(6, shown.size())));
  // Removes the fourth character without looking at it, so the argument must be in the displayed
  // form: "149 00" is stored as "14900".
  if (text.size() >= 4) text.erase(3, 1);
  return text;
}

// The "--" exists on the screen only; Lau1ForStore turns it back into the empty string, so the
// pair must keep using the same mark.
std::string Lau1ForDisplay(std::string_view stored) {
  return stored.empty() ? std::string("--") : std::string(stored);
}

std::string Lau1ForStore(std::string_view shown) {
  return shown == "--" ? std::string{} : std::string(shown);
}

std::string CheckRepresentativeCode(char type, std::string_view code, bool after_computation) {
  // Once the computation has run, no combination of type and code is reported any more.
  if (after_computation) return {};
  if (type == 'F' && code == "4c")
    return "Máte vyplněn Typ zástupce: Fyzická osoba (záložka Zpracovatelé)\ra Kód zástupce "
           "nemůže být 4c-Právnická osoba vykonávající daňové poradenství";
  if (type == 'P' && code == "1")
    return "Máte vyplněn Typ zástupce: Právnická osoba (záložka Zpracovatelé)\ra Kód zástupce "
           "nemůže být 1-Zákonný zástupce";
  if (type == 'P' && code == "4b")
    return "Máte vyplněn Typ zástupce: Právnická osoba (záložka Zpracovatelé)\ra Kód zástupce "
           "nemůže být 4b-Fyzická osoba daňový poradce nebo advokát";
  return {};
}

// The folder is rewritten in place, even when the check then fails: "F" becomes "F:\" and
// "E:\firma1" gets its closing backslash.
std::string CheckOtherMedium(std::string& folder) {
  folder = core::TrimSpaces(folder);
  if (folder.empty()) return "Máte zvoleno používání jiného média a nemáte je zadáno";
  if (core::utf8_length(folder) == 1) folder += ":";
  // Reading the last character is valid only because the empty text has already returned above.
  if (folder.back() != '\\') folder += "\\";
  if (folder.size() < 2 || folder[1] != ':')
    return "Pole Jiné médium není správně zadáno. Musí začínat diskem\rNapř. F:\\ nebo "
           "E:\\firma1 apod.";
  return {};
}

}  // namespace pel::params
