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

std::string FormatAmountText(double value, int decimals) {
  return InsertThousandsSpaces(FormatRealFixed(0, decimals, true, value));
}

bool ParseAmountText(std::string_view text, double& value) {
  std::string t;
  for (char c : TrimSpaces(text)) {
    if (c == ' ') continue;
    t += c == ',' ? '.' : c;
  }
  if (t.empty()) return false;
  int code = 0;
  try {
    const double v = ValDouble(t, code);
    if (code != 0) return false;
    value = v;
    return true;
  } catch (const RangeError&) {
    return false;
  }
}

std::string FormatShortDate(TYPDATUM date) { return DateToDotText(date); }

bool ParseShortDate(std::string_view text, TYPDATUM& date) {
  const std::string t = TrimSpaces(text);
  if (t.size() != 10 || t[2] != '.' || t[5] != '.') return false;
  return DotTextToDate(t, false, date);
}

}  // namespace pel::core
