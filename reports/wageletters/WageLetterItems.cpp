/*
 * Carries a wage assessment letter between its record and the screens, either as single items in
 * text form, found by code, or as a whole form in TLetterValues. LetterValuesOf fills the form,
 * LetterValuesProblem checks it and StoreLetterValues writes it back. The check has to come before
 * the store, because the store narrows the pay day, the amount position and the logo to a byte
 * without looking at their range.
 */
#include "reports/wageletters/WageLetterItems.h"

#include "core/dates/S_DATETEXT.h"
#include "core/text/utf8.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/wageassessment/WageAssessmentLetters.h"

namespace pel::reports::wageletters {

namespace {

std::string WageLetterItemsDateText(core::TYPDATUM d) { return d.ROK == 0 ? std::string() : core::DateToDotText(d); }

bool IsMasterCode(int code) {
  switch (code) {
    case 1: case 2: case 4: case 6: case 17: case 18: case 19: case 46: case 47: case 402: case 2992: case 2994:
    case 2999:
      return true;
    default:
      return false;
  }
}

}  // namespace

const std::array<const char*, 5>& LetterLogos() {
  static const std::array<const char*, 5> logos = {"Bez loga", "Logo Velmira", "Logo EU", "Logo Velmira Lid",
                                                   "Logo EU Dotace 17"};
  return logos;
}

std::optional<std::string> LetterItemText(const payrolldata::Type_MzdVym_obj& l, int code) {
  if (IsMasterCode(code)) {
    master::Type_Kmen_obj* m = l.GetLinkedRecord();
    return m == nullptr ? std::string() : m->ItemTextByCode(code, 0);
  }
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  // Each block of five codes maps onto the record's numbers 1 to 5: 10156 reads Amount(3), 10159
  // reads Text(1) and 10168 reads Option(5).
  if (code >= 10154 && code <= 10158) return std::to_string(l.Amount(code - 10153));
  if (code >= 10159 && code <= 10163) return l.Text(code - 10158);
  if (code >= 10164 && code <= 10168) return flag(l.Option(code - 10163));
  switch (code) {
    case 10151: return std::to_string(l.EmployeeId());
    case 10152: return std::to_string(l.Logo());
    case 10153: return std::to_string(l.BaseWage());
    case 10169: return WageLetterItemsDateText(l.LetterDate());
    case 10170: return WageLetterItemsDateText(l.ValidFrom());
    case 10171: return std::to_string(l.PayDay());
    case 10172: return std::to_string(l.AmountPosition());
    case 10173: return flag(l.PowerOfAttorney());
    default: return std::nullopt;
  }
}

TLetterValues LetterValuesOf(const payrolldata::Type_MzdVym_obj& l) {
  TLetterValues v;
  v.logo = l.Logo();
  v.base_wage = l.BaseWage();
  for (int n = 1; n <= 5; ++n) {
    // The record numbers its rows from 1, the form's arrays from 0.
    const auto i = static_cast<std::size_t>(n - 1);
    v.amounts[i] = l.Amount(n);
    v.texts[i] = l.Text(n);
    v.rows_used[i] = l.Option(n);
  }
  v.letter_date = l.LetterDate();
  v.valid_from = l.ValidFrom();
  v.pay_day = l.PayDay();
  v.amount_position = l.AmountPosition();
  v.power_of_attorney = l.PowerOfAttorney();
  return v;
}

std::string LetterValuesProblem(const TLetterValues& v) {
  if (v.pay_day < 0 || v.pay_day > 31) return "Výplata do dne musí být den v měsíci (1 - 31).";
  if (v.amount_position < 0 || v.amount_position > 255) return "Pozice částek musí být v milimetrech (0 - 255).";
  // The logo is an index into LetterLogos(), so 0 to 4 pass, and 0 is the entry for no logo.
  if (v.logo < 0 || v.logo >= static_cast<int>(LetterLogos().size())) return "Neznámé logo firmy.";
  return {};
}

void StoreLetterValues(payrolldata::Type_MzdVym_obj& l, const TLetterValues& v, bool parameter_letter,
                       int customer_variant) {
  l.SetBaseWage(v.base_wage);
  for (int n = 1; n <= 5; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    l.SetAmount(n, v.amounts[i]);
    // The limit counts characters, not bytes, so an accented letter of two UTF-8 bytes takes one
    // of the 50 places.
    l.SetText(n, core::utf8_substr(v.texts[i], 0, 50));
    if (parameter_letter) l.SetOption(n, v.rows_used[i]);
  }
  l.SetLetterDate(v.letter_date);
  l.SetValidFrom(v.valid_from);
  l.SetPayDay(static_cast<std::uint8_t>(v.pay_day));
  if (parameter_letter) {
    l.SetAmountPosition(static_cast<std::uint8_t>(v.amount_position));
    // Outside the logo variant the parameter letter stores false here, whatever the form holds.
    l.SetPowerOfAttorney(customer_variant == kLogoVariant && v.power_of_attorney);
  }
  // There are three outcomes: another variant stores 0, the parameter letter of the logo variant
  // takes the form's logo, and any other letter of that variant keeps the logo it already has.
  if (customer_variant != kLogoVariant) l.SetLogo(0);
  else if (parameter_letter) l.SetLogo(static_cast<std::uint8_t>(v.logo));
}

}  // namespace pel::reports::wageletters
