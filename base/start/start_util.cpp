#include "base/start/start_util.h"

#include <filesystem>
#include <system_error>

#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"

namespace pel::base::detail {

std::string Pad0(long long value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string Dec(long long value) { return std::to_string(value); }

std::string UpperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

std::string EnsureSlash(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

ValResult ValInt(std::string_view s) {
  ValResult r;
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  const std::size_t first_digit = i;
  long long v = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) break;
    if (v < 100000000000LL) v = v * base + d;
  }
  r.value = negative ? -v : v;
  r.error = i == first_digit || i < s.size();
  return r;
}

bool PathExists(const std::string& path) {
  return !path.empty() && platform::find_existing_case_insensitive(path).has_value();
}

bool FolderExists(const std::string& path) {
  auto found = platform::find_existing_case_insensitive(path);
  std::error_code ec;
  return found && std::filesystem::is_directory(*found, ec);
}

void ShowMessage(const char* caption, const std::string& text) {
  const std::string_view c(caption);
  const char kind = (c == "Info") ? 'I' : 'E';
  platform::show_message(caption, text, kind);
}

}  // namespace pel::base::detail
