#pragma once
// The date range of a DZDPN query the user asks for by hand: a number of
// days back from now, or two dates of at most 31 days' distance, none of
// them a full day or more after the current moment.

#include <string>

namespace pel::clients::zorvik {

inline constexpr const char* kRangeTooLong = "Chyba , rozsah lze zadat maximálně 31 dni zpětně, opravte si.";
inline constexpr const char* kRangeInFuture = "Chyba , rozsah nelze zadat do budoucnosti, opravte si.";

struct DzdpnRangeChoice {
  bool confirmed = false;
  double from = 0, to = 0;  // date-times (days since 30.12.1899)
  std::string warning;      // the reason when not confirmed
};

// `by_days`: the count of days back (the text of the drop-down) counts,
// else the two dates `od` and `to` (date-times). `now` is the moment of
// confirmation.
[[nodiscard]] DzdpnRangeChoice ConfirmDzdpnRange(bool by_days, const std::string& days_text, double od,
                                                 double to, double now);

}  // namespace pel::clients::zorvik
