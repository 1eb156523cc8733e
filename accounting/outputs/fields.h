#pragma once
// The field forms of the output layouts, on stored bytes (one byte a
// character). Numbers never go through the process locale.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "accounting/engine/text_helpers.h"
#include "core/codepages/code_pages.h"

namespace pel::accounting::outputs::fields {

// Right-aligned with spaces in at least n (never cut).
inline std::string R(std::int64_t v, int n) { return IntRight(v, n); }
// As R, n spaces for 0.
inline std::string B(std::int64_t v, int n) { return IntToStrWidthBlankZero(v, n); }
// R with the spaces as zeros, a minus sign first.
inline std::string Z(std::int64_t v, int n) { return ZeroPadSignedText(IntRight(v, n)); }
inline std::string D(std::int64_t v) { return std::to_string(v); }
inline std::string S(int n) { return Spaces(n); }

inline std::string T(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}
inline std::string TL(std::string_view s) { return TrimLeadingSpaces(s); }

// Padded on the right to n and cut to n.
inline std::string L(std::string_view s, int n, char fill = ' ') {
  std::string out(s.substr(0, n < 0 ? 0 : static_cast<std::size_t>(n)));
  out.append(static_cast<std::size_t>(n) - out.size(), fill);
  return out;
}
// Padded on the left to n and cut to n (the left part kept).
inline std::string P(std::string_view s, int n, char fill = ' ') {
  std::string out(s);
  if (static_cast<int>(out.size()) < n) out.insert(0, static_cast<std::size_t>(n) - out.size(), fill);
  return out.substr(0, static_cast<std::size_t>(n));
}
// Characters from the 1-based position, at most count.
inline std::string Mid(std::string_view s, int from, int count) {
  if (from < 1 || static_cast<std::size_t>(from) > s.size()) return {};
  return std::string(s.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(count)));
}
inline std::string Cp(std::string_view s, int from, int to) { return core::ConvertCodePage(s, from, to); }
// Trimmed text as an integer, 0 for anything that is no number.
std::int64_t TextAsNumber(std::string_view s);
// dd, mm: two digits with a leading zero.
inline std::string Two(std::int64_t v) { return Z(v, 2); }
int DaysInMonth(int year, int month);

inline std::string W1250(std::string_view utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }
// A text of a posting (Windows-1250) in UTF-8, as the XML writer takes it.
inline std::string U(std::string_view w1250) { return core::ToUtf8(core::CodeTable::Windows1250, w1250); }
template <typename List>
std::string Joined(const List& fields, std::string_view separator) {
  std::string line;
  bool first = true;
  for (const auto& f : fields) {
    if (!first) line += separator;
    line += f;
    first = false;
  }
  return line;
}
inline std::string Joined(std::initializer_list<std::string> fields, std::string_view separator) {
  return Joined<std::initializer_list<std::string>>(fields, separator);
}
inline constexpr int kPcLatin2 = 1;
inline constexpr int kKamenicky = 2;
inline constexpr int kWindows1250 = 4;

}  // namespace pel::accounting::outputs::fields
