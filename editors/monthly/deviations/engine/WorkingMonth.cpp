/*
 * Keeps one employee's working month as day slots 0 to 32 and decides which deviations each day
 * can still take. TSezPracovMes::GetMonth builds or reuses a TPracovMes, whose constructor works
 * out the day funds and then books the stored deviations. Stored and newly entered deviations
 * share the same Apply methods and end in TZamDen::SetDeviation; the entered flag decides whether
 * the lasting base of the day changes too. ResetEnteredDeviations returns the days to that base,
 * so stored data must be booked before entries. The remaining queries read day states and codes to
 * offer continuations and to check the holiday balance.
 */
#include "editors/monthly/deviations/engine/WorkingMonth.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "tableview/engine/GridSums.h"

namespace pel::editors::deviations {
namespace {

// Both bounds belong to the range.
bool MonthCodeBetween(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Compares dates by year, then month, then day, because TYPDATUM itself lists the day first.
auto Key(const core::TYPDATUM& d) { return std::make_tuple(d.ROK, d.MES, d.DEN); }

// A short string of the given capacity: the text cut there, whole
// characters kept.
void Put(std::string& out, std::string text, std::size_t capacity) {
  // Capacity counts bytes, and the text is UTF-8. If the first byte cut off is a continuation
  // byte, the cut moves back to the start of that character. With capacity 2, "měs" becomes "m",
  // because "ě" takes bytes 1 and 2 and would be split.
  if (text.size() > capacity) {
    std::size_t n = capacity;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    text.resize(n);
  }
  out = std::move(text);
}

// Groups the codes that may follow one another, pairing each full-day code with its counterpart
// 1000 higher; 2, 4 and 5 share one family. Code 1004 can therefore continue a day of code 2. The
// result 0 means no family, and IsContinuationOf refuses it even when both codes are equal.
int Family(int code) {
  switch (code) {
    case 1: case 1001: return 1;
    case 2: case 4: case 5: case 1002: case 1004: case 1005: return 2;
    case 3: case 1003: return 3;
    case 6: case 1006: return 4;
    case 21: case 1021: return 5;
    default: return 0;
  }
}

// Rounds to hundredths before formatting, so 7.456 is shown as 7.46.
std::string Rounded(long double x) { return tableview::FormatGeneralFloat(std::round(x * 100) / 100); }

}  // namespace

// The kind selects the loading path in LoadStoredDeviations: 1 books whole days, 2 books hours on
// one day, 3 books hours that may be linked to an earlier day. Kinds 4 and 0 book nothing there.
// ApplyHourlyDeviation also needs kind 3 before it lets a deviation run to the month's end.
std::uint8_t DeviationCodeKind(int code) {
  if (MonthCodeBetween(code, 1, 21) || code == 37 || code == 38 || code == 39 || code == 42 || code == 45) return 1;
  if (IsHourlyDayCode(code)) return 2;
  if (MonthCodeBetween(code, 1001, 1006) || code == 1021) return 3;
  if (code == 35) return 4;
  return 0;
}

bool IsHourlyDayCode(int code) {
  return code == 1009 || code == 1010 || MonthCodeBetween(code, 1014, 1018) || code == 1042 || code == 1045;
}

// The codes of IsAnyDayCode plus 1010, 1014 and 1016 to 1018. The two lists are written out
// separately, so a change to the shared ranges has to be made in both.
bool AllowsNoDayCode(int code) {
  return code == 1010 || code == 1014 || MonthCodeBetween(code, 1016, 1018) || MonthCodeBetween(code, 1022, 1029) || MonthCodeBetween(code, 1032, 1035) ||
         code == 1041;
}

bool IsAnyDayCode(int code) { return MonthCodeBetween(code, 1022, 1029) || MonthCodeBetween(code, 1032, 1035) || code == 1041; }

// ---- one day ------------------------------------------------------------------

TZamDen::TZamDen(std::uint8_t state, double fund, int count)
    : fund_(fund),
      stored_free_(fund),
      free_(fund),
      base_state_(fund == 0 ? 3 : state),
      state_(base_state_),
      entered_count_(count),
      stored_count_(count) {
  // A day without a fund starts in state 3 and refuses hourly deviations (state 1), but takes the
  // full-day states 0 and 4. A day with a fund starts open to the states 0 to 6.
  SetAccepts(state_ == 3 ? "1000111" : "1111111");
}

// Position i of the text is the flag for state i, so "1000111" admits 0, 4, 5 and 6. The text must
// have at least seven characters.
void TZamDen::SetAccepts(const char* flags) {
  for (std::size_t i = 0; i < 7; ++i) accept_[i] = flags[i] == '1';
}

// State 7, the conflict, lies outside the flags and is refused here; SetDeviation lets it through
// by its own test. A locked day refuses every state whatever its flags say.
bool TZamDen::Accepts(std::uint8_t state) const { return state < 7 && accept_[state] && !locked_; }

// An hourly code such as 1009 leaves code_ unchanged, so booking it does not replace the full-day
// or linked code that continuations look for.
void TZamDen::SetCode(int code) {
  if (code > 0 && IsHourlyDayCode(code)) return;
  code_ = code;
}

// A conflict from stored data goes into the base state and locks the day, so Reset keeps it. A
// conflict from an entry changes the current state but not the base, and Reset lifts it.
void TZamDen::MarkConflict(int code, bool entered) {
  SetCode(code);
  if (!entered) {
    base_state_ = 7;
    locked_ = true;
  }
  state_ = 7;
}

// Books one deviation on the day and returns false once the day has been put in conflict for lack
// of room. Stored deviations have to come before entered ones: booking stored hours sets free_ and
// the entered count from the stored figures and would wipe out what entries had used.
bool TZamDen::SetDeviation(std::uint8_t k, int code, double hours, int zvl, bool entered) {
  zvl_ = zvl;
  if (k != 7 && !Accepts(k)) {
    MarkConflict(code, entered);
    return false;
  }
  // A full day on a day without a fund is kept as state 4, which separates it from a full day
  // taken out of working hours.
  if (k == 0 && fund_ == 0) k = 4;
  if (!entered) {
    if (k == 1) {
      // Stored hours come off the lasting remainder first and the current one is copied from it.
      // On a day of 8 hours, 3 stored hours leave both at 5. Hours equal to the remainder still
      // fit; more than that is a conflict.
      if (hours > stored_free_) {
        MarkConflict(code, entered);
        return false;
      }
      stored_free_ -= hours;
      ++stored_count_;
      free_ = stored_free_;
    }
    base_state_ = k;
    entered_count_ = stored_count_;
  }
  state_ = k;
  switch (k) {
    case 0:
    case 4:
      SetCode(code);
      // A full day uses up the day: later states are refused and no free hours remain. For an
      // entry the stored remainder is kept, so that Reset can give the hours back.
      SetAccepts("0000000");
      locked_ = false;
      free_ = 0;
      if (!entered) stored_free_ = 0;
      break;
    case 1:
      SetCode(code);
      if (entered) {
        // Entered hours reduce free_ and leave stored_free_ alone. With 5 hours left after the
        // stored ones, an entry of 5 brings free_ to 0, and Reset brings it back to 5.
        if (hours > free_) {
          MarkConflict(code, entered);
          return false;
        }
        free_ -= hours;
        ++entered_count_;
      }
      SetAccepts("0000000");
      locked_ = false;
      // Several hourly deviations may share a day, but only while some hours are left.
      accept_[1] = free_ > 0;
      break;
    case 2:
    case 5:
      code_ = -1;
      break;
    case 3:
      code_ = -1;
      SetAccepts("1000111");
      locked_ = false;
      break;
    case 6:
      SetCode(code);
      // State 6 fills the days between an earlier deviation and the last day of its continuation.
      // Unlike states 0 and 4 it leaves the day open to later full-day states.
      SetAccepts("1100111");
      locked_ = false;
      free_ = 0;
      if (!entered) stored_free_ = 0;
      break;
    default:
      MarkConflict(code, entered);
      break;
  }
  return true;
}

// Drops what was entered and goes back to the state, free hours and count that the stored
// deviations left. Base states 0 and 4 need no case of their own, since their acceptance flags
// were already cleared when the stored full day was booked.
void TZamDen::Reset() {
  state_ = base_state_;
  free_ = stored_free_;
  entered_count_ = stored_count_;
  meal_entered_ = true;
  zvl_ = 0;
  switch (base_state_) {
    case 1:
      if (IsHourlyDayCode(code_)) code_ = -1;
      SetAccepts("0000000");
      accept_[1] = free_ != 0;
      break;
    case 2:
      SetAccepts("1111111");
      code_ = -1;
      // Base state 2 means no stored deviation has claimed the day, so the whole fund is given
      // back, also to day 32 after ApplyHourlyDeviation has set its hours to 0.
      free_ = stored_free_ = fund_;
      break;
    case 3:
      SetAccepts("1000111");
      code_ = -1;
      break;
    case 5:
      code_ = -1;
      break;
    case 6:
      SetAccepts("1100111");
      locked_ = false;
      code_ = -1;
      break;
    case 7:
      locked_ = true;
      break;
    default:
      break;
  }
}

// ---- the month ------------------------------------------------------------------

TPracovMes::TPracovMes(const TWorkingMonthMaster* master, int days_in_month, int month, int year,
                       double actual_daily_time, const std::vector<TDeviationEntry>* stored)
    : master_(master), days_(days_in_month), month_(month), year_(year) {
  // Both early returns leave the day slots empty and skip LoadStoredDeviations, which is where
  // loaded_ is set. The day queries answer for an empty slot with fixed values, such as state 7
  // and code -1. The master record is kept as a pointer and has to outlive the month.
  if (days_in_month > 31) {
    core::ShowInfoBox("Chybný počet dnů;", 'W');
    return;
  }
  if (master == nullptr) {
    core::ShowInfoBox("Nil v Type_Kmen_obj...TPracovMes.Create", 'W');
    return;
  }
  const auto& m = *master;
  paternity_taken_ = m.paternity_days >= 14;
  actual_daily_ = (m.category == 3 || m.category == 4) ? 0 : actual_daily_time;
  holiday_hours_of_year = m.holiday_hours_of_year;
  // The remainders stop at 0: 5 days less 7 used gives 0, so an overdrawn balance does not reduce
  // the others when they are added up.
  old_balance_days = std::max<long double>(0, m.old_balance_days - m.old_balance_days_used);
  previous_years_hours = std::max<long double>(0, m.previous_years_hours - m.previous_years_used);

  const core::TYPDATUM first{1, static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
  const core::TYPDATUM last{static_cast<std::uint8_t>(days_in_month), static_cast<std::uint8_t>(month),
                            static_cast<std::uint16_t>(year)};
  start_ = m.employment_start;
  // A start on or before the 1st does not limit this month and is cleared to day 0, the mark for
  // no limit. A start in a later month is kept, and then every day from 1 on has no fund.
  if (start_.DEN == 0 || !(Key(start_) > Key(first))) start_.DEN = 0;
  end_ = m.employment_end;
  // The end is kept if it falls in this month or earlier; a later one is cleared to day 0.
  if (end_.DEN == 0 || !(Key(end_) <= Key(last))) end_.DEN = 0;

  // Clips a date range to this month and returns false when they do not meet or either date is
  // unset. A range from 10 March to 5 June gives days 10 to 31 in March and 1 to 30 in April.
  auto range = [&](const core::TYPDATUM& a, const core::TYPDATUM& b, int& lo, int& hi) {
    if (a.DEN == 0 || b.DEN == 0) return false;
    const bool b_here = b.MES == month && b.ROK == year;
    const bool a_here = a.MES == month && a.ROK == year;
    const bool covers = (Key(a) <= Key(first) && Key(first) <= Key(b)) || (Key(a) <= Key(last) && Key(last) <= Key(b));
    if (!b_here && !covers) return false;
    lo = a_here ? a.DEN : 1;
    hi = b_here ? b.DEN : days_in_month;
    return true;
  };
  if (range(m.maternity_from, m.maternity_to, maternity_first_, maternity_last_))
    maternity_mark_ = last_mark_ = "M";
  if (range(m.parental_from, m.parental_to, parental_first_, parental_last_))
    parental_mark_ = last_mark_ = m.work_status == 3 ? "R" : "r";

  // Slot 0 is created only when sickness or paternity leave is running over from before. Without
  // it FindBlockedDay stops at day 0, so a full-day deviation that starts there is refused. Slot
  // 32 is created every time, while days past the month's end stay empty.
  const int first_slot = (m.running_sickness_days > 0 || PaternityLeaveRunning()) ? 0 : 1;
  for (int i = first_slot; i <= 32; ++i)
    if (i == 32 || i <= days_in_month) slots_[static_cast<std::size_t>(i)] = std::make_unique<TZamDen>(2, DayFund(i), 0);
  LoadStoredDeviations(stored);
}

core::TYPDATUM TPracovMes::DateOf(int day) const {
  return {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month_), static_cast<std::uint16_t>(year_)};
}

bool TPracovMes::PaternityLeaveRunning() const {
  return master_ != nullptr && MonthCodeBetween(master_->paternity_days, 1, 13);
}

TZamDen* TPracovMes::Day(int day) const {
  if (day < 0 || day > 32) return nullptr;
  return slots_[static_cast<std::size_t>(day)].get();
}

// Needs master_ to be set; DayFund tests that before calling. The replacement by daily_hours
// applies to days that have scheduled hours, so a day off stays at 0.
double TPracovMes::ScheduledHours(int day) const {
  if (!master_->schedule_hours) return 0;
  double h = master_->schedule_hours(day);
  if (h > 0 && master_->custom_variant_code == 59 && master_->holiday_category == 9)
    h = static_cast<double>(master_->daily_hours);
  return h;
}

bool TPracovMes::IsScheduleHoliday(int day) const {
  return master_->schedule_indicator && master_->schedule_indicator(day) == 3;
}

double TPracovMes::DayFund(int day) const {
  // Days 0 and 32 belong to the neighbouring months and get a nominal fund of 1. A fund of 0 would
  // put them in state 3, and CanContinueIntoNextMonth expects state 2 on day 32.
  if (day == 0 || day == 32) return 1;
  if (master_ == nullptr) return -1;
  const core::TYPDATUM d = DateOf(day);
  if (start_.DEN != 0 && Key(start_) > Key(d)) return 0;
  // The end day itself already has no fund, while the start day still has one. With an end on the
  // 20th, the 19th is the last day with hours.
  if (end_.DEN != 0 && Key(end_) <= Key(d)) return 0;
  return ScheduledHours(day);
}

double TPracovMes::DayFreeHours(int day) const {
  const TZamDen* d = Day(day);
  return d ? d->FreeHours() : 0;
}

bool TPracovMes::IsHoliday(int day) const {
  if (day == 0 || day == 32 || master_ == nullptr) return false;
  return IsScheduleHoliday(day);
}

int TPracovMes::DayCode(int day) const {
  const TZamDen* d = Day(day);
  return d ? d->Code() : -1;
}

std::uint8_t TPracovMes::DayState(int day) const {
  const TZamDen* d = Day(day);
  // A missing day answers as a conflict, so the searches take it neither for a free day nor for
  // one that can be continued.
  return d ? d->State() : 7;
}

bool TPracovMes::DayMealVoucherFreeEntered(int day) const {
  const TZamDen* d = Day(day);
  return d ? d->MealVoucherFreeEntered() : true;
}

bool TPracovMes::DayMealVoucherFreeStored(int day) const {
  const TZamDen* d = Day(day);
  return d ? d->MealVoucherFreeStored() : true;
}

// Books the stored list in its order, which matters because earlier entries use up the old balance
// that later ones would draw on. The messages are not passed on; a stored deviation refused for
// lack of room shows as state 7 on its days.
void TPracovMes::LoadStoredDeviations(const std::vector<TDeviationEntry>* stored) {
  loaded_ = true;
  if (stored == nullptr || stored->empty()) return;
  stored_count_ = static_cast<int>(stored->size());
  std::string message;
  for (const TDeviationEntry& e : *stored) {
    const int code = e.code;
    switch (DeviationCodeKind(code)) {
      case 1: {
        if (code == 21 && e.zvl == 7) paternity_taken_ = true;
        long double h = 0, d = 0;
        // The holiday has to be split before it is booked: SplitHolidayDays reads the free hours,
        // and booking the full days sets them to 0. The start markers 32 and 33 lie above an
        // ordinary end day and so are not split.
        const bool split = code == 9 && e.from > 0 && e.from <= e.to;
        if (split)
          (void)SplitHolidayDays(e.from, e.to, h, d, static_cast<double>(old_balance_days - old_days_drawn_stored));
        (void)LoadFullDayDeviation(e.from, e.to, code, 0, e.zvl, message, 255);
        if (code == 9) {
          // A positive zvl is itself the number of hours drawn and is summed apart from the
          // balances of old days and hours.
          if (e.zvl > 0) {
            zvl_hours_stored += e.zvl;
          } else if (split) {
            old_days_drawn_stored += d;
            hours_drawn_stored += static_cast<double>(h);
          }
        }
        break;
      }
      case 2:
        (void)LoadHourlyDeviation(e.to, -1, e.hours, code, 1, e.zvl, message, 255);
        // While any old balance is left, a 1009 entry takes half a day from it whatever its hours;
        // after that its hours are counted. With 0.5 days left, a first entry takes them and a
        // second one of 4 hours adds 4 to the hours drawn.
        if (code == 1009 && e.hours != 0) {
          if (old_balance_days - old_days_drawn_stored > 0)
            old_days_drawn_stored += 0.5L;
          else
            hours_drawn_stored += e.hours;
        }
        break;
      case 3:
        (void)LoadHourlyDeviation(e.to, e.from == 0 ? e.to : e.from, e.hours, code, 1, e.zvl, message, 255);
        break;
      default:
        break;
    }
  }
}

// Returns true when no day is blocked, contrary to what the name suggests. Otherwise day holds the
// first one that is missing or refuses the state. An empty range counts as not blocked.
bool TPracovMes::FindBlockedDay(std::uint8_t state, int first, int last, int& day) const {
  day = 0;
  for (int d = first; d <= last; ++d) {
    const TZamDen* z = Day(d);
    if (z == nullptr || !z->Accepts(state)) {
      day = d;
      return false;
    }
  }
  return true;
}

bool TPracovMes::IsContinuationOf(int day, int code) const {
  const TZamDen* z = Day(day);
  if (z == nullptr) return false;
  const int f = Family(z->Code());
  if (f == 0 || f != Family(code)) return false;
  // A day of family 5 (codes 21 and 1021) can be continued only if its benefit value is 7.
  return f != 5 || z->BenefitValue() == 7;
}

bool TPracovMes::IsNotContinuationCode(int code) { return !(MonthCodeBetween(code, 1001, 1006) || code == 1021); }

bool TPracovMes::LoadFullDayDeviation(int from, int to, int code, std::uint8_t state, int zvl, std::string& message,
                                      std::size_t capacity) {
  return ApplyFullDayDeviation(from, to, code, state, zvl, false, message, capacity);
}
bool TPracovMes::EnterFullDayDeviation(int from, int to, int code, std::uint8_t state, int zvl,
                                       std::string& message, std::size_t capacity) {
  return ApplyFullDayDeviation(from, to, code, state, zvl, true, message, capacity);
}
bool TPracovMes::LoadHourlyDeviation(int day, int from, double hours, int code, std::uint8_t state, int zvl,
                                     std::string& message, std::size_t capacity) {
  return ApplyHourlyDeviation(day, from, hours, code, state, zvl, false, message, capacity);
}
bool TPracovMes::EnterHourlyDeviation(int day, int from, double hours, int code, std::uint8_t state, int zvl,
                                      std::string& message, std::size_t capacity) {
  return ApplyHourlyDeviation(day, from, hours, code, state, zvl, true, message, capacity);
}

// Books a full-day deviation on a range of days. In from, 32 stands for the last day of the
// previous month and 33 for continuing an earlier deviation; in to, 32 stands for running on into
// the next month.
bool TPracovMes::ApplyFullDayDeviation(int from, int to, int code, std::uint8_t state, int zvl, bool entered,
                                       std::string& message, std::size_t capacity) {
  int first = from;
  // With an end of 32 the days run to the month's last, and slot 32 is booked separately further
  // down.
  int last = to == 32 ? days_ : to;
  if (from > 33 || to > 33) {
    Put(message, "Nesprávná odchylka...nelze zadat !!!", capacity);
    return false;
  }
  // A day past the month's last (29-31 in February, the 31st in a month
  // of 30) is no day of it, whatever was entered elsewhere.
  for (const int d : {from, to})
    if (d > days_ && d <= 31) {
      Put(message, DayPastMonthEndMessage(d, days_, false), capacity);
      return false;
    }
  // Code 35 is accepted without changing any day.
  if (code == 35) return true;
  // Code 39 sets a meal voucher flag and leaves the day's state, code and hours alone. A flag of
  // true means the voucher is not yet excluded. All days are tested before the first is changed,
  // so a refusal leaves the range as it was.
  if (code == 39) {
    if (first > 31) first = days_;
    for (int d = first; d <= last; ++d) {
      const TZamDen* z = Day(d);
      if (z == nullptr) continue;
      if (!z->MealVoucherFreeEntered()) {
        Put(message,
            "Nesprávně zadáno...na tyto dny se vyloučené stravenky překrývají !!!\r\n( zkontrolujte, zda už "
            "jste v tomto intervalu stravenky nevyloučili. )",
            capacity);
        return false;
      }
      if (!z->MealVoucherFreeStored()) {
        Put(message,
            "Nesprávně zadáno...na tyto dny se vyloučené stravenky překrývají s již přihranou odchylkou!!!\r\n"
            "( zkontrolujte, zda už jste v tomto intervalu stravenky nevyloučili. )",
            capacity);
        return false;
      }
    }
    for (int d = first; d <= last; ++d)
      if (TZamDen* z = Day(d)) (entered ? z->SetMealVoucherFreeEntered(false) : z->SetMealVoucherFreeStored(false));
    return true;
  }
  if (from == 33) {
    bool found = false;
    // Looks backwards for the nearest occupied day, which must be of the same family, and starts
    // on the day after it. With code 2 on days 3 to 10, continuing to the 20th starts on the 11th;
    // days 11 to 19 then get state 6 and the 20th the requested state.
    for (int d = last; d >= 1 && !found; --d) {
      const TZamDen* z = Day(d);
      if (z == nullptr) {
        core::ShowInfoBox("Chyba při doplňování navazující odchylky !!!", 'W');
        return false;
      }
      if (z->State() == 0 || z->State() == 1 || z->State() == 4) {
        if (!IsContinuationOf(d, code)) {
          Put(message, "Nesprávná navazující odchylka ( na předešlou odchylku nelze navázat )!!!", capacity);
          return false;
        }
        first = d + 1;
        found = true;
      }
    }
    if (!found) {
      Put(message, "Chyba při doplňování navazující odchylky, neexistuje navazující odchylka !!!", capacity);
      return false;
    }
  }
  if (from == 32) first = 0;
  int blocked = 0;
  // The whole range is tested before any of its days is booked. The test also proves that each of
  // these days exists, which the loop below relies on when it uses Day(d) unchecked.
  if (FindBlockedDay(state, first, last, blocked)) {
    bool result = false;
    if (to == 32) result = slots_[32]->SetDeviation(state, code, 0, zvl, entered);
    for (int d = first; d <= last; ++d) {
      const std::uint8_t k = (from == 33 && d != last) ? 6 : state;
      result = Day(d)->SetDeviation(k, code, 0, zvl, entered);
    }
    return result;
  }
  const std::string f = std::to_string(from), t = std::to_string(to);
  // A refused entry leaves the days untouched and gives only a message. Refused stored data puts
  // every existing day of the range in conflict, since state 7 passes SetDeviation without asking
  // Accepts.
  if (entered) {
    Put(message,
        "Nelze zadat celodenní odchylku( od " + f + " do " + t + " )" + " na " + core::OrdinalWithSuffix(blocked) +
            " ( Na tento den byla již celodenní odchylka zadaná. )",
        capacity);
  } else {
    for (int d = first; d <= last; ++d)
      if (TZamDen* z = Day(d)) (void)z->SetDeviation(7, code, 0, zvl, false);
    Put(message,
        "Nesprávně zadaná přihraná celodenní odchylka(od " + f + "do " + t + ")" + "na " +
            core::OrdinalWithSuffix(blocked) + ", " + "opravte si v přihraných datech. " +
            "( Na tento den byla již celodenní odchylka zadaná. )",
        capacity);
  }
  return false;
}

bool TPracovMes::ApplyHourlyDeviation(int day, int from, double hours, int code, std::uint8_t state, int zvl,
                                      bool entered, std::string& message, std::size_t capacity) {
  int target = day;
  // Day 32 together with from 33 means hours linked to the day before and running on past the
  // month; they are booked on the month's last day. Without that combination day 32 is refused
  // below.
  const bool to_month_end = day == 32 && from == 33 && DeviationCodeKind(code) == 3;
  if (to_month_end) target = days_;
  if (target > days_ && target <= 31) {
    Put(message, DayPastMonthEndMessage(target, days_, true), capacity);
    return false;
  }
  TZamDen* z = Day(target);
  if (z == nullptr || target < 1 || target > 31) {
    // For these codes an entry on day 0 is accepted, but nothing is booked for it.
    if (target == 0 && (code == 1010 || code == 1011 || code == 1014 || MonthCodeBetween(code, 1016, 1018) || code == 1042 ||
                        code == 1045))
      return true;
    Put(message, "(E520)Nelze zadat hodinovou odchylku pro den " + std::to_string(target), capacity);
    return false;
  }
  // A refusal here has already put the day in state 7, for an entry as well, where it stays until
  // Reset. This differs from full days, which are tested before any is changed.
  if (!z->SetDeviation(state, code, hours, zvl, entered)) {
    const std::string nth = core::OrdinalWithSuffix(target);
    if (z->Fund() == 0) {
      std::string text = "(E519)Nelze zadat hodinovou odchylku na " + nth + "\r\n" +
                         "- není pracovní den. ( lze zadat jen celodenní odchylku )";
      if (!entered) text += "\n\rOpravte si v přihraných datech.";
      Put(message, std::move(text), capacity);
    } else {
      Put(message,
          "(E518)Nelze zadat hodinovou odchylku na " + nth + " počet hodin přesahuje pracovní fond " +
              tableview::FormatGeneralFloat(z->Fund()) + " hod !!!" + "Opravte si v přihraných datech.",
          capacity);
    }
    return false;
  }
  bool result = true;
  if (from == 32 || from == 33) result = CheckLinkedContinuation(from, target, code, zvl, entered, message, capacity);
  // Uses up the nominal hour of day 32, because the deviation runs on into the next month.
  if (to_month_end && slots_[32]->StoredFreeHours() > 0) {
    slots_[32]->SetFreeHours(0);
    slots_[32]->SetStoredFreeHours(0);
  }
  return result;
}

bool TPracovMes::CheckLinkedContinuation(int from, int day, int code, int /*zvl*/, bool /*entered*/,
                                         std::string& message, std::size_t capacity) {
  // Checks a link marked 33: the day before must hold a full day (state 0 or 4) of the same
  // family, so hours alone on that day cannot be continued. The marker 32 passes unchecked. The
  // two failures shown in a box leave message as it was.
  if (from != 33) return true;
  if (day == 1) {
    core::ShowInfoBox("(E521)Nesprávná navazující odchylka ( na předešlou odchylku nelze navázat )!!!", 'W');
    return false;
  }
  const TZamDen* prev = Day(day - 1);
  if (prev == nullptr) {
    core::ShowInfoBox("(E522)Chyba při doplňování navazující odchylky !!!", 'W');
    return false;
  }
  if (prev->State() == 0 || prev->State() == 4) {
    if (IsContinuationOf(day - 1, code)) return true;
    Put(message, "(E523)Nesprávná navazující odchylka ( na předešlou odchylku nelze navázat )!!!", capacity);
    return false;
  }
  Put(message, "(E524)Nesprávná odchylka, nelze navázat !!!", capacity);
  return false;
}

void TPracovMes::ResetEnteredDeviations() {
  for (auto& s : slots_)
    if (s) s->Reset();
}

// Divides the holiday between the old balance in days and plain hours, skipping holidays and days
// without free hours. With 2.5 old days and four days of 8 hours, the first two take a whole old
// day each. The third takes the last half and adds 4 hours, and the fourth adds 8, giving 2.5 old
// days and 12 hours.
bool TPracovMes::SplitHolidayDays(int from, int to, long double& hours, long double& old_days,
                                  double old_left) const {
  hours = 0;
  old_days = 0;
  if (from > to) return false;
  long double r = old_left;
  for (int d = from; d <= to; ++d) {
    const double f = DayFreeHours(d);
    if (!(f > 0) || IsHoliday(d)) continue;
    if (r > 0) {
      r -= 1;
      if (r >= 0) {
        old_days += 1;
      } else {
        hours += f * 0.5L;
        r = 0;
        old_days = old_left;
      }
    } else {
      hours += f;
    }
  }
  return true;
}

int TPracovMes::LastContinuableDay(int code, int start) const {
  if (start == 32) start = days_;
  // Passes over occupied days of other families and goes on searching, whereas a continuation in
  // ApplyFullDayDeviation stops at the first occupied day it meets.
  for (int d = start; d >= 1; --d) {
    const std::uint8_t s = DayState(d);
    if ((s == 0 || s == 1 || s == 4) && IsContinuationOf(d, code)) return d;
  }
  return -1;
}

bool TPracovMes::CanContinueIntoNextMonth(int code, int last_day) const {
  // The last day must still be free, the day before it must belong to the family, and day 32 must
  // be unoccupied.
  const std::uint8_t s = DayState(last_day);
  return IsContinuationOf(last_day - 1, code) && (s == 2 || s == 3) && DayState(32) == 2;
}

double TPracovMes::FreeHoursOfRange(int from, int to) const {
  double sum = 0;
  for (int d = from; d <= to; ++d)
    if (DayFreeHours(d) > 0 && !IsHoliday(d)) sum += DayFreeHours(d);
  return sum;
}

namespace {

// The walk shared by the continuation queries: calls `answer` with every
// free day that follows a run of the code's family; stops when it says so.
template <class F>
void WalkContinuations(const TPracovMes& m, int code, int reference_day, int count, bool allow_hourly,
                       bool count_day_special, F answer) {
  bool run = false;
  for (int d = 1; d <= count; ++d) {
    const std::uint8_t s = m.DayState(d);
    if (s == 0 || s == 1 || s == 4) {
      // When hourly deviations are not allowed, such a day ends the run even if its code is of the
      // right family.
      if (!allow_hourly && s == 1) {
        run = false;
      } else if (m.IsContinuationOf(d, code)) {
        run = true;
        // A run that ends in hours on the last day searched has no free day after it, so that day
        // itself is offered.
        if (count_day_special && d == count && s == 1 && !answer(d)) return;
      } else {
        run = false;
      }
    } else if ((s == 2 || s == 3) && run) {
      // Ending the run here means that only the first free day after it is offered: with code 2 on
      // days 3 to 5, day 6 is offered and day 7 is not.
      run = false;
      if (!answer(d)) return;
    } else if (s == 6 && run && m.IsContinuationOf(reference_day, code)) {
      run = false;
      if (!answer(d)) return;
    }
  }
}

}  // namespace

int TPracovMes::FirstDayAfterContinuable(int code, int reference_day, int count, bool allow_hourly) const {
  int found = -1;
  // Returning false stops the walk at the first day offered; AddContinuationEndDays returns true
  // and collects them all.
  WalkContinuations(*this, code, reference_day, count, allow_hourly, true, [&](int d) {
    found = d;
    return false;
  });
  return found;
}

bool TPracovMes::AddContinuationEndDays(std::vector<std::string>& list, int code, bool allow_hourly, int count,
                                        int reference_day) const {
  bool added = false;
  WalkContinuations(*this, code, reference_day, count, allow_hourly, false, [&](int d) {
    list.push_back(std::to_string(d));
    added = true;
    return true;
  });
  return added;
}

bool TPracovMes::AddSicknessContinuationDays(std::vector<std::string>& list, int code, bool allow_hourly, int count,
                                             int reference_day, int zvl) const {
  // This case replaces whatever the list held with the marker 33, whereas the codes below add
  // their days to it.
  if ((code == 21 || code == 1021) && zvl == 7) {
    list.assign({"33"});
    return true;
  }
  if (code != 2 && code != 4 && code != 5 && code != 6) return false;
  return AddContinuationEndDays(list, code, allow_hourly, count, reference_day);
}

std::string DayPastMonthEndMessage(int day, int days_in_month, bool hourly) {
  return std::string("Nelze zadat ") + (hourly ? "hodinovou" : "celodenní") + " odchylku na " +
         core::OrdinalWithSuffix(day) + ": měsíc má " + std::to_string(days_in_month) + " dní.";
}

// Takes out of the list of day numbers those on which the employee is not employed. A start on the
// 10th removes 1 to 9. If the kept start or end lies in another month, no day of this one is left
// and the list is emptied. The marker 33 is outside the removed ranges.
void RemoveDaysOutsideEmployment(std::vector<std::string>& list, const TPracovMes& month) {
  if (list.empty()) return;
  const auto remove_days = [&](int from, int to) {
    std::erase_if(list, [&](const std::string& item) {
      for (int d = from; d <= to; ++d)
        if (item == std::to_string(d)) return true;
      return false;
    });
  };
  const auto here = [&](const core::TYPDATUM& d) { return d.MES == month.Month() && d.ROK == month.Year(); };
  if (const core::TYPDATUM& s = month.EmploymentStart(); s.DEN != 0) {
    if (!here(s)) return list.clear();
    remove_days(1, s.DEN - 1);
  }
  if (const core::TYPDATUM& e = month.EmploymentEnd(); e.DEN != 0) {
    if (!here(e)) return list.clear();
    // Continuing into the next month ("32") is outside an employment that
    // ends in this one as well.
    remove_days(e.DEN, 32);
  }
}

// Leaves message empty when the request is covered, and otherwise gives the first reason that
// applies.
void CheckHolidayEntitlement(const TPracovMes& month, bool show, int code, double requested, std::string& message) {
  message.clear();
  const TWorkingMonthMaster* m = month.Master();
  const long double daily = m ? m->daily_hours : 0;
  const int category = m ? m->category : 0;
  if (!(month.holiday_hours_of_year > 0) && !(month.old_balance_days > 0) && !(month.previous_years_hours > 0)) {
    message = "Zaměstnanec nemá nárok na dovolenou. Zkontrolujte si prosím.";
  } else if (month.old_balance_days > 0 && category != 3 && category != 4 && code == 9 && daily <= 0) {
    message = "Zaměstnanec nemá vyplněn úvazek 52e - nelze zajistit čerpání loňské dovolené";
  } else {
    // Both sides are compared in hours. With 8 hours a day, 2 old days, 40 hours of this year and
    // 10 of previous years give 66. If 24 hours and 1 old day are drawn, that is 32, so a request
    // of 34 still passes and one of 35 is refused.
    const long double e = month.old_balance_days * daily + month.holiday_hours_of_year + month.previous_years_hours;
    const long double u = month.hours_drawn_stored + month.old_days_drawn_stored * daily +
                          month.old_days_drawn_entered * daily + month.hours_drawn_entered +
                          month.zvl_hours_entered + month.zvl_hours_stored;
    if (u + requested > e)
      message = "Zaměstnanec již nemá nárok na dovolenou.\n\rZbývající nárok : " + Rounded(e) + " hod" + "\n\r" +
                "Čerpaná v zadaných odchylkách: " + Rounded(u) + " hod" + "\n\r" +
                "Čerpáná nyní požadovanou odchylkou: " + Rounded(requested) + " hod" + "\n\r" +
                "Zkontrolujte si prosím.";
  }
  if (!message.empty() && show) core::ShowInfoBox(message, 'W');
}

// ---- the list ---------------------------------------------------------------------

int TSezPracovMes::IndexOfPersonalNumber(std::int32_t number) const {
  for (std::size_t i = 0; i < months_.size(); ++i)
    if (months_[i]->PersonalNumber() == number) return static_cast<int>(i);
  return -1;
}

TPracovMes* TSezPracovMes::FindByPersonalNumber(std::int32_t number) const {
  const int i = IndexOfPersonalNumber(number);
  return i < 0 ? nullptr : months_[static_cast<std::size_t>(i)].get();
}

// Returns the month already held for the personal number as it is; the master, stored list and
// daily time passed in are then not used. A month that did not finish loading is dropped and built
// again. The list owns the months through unique_ptr, so pointers handed out stay valid while it
// grows, but not once their month is replaced.
TPracovMes* TSezPracovMes::GetMonth(const TWorkingMonthMaster* master, const std::vector<TDeviationEntry>* stored,
                                    double actual_daily_time) {
  if (master == nullptr) return nullptr;
  const int i = IndexOfPersonalNumber(master->personal_number);
  if (i >= 0) {
    if (months_[static_cast<std::size_t>(i)]->Loaded()) return months_[static_cast<std::size_t>(i)].get();
    months_.erase(months_.begin() + i);
  }
  months_.push_back(std::make_unique<TPracovMes>(master, days_, month_, year_, actual_daily_time, stored));
  return months_.back().get();
}

// This and the following texts from the master record are empty when there is none.
std::string TPracovMes::KindOfActivityText() const { return master_ ? std::to_string(master_->activity) : std::string(); }
std::string TPracovMes::ActivitySpecText() const {
  return master_ ? std::to_string(master_->activity_spec) : std::string();
}
std::string TPracovMes::CategoryText() const { return master_ ? std::to_string(master_->category) : std::string(); }
std::string TPracovMes::WorkStatusText() const { return master_ ? std::to_string(master_->work_status) : std::string(); }
std::string TPracovMes::AgreementHoursText() const {
  return master_ ? tableview::FormatGeneralFloat(master_->agreement_hours) : std::string();
}
std::string TPracovMes::StoredDeviationCountText() const { return std::to_string(stored_count_); }

}  // namespace pel::editors::deviations
