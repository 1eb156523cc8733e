/*
 * Keeps one shared set of formats, built on first use, and converts dates to and from dotted text.
 */
#include "core/app/program_settings.h"

#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"

namespace pel::core {

const TProgramFormats& ProgramFormats() {
  static const TProgramFormats formats;
  return formats;
}

void InitProgramFormats() { SetDecimalSeparator(ProgramFormats().decimal_separator); }

std::string FormatShortDate(TYPDATUM date) { return DateToDotText(date); }

bool ParseShortDate(std::string_view text, TYPDATUM& date) {
  const std::string t = TrimSpaces(text);
  // The length is tested before t[2] and t[5] are read; "1.2.2024" has 8 characters and is refused
  // here.
  if (t.size() != 10 || t[2] != '.' || t[5] != '.') return false;
  return DotTextToDate(t, false, date);
}

}  // namespace pel::core
