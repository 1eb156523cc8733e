/*
 * Checks the start, end and Den(Datum) cells of a deviation against the employee's master dates
 * and the month, and reports what the entry changes in neighbouring cells. CheckDayCell runs for
 * either the start or the end cell, as in.end_cell says, and rules that need both days wait for
 * the end. The first broken rule ends the check, so the order of the rules decides which message
 * the clerk sees. With in.shown set, a refusal also appears in a message box; silent runs only
 * return the text.
 */
#include "editors/monthly/deviations/engine/DayCellRules.h"

#include <charconv>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/CellRules.h"
#include "editors/monthly/deviations/engine/DeviationChecks.h"

namespace pel::editors::deviations {
namespace {

bool In(int v, int from, int to) { return v >= from && v <= to; }

bool Empty(const std::string& text) { return core::TrimSpaces(text).empty(); }

// An empty date is in no period. The day of such a date means something only together with this
// test, which is why exit_day and entry_day below are used beside exit_now and entry_now.
bool InPeriod(const core::TYPDATUM& d, int year, int month) {
  return !core::IsEmptyDate(d) && d.ROK == year && d.MES == month;
}

// The day is narrowed to eight bits, so -1 would turn into 255. Callers must rule out an
// unresolved start before building a date.
core::TYPDATUM DateIn(int year, int month, int day) {
  return {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}

// Codes of whole absences from work: they cannot start after the
// employment ended.
bool IsAbsenceCode(int c) {
  return In(c, 1, 21) || c == 35 || In(c, 37, 39) || c == 42 || c == 45 || In(c, 1001, 1006) || c == 1021;
}

// Codes a working-time account must hold whole.
bool IsAccountCode(int c) {
  // Differs from IsAbsenceCode: 1001 is left out, while 1014 to 1018, 1042 and 1045 are added.
  return In(c, 1, 21) || c == 35 || In(c, 37, 39) || c == 42 || c == 45 || In(c, 1002, 1006) ||
         In(c, 1014, 1018) || c == 1021 || c == 1042 || c == 1045;
}

// The three texts carry a non-breaking space after "začíná".
constexpr const char* kAccountBefore =
    "Chyba : odchylka začíná\u00A0před začátkem konta pracovní doby a končí v kontu pracovní doby.";
constexpr const char* kAccountAfter =
    "Chyba : odchylka začíná\u00A0v kontu pracovní doby a končí až po kontu pracovní doby.";
constexpr const char* kAccountAround =
    "Chyba : odchylka začíná\u00A0před kontem pracovní doby a končí až po kontu pracovní doby.";

}  // namespace

// The effects gathered in fx are not rolled back when a later rule refuses the cell, so fx can be
// filled although the result is false.
bool CheckDayCell(const TDayCellInput& in, const TWorkingMonthMaster& k, const TPracovMes* month,
                  TDayCellEffects& fx, std::string& message) {
  fx = {};
  message.clear();
  // The suffix goes only into the box; the returned message stays without it.
  const auto fail = [&](std::string text, const std::string& box_suffix = {}) {
    message = std::move(text);
    if (in.shown) core::ShowInfoBox(message + box_suffix, 'W');
    return false;
  };
  const int code = CellNumber(in.code);
  const int n = in.days_in_month;
  std::string start_text = in.start;
  if (in.end_cell) {
    if (Empty(in.end)) return true;
  } else if (Empty(in.start)) {
    if (Empty(in.code)) return fail("Nevyplněný kód odchylky");
    // For codes of kind 3 a missing start is taken from the end: with an empty start and end 12,
    // the start becomes 12, is reported in fx and runs through all the rules below. For other
    // codes an empty start passes.
    if (DeviationCodeKind(code) != 3 || Empty(in.end)) return true;
    start_text = core::TrimSpaces(in.end);
    fx.start = start_text;
  }
  if (in.end_cell && Empty(start_text)) return fail("Není zadán datum začátku odchylky");
  // Set before the rules run, so the end cell opens even if the start is then refused.
  if (!in.end_cell && in.enable) fx.end_editable = true;
  const int start = CellNumber(start_text);
  // Stays 0 while the start cell is checked, so each rule that reads it must also test
  // in.end_cell.
  const int end = in.end_cell ? CellNumber(in.end) : 0;
  // A whole-day deviation cannot start on a day the month does not have:
  // refused where it is typed, not only once its last day is given.
  if (!in.end_cell && DeviationCodeKind(code) == 1 && n > 0 && start > n && start <= 31)
    return fail(DayPastMonthEndMessage(start, n, false));
  if (in.end_cell) {
    std::string order;
    // The day-order check shows its own box.
    if (!CheckDeviationDayOrder(start, end, in.shown, order)) {
      message = order;
      return false;
    }
  }
  if ((k.pension_kind == 1 || k.pension_kind == 4) && core::IsEmptyDate(k.retirement_date))
    return fail(std::string("U zaměstnance není v kmenových datech zadán nástup do důchodu 56d") +
                (in.one_employee ? " " : "") + "(Nápočty).\n\rzadejte si prosím a poté mu přidejte odchylku znovu.");
  // CheckBenefitValue refuses a start of 33 for this code with any ZVL but 7, so the value is
  // filled in at once.
  if (code == 21 && start == 33 && in.enable) fx.zvl = "7";
  // The real day behind the markers. For 33 it is the day after the last continuable one: last 10
  // gives 11, but last equal to n stays n, since there is no later day. It is -1 when there is
  // nothing to continue or no month is given. While only the start cell is checked, 33 is left as
  // it is.
  int effective = start;
  if (start == 33 && in.end_cell) {
    const int last = month != nullptr ? month->LastContinuableDay(code, end) : -1;
    effective = (last == -1 || last == n) ? last : last + 1;
  } else if (start == 32) {
    effective = 1;
  }
  const bool exit_now = InPeriod(k.employment_end, in.year, in.month);
  const int exit_day = k.employment_end.DEN;
  const bool entry_now = InPeriod(k.entry_date, in.year, in.month);
  const int entry_day = k.entry_date.DEN;
  // The exit day itself is already too late: with an exit on the 15th a start on the 14th passes
  // and on the 15th is refused.
  if (IsAbsenceCode(code) && start < 32 && (k.work_status > 9 || (exit_now && exit_day <= start)))
    return fail("Pracovní neschopnost po ukončení PP");
  // An absence carried over from last month is judged more mildly: the status bound is 20 instead
  // of 10, and an exit this month matters only on day 1.
  if (IsAbsenceCode(code) && start == 32 && (k.work_status >= 20 || (exit_now && exit_day == 1)))
    return fail("Zaměstnanec nemá nárok na dávky NP po ukončení PP");
  if (code == 1 && !core::IsEmptyDate(k.parental_from)) {
    const core::TYPDATUM& to = k.parental_to;
    // An unresolved 33 or -1 is replaced by day 1, so DayOfYearOf gets a day the month has.
    const int start_day = In(effective, 1, n) ? effective : 1;
    // Refused when the parental leave has no end or ends on or after the start: an end on 20 March
    // blocks a start on the 20th and allows the 21st. Days of the year are compared only after the
    // years were found equal.
    if (core::IsEmptyDate(to) || to.ROK > in.year ||
        (to.ROK == in.year &&
         core::DayOfYearOf(to.ROK, to.MES, to.DEN) >= core::DayOfYearOf(in.year, in.month, start_day)))
      return fail("Začátek MD před ukončením RD ");
  }
  if (DeviationCodeKind(code) == 3) {
    if (in.enable) fx.hours_editable = true;
    if (in.clear) fx.hours = std::string();
  }
  if (in.one_employee) {
    const bool entry_later = !core::IsEmptyDate(k.entry_date) && k.entry_date.ROK == in.year &&
                             k.entry_date.MES >= in.month;
    if ((In(code, 7, 13) || code == 37 || code == 38) && entry_later && (entry_day > start || start == 32))
      return fail("Chybný kod časové odchylky před dnem vstupu");
  } else if (!In(code, 1, 6) && !In(code, 14, 21) && entry_now && (entry_day > start || start == 32)) {
    return fail("Chybný kod časové odchylky před dnem vstupu");
  }
  // A deviation must lie wholly inside or wholly outside the account. For an account from the 10th
  // to the 20th, days 5 to 15, 15 to 25 and 5 to 25 each get their own message, while 1 to 5
  // passes. An effective start of -1 cannot be made into a date and skips the rule.
  if (in.end_cell && !core::IsEmptyDate(k.account_from) && effective != -1 && IsAccountCode(code)) {
    const core::TYPDATUM from = DateIn(in.year, in.month, effective);
    const core::TYPDATUM to = DateIn(in.year, in.month, end == 32 ? n : end);
    const bool start_in = core::IsDateInRange(k.account_from, k.account_to, from, true);
    const bool end_in = core::IsDateInRange(k.account_from, k.account_to, to, true);
    if (end_in && !start_in) return fail(kAccountBefore);
    if (start_in && !end_in) return fail(kAccountAfter);
    if (!start_in && !end_in && core::ComparePackedDates(to, k.account_from) > 0 &&
        core::ComparePackedDates(from, k.account_to) < 0)
      return fail(kAccountAround);
  }
  // The general screen applies the start rule to every code, the one-employee screen just to
  // these. The markers 32 and 33 are greater than any day, so they pass the comparison below.
  const bool start_rule_code = !in.one_employee || code == 1 || code == 2 || In(code, 4, 6) ||
                               (DeviationCodeKind(code) == 3 && code != 1005);
  if (start_rule_code && InPeriod(k.employment_start, in.year, in.month) && k.employment_start.DEN > start)
    return fail(in.one_employee ? "Odchylka před dnem vzniku PP" : "Odchylka před vznikem PP");
  const bool ends_employment_codes =
      In(code, 7, 21) || code == 35 || In(code, 37, 39) || code == 42 || code == 45 || code == 1021;
  if (exit_now && ends_employment_codes && start < 32 && start >= exit_day)
    return fail("Odchylka začíná po ukončení prac.poměru");
  const bool entry_end_code = in.one_employee ? (In(code, 1, 6) || In(code, 14, 16) || code == 18 ||
                                                  In(code, 1001, 1006) || code == 1021)
                                               : (In(code, 1, 6) || In(code, 14, 21) || In(code, 1001, 1006) ||
                                                  code == 1021);
  // A deviation begun before the entry must also end before it: with an entry on the 10th and a
  // start on the 3rd, an end on the 9th passes and on the 10th is refused. An end of 32 is refused
  // as well, being above any entry day.
  if (in.end_cell && entry_end_code && entry_now &&
      (entry_day > start || start == 32) && entry_day <= end)
    return fail("Datum ukončení odchylky musí být menší než vstup do zaměstnání");
  // A typed holiday gets its hours filled from the free hours of the range, so 32 to 32 covers the
  // whole month. The entitlement text lands in a local string and does not affect the result.
  if (in.end_cell && code == 9 && in.shown && month != nullptr) {
    const int from = start == 32 ? 1 : effective;
    const int to = end == 32 ? n : end;
    if (from >= 1) {
      const double free = month->FreeHoursOfRange(from, to);
      fx.hours = core::FormatRealFixed(0, 2, false, free);
      std::string info;
      CheckHolidayEntitlement(*month, true, code, free, info);
    }
  }
  // The exit day may not be covered: with an exit on the 15th, the 14th is the last end that
  // passes, and 32 fails for any exit this month.
  if (in.end_cell && exit_now && exit_day <= end &&
      (In(code, 1, 21) || code == 37 || code == 38 || code == 42 || code == 45 || In(code, 1001, 1006) ||
       code == 1021))
    return fail("Odchylku nelze zadat - nemůže končit po ukončení prac.poměru");
  if (in.end_cell && (k.work_status == 1 || k.work_status == 21)) {
    const bool maternity_codes = In(code, 1, 21) || code == 37 || code == 38 || code == 1021 ||
                                 DeviationCodeKind(code) == 3;
    // maternity_remainder is compared as a day of the month: at 12, a start on the 12th is refused
    // and on the 13th passes. A start of 32 is refused for every code while the status is 1 or 21.
    if ((maternity_codes && k.maternity_remainder >= start) || start == 32) {
      if (in.one_employee) return fail("Odchylka před ukončením mateřské dovolené( odchylka mateřské se doplňuje automaticky ).");
      return fail("Odchylka před ukončením mateřské dovolené.",
                  code == 1 ? " ( odchylka mateřské se doplňuje automaticky )." : "");
    }
  }
  // The allowance must end before the start, so an end on the same day refuses. Requiring
  // effective >= 1 keeps an unresolved start out of DateIn.
  if (in.end_cell && (code == 1 || code == 1001) && !core::IsEmptyDate(k.parental_allowance_end) &&
      k.parental_allowance_end.ROK >= in.year && effective >= 1 &&
      core::CompareDates(k.parental_allowance_end, DateIn(in.year, in.month, effective), ">=", 0))
    return fail("Mateřská před ukončením rodičovského příspěvku (údaj 54nop).");
  // Only a value the clerk did not pick from the list is refused; never shown.
  if (!in.shown && !in.in_pick_list) {
    // For the start cell this can be the day borrowed from the end cell above, not the cell's own
    // empty text.
    const std::string& own = in.end_cell ? in.end : start_text;
    if (!Empty(own)) {
      message = "Hodnota dne odch. není povolena.";
      return false;
    }
  }
  return true;
}

// The hours returned are a proposal for the hours cell, given only for codes 1009, 1042 and 1045
// when in.fill is set. The 24-hour test at the end still reads the hours already in the row.
bool CheckHourDayCell(const THourDayCellInput& in, const TWorkingMonthMaster& k, const TPracovMes* month,
                      std::optional<std::string>& hours, std::string& message) {
  hours.reset();
  message.clear();
  if (Empty(in.day)) return true;
  const auto fail = [&](std::string text) {
    message = std::move(text);
    if (in.shown) core::ShowInfoBox(message, 'W');
    return false;
  };
  const int code = CellNumber(in.code);
  const int day = CellNumber(in.day);
  if (InPeriod(k.employment_end, in.year, in.month) && k.employment_end.DEN <= day)
    return fail("Odchylku nelze zadat - nemůže končit po ukončení prac.poměru");
  if (InPeriod(k.entry_date, in.year, in.month) && k.entry_date.DEN > day) {
    // Day 0 here means text that is no usable day, as an empty cell has already passed. It would
    // always count as before the entry, so these codes, and 1035 with an account begun in another
    // year, are let through.
    const bool premium_without_day = day == 0 && (In(code, 1022, 1029) || code == 1034);
    const bool account_of_other_year = day == 0 && code == 1035 && k.account_from.ROK != in.year;
    if (!premium_without_day && !account_of_other_year) return fail("Hodinová odchylka před vznikem PP");
  }
  if (k.work_status == 1 && k.maternity_remainder >= day) return fail("Odchylka před ukončením mateřské dovolené");
  if ((code == 1009 || code == 1042 || code == 1045) && in.fill && month != nullptr && day >= 1 &&
      day <= month->DaysInMonth()) {
    // Half the scheduled day, capped by what is still free: 8 scheduled hours propose 4, or 3 if
    // only 3 are free.
    double h = month->ScheduledHours(day) / 2;
    if (h > month->DayFreeHours(day)) h = month->DayFreeHours(day);
    if (code == 1042 && In(in.sick_days_type, 10, 12)) h = 0;
    hours = core::FormatRealFixed(0, 2, false, h);
  }
  // More than a day's hours of premium work: shown, and refused, only when typed.
  if (CheckHourDayHours(code, in.day, in.hours, in.shown, message)) return true;
  // No test of in.shown is needed, because CheckHourDayHours returns false only for typed input.
  // In a silent run the cell has passed above with the message still filled.
  core::ShowInfoBox(message, 'W');
  return false;
}

}  // namespace pel::editors::deviations
