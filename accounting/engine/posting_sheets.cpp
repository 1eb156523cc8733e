/*
 * Builds the fixed-width columns and page starts of character-mode sheets and saves the finished
 * lines. Text is measured and cut as UTF-8 characters, so columns stay aligned with accented
 * letters, and it is converted to Kamenický only in SaveSheet.
 */
#include "accounting/engine/posting_sheets.h"

#include <cstdlib>

#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/text_helpers.h"
#include "core/codepages/code_pages.h"

namespace pel::accounting {

// The line counter and the first-page mark stay unchanged here. The page number has 8 bits, so 255
// is followed by 0.
void SheetState::StartPage() {
  ++page;
  if (!first_page) Add(std::string(kFormFeedLine));
}

std::size_t TextWidth(std::string_view text) {
  std::size_t n = 0;
  // Continuation bytes (binary 10xxxxxx) are not counted: "Kč" has three bytes but width 2.
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

namespace {
// The first `width` characters of a UTF-8 text.
std::string CutText(std::string_view text, std::size_t width) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // The cut falls on the lead byte of the first character that no longer fits, so a multi-byte
      // letter is never split.
      if (chars == width) return std::string(text.substr(0, i));
      ++chars;
    }
  }
  return std::string(text);
}
}  // namespace

std::string SheetNumber(std::int64_t value, int width) { return IntToStrWidthBlankZero(value, width); }

std::string SheetAccount(std::int64_t value, int width) {
  return SheetLeft(TrimLeadingSpaces(SheetNumber(value, width)), width);
}

std::string SheetRight(std::string_view text, int width) {
  const std::string cut = CutText(text, static_cast<std::size_t>(width));
  return Spaces(width - static_cast<int>(TextWidth(cut))) + cut;
}

std::string SheetLeft(std::string_view text, int width) {
  const std::string cut = CutText(text, static_cast<std::size_t>(width));
  return cut + Spaces(width - static_cast<int>(TextWidth(cut)));
}

std::string SheetSign(std::int64_t value) { return value < 0 ? "-" : " "; }

std::string SheetAmount(std::int64_t value, int width) {
  // The sign adds a column: -120 in width 6 gives "   120-", seven characters.
  return SheetNumber(std::llabs(value), width) + SheetSign(value);
}

std::string SheetHours(std::int64_t hundredths) {
  // The half is added to the magnitude because integer division truncates toward zero: 150 gives
  // 2, 149 gives 1 and -150 gives -2.
  const std::int64_t whole = hundredths >= 0 ? (hundredths + 50) / 100 : -((-hundredths + 50) / 100);
  return SheetNumber(whole, 6);
}

bool SaveSheet(const std::vector<std::string>& lines, const std::string& path, int format_number,
               MessageLines& messages) {
  if (lines.empty()) return true;
  std::vector<std::string> stored;
  stored.reserve(lines.size());
  for (const std::string& line : lines) stored.push_back(core::FromUtf8(core::CodeTable::Kamenicky, line));
  return SaveAccountingTextFile(&stored, path, format_number, messages);
}

}  // namespace pel::accounting
