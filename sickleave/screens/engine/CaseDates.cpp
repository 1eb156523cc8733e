/*
 * Sets how each of the three case dates is to be checked on entry and judges dates already entered
 * against one another. CaseDateEntryRule looks at one date alone, by record origin and benefit
 * kind; the Check functions compare pairs and stop at the first broken rule, returning its message
 * and the date to focus. A default verdict accepts. Nothing is stored between calls.
 */
#include "sickleave/screens/engine/CaseDates.h"

#include "core/dates/S_DATETEXT.h"

namespace pel::sickleave::screens {

namespace {

// Tests the year alone, so a date with year 0 counts as not given whatever its day and month hold.
bool Given(core::TYPDATUM d) { return d.ROK != 0; }
bool Before(core::TYPDATUM a, core::TYPDATUM b) { return core::DateToYmdNumber(a) < core::DateToYmdNumber(b); }
// Maternity and paternity may be entered ahead.
bool MayLieAhead(int benefit) { return benefit == 3 || benefit == 5; }

constexpr const char* kLastWorkedAfterStart = "Datum \"Naposled pracoval\" nemůže být vyšší nežli \"Neschopen Od\"";

}  // namespace

TCaseDateRule CaseDateEntryRule(TCaseDate date, bool by_hand, int benefit_kind) {
  switch (date) {
    case TCaseDate::Start:
      if (!by_hand) return {false, false, false};
      return {true, true, !MayLieAhead(benefit_kind)};
    case TCaseDate::End: {
      // Kinds 2, 4 and 6 refuse an end after today for any record, kind 0 just for a hand-made
      // one; a kind 1 case may end ahead.
      const bool ahead_refused = benefit_kind == 2 || benefit_kind == 4 || benefit_kind == 6 ||
                                 (benefit_kind == 0 && by_hand);
      return {true, false, ahead_refused};
    }
    case TCaseDate::LastWorked: return {true, false, !MayLieAhead(benefit_kind)};
  }
  return {};
}

TCaseDateVerdict CheckStartAgainstOthers(core::TYPDATUM start, core::TYPDATUM end, core::TYPDATUM last_worked,
                                         int origin) {
  if (!Given(start)) return {false, "Datum \"Neschopen Od\" nemůže být nevyplněné", TCaseDate::Start};
  if (Given(end) && Before(end, start))
    return {false, "Datum \"Neschopen Od\" nemůže být vyšší nežli \"Neschopen Do\"", TCaseDate::Start};
  // Reached once the end fits, so a start that breaks both rules reports the end. Equal dates
  // pass: last worked 5 March with start 5 March is accepted, 6 March is not.
  if (Given(last_worked) && Before(start, last_worked))
    return {false, kLastWorkedAfterStart, origin == 1 ? TCaseDate::Start : TCaseDate::LastWorked};
  return {};
}

TCaseDateVerdict CheckEndAgainstStart(core::TYPDATUM start, core::TYPDATUM end) {
  if (!Given(end) || !Given(start) || !Before(end, start)) return {};
  return {false, "Datum \"Neschopen Do\" nemůže být nižší nežli \"Neschopen Od\"[" + core::DateToDotText(start) + "]",
          TCaseDate::End};
}

TCaseDateVerdict CheckLastWorkedAgainstStart(core::TYPDATUM start, core::TYPDATUM last_worked) {
  if (!Given(last_worked) || !Given(start) || !Before(start, last_worked)) return {};
  return {false, kLastWorkedAfterStart, TCaseDate::LastWorked};
}

}  // namespace pel::sickleave::screens
