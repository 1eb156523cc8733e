/*
 * Drops the blanks and upper-cases the rest, refuses a wrong length or head, then walks the
 * characters from the fifth round to the fourth and keeps just the remainder modulo 97.
 */
#include "core/text/iban.h"

#include <cctype>
#include <string>

namespace pel::core {

bool IsValidIban(std::string_view iban) {
  std::string text;
  for (const char c : iban)
    if (c != ' ') text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (text.size() < 15 || text.size() > 34) return false;
  const auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!letter(text[0]) || !letter(text[1]) || !digit(text[2]) || !digit(text[3])) return false;
  // The country and the check digits go to the end; letters count 10 to 35.
  int remainder = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[(i + 4) % text.size()];
    if (digit(c)) {
      remainder = (remainder * 10 + (c - '0')) % 97;
    } else if (letter(c)) {
      // A letter adds two decimal digits, hence the 100; at most 96 * 100 + 35 = 9635.
      remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
    } else {
      return false;
    }
  }
  return remainder == 1;
}

}  // namespace pel::core
