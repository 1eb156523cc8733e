/*
 * Validates the hire, entry and exit dates of one employment relation, and the codes that go with
 * them, against each other and against the current processing period. The rules share no state:
 * each takes its values as arguments, reads the period afresh where it needs it, and returns true
 * or the result of Fail. Only CheckHireYear calls on to another rule, so for the rest the caller
 * decides what runs and in which order. Full dates are compared through Ymd and whole months
 * through MonthOrdinal, and that choice decides whether the day within the month matters.
 */
#include "payrolldata/masterrules/hire_exit_rules.h"

#include "core/dates/S_DATETEXT.h"
#include "core/statutory/statutory_values.h"

namespace pel::payrolldata {

namespace {
// Both ends of the band count: 20 and 27 are ended, 19 and 28 are not.
bool ended(std::uint8_t ps) { return ps >= 20 && ps <= 27; }
std::string quoted_pair(TYPDATUM left, TYPDATUM right) {
  // Callers pass the later date on the left, so the printed sign reads true.
  return "\r\"" + core::DateToDotText(left) + " > " + core::DateToDotText(right) + "\"";
}
}  // namespace

// The date is ignored and 14 holds for any hire. CheckHireYear carries a 14 of its own, so a new
// limit has to reach both.
int MinimumHireAge(TYPDATUM /*arising*/) { return 14; }

// Ends by handing over to CheckHireMonth, so one call can report either 3121 or 3122.
bool CheckHireYear(std::uint8_t kz, TYPDATUM birth, TYPDATUM arising, const std::string& items,
                   TRecHlasErr& rec) {
  if (kz >= 9) return true;
  const ProcessingPeriod p = CurrentProcessingPeriod();
  if (arising.ROK < birth.ROK + 14) {
    // In period 12 the ceiling moves on by a year: 12/2024 gives 2025, 11/2024 still gives 2024.
    const int last_year = p.month >= 12 ? p.year + 1 : p.year;
    if (arising.ROK > last_year) return Fail(rec, 3121, 0, kCaptionError, items, "Chybný rok nástupu ");
  }
  return CheckHireMonth(kz, arising, items, rec);
}

bool CheckHireMonth(std::uint8_t kz, TYPDATUM arising, const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9) return true;
  const ProcessingPeriod p = CurrentProcessingPeriod();
  // One month ahead is allowed: in period 5/2024 a June hire passes and a July hire fails. A hire
  // in another year is not judged here.
  if (arising.ROK == p.year && arising.MES > p.month + 1)
    return Fail(rec, 3122, 0, kCaptionError, items, "Chybný měsíc nástupu ");
  return true;
}

bool CheckHireAge(std::uint8_t kz, TYPDATUM birth, TYPDATUM arising, const std::string& items,
                  TRecHlasErr& rec) {
  if (kz >= 9) return true;
  const int age = MinimumHireAge(arising);
  // Days are left out, so the whole month of the birthday is accepted. Born 20.6.2010, a hire on
  // 1.6.2024 passes and one on 31.5.2024 fails.
  if (core::MonthOrdinal(birth.ROK + age, birth.MES) > core::MonthOrdinal(arising.ROK, arising.MES))
    return Fail(rec, 3126, 0, kCaptionError, items,
                "Chybné datum nástupu, před dovršením " + std::to_string(age) + " let");
  return true;
}

bool CheckHirePeriod(std::uint8_t ps, TYPDATUM arising, const std::string& items, TRecHlasErr& rec) {
  if (ps == 30 || ps == 31) return true;
  const ProcessingPeriod p = CurrentProcessingPeriod();
  // A period month above 12 is counted as December, which keeps the ordinal from running into the
  // next year.
  const int month = p.month > 12 ? 12 : p.month;
  const int arose = core::MonthOrdinal(arising.ROK, arising.MES);
  // State 10 demands exactly the month after the period, neither earlier nor later. The ordinal
  // runs across the year end, so period 12/2024 requires January 2025.
  if (ps == 10) {
    if (arose != core::MonthOrdinal(p.year, month) + 1)
      return Fail(rec, 3125, 0, kCaptionError, items,
                  "Chybné datum nástupu - musí být o měsíc větší než měsíc a rok zpracování");
    return true;
  }
  if (arose > core::MonthOrdinal(p.year, month))
    return Fail(rec, 3125, 0, kCaptionError, items,
                "Chybné datum nástupu - větší než měsíc a rok zpracování");
  return true;
}

bool CheckEntryNotBeforeHire(std::uint8_t kz, std::uint8_t dc, std::uint8_t stored_428,
                             TYPDATUM previous_exit_plus_one, TYPDATUM start_of_work,
                             TYPDATUM arising, std::uint8_t stored_429, std::uint8_t sc,
                             const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9) return true;
  if (Ymd(arising) <= Ymd(start_of_work)) return true;
  // A start of work before the hire date is accepted only for a relation that follows the previous
  // one without a gap. It must begin the day after the old exit and keep both stored codes; kinds
  // 2 and 22 are excluded, and the special code must be 0, 1 or 5.
  const bool continued = arising == previous_exit_plus_one && dc == stored_428 && dc != 2 &&
                         dc != 22 && sc == stored_429 && (sc == 0 || sc == 1 || sc == 5);
  if (continued) return true;
  return Fail(rec, 3161, 0, kCaptionError, items,
              "Datum začátku výkonu práce nesmí být menší než uzavření PP");
}

bool CheckHireNotAfterExit(std::uint8_t kz, TYPDATUM exit, TYPDATUM arising,
                           const std::string& items, TRecHlasErr& rec) {
  // An empty exit means an open relation and passes; hire and exit on the same day pass too.
  if (kz >= 9 || !IsFilled(exit) || Ymd(arising) <= Ymd(exit)) return true;
  return Fail(rec, 3054, 0, kCaptionError, items,
              "Datum vzniku PP je vyšší než datum výstupu" + quoted_pair(arising, exit));
}

bool CheckEntryNotAfterExit(std::uint8_t kz, TYPDATUM exit, TYPDATUM start_of_work,
                            const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9 || !IsFilled(exit) || Ymd(start_of_work) <= Ymd(exit)) return true;
  return Fail(rec, 3055, 0, kCaptionError, items,
              "Datum vstupu je vyšší než datum skut. výstupu" + quoted_pair(start_of_work, exit));
}

bool CheckExitDateGiven(std::uint8_t kz, std::uint8_t ps, TYPDATUM exit, const std::string& items,
                        TRecHlasErr& rec) {
  if (kz >= 9 || !ended(ps) || IsFilled(exit)) return true;
  return Fail(rec, 3050, 0, kCaptionError, items,
              "Datum skut. výstupu nevyplněno a pracovní poměr je rozvázán");
}

bool CheckExitDateOfEndedEmployment(std::uint8_t kz, std::uint8_t ps, TYPDATUM exit,
                                    const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9 || !ended(ps)) return true;
  if (Ymd(exit) < Ymd(FirstDayOfProcessingMonth(CurrentProcessingPeriod()))) return true;
  return Fail(rec, 3051, 0, kCaptionError, items,
              "Chybné datum skut. výstupu pro ukončený PP; PracStav >= 20");
}

bool CheckExitNotBeforePreviousYear(std::uint8_t kz, std::uint8_t ps, TYPDATUM exit,
                                    const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9 || ps > 10 || !IsFilled(exit)) return true;
  // The last day of the previous year is itself still accepted: in 2024 an exit on 31.12.2023
  // passes and 30.12.2023 fails.
  const TYPDATUM limit = core::PackDate(31, 12, CurrentProcessingPeriod().year - 1);
  if (Ymd(exit) >= Ymd(limit)) return true;
  return Fail(rec, 3210, 0, kCaptionError, items, "Je nižší než: " + core::DateToDotText(limit));
}

bool CheckExitNotBeforePeriod(std::uint8_t kz, std::uint8_t ps, TYPDATUM exit,
                              const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9 || ps > 10 || !IsFilled(exit)) return true;
  // This limit is tighter than the one in CheckExitNotBeforePreviousYear. In period 1/2024 an exit
  // on 31.12.2023 passes there but fails here with 3216.
  const TYPDATUM first = FirstDayOfProcessingMonth(CurrentProcessingPeriod());
  if (Ymd(exit) >= Ymd(first)) return true;
  return Fail(rec, 3216, 0, kCaptionError, items,
              "Hodnota je nižší než: " + core::DateToDotText(first));
}

bool CheckExitInCurrentPeriod(std::uint8_t stored_50, TYPDATUM exit, std::uint8_t ps,
                              const std::string& items, TRecHlasErr& rec) {
  if (stored_50 != 0 || !ended(ps) || !IsFilled(exit)) return true;
  int day = exit.DEN, month = exit.MES, year = exit.ROK;
  // The parts are advanced in place, so the test asks whether the exit fell on the day before the
  // period began. In period 3/2024 an exit on 29.2.2024 becomes 1.3.2024 and is reported.
  core::NextDayParts(day, month, year);
  if (core::PackDate(day, month, year) != FirstDayOfProcessingMonth(CurrentProcessingPeriod()))
    return true;
  return Fail(rec, 3192, 1, kCaptionError, items,
              "Výstup nastaven v tomto období. Nastaví se až po výpočtu mezd");
}

bool CheckTerminationComplete(TYPDATUM exit, std::uint8_t reason, const std::string& items,
                              TRecHlasErr& rec) {
  int sub = 0;
  // Date and reason must come together. Subcode 1 is a date without a reason, 2 a reason without a
  // date; reason 16 may stand without a date.
  if (IsFilled(exit) && reason == 0) sub = 1;
  else if (!IsFilled(exit) && reason != 0 && reason != 16) sub = 2;
  if (sub == 0) return true;
  return Fail(rec, 3203, sub, kCaptionError, items,
              "Údaje pro rozvázání pracovního poměru nejsou úplné");
}

bool CheckExitReason(std::uint8_t kz, std::uint8_t ps, TYPDATUM exit, std::uint8_t reason,
                     const std::string& items, TRecHlasErr& rec) {
  if (kz >= 9) return true;
  if (IsFilled(exit) && reason == 0)
    return Fail(rec, 3214, 1, kCaptionError, items, "Chybí důvod rozvázání pracovního poměru");
  // For these states reason 18 fails at once when no exit date is given. The empty-date test comes
  // first, so the law is looked up only with a real month and year.
  if (reason == 18 && (ps <= 7 || ps == 10) &&
      (!IsFilled(exit) ||
       core::statutory::law_in_force(core::statutory::LawChange::kExitReason18Withdrawn, exit.ROK, exit.MES)))
    return Fail(rec, 3214, 2, kCaptionError, items, "18 již není povoleno, vyberte z 25-29");
  return true;
}

bool CheckShortTermEmploymentAbolished(std::uint8_t ps, std::uint8_t sc, TYPDATUM arising,
                                       const std::string& items, TRecHlasErr& rec) {
  if (sc != 2) return true;
  // States up to 19 fail whatever the hire date. Higher ones fail only if the abolition was
  // already in force in the month of hire, so older ended relations keep code 2.
  if (ps <= 19 || core::statutory::law_in_force(core::statutory::LawChange::kShortTermEmploymentAbolished, arising.ROK,
                                                arising.MES))
    return Fail(rec, 3212, 0, kCaptionError, items, "Krátkodobé zaměstnání v roce 2014 zrušeno");
  return true;
}

bool CheckUnitNotZero(std::int32_t unit, const std::string& items, TRecHlasErr& rec) {
  if (unit != 0) return true;
  return Fail(rec, 3491, 0, kCaptionError, items, "Nemůže být nulový");
}

}  // namespace pel::payrolldata
