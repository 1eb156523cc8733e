/*
 * Works out how long the shift was on the day an incapacity starts, when the employee still worked
 * that day. The two checks shared with ShiftLength.cpp run first, and a code from either ends the
 * work at once. Then the start's month is compared with the processing month, which decides where
 * the length comes from: the schedule or daily hours, the entered value alone, or an earlier
 * month's data. A closing step weighs that length against the hours worked and may replace the
 * result code or move the start a day on.
 */
#include "sickleave/screens/engine/FirstDayShift.h"

#include <string>

#include "core/dates/S_CALENDAR.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "sickleave/screens/engine/ShiftLength.h"

namespace pel::sickleave::screens {

namespace {

// Counts months on one line across years, so a plain difference gives the distance: 12/2025 is
// 24312 and 1/2026 is 24313, one month apart.
int Months(core::TYPOBDOBI p) { return p.ROK * 12 + p.MES; }
int Months(core::TYPDATUM d) { return d.ROK * 12 + d.MES; }
std::int32_t Ymd(core::TYPDATUM d) { return core::DateToYmdNumber(d); }
bool LastDayOfMonth(core::TYPDATUM d) { return d.DEN == core::DaysInMonthOfYear(d.ROK, d.MES); }
bool IsWeekday(core::TYPDATUM d) { return core::DayOfWeekOf(d.ROK, d.MES, d.DEN) <= 5; }

// The program's decimal separator, whatever the machine's locale.
std::string Hours(double v, int width) {
  return core::TrimSpaces(core::FormatRealFixed(width, 2, core::DecimalSeparator() == ',', v));
}

// Ends in an open bracket: each message appends the entered hours and closes it.
constexpr const char* kOnTheCurrentTab =
    "Na záložce Aktuální, sekce: Poslední den v zaměstnání, údaj: \"délka směny byla\", již máte zadáno: [";

}  // namespace

TFirstDayShift DetermineFirstDayShiftLength(const TFirstDayInput& in, core::TInformOwner owner) {
  TFirstDayShift out;
  out.start = in.start;
  const core::TYPDATUM s = in.start, l = in.last_worked;
  const double e = in.entered_length, h = in.hours_worked;
  TShiftDateCheck dates;
  // A refusal returns here with length 0 and the start unchanged. Once accepted, the start is not
  // before kAttachmentLimit and the last day worked is filled in; the closing step relies on both.
  out.result = CheckDatesForShiftLength(true, in.entry_date, s, l, e, dates, owner);
  if (out.result != kShiftAccepted) return out;
  // After this check a start on the boundary day cannot come with zero hours worked, so the early
  // return for missing hours further down concerns later starts only.
  out.result = CheckVersionBoundary(s, l, h, owner);
  if (out.result != kShiftAccepted) return out;

  const bool worked_that_day = Ymd(s) == Ymd(l);
  const bool on_boundary = Ymd(s) == Ymd(kAttachmentLimit);
  // -1 means the length is not known, while 0 is a real answer, a day with no shift planned. The
  // closing step treats the two differently.
  double x = -1;
  std::uint8_t result = 0;
  const int p = Months(s), q = Months(in.processed);
  if (p == q) {
    if (!worked_that_day) {
      result = kFirstDayNotWorkedInMonth;
    } else {
      if (!in.by_schedule) {
        if (IsWeekday(l)) x = in.daily_work_hours;
      } else if (in.schedule_hours) {
        if (const std::optional<double> found = in.schedule_hours(l)) x = *found;
      }
      // An entered length of 0 counts as not entered. Otherwise the entered value wins over the
      // one found: with 8 found and 7.5 entered, the user is warned and 7.5 is used.
      if (e > 0 && e != x) {
        core::InformOk("Varování",
                       "Zjištovaná Délka směny v poslední den zaměstnání a současně první den neschopnosti: [" +
                           Hours(x, 6) + " hod.] je různá od zadané.\r" + kOnTheCurrentTab + Hours(e, 6) +
                           " hod.]\rPoužijeme hodnotu Vámi zadanou na záložce Aktuální. Doporučujeme překontrolovat "
                           "a případně zadanou na záložce Aktuální změnit.",
                       owner);
        x = e;
      }
    }
  } else if (p > q) {
    // No look-up is made for a month after the processing month, so the entered length is the only
    // source.
    if (!worked_that_day)
      result = kFirstDayLaterNotWorked;
    else if (e == 0)
      result = kFirstDayLaterNoLength;
    else
      x = e;
  } else {
    // Set even when the employee did not work on the start day. A start in 12/2025 processed in
    // 2/2026 gives 2.
    out.months_back = q - p;
    if (worked_that_day) {
      // A look-up that was not supplied is handled like one that found nothing.
      const std::optional<double> found = in.earlier_shift_length ? in.earlier_shift_length(l) : std::nullopt;
      if (!found) {
        if (e > 0) {
          x = e;
          core::InformOk("Varování",
                         std::string("Délka směny v poslední den zaměstnání a současně první den neschopnosti nešla "
                                     "zjistit.\r") +
                             kOnTheCurrentTab + Hours(e, 6) +
                             " hod.]\rPoužijeme tedy tuto hodnotu. Pokud si nejste jistí, že je správně, tak si ji "
                             "překontrolujte a případně změňte.",
                         owner);
        } else {
          core::InformOk("Varování",
                         "Nelze zjistit Délku směny v poslední den zaměstnání a současně první den neschopnosti.\r"
                         "Zadejte si případně na záložce Aktuální, sekce: Poslední den v zaměstnání, údaj: \"délka "
                         "směny byla\"\ra poté vytvořte Přílohu znovu.",
                         owner);
          // x stays -1 here, and on the boundary day the closing step replaces this code with
          // kFirstDayBoundaryNoShift.
          result = kFirstDayEarlierShiftUnknown;
        }
      } else {
        x = *found;
        // As in the processing month, a differing entered length takes precedence; the hours
        // worked are then compared with it, not with the archived length.
        if (e > 0 && e != x) {
          core::InformOk("Varování",
                         std::string("Zjišťovaná Délka směny v poslední den zaměstnání a současně první den "
                                     "neschopnosti je různá od zadané.\r") +
                             kOnTheCurrentTab + Hours(e, 6) +
                             "]\rPoužijeme tedy tuto hodnotu. Pokud si nejste jistí, že je správně, tak si ji "
                             "překontrolujte a případně změňte",
                         owner);
          x = e;
        }
      }
    }
  }

  // The closing step runs whatever the month said.
  if (x == -1) {
    // An unknown length leaves as 0, so the caller must read the result code to tell it from a day
    // without a shift.
    x = 0;
    if (worked_that_day && on_boundary) {
      core::InformOk("Chyba",
                     "Datum Neschopen Od je shodný jako datum Naposled odpracoval a ještě navíc připadají na 31.12. "
                     "předchozího roku.\rZadali jste počet hodin, které zaměstnanec naposled odpracoval, ale tento "
                     "den nemá naplánovánu směnu.\rProto se nemá posunovat o měsíc rozhodné období (což bychom "
                     "udělali, kdyby směna naplánována byla).\rBUĎ jde o Neschopenku z 31.12. přechozího roku\rNEBO "
                     "si zadejte na záložce: Aktuální, sekce: Poslední den v zaměstnání, údaj: \"délka směny byla\"",
                     owner);
      result = kFirstDayBoundaryNoShift;
    }
  } else {
    // x is known only if the start and the last day worked are the same day, so the month-end
    // tests on l below hold for the start too.
    if (h > x) {
      if (x > 0) {
        core::InformOk("Varování",
                       "Vámi zadaný počet hodin, které zaměstnanec naposled odpracoval, je vyšší, než jeho Délka směny "
                       "ten den\r" +
                           Hours(h, 5) + " > " + Hours(x, 5) +
                           "\rPřílohu vytvoříme, ale překontrolujte si prosím dané údaje",
                       owner);
        // Not final: on the last day of a month this code is replaced below. With 9 hours worked
        // against a shift of 8, the warning is shown, then the start moves and the result is
        // kFirstDayWholeShiftMoved.
        result = kFirstDayHoursAboveShift;
      } else if (!LastDayOfMonth(l)) {
        // On the last day of a month this warning is left out, because the branches below have
        // their own message for a day without a shift.
        core::InformOk("Varování",
                       "Zadali jste počet hodin, které zaměstnanec naposled odpracoval, ale tento den nemá "
                       "naplánovánu směnu.\rPřílohu vytvoříme, ale překontrolujte si prosím dané údaje",
                       owner);
        result = kFirstDayHoursWithoutShift;
      }
    }
    // Returns before the month-end step, so without hours worked the start is never moved.
    if (h == 0) {
      core::InformOk("Varování",
                     "Je vyplněno datum, kdy zaměstnanec naposled pracoval, ale není uveden počet hodin, které "
                     "odpracoval",
                     owner);
      out.length = x;
      out.result = kFirstDayNoHours;
      return out;
    }
    // Fewer hours than the shift on a month end other than the boundary day match no branch: the
    // start stays and the result is 0.
    if (LastDayOfMonth(l)) {
      if (h < x && on_boundary) {
        core::InformOk("Chyba",
                       "Datum Neschopen Od je shodný jako datum Naposled odpracoval a ještě navíc připadají na 31.12. "
                       "předchozího roku.\rZadaný počet odpracovaných hodin je nižší než počet hodin směny - jde o "
                       "Neschopenku přechozího roku",
                       owner);
        result = kFirstDayBoundaryFewerHours;
      } else if (h >= x && x == 0 && Ymd(s) > Ymd(kAttachmentLimit)) {
        // Only a message: the result stays 0 and the start is not moved.
        core::InformOk("Varování",
                       "Datum Neschopen Od je shodný jako datum Naposled odpracoval a ještě navíc připadají na "
                       "posledního v měsíci.\rZadali jste počet hodin, které zaměstnanec naposled odpracoval, ale "
                       "tento den nemá naplánovánu směnu.\rProto nebudeme posunovat o měsíc rozhodné období (což "
                       "bychom udělali, kdyby směna naplánována byla).\rTakto Přílohu vytvoříme. Překontrolujte si "
                       "prosím dané údaje",
                       owner);
      } else if (h >= x && x == 0) {
        // The date check has already refused starts before the limit, so only the boundary day
        // itself gets here.
        core::InformOk("Chyba",
                       "Datum Neschopen Od je shodný jako datum Naposled odpracoval a ještě navíc připadají na 31.12. "
                       "předchozího roku\rZadali jste počet hodin, které zaměstnanec naposled odpracoval, ale tento "
                       "den nemá naplánovánu směnu.\rProto se nemá posunovat o měsíc rozhodné období (což bychom "
                       "udělali, kdyby směna naplánována byla).\rTakže jde o Neschopenku z 31.12. přechozího roku",
                       owner);
        result = kFirstDayBoundaryNoPlannedShift;
      } else if (h >= x && x > 0) {
        // The whole last shift of the month was worked: the incapacity
        // begins the next day.
        out.start = core::DayAfter(s);
        // For example, 8 hours of an 8-hour shift on 31.1.2026 move the start to 1.2.2026.
        // months_back was counted before the move and keeps the original month.
        result = kFirstDayWholeShiftMoved;
      }
    }
  }
  out.length = x;
  out.result = result;
  return out;
}

}  // namespace pel::sickleave::screens
