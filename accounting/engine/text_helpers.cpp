/*
 * Builds the fixed-width text fields of the accounting run and writes its text reports to disk.
 * The number formatters turn a value into digits and pad on the left through Spaces and
 * RepeatChar; a field that is too narrow grows instead of losing digits. Saving works on a copy of
 * the lines: the file name and format decide on scrambling, line ends are added, and the bytes
 * replace the file in one step. The functions share no state, and a failed write is reported
 * through the caller's messages.
 */
#include "accounting/engine/text_helpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "accounting/engine/message_lines.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"

namespace pel::accounting {

// The length never changes. The sign overwrites the first character, so that position has to hold
// a blank, a zero or the sign itself, or a digit is lost.
std::string ZeroPadSignedText(std::string_view text) {
  std::string s(text);
  bool minus = false;
  for (char& c : s) {
    if (c == ' ') c = '0';
    if (c == '-') {
      c = '0';
      minus = true;
    }
  }
  if (minus && !s.empty()) s[0] = '-';
  return s;
}

// Zero and negative counts give an empty string. The padding helpers rely on this when they pass
// width minus length without checking it.
std::string RepeatChar(char c, int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), c) : std::string(); }
std::string Spaces(int n) { return RepeatChar(' ', n); }

// Only the outer blanks are trimmed, so " 1 2 " is read as 102.
std::int64_t TextToIntSpacesAsZeros(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  const auto last = text.find_last_not_of(' ');
  std::string s(text.substr(first, last - first + 1));
  std::replace(s.begin(), s.end(), ' ', '0');
  std::int64_t value = 0;
  const char* begin = s.data();
  // std::from_chars accepts a leading minus but no plus, so the plus is stepped over.
  if (!s.empty() && s[0] == '+') ++begin;
  const auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value);
  // The whole text must be consumed: "12a" gives 0, and so does a number too big for 64 bits. A
  // caller cannot tell these from a real zero.
  if (ec != std::errc() || end != s.data() + s.size()) return 0;
  return value;
}

std::string IntRight(std::int64_t value, int width) {
  const std::string digits = std::to_string(value);
  return Spaces(width - static_cast<int>(digits.size())) + digits;
}

std::string FloatToStrWidthDecimals(double value, int width, int decimals) {
  std::array<char, 64> buffer{};
  // Text that does not fit the 64 characters makes to_chars fail, and the field then shows "0".
  // Negative decimals count as none.
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, std::max(decimals, 0));
  const std::string digits = ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
  return Spaces(width - static_cast<int>(digits.size())) + digits;
}

std::string IntToStrWidthBlankZero(std::int64_t value, int width) {
  return value == 0 ? Spaces(width) : IntRight(value, width);
}

std::string IntToStrWidthInsertChar(std::int64_t value, int width, char c, int position) {
  if (value == 0) return Spaces(width);
  // One column is kept free for the inserted character. For 1234, width 6, '.' and position 3, "
  // 1234" becomes " 1.234".
  std::string s = IntRight(value, width - 1);
  const std::size_t at = position < 1 ? 0 : std::min(static_cast<std::size_t>(position - 1), s.size());
  s.insert(at, 1, c);
  return s;
}

std::string PadRightZeros(std::string_view text, int n) {
  return std::string(text) + RepeatChar('0', n - static_cast<int>(text.size()));
}

std::string TrimLeadingSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// The target comes before the source here, while core::ConvertCodePage takes the source first.
void ConvertStringListCodePage(std::vector<std::string>& lines, int to, int from) {
  for (std::string& line : lines) line = core::ConvertCodePage(line, from, to);
}

namespace {
// Both kinds of slash end the directory part, and upper case makes the later name comparisons
// independent of case.
std::string BaseNameUpper(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}
bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
}  // namespace

bool ScramblesAccountingTextFile(std::string_view path, int format_number) {
  const std::string name = BaseNameUpper(path);
  if (EndsWith(name, ".XML")) return false;
  static constexpr std::array<std::string_view, 6> kReports = {"MZ_UCERR.SES", "MZ_UCETS.SES", "MZ_UCETM.SES",
                                                               "MZ_UCETH.SES", "MZ_UCETP.SES", "MZ_UCETU.SES"};
  if (std::find(kReports.begin(), kReports.end(), name) != kReports.end()) return true;
  if (name == "MZ_UCETN.TXT") {
    // MZ_UCETN.TXT stays plain in these formats: 23 or 45 gives false, 12 gives true.
    const bool plain = format_number == 20 || format_number == 23 || format_number == 28 || format_number == 29 ||
                       (format_number >= 40 && format_number <= 49);
    return !plain;
  }
  return false;
}

bool SaveAccountingTextFile(const std::vector<std::string>* lines, const std::string& path, int format_number,
                            MessageLines& messages) {
  // A null list returns without adding a message, unlike a failed write.
  if (!lines) return false;
  try {
    std::vector<std::string> out = *lines;
    // Scrambling touches only the copy, so the caller's lines stay readable. It runs before CR LF
    // is added, which leaves the line ends plain.
    if (ScramblesAccountingTextFile(path, format_number)) core::ScrambleStringList(&out);
    std::vector<std::uint8_t> bytes;
    for (const std::string& line : out) {
      bytes.insert(bytes.end(), line.begin(), line.end());
      bytes.push_back('\r');
      bytes.push_back('\n');
    }
    if (::platform::write_file_atomically(path, bytes)) return true;
  } catch (const std::exception&) {
    // A report that cannot be written is told like any other write failure.
  }
  messages.Add("Chyba přístupu k souboru " + path, LineStyle::Error);
  return false;
}

}  // namespace pel::accounting
