#pragma once
// The check every sick-leave form runs on a typed date, without a window:
// the text as the edit holds it goes in, the verdict and the text the edit
// should show come out. The forms show the message and move the focus.

#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"

namespace pel::sickleave::screens {

struct TDateEntryVerdict {
  bool accepted = false;
  bool empty = false;    // nothing but the mask's dots and zeros (and blanks)
  std::string text;      // what the edit shows: "DD.MM.RRRR" when accepted, else as typed
  std::string message;   // the refusal, caption "Chyba"; empty when accepted
};

// `item` names the date in the messages (the edit's hint). A date must have
// a year 1900-2100, a month 1-12 and a day of that month; `not_after_today`
// refuses one later than `today`. An empty date passes unless `required`.
[[nodiscard]] TDateEntryVerdict JudgeDateEntry(std::string_view typed, std::string_view item, bool required,
                                               bool not_after_today, core::TYPDATUM today);

// The message of a wrong day, month or year ("Den", "Měsíc", "Rok").
[[nodiscard]] std::string BadDatePartMessage(std::string_view item, std::string_view part,
                                             std::string_view stripped);

}  // namespace pel::sickleave::screens
