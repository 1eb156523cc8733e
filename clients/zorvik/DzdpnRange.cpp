/*
 * Turns the user's choice into a date range, or into a warning with `confirmed` left false. Two
 * dates are checked for their distance, then against the future, and only then put in order; a day
 * count is taken back from `now`.
 */
#include "clients/zorvik/DzdpnRange.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace pel::clients::zorvik {

DzdpnRangeChoice ConfirmDzdpnRange(bool by_days, const std::string& days_text, double od, double to, double now) {
  DzdpnRangeChoice choice;
  if (!by_days) {
    if (std::fabs(to - od) > 31) {
      choice.warning = kRangeTooLong;
      return choice;
    }
    if (now - od <= -1 || now - to <= -1) {
      choice.warning = kRangeInFuture;
      return choice;
    }
    if (to < od) std::swap(od, to);
    choice.from = od;
    choice.to = to;
  } else {
    std::string text = days_text;
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    int days = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), days);
    // The comparison with the text's end rejects trailing characters: "7 dní" parses as 7 but
    // stops early, so it gets the warning.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
      choice.warning = "'" + days_text + "' není platné celé číslo.";
      return choice;
    }
    choice.from = now - days;
    choice.to = now;
  }
  choice.confirmed = true;
  return choice;
}

}  // namespace pel::clients::zorvik
