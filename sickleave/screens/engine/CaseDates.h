#pragma once
// The checks of the three dates the common frame of a case lets the user
// correct: the start and end of the incapacity and the last day worked.
// Dates compare as dates; the empty date counts as not given.

#include <cstdint>
#include <string>

#include "core/dates/S_DATE.h"

namespace pel::sickleave::screens {

enum class TCaseDate : std::uint8_t { Start, End, LastWorked };

// How the entry check treats a date: unchecked, or required and/or not
// after today. `by_hand` is a creation way of a hand-made record (1, 4, 5).
struct TCaseDateRule {
  bool checked = true;
  bool required = false;
  bool not_after_today = false;
};
[[nodiscard]] TCaseDateRule CaseDateEntryRule(TCaseDate date, bool by_hand, int benefit_kind);
[[nodiscard]] constexpr bool IsHandMadeOrigin(int origin) { return origin == 1 || origin == 4 || origin == 5; }

struct TCaseDateVerdict {
  bool accepted = true;
  std::string message;  // caption "Chyba"
  TCaseDate focus = TCaseDate::Start;
};

// The start given, not after the end, the last day worked not after it
// (the focus then goes to the start for origin 1, else to the last day).
[[nodiscard]] TCaseDateVerdict CheckStartAgainstOthers(core::TYPDATUM start, core::TYPDATUM end,
                                                       core::TYPDATUM last_worked, int origin);
// An end, when given, not before the start.
[[nodiscard]] TCaseDateVerdict CheckEndAgainstStart(core::TYPDATUM start, core::TYPDATUM end);
// A last day worked, when given, not after the start.
[[nodiscard]] TCaseDateVerdict CheckLastWorkedAgainstStart(core::TYPDATUM start, core::TYPDATUM last_worked);

}  // namespace pel::sickleave::screens
