#pragma once
// The character classes the whole program checks typed text against: digits,
// ASCII letters, the Czech and Slovak accented letters of
// the single-byte code page, and the characters allowed in names and texts.
// Characters are Unicode code points (texts are UTF-8 in memory).

namespace pel::core {

[[nodiscard]] bool IsDigitClass(char32_t c);        // 0-9
[[nodiscard]] bool IsLowerClass(char32_t c);        // a-z
[[nodiscard]] bool IsUpperClass(char32_t c);        // A-Z
[[nodiscard]] bool IsLetterClass(char32_t c);       // a-z, A-Z
[[nodiscard]] bool IsAccentedLower(char32_t c);     // š ť ž ş ľ á ä ć č é ě í ď ň ó ô ö ř ů ú ü ý
[[nodiscard]] bool IsAccentedUpper(char32_t c);     // their capitals
[[nodiscard]] bool IsAccentedLetter(char32_t c);
// Blank, apostrophe, comma, hyphen, full stop, digits, letters, accented
// letters.
[[nodiscard]] bool IsNameTextChar(char32_t c);

}  // namespace pel::core
