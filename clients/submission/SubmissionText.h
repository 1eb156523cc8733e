#pragma once
// The plain-ASCII text steps the submission files need: their tags, codes
// and names of kinds are ASCII, whatever the values between them hold.

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>

namespace pel::clients::submission {

// Without the white space (blanks, tabs, line ends) at either end.
inline std::string TrimWhiteSpace(std::string_view text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(text.begin(), text.end(), blank);
  auto end = std::find_if_not(text.rbegin(), std::make_reverse_iterator(begin), blank).base();
  return std::string(begin, end);
}

// The ASCII letters in upper case, every other byte as it is.
inline std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

}  // namespace pel::clients::submission
