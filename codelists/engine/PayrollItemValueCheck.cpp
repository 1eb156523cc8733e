/*
 * Judges a typed value by its data type code and returns acceptance or a refusal text.
 * DecimalPlacesOfType picks the branch: a negative result leads to the length check, any other to
 * the number check, where form, decimal places and maximum are tested in that order. The first
 * failed test decides the message.
 */
#include "codelists/engine/PayrollItemValueCheck.h"

#include <charconv>
#include <string>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::codelists {

namespace {

// Optional sign, digits, at most one decimal comma: nothing else converts.
bool ParseNumber(const std::string& text, bool integer, double& out) {
  std::string s = text;
  std::size_t digits = 0, commas = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == ',') {
      if (integer || ++commas > 1) return false;
      // std::from_chars knows only the point as decimal separator and accepts no plus sign, hence
      // this replacement and the removal of "+" below.
      s[i] = '.';
    } else if ((c == '-' || c == '+') && i == 0) {
    } else {
      return false;
    }
  }
  // Refuses texts such as "-" or ",", which pass the character loop without a digit.
  if (digits == 0) return false;
  if (s[0] == '+') s.erase(0, 1);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

int DecimalPlacesOfType(int t) {
  switch (t) {
    case 0: case 3: case 6: case 10: return 0;
    case 1: case 4: case 7: case 23: return 1;
    case 2: case 5: case 8: case 11: return 2;
    case 16: return 3;
    case 9: case 17: return 4;
    default: return -1;
  }
}

TItemValueCheck CheckNewItemValue(std::string_view value, int type_code, int max_length, double maximum) {
  const std::string text = core::TrimSpaces(value);
  const int decimals = DecimalPlacesOfType(type_code);
  if (decimals < 0) {
    if (static_cast<int>(core::utf8_length(text)) > max_length)
      return {false, "Nová hodnota položky je příliš dlouhá,\n\rmaximální počet znaků je  " + std::to_string(max_length)};
    return {};
  }
  // Accepted before parsing, because ParseNumber would refuse an empty text or a lone separator
  // for having no digit.
  if (text.empty() || text == "." || text == "," || text == "0") return {};
  std::string number = text;
  for (char& c : number) {
    // "1.5" and "1,5" become the same text, while "1.234,5" ends with two commas and is refused.
    if (c == '.') c = ',';
  }
  double v = 0;
  if (!ParseNumber(number, decimals == 0, v))
    return {false, decimals == 0 ? "Nová hodnota položky musí být celé číslo." : "Nová hodnota položky musí být číslo."};
  if (const std::size_t comma = number.find(','); comma != std::string::npos) {
    // Typed places count, trailing zeros included: "1,250" has 5 - 1 - 1 = 3 and is refused where
    // 2 are allowed.
    if (static_cast<int>(number.size() - comma - 1) > decimals) {
      return {false, decimals == 1 ? std::string("Nová hodnota položky může mít maximálně 1 desetinné místo.")
                                   : "Nová hodnota položky může být maximálně na" + std::to_string(decimals) +
                                         " desetinná místa."};
    }
  }
  if (maximum > 0 && v > maximum)
    return {false, "Nová hodnota položky nesmí být větší než " + core::FormatRealFixed(11, decimals, true, maximum)};
  return {};
}

}  // namespace pel::codelists
