/*
 * Stateless conversions from notice texts and dates to the plain values of a filing; the number
 * readers share one strict integer parser and answer 0 for text they cannot read.
 */
#include "filings/foreigners/ForeignerValues.h"

#include <charconv>
#include <cstdio>

#include "core/text/S_STR.h"

namespace pel::filings::foreigners {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The whole text as a 32-bit integer with an optional sign.
bool WholeInteger(std::string_view s, std::int32_t& out) {
  if (s.empty()) return false;
  const char* first = s.data();
  // from_chars accepts a minus but no plus, so the plus is stepped over here.
  if (*first == '+') ++first;
  const char* last = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  // Trailing characters fail the parse: "12a" is no integer.
  return ec == std::errc() && ptr == last;
}

}  // namespace

std::string XmlDate(core::TYPDATUM d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", static_cast<unsigned>(d.ROK), static_cast<unsigned>(d.MES),
                static_cast<unsigned>(d.DEN));
  return buf;
}

std::string WithoutSpaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

std::int32_t OrientationValue(std::string_view text) {
  const std::string s = WithoutSpaces(text);
  std::int32_t whole = 0;
  if (WholeInteger(s, whole)) return whole;
  // Otherwise the digits are joined across other characters: "12a" gives 12, "3b4" gives 34. The
  // 64-bit total is checked after each digit, so it cannot overflow.
  std::int64_t n = 0;
  for (char c : s) {
    if (!IsDigit(c)) continue;
    n = n * 10 + (c - '0');
    if (n > INT32_MAX) return 0;  // a run of digits no address carries
  }
  return static_cast<std::int32_t>(n);
}

std::string OrientationLetter(std::string_view text) {
  const std::string s = WithoutSpaces(text);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (IsDigit(static_cast<char>(c))) continue;
    if (c < 0x80) return std::string(1, static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
    // A letter beyond ASCII: its whole UTF-8 sequence.
    std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // substr stops at the end of the text if the sequence is cut short.
    return s.substr(i, len);
  }
  return {};
}

std::int32_t HouseNumber(std::string_view text) {
  std::int32_t n = 0;
  // Stricter than OrientationValue: "12a" gives 0 here.
  return WholeInteger(core::TrimSpaces(text), n) ? n : 0;
}

// The explicit length keeps the NUL; a bare literal would compare as empty.
bool IsEducationGiven(std::string_view code) { return !code.empty() && code != "-" && code != std::string_view("\0", 1); }

std::string PlainFileNamePart(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Unsigned, so UTF-8 bytes from 0x80 up don't count as control characters.
    const auto u = static_cast<unsigned char>(c);
    const bool refused = u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                         c == '<' || c == '>' || c == '|';
    out += refused ? '_' : c;
  }
  return out;
}

}  // namespace pel::filings::foreigners
