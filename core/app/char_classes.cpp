/*
 * Classifies single code points, by range for ASCII and by search in two fixed strings for
 * accented letters. The wider classes are unions of the narrower ones, and the locale plays no
 * part.
 */
#include "core/app/char_classes.h"

#include <string_view>

namespace pel::core {
namespace {

// The U prefix makes each letter one element, so find compares whole characters; their order does
// not matter.
constexpr std::u32string_view kAccentedLower = U"šťžşľáäćčéěíďňóôöřůúüý";
constexpr std::u32string_view kAccentedUpper = U"ŠŤŽŞĽÁÄĆČÉĚÍĎŇÓÔÖŘŮÚÜÝ";

}  // namespace

bool IsDigitClass(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLowerClass(char32_t c) { return c >= U'a' && c <= U'z'; }
bool IsUpperClass(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool IsLetterClass(char32_t c) { return IsLowerClass(c) || IsUpperClass(c); }
bool IsAccentedLower(char32_t c) { return kAccentedLower.find(c) != std::u32string_view::npos; }
bool IsAccentedUpper(char32_t c) { return kAccentedUpper.find(c) != std::u32string_view::npos; }
bool IsAccentedLetter(char32_t c) { return IsAccentedLower(c) || IsAccentedUpper(c); }

bool IsNameTextChar(char32_t c) {
  return c == U' ' || c == U'\'' || c == U',' || c == U'-' || c == U'.' || IsDigitClass(c) ||
         IsLetterClass(c) || IsAccentedLetter(c);
}

}  // namespace pel::core
