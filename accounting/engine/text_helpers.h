#pragma once
// The small text helpers that every posting step and output of the
// accounting run shares for building fixed-width fields, and the saving of
// the run's text reports. Numbers are formatted by the helpers themselves,
// never through the process locale.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::accounting {

class MessageLines;

// Spaces become '0'; a '-' anywhere becomes '0' and the first character
// becomes '-' (" -12" gives "-012").
[[nodiscard]] std::string ZeroPadSignedText(std::string_view text);
[[nodiscard]] std::string RepeatChar(char c, int n);
[[nodiscard]] std::string Spaces(int n);
// Trimmed, inner spaces read as '0'; 0 for anything that is not a number.
[[nodiscard]] std::int64_t TextToIntSpacesAsZeros(std::string_view text);
// Fixed-point text with the decimals given, right-aligned in at least width.
[[nodiscard]] std::string FloatToStrWidthDecimals(double value, int width, int decimals);
// The number right-aligned in at least width; width spaces for 0.
[[nodiscard]] std::string IntToStrWidthBlankZero(std::int64_t value, int width);
// The number right-aligned in width - 1 with `c` inserted before the
// character at the 1-based position (appended when past the end); width
// spaces for 0.
[[nodiscard]] std::string IntToStrWidthInsertChar(std::int64_t value, int width, char c, int position);
// The number right-aligned with spaces in at least width (wider numbers keep
// every digit).
[[nodiscard]] std::string IntRight(std::int64_t value, int width);
[[nodiscard]] std::string PadRightZeros(std::string_view text, int n);
[[nodiscard]] std::string TrimLeadingSpaces(std::string_view text);
// Every line converted between the suite's code tables (core::CodeTable numbers).
void ConvertStringListCodePage(std::vector<std::string>& lines, int to, int from);

// Whether a saved report of this name is scrambled before it is written.
[[nodiscard]] bool ScramblesAccountingTextFile(std::string_view path, int format_number);

// Saves the lines (CR LF after each) in place of the file in one step. The
// run's report names are scrambled first (see ScramblesAccountingTextFile).
// A failure to write adds "Chyba přístupu k souboru " + the path in red to the
// messages and gives false; no list gives false. Never throws.
bool SaveAccountingTextFile(const std::vector<std::string>* lines, const std::string& path, int format_number,
                            MessageLines& messages);

}  // namespace pel::accounting
