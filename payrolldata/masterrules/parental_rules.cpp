/*
 * Checks dates of the previous employment relation, of parental leave and of a child's birth, and
 * the rows of the children table. The rules do not call each other and keep no state between
 * calls; those about the current month read it through CurrentProcessingPeriod. Rules that take kz
 * pass at once when it is above 8, written either as kz > 8 or kz >= 9. A rule returns true when
 * there is nothing to report, otherwise it hands code, subcode, caption and text to Fail and
 * returns its result. Dates are compared through Ymd, after IsFilled has sorted out the empty ones
 * where an empty date matters.
 */
#include "payrolldata/masterrules/parental_rules.h"

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {
std::string parentalRulesQ(const std::string& v) { return "\"" + v + "\""; }
std::string parentalRulesDot(TYPDATUM d) { return core::DateToDotText(d); }
}  // namespace

// An empty end date means there is nothing to compare, so the rule passes. Equal dates pass too: a
// relation may start and end on the same day.
bool CheckPreviousEmploymentDates(std::uint8_t kz, TYPDATUM previous_start, TYPDATUM previous_end,
                                  const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !IsFilled(previous_end) || Ymd(previous_start) <= Ymd(previous_end)) return true;
  return Fail(rec, 3450, 0, kCaptionError, items,
              "Datum začátku předch. PP je větší\rnež datum skut. konce předch. PP\r" + parentalRulesQ(parentalRulesDot(previous_start)) +
                  " >= " + parentalRulesQ(parentalRulesDot(previous_end)));
}

// Stricter than the start and end comparison above: equality fails here. A previous relation that
// ended on 31 March allows a hire on 1 April, but not on 31 March.
bool CheckPreviousExitBeforeHire(std::uint8_t kz, TYPDATUM previous_end, TYPDATUM arising,
                                 const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !IsFilled(previous_end) || !IsFilled(arising) || Ymd(previous_end) < Ymd(arising)) return true;
  return Fail(rec, 3451, 0, kCaptionError, items,
              "Datum skut. konce předch. PP je větší nebo rovno\rnež datum nástupu současného PP\r" +
                  parentalRulesQ(parentalRulesDot(previous_end)) + " > " + parentalRulesQ(parentalRulesDot(arising)));
}

// Together with CheckPreviousExitGiven this demands both dates or neither. The two use different
// codes, 3452 and 3453, and at most one of them can fail for the same pair of dates.
bool CheckPreviousStartGiven(std::uint8_t kz, TYPDATUM previous_start, TYPDATUM previous_end,
                             const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || IsFilled(previous_start) || !IsFilled(previous_end)) return true;
  return Fail(rec, 3452, 0, kCaptionError, items, "Datum začátku předch. PP není vyplněno");
}

bool CheckPreviousExitGiven(std::uint8_t kz, TYPDATUM previous_start, TYPDATUM previous_end,
                            const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || !IsFilled(previous_start) || IsFilled(previous_end)) return true;
  return Fail(rec, 3453, 0, kCaptionError, items, "Datum konce skut. předch. PP není vyplněno");
}

bool CheckDateRange(TYPDATUM start, TYPDATUM end, bool start_required, const std::string& items,
                    TRecHlasErr& rec, bool end_required) {
  // The three tests exclude each other: the first needs an empty start, the second an empty end,
  // the third both dates filled. With both flags false only the order of two filled dates is
  // judged. The caller must set rec.Code beforehand, because that value is passed on as the code
  // of the finding.
  if (start_required && !IsFilled(start) && IsFilled(end))
    return Fail(rec, rec.Code, 1, kCaptionError, items, "Není vyplněno datum začátku");
  if (end_required && IsFilled(start) && !IsFilled(end))
    return Fail(rec, rec.Code, 3, kCaptionError, items, "Není vyplněno datum konce");
  if (IsFilled(end) && IsFilled(start) && Ymd(start) > Ymd(end))
    return Fail(rec, rec.Code, 2, kCaptionError, items, "Datum začátku nemůže být větší jak datum konce");
  return true;
}

bool CheckParentalLeaveStartGiven(std::uint8_t kz, TYPDATUM start, TYPDATUM end,
                                  const std::string& items, TRecHlasErr& rec) {
  if (kz > 8 || IsFilled(start) || !IsFilled(end)) return true;
  return Fail(rec, 3602, 0, kCaptionError, items, "Nevyplněno datum začátku rodičovské dovolené");
}

// Applies to work state 3 and to any other state where a start date is filled. The limit is the
// child's third birthday; the leave is questioned only in processing months that begin after it.
bool CheckParentalLeaveDates(bool editor, std::uint8_t kz, std::uint8_t ps, const std::string& items,
                             TRecHlasErr& rec, std::int32_t /*item_180*/, TYPDATUM last_child_birth,
                             TYPDATUM end, TYPDATUM start) {
  if (kz > 8 || (ps != 3 && !IsFilled(start))) return true;
  const TYPDATUM first = FirstDayOfProcessingMonth(CurrentProcessingPeriod());
  if (!IsFilled(last_child_birth)) {
    // Without a birth date the three-year limit cannot be worked out, so this branch passes
    // whatever happens. An end date after the first day of the month also suppresses the editor's
    // reminder.
    if (IsFilled(end) && Ymd(end) > Ymd(first)) return true;
    if (editor && ps == 3)
      core::InformOk(kCaptionNotice,
                     "Rodičovská dovolená - chybí datum narození dítěte\rna záložce Dovolená a nemocenská - údaj 54m");
    return true;
  }
  const TYPDATUM third_birthday = core::AddYearsToDate(last_child_birth, 3);
  // For a child born on 10 May 2022 the limit is 10 May 2025. Processing May 2025 passes, since 1
  // May is not after it. From June 2025 an empty end date gives subcode 2 and an end of 11 May
  // 2025 gives subcode 3, while 10 May itself passes.
  if (Ymd(first) <= Ymd(third_birthday)) return true;
  if (!IsFilled(end))
    return Fail(rec, 3620, 2, kCaptionError, items,
                editor ? "Nenaplněno datum konce rodičovské dovolené\r3 roky - Datum narození posledního dítěte [" +
                             parentalRulesDot(last_child_birth) + "]"
                       : "Nenaplněno datum konce rodičovské dovolené - 3 roky");
  if (Ymd(end) > Ymd(third_birthday))
    return Fail(rec, 3620, 3, kCaptionError, items,
                editor ? "Chybné datum konce rodičovské dovolené po 3. roce dítěte\r[datum narození posledního dítěte: " +
                             parentalRulesDot(last_child_birth) + "]"
                       : "Chybné datum konce rodičovské dovolené po 3. roce dítěte");
  return true;
}

bool CheckParentalLeaveStart(bool editor, std::uint8_t kz, std::uint8_t ps, TRecHlasErr& rec,
                             const std::string& items, TYPDATUM end, TYPDATUM start) {
  if (kz >= 9 || ps != 3) return true;
  if (!IsFilled(start)) {
    // The editor only shows a reminder and lets the user go on, so nothing is recorded. Outside
    // the editor the same gap becomes a finding with subcode 1, which the check run logs with the
    // milder severity.
    if (editor) {
      core::InformOk(kCaptionNotice, "Upozornění: Nenaplněno datum začátku rodičovské dovolené");
      return true;
    }
    return Fail(rec, 3621, 1, kCaptionNotice, items, "Nenaplněno datum začátku rodičovské dovolené");
  }
  const TYPDATUM first = FirstDayOfProcessingMonth(CurrentProcessingPeriod());
  // A leave that ended before this month contradicts work state 3. When June is processed, an end
  // on 31 May fails and an end on 1 June passes.
  if (IsFilled(end) && Ymd(end) < Ymd(first))
    return Fail(rec, 3621, 2, kCaptionError, items, "Chybný pracovní stav - konec rodičovské dovolené");
  return true;
}

// An empty end date passes, as the leave may still be open. A filled one needs a start and must
// lie strictly after it, so a leave of a single day is refused.
bool CheckParentalLeaveEnd(std::uint8_t kz, TYPDATUM end, TYPDATUM start, const std::string& items,
                           TRecHlasErr& rec) {
  if (kz > 8 || !IsFilled(end)) return true;
  if (!IsFilled(start))
    return Fail(rec, 3623, 0, kCaptionError, items, "Nemůže být zadáno, když není zadán údaj 54a-Začátek RD");
  if (Ymd(end) <= Ymd(start))
    return Fail(rec, 3623, 0, kCaptionError, items, "Musí být vyšší než datum v údaji 54a-Začátek RD");
  return true;
}

bool CheckParentalLeaveAfterMaternity(std::uint8_t kz, std::uint8_t ps, TYPDATUM start,
                                      const std::string& items, TRecHlasErr& rec,
                                      std::int32_t maternity_days_188) {
  // Work state 1 with a start of parental leave already entered is the case where the two leaves
  // can collide.
  if (kz >= 9 || ps != 1 || !IsFilled(start)) return true;
  const ProcessingPeriod period = CurrentProcessingPeriod();
  int d = 0, m = 0, y = 0;
  core::UnpackDate(start, d, m, y);
  // Day-of-year numbers can be compared only within one year, so a start in another year is left
  // alone.
  if (y != period.year) return true;
  int fd = 0, fm = 0, fy = 0;
  core::UnpackDate(FirstDayOfProcessingMonth(period), fd, fm, fy);
  const int end_of_maternity = core::DayOfYearOf(fy, fm, fd) + maternity_days_188;
  // With March 2025 in processing and 30 days left, the maternity leave runs to day 60 + 30 = 90.
  // A start on 20 March is day 79 and fails; day 90 passes. If the sum goes past the last day of
  // the year, as 335 + 60 = 395 does in December 2025, no comparison is made.
  if (end_of_maternity <= core::DayOfYearOf(period.year, 12, 31) && core::DayOfYearOf(y, m, d) < end_of_maternity)
    return Fail(rec, 3622, 0, kCaptionError, items, "Začátek Rodičovské dovolené je před ukončením Mateřské dovolené");
  return true;
}

bool CheckChildBirthDateMonth(std::uint8_t kz, std::uint8_t ps, std::int32_t item_192,
                              TRecHlasErr& rec, const std::string& items, TYPDATUM last_child_birth) {
  const ProcessingPeriod period = CurrentProcessingPeriod();
  // Months 12 and above are skipped, so the rule never has to step from the processing month into
  // the next year.
  if (kz > 8 || period.month > 11 || (ps != 1 && item_192 == 0)) return true;
  const TYPDATUM next_month = core::MonthAfter(FirstDayOfProcessingMonth(period));
  // Only a date later than next_month fails. If that is 1 May, a birth on 1 May is still accepted
  // and one on 2 May is not.
  if (IsFilled(last_child_birth) && Ymd(last_child_birth) > Ymd(next_month))
    return Fail(rec, 3624, 0, kCaptionError, items, "Datum narození dítěte zadejte až v měsíci narození dítěte");
  return true;
}

bool CheckChildBirthDateGiven(std::uint8_t kz, std::uint8_t ps, std::int32_t maternity_days_188,
                              TRecHlasErr& rec, const std::string& items, TYPDATUM last_child_birth) {
  if (kz >= 9 || ps != 1) return true;
  const ProcessingPeriod period = CurrentProcessingPeriod();
  // The month is capped at 12 because the processing month can be higher, and such a month has no
  // length of its own.
  const int days = core::DaysInMonthOfYear(period.year, period.month > 12 ? 12 : period.month);
  // Once the remaining days fit into the month, the birth date must be known. In April, a balance
  // of 30 without a date fails, while 31 still passes.
  if (maternity_days_188 <= days && !IsFilled(last_child_birth))
    return Fail(rec, 3625, 0, kCaptionError, items, "Není zadáno");
  return true;
}

// There is no record to write to, so the warning exists only as a message box and never reaches a
// protocol.
bool WarnChildBirthInPastPeriod(std::uint8_t ps, TYPDATUM last_child_birth) {
  if (ps != 1 || !IsFilled(last_child_birth)) return true;
  if (Ymd(last_child_birth) < Ymd(FirstDayOfProcessingMonth(CurrentProcessingPeriod())))
    platform::show_message(platform::kInfoCaption,
                           "Datum narození posledního dítěte(54m) je v předešlém období, bude třeba opravit i hlášení JMHZ",
                           'W');
  return true;
}

bool CheckMoreChildrenTable(std::uint8_t more_children_93, const ChildrenTable& children,
                            const std::string& items, TRecHlasErr& rec) {
  if (more_children_93 == 0) return true;
  // The mark for more children is accepted only with a full table, so the first row without a
  // birth number part fails. Spaces are removed first, so a row holding only blanks counts as
  // empty.
  for (const ChildRow& row : children)
    if (core::RemoveSpaces(row.birth_first).empty())
      return Fail(rec, 3400, 0, kCaptionError, items, "Je nenulové, ale počet dětí pro slevu < 13");
  return true;
}

}  // namespace pel::payrolldata
