#pragma once
// The number and date formats the whole program relies on, whatever the
// machine's regional settings: dates "dd.MM.yyyy" with "." between the
// parts, a decimal comma and a blank between thousands. Set once at start
// (InitProgramFormats) and never taken over from the system.

#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"

namespace pel::core {

struct TProgramFormats {
  char date_separator = '.';
  std::string short_date_format = "dd.MM.yyyy";
  char decimal_separator = ',';
  char thousand_separator = ' ';
};

[[nodiscard]] const TProgramFormats& ProgramFormats();
// Puts the formats in place (the program's decimal separator included).
void InitProgramFormats();

// "31.12.2026"; the empty date as "00.00.0000".
[[nodiscard]] std::string FormatShortDate(TYPDATUM date);
// Reads "31.12.2026" (day and month with two digits).
[[nodiscard]] bool ParseShortDate(std::string_view text, TYPDATUM& date);

}  // namespace pel::core
