#pragma once
// Small text helpers shared by the start unit's sources (not part of its API).

#include <string>
#include <string_view>

namespace pel::base::detail {

// The number in decimal, padded on the left with zeros to the width.
std::string Pad0(long long value, int width);
std::string Dec(long long value);
std::string UpperAscii(std::string_view s);
std::string EnsureSlash(std::string s);

// Reads a number by the start code's rules: leading blanks, a sign, a "$" or
// "0x" hexadecimal prefix, digits up to the first character that is not one.
struct ValResult {
  long long value = 0;
  bool error = false;  // empty text or a character that did not fit
};
ValResult ValInt(std::string_view text);

// True when the path (native) names an existing file or folder, letter case aside.
bool PathExists(const std::string& path);
bool FolderExists(const std::string& path);

void ShowMessage(const char* caption, const std::string& text);

}  // namespace pel::base::detail
