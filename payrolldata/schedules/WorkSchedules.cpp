/*
 * Holds a working-time schedule in memory, fills its days and converts it to and from the file. In
 * memory the hours are six-byte reals, in the file they are whole hundredths; TRozvrhPDStream
 * passes what it reads through ScheduleFromFileRecord and what it writes through
 * ScheduleToFileRecord. The days come from weekly hours, from the weekly template or from last
 * month's week, and ComputeScheduleTotals derives the sums from them for the file and for the
 * keyed items. Number -1 stands for an unused record and -2 for one to be written blank; indicator
 * 3 marks a paid holiday. The sums written and shown depend on the installed company period, which
 * sets how many days count.
 */
#include "payrolldata/schedules/WorkSchedules.h"

#include <charconv>
#include <stdexcept>

#include "core/app/current_user.h"
#include "core/dates/S_CALENDAR.h"
#include "core/dates/S_DATE.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "core/text/S_NUM.h"
#include "base/files/CompanyPeriod.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/calendar/RocKal.h"

namespace pel::payrolldata {

namespace {

// The views lie over the record's own bytes, so a set through the second one changes the record
// itself; neither may outlive it.
platform::ConstByteView RozvrhPDFields(const TRozvrhPDRecord& r) { return platform::ConstByteView(std::span<const std::uint8_t>(r)); }
platform::ByteView RozvrhPDFields(TRozvrhPDRecord& r) { return platform::ByteView(std::span<std::uint8_t>(r)); }

// Stops a bad day before it becomes an offset into the record, where it would reach a neighbouring
// field.
int Day(int day) {
  if (day < 1 || day > 31) throw core::RangeError("schedule day outside 1-31");
  return day;
}
int Weekday(int weekday) {
  if (weekday < 1 || weekday > 7) throw core::RangeError("schedule weekday outside 1-7");
  return weekday;
}
// The hours of a day of the month and of the week's pattern, six-byte reals.
double DayHoursOf(const TRozvrhPDRecord& r, int day) {
  return core::Real48ToDouble(RozvrhPDFields(r).field_bytes(rozvrh::DEN_HOD, Day(day)).data());
}
void PutDayHours(TRozvrhPDRecord& r, int day, double h) {
  core::DoubleToReal48(h, RozvrhPDFields(r).writable_bytes(rozvrh::DEN_HOD, Day(day)).data());
}
double WeekHoursOf(const TRozvrhPDRecord& r, int weekday) {
  return core::Real48ToDouble(RozvrhPDFields(r).field_bytes(rozvrh::SABL_HOD, Weekday(weekday)).data());
}
void PutWeekHours(TRozvrhPDRecord& r, int weekday, double h) {
  core::DoubleToReal48(h, RozvrhPDFields(r).writable_bytes(rozvrh::SABL_HOD, Weekday(weekday)).data());
}

// Stored texts of numbers use the point, as the schedule screens and files always did.
std::string Fixed2(double v) {
  // to_chars ignores the locale, so the separator is a point on every machine: 7.5 gives "7.50".
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, core::RoundReal(2, v), std::chars_format::fixed, 2);
  return std::string(buf, res.ptr);
}

// Without a valid year and month all 31 days count, so hours on any day are still seen.
int DaysOf(const TSchedulePeriod& p) {
  return p.year > 0 && p.month >= 1 && p.month <= 12 ? core::DaysInMonthOfYear(p.year, p.month) : 31;
}

// The length has to fit exactly: "DH_07" gives 7, while "DH_7" and "DH_32" are refused. Two digits
// mean a day of the month (1-31), one digit a weekday (1-7). After false, n may have been changed
// and must not be used.
bool ParseDayKey(std::string_view key, std::string_view prefix, int digits, int& n) {
  if (key.size() != prefix.size() + static_cast<std::size_t>(digits) || key.substr(0, prefix.size()) != prefix)
    return false;
  n = 0;
  for (char c : key.substr(prefix.size())) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return digits == 2 ? n >= 1 && n <= 31 : n >= 1 && n <= 7;
}

void ShowInternal(const std::string& text) {
  platform::dialog_host().show_message(
      platform::Message{"Interní chyba", text, 'E', platform::MessageStyle::InformForm});
}

}  // namespace

// Sets the year and month only. No calendar is attached here, so this period serves for counting
// days and not for marking holidays.
TSchedulePeriod CurrentSchedulePeriod() {
  TSchedulePeriod p;
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
    p.year = period->PeriodYear();
    p.month = period->PeriodMonth();
  }
  return p;
}

// ---- record ---------------------------------------------------------------------

std::unique_ptr<Type_RozvrhPD_obj> Type_RozvrhPD_obj::CreateFromCalendar(bool mark,
                                                                         const TSchedulePeriod& period) {
  // Checked before the object is made: without a calendar the holidays could not be told, and the
  // month is needed to look them up.
  if (!period.calendar) throw std::runtime_error("Není naplněn roční kalendář(Rockal).");
  if (period.month < 1 || period.month > 12) throw std::runtime_error("Nejsou naplněny parametry(Param)");
  auto r = std::make_unique<Type_RozvrhPD_obj>();
  if (mark) MarkPaidHolidays(r->record_, period);
  return r;
}

std::int32_t Type_RozvrhPD_obj::Number() const { return RozvrhPDFields(record_).i32(rozvrh::KALEN); }
void Type_RozvrhPD_obj::SetNumber(std::int32_t n) { RozvrhPDFields(record_).set(rozvrh::KALEN, n); }
std::uint16_t Type_RozvrhPD_obj::Fpos() const { return RozvrhPDFields(record_).u16(rozvrh::FPOS); }
std::uint8_t Type_RozvrhPD_obj::Stav() const { return RozvrhPDFields(record_).u8(rozvrh::STAV); }
void Type_RozvrhPD_obj::SetScheduleKind(std::uint8_t state) { RozvrhPDFields(record_).set(rozvrh::STAV, state); }
void Type_RozvrhPD_obj::SetUseTemplate(bool on) { RozvrhPDFields(record_).set(rozvrh::ZTSAB, on ? 1 : 0); }
double Type_RozvrhPD_obj::DayHours(int day) const { return DayHoursOf(record_, day); }
std::uint8_t Type_RozvrhPD_obj::DayShift(int day) const { return RozvrhPDFields(record_).u8(rozvrh::DEN_SMENA, Day(day)); }
std::uint8_t Type_RozvrhPD_obj::DayIndicator(int day) const { return RozvrhPDFields(record_).u8(rozvrh::DEN_IND, Day(day)); }

void Type_RozvrhPD_obj::SetDay(int day, double hours, std::uint8_t shift, std::uint8_t indicator) {
  platform::ByteView f = RozvrhPDFields(record_);
  // Day() throws before anything is stored, so a wrong day leaves the record untouched and the
  // next line can use day directly. The size of the hours is not checked here;
  // ScheduleToFileRecord refuses what does not fit the file.
  f.set(rozvrh::DEN_SMENA, Day(day), shift);
  f.set(rozvrh::DEN_IND, day, indicator);
  PutDayHours(record_, day, hours);
}

void Type_RozvrhPD_obj::SetTemplateDay(int weekday, double hours, std::uint8_t shift,
                                       std::uint8_t indicator) {
  platform::ByteView f = RozvrhPDFields(record_);
  // As in SetDay, the first call checks the weekday for the lines after it.
  f.set(rozvrh::SABL_SMENA, Weekday(weekday), shift);
  f.set(rozvrh::SABL_IND, weekday, indicator);
  PutWeekHours(record_, weekday, hours);
}

bool Type_RozvrhPD_obj::IsGeneral() const { return Number() >= 1 && Number() <= 99; }

int Type_RozvrhPD_obj::CompareByNumber(const Type_RozvrhPD_obj& a, const Type_RozvrhPD_obj& b) {
  return a.Number() < b.Number() ? -1 : a.Number() > b.Number() ? 1 : 0;
}

// Hours left on days past the month's end do not count: in a 30-day month a schedule with hours
// only on the 31st has none.
bool Type_RozvrhPD_obj::HasHours(const TSchedulePeriod& period) const {
  for (int d = 1; d <= DaysOf(period); ++d)
    if (DayHours(d) != 0) return true;
  return false;
}

// The days are taken straight from their fields and nothing is stored, so the result follows each
// change of a day. A day of 12 hours with shift 3 and indicator 5 adds 12 to HSkut and Hplny, 8 to
// HNoc, and 1 each to DPrac, DKalend and D3sm.
TScheduleTotals ComputeScheduleTotals(const TRozvrhPDRecord& r, int days) {
  TScheduleTotals t;
  const platform::ConstByteView f = RozvrhPDFields(r);
  // The fields have 31 days and are read here without the Day() check, so the loop itself has to
  // hold that limit.
  for (int d = 1; d <= days && d <= 31; ++d) {
    const std::uint8_t shift = f.u8(rozvrh::DEN_SMENA, d), ind = f.u8(rozvrh::DEN_IND, d);
    const double h = DayHoursOf(r, d);
    // Hplny takes the hours of every day, HSkut only those of indicators 0, 3 and 5; the
    // difference is the hours under the other indicators.
    if (ind == 0 || ind == 3 || ind == 5) t.HSkut += h;
    t.Hplny += h;
    // At most 8 hours a day go into HNoc, however long the day is.
    if (ind == 5) t.HNoc += std::min(h, 8.0);
    if (ind == 3) t.HSvatek += h;
    // A paid holiday without hours is no working day: the calendar saves it
    // as a day off, and a schedule fresh from the annual calendar (every
    // holiday marked, no hours yet) has none.
    if (((ind == 0 || ind == 3) && h > 0) || ind == 5) ++t.DPrac;
    if (ind != 4) ++t.DKalend;
    if (ind == 3) ++t.DSvatek;
    // An exact zero is meant: a day with indicator 0 and any positive hours is counted in DPrac
    // instead.
    if (ind == 0 && h == 0) ++t.DNeprac;
    if (ind == 0 || ind == 5) {
      // Shift 0, a day with no shift entered, counts with the first; shifts above 4 go into none
      // of the four counts. Paid holidays do not get here at all.
      if (shift <= 1) ++t.D1sm;
      else if (shift == 2) ++t.D2sm;
      else if (shift == 3) ++t.D3sm;
      else if (shift == 4) ++t.D4sm;
    }
  }
  return t;
}

namespace {
namespace schedule_items {

// The answer of one item: a count or an amount of hours.
struct Answer {
  // References to the caller's variables: each answer fills the text and the number together, so
  // the two cannot disagree.
  std::string& text;
  double& value;

  void number(double v) const {
    value = v;
    text = std::to_string(static_cast<std::int64_t>(v));
  }
  void hours(double v) const {
    value = v;
    text = Fixed2(v);
  }
};

}  // namespace schedule_items
}  // namespace

// An unknown key is no error: it returns true with an empty text and 0, the values set before the
// search. Named items are looked up first, then the items of single days.
bool Type_RozvrhPD_obj::GetItemByKey(std::string_view full_key, std::string& text, double& value) {
  using Obj = const Type_RozvrhPD_obj;
  using schedule_items::Answer;
  // The month's sums are counted over the days of the period being worked.
  static constexpr auto totals = [](Obj& o) {
    // The whole month is summed again for each item asked for. That costs a pass over the days but
    // leaves no stored sum to go stale after SetDay.
    return ComputeScheduleTotals(o.record_, DaysOf(CurrentSchedulePeriod()));
  };
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(Obj&, const Answer&)>({
      {"Kalen", [](Obj& o, const Answer& a) { a.number(o.Number()); }},
      {"Fpos", [](Obj& o, const Answer& a) { a.number(o.Fpos()); }},
      {"Zadal", [](Obj& o, const Answer& a) { a.number(RozvrhPDFields(o.record_).u8(rozvrh::ZADAL)); }},
      {"Stav", [](Obj& o, const Answer& a) { a.number(o.Stav()); }},
      {"ZTSab", [](Obj& o, const Answer& a) { a.number(RozvrhPDFields(o.record_).u8(rozvrh::ZTSAB)); }},
      {"HSkut", [](Obj& o, const Answer& a) { a.hours(totals(o).HSkut); }},
      {"Hplny", [](Obj& o, const Answer& a) { a.hours(totals(o).Hplny); }},
      {"HNoc", [](Obj& o, const Answer& a) { a.hours(totals(o).HNoc); }},
      {"HSvatek", [](Obj& o, const Answer& a) { a.hours(totals(o).HSvatek); }},
      {"DPrac", [](Obj& o, const Answer& a) { a.number(totals(o).DPrac); }},
      {"DKalend", [](Obj& o, const Answer& a) { a.number(totals(o).DKalend); }},
      {"DSvatek", [](Obj& o, const Answer& a) { a.number(totals(o).DSvatek); }},
      {"DNeprac", [](Obj& o, const Answer& a) { a.number(totals(o).DNeprac); }},
      {"D1sm", [](Obj& o, const Answer& a) { a.number(totals(o).D1sm); }},
      {"D2sm", [](Obj& o, const Answer& a) { a.number(totals(o).D2sm); }},
      {"D3sm", [](Obj& o, const Answer& a) { a.number(totals(o).D3sm); }},
      {"D4sm", [](Obj& o, const Answer& a) { a.number(totals(o).D4sm); }},
  });
  const std::string_view key = full_key.substr(0, 50);
  text.clear();
  value = 0;
  const Answer answer{text, value};
  if (const auto* item = kItems.Find(key)) {
    item->fn(*this, answer);
    return true;
  }
  // The items of a day of the month and of a day of the week template.
  int n = 0;
  // ParseDayKey has already held n to the valid range, so the template fields further down can be
  // read without the Weekday() check. The prefixes differ, so at most one branch fits a key.
  if (ParseDayKey(key, "DH_", 2, n)) answer.hours(DayHours(n));
  else if (ParseDayKey(key, "DS_", 2, n)) answer.number(DayShift(n));
  else if (ParseDayKey(key, "DI_", 2, n)) answer.number(DayIndicator(n));
  else if (ParseDayKey(key, "STH_", 1, n)) answer.hours(WeekHoursOf(record_, n));
  else if (ParseDayKey(key, "STS_", 1, n)) answer.number(RozvrhPDFields(record_).u8(rozvrh::SABL_SMENA, n));
  else if (ParseDayKey(key, "STI_", 1, n)) answer.number(RozvrhPDFields(record_).u8(rozvrh::SABL_IND, n));
  return true;
}

// Only the keys in the table change the record. Any other key is accepted and ignored with true,
// so a caller can hand over a full set of items without sorting out the computed ones.
bool Type_RozvrhPD_obj::SetItemByKey(std::string_view full_key, std::string_view text) {
  // Without the range check the narrowing would wrap silently, 256 turning into 0.
  static constexpr auto byte = [](std::int32_t x) {
    if (x < 0 || x > 255) throw core::RangeError("schedule byte out of range");
    return static_cast<std::uint8_t>(x);
  };
  // The other items are computed or read-only: taking them changes nothing.
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(Type_RozvrhPD_obj&, std::int32_t)>({
      {"Kalen", [](Type_RozvrhPD_obj& o, std::int32_t v) { o.SetNumber(v); }},
      {"Fpos",
       [](Type_RozvrhPD_obj& o, std::int32_t v) {
         // The position is a 16-bit field: 65536 would wrap to 0, the label's position.
         if (v < 0 || v > 65535) throw core::RangeError("schedule position out of range");
         RozvrhPDFields(o.record_).set(rozvrh::FPOS, static_cast<std::uint16_t>(v));
       }},
      {"Zadal", [](Type_RozvrhPD_obj& o, std::int32_t v) { RozvrhPDFields(o.record_).set(rozvrh::ZADAL, byte(v)); }},
      {"ZTSab", [](Type_RozvrhPD_obj& o, std::int32_t v) { RozvrhPDFields(o.record_).set(rozvrh::ZTSAB, byte(v)); }},
  });
  const std::string_view key = full_key.substr(0, 50);
  int err = 0;
  const std::int32_t v = core::ValInt(text, err);
  if (const auto* item = kItems.Find(key)) item->fn(*this, v);
  return true;
}

// Expects a fresh record: days of other kinds are left as they are, and a working day gets hours
// but no new shift or indicator, so old values would stay.
void Type_RozvrhPD_obj::BuildFromWeeklyHours(int kind_of_activity, double weekly_hours,
                                             const TSchedulePeriod& period) {
  if (!period.calendar) throw std::runtime_error("Není naplněn roční kalendář(Rockal).");
  // A fifth of the week, rounded to the two decimals the file can hold: 38.75 hours give 7.75 a
  // day. The division is by five whatever days the calendar marks as working.
  const double daily = core::RoundReal(2, weekly_hours / 5);
  SetNumber(0);
  // Year and month as one number compare in time order: October 2023 gives 202310 and is still
  // before the limit, January 2024 gives 202401 and is past it.
  const bool from_11_2023 = period.year * 100 + period.month >= 202311;
  for (int d = 1; d <= DaysOf(period); ++d) {
    const char kind = period.calendar->DayKind(period.month, d);
    if (kind == 'P') {
      PutDayHours(record_, d, daily);
    } else if (kind == 'S') {
      PutDayHours(record_, d, daily);
      const bool counts_as_worked =
          from_11_2023 && (kind_of_activity == 1 || kind_of_activity == 2 || kind_of_activity == 22);
      // Indicator 0 puts the holiday among the ordinary days of the totals, 3 among the paid
      // holidays. With activity 2 the same holiday gets 3 in October 2023 and 0 from November on.
      RozvrhPDFields(record_).set(rozvrh::DEN_IND, d, counts_as_worked ? 0 : 3);
    }
  }
}

// days_in_month and first_weekday have to describe the same month as period: the first two lay out
// the pattern, while period decides which days are holidays.
bool ApplyWeeklyTemplate(TRozvrhPDRecord& r, int days_in_month, int first_weekday,
                         const TSchedulePeriod& period) {
  platform::ByteView f = RozvrhPDFields(r);
  const std::int32_t number = f.i32(rozvrh::KALEN);
  // Leaves before the first write, so after false the record is unchanged.
  if (f.u8(rozvrh::ZTSAB) == 0 || number < 1 || number > 99) return false;
  for (int i = 1; i <= 31; ++i) {
    // A day of shift 3 keeps it: neither cleared nor taken from the pattern.
    const bool keeps_shift = f.u8(rozvrh::DEN_SMENA, i) == 3;
    // The loop runs to 31 in every month so that days beyond its end are emptied; otherwise the
    // previous month's 31st would survive in a shorter one.
    if (i > days_in_month) {
      PutDayHours(r, i, 0);
      if (!keeps_shift) f.set(rozvrh::DEN_SMENA, i, 0);
      f.set(rozvrh::DEN_IND, i, 0);
      continue;
    }
    // Weekday of day i, with 7 in place of the remainder 0. If the month starts on weekday 3, day
    // 1 gives 3, day 5 gives 7 and day 6 gives 1.
    int d = (first_weekday + i - 1) % 7;
    if (d == 0) d = 7;
    PutDayHours(r, i, WeekHoursOf(r, d));
    if (!keeps_shift) f.set(rozvrh::DEN_SMENA, i, f.u8(rozvrh::SABL_SMENA, d));
    f.set(rozvrh::DEN_IND, i, f.u8(rozvrh::SABL_IND, d));
  }
  // Has to come after the loop, which overwrites the indicators. Only holidays for which the
  // pattern gave hours are marked; the others keep the pattern's indicator.
  MarkPaidHolidaysWithHours(r, period);
  return true;
}

// The record is source and target at once: it must still hold last month's days, from which a week
// is gathered before the new month is written over them.
bool CarryLastMonthsWeek(TRozvrhPDRecord& r, const TSchedulePeriod& period) {
  // January looks back to December of the year before.
  const int last_month = period.month == 1 ? 12 : period.month - 1;
  const int last_year = period.month == 1 ? period.year - 1 : period.year;
  const int last_days = core::DaysInMonthOfYear(last_year, last_month);
  const int last_first = core::DayOfWeekOf(last_year, last_month, 1);
  platform::ByteView f = RozvrhPDFields(r);
  struct WeekDay {
    double hours = 0;
    std::uint8_t shift = 0, indicator = 0;
    bool seen = false;
  };
  // Indexed by weekday 1-7; element 0 stays unused.
  WeekDay week[8]{};
  bool any = false;
  for (int i = 1; i <= last_days; ++i) {
    int d = (last_first + i - 1) % 7;
    if (d == 0) d = 7;
    const double h = DayHoursOf(r, i);
    // Any day with hours, a holiday included, shows that the schedule was filled last month.
    if (h > 0) any = true;
    // A paid holiday of the last month says nothing of its weekday.
    if (week[d].seen || f.u8(rozvrh::DEN_IND, i) == 3) continue;
    week[d] = {h, f.u8(rozvrh::DEN_SMENA, i), f.u8(rozvrh::DEN_IND, i), true};
  }
  // Nothing has been written yet, so the caller gets the record back as it was and can decide what
  // to do with it.
  if (!any) return false;
  const int days = DaysOf(period);
  const int first_weekday = core::DayOfWeekOf(period.year, period.month, 1);
  for (int i = 1; i <= 31; ++i) {
    int d = (first_weekday + i - 1) % 7;
    if (d == 0) d = 7;
    // Days past the end of the new month get an empty day, which clears what last month left
    // there.
    const WeekDay w = i <= days ? week[d] : WeekDay{};
    PutDayHours(r, i, w.hours);
    f.set(rozvrh::DEN_SMENA, i, w.shift);
    f.set(rozvrh::DEN_IND, i, w.indicator);
  }
  // The holidays are those of the new month; last month's marks were left out when the week was
  // gathered.
  MarkPaidHolidaysWithHours(r, period);
  return true;
}

// Sets the mark whether or not the day has hours, and does not remove marks set earlier, so the
// indicators should already belong to this month.
void MarkPaidHolidays(TRozvrhPDRecord& r, const TSchedulePeriod& period) {
  if (!period.calendar) return;
  for (int d = 1; d <= DaysOf(period); ++d)
    if (period.calendar->DayKind(period.month, d) == 'S') RozvrhPDFields(r).set(rozvrh::DEN_IND, d, 3);
}

// A holiday falling on a day without hours keeps its indicator. With indicator 0 it then counts in
// DNeprac and not in DSvatek.
void MarkPaidHolidaysWithHours(TRozvrhPDRecord& r, const TSchedulePeriod& period) {
  if (!period.calendar) return;
  for (int d = 1; d <= DaysOf(period); ++d)
    if (period.calendar->DayKind(period.month, d) == 'S' && DayHoursOf(r, d) > 0)
      RozvrhPDFields(r).set(rozvrh::DEN_IND, d, 3);
}

// ---- file record ----------------------------------------------------------------

TRozvrhPDRecord ScheduleFromFileRecord(const TVetaRozvrhuPracovniDoby& bytes, std::int32_t position) {
  TVetaRozvrhu f;
  f.Bytes() = bytes;
  TRozvrhPDRecord r{};
  platform::ByteView m = RozvrhPDFields(r);
  std::int32_t number = f.i32(rozpd::KALENDAR);
  // A stored 0 means an unused position. In memory it becomes -1, because 0 is the number
  // BuildFromWeeklyHours gives to an own schedule.
  if (number == 0) number = -1;
  m.set(rozvrh::KALEN, number);
  // The state is not stored but derived from the number: 3 for 1-99, 5 for 100 and above,
  // otherwise 0. State 0 is what the search for a free record looks for.
  m.set(rozvrh::STAV, number == -1 ? 0 : number >= 1 && number <= 99 ? 3 : number >= 100 ? 5 : 0);
  m.set(rozvrh::ZADAL, f.u8(rozpd::ZADAL));
  // The position is kept in 16 bits; a larger one would wrap and a later write by Fpos would hit
  // another schedule.
  if (position < 0 || position > 65535) throw core::RangeError("schedule position above 65535");
  m.set(rozvrh::FPOS, static_cast<std::uint16_t>(position));
  m.set(rozvrh::PLANOD, f.i32(rozpd::PLANOD));
  m.set(rozvrh::PLANDO, f.i32(rozpd::PLANDDO));
  for (int d = 1; d <= 31; ++d) {
    m.set(rozvrh::DEN_SMENA, d, f.u8(rozpd::DEN_SMENA, d));
    m.set(rozvrh::DEN_IND, d, f.u8(rozpd::DEN_IND, d));
    // Stored hundredths become hours: 775 reads as 7.75.
    PutDayHours(r, d, f.i16(rozpd::DEN_HOD, d) / 100.0);
  }
  m.set(rozvrh::ZTSAB, f.u8(rozpd::ZTYDENSABL));
  for (int d = 1; d <= 7; ++d) {
    m.set(rozvrh::SABL_SMENA, d, f.u8(rozpd::SABL_SMENA, d));
    m.set(rozvrh::SABL_IND, d, f.u8(rozpd::SABL_IND, d));
    PutWeekHours(r, d, f.i16(rozpd::SABL_HOD, d) / 100.0);
  }
  return r;
}

TVetaRozvrhuPracovniDoby ScheduleToFileRecord(const TRozvrhPDRecord& r, int days) {
  TVetaRozvrhu f;
  const platform::ConstByteView m = RozvrhPDFields(r);
  std::int32_t number = m.i32(rozvrh::KALEN);
  // The record goes out as constructed, without fields or sums, which is how a position is
  // blanked.
  if (number == -2) return f.Bytes();
  // An employee schedule whose state was set to 0 is stored without its number: 150 with state 0
  // is written as 0 and reads back as -1, a free place.
  if (number == -1 || (number > 99 && m.u8(rozvrh::STAV) == 0)) number = 0;
  // Hours have to fit 16 bits as hundredths, so from -327.68 to 327.67. Anything else throws,
  // because a wrapped value would be stored as believable hours.
  auto hundredths16 = [](double h) {
    const std::int32_t v = core::RoundHalfAwayToInt(h * 100);
    if (v < -32768 || v > 32767) throw core::RangeError("schedule hours out of range");
    return static_cast<std::int16_t>(v);
  };
  f.set(rozpd::KALENDAR, number);
  f.set(rozpd::ZADAL, m.u8(rozvrh::ZADAL));
  f.set(rozpd::PLANOD, m.i32(rozvrh::PLANOD));
  f.set(rozpd::PLANDDO, m.i32(rozvrh::PLANDO));
  for (int d = 1; d <= 31; ++d) {
    f.set(rozpd::DEN_HOD, d, hundredths16(DayHoursOf(r, d)));
    f.set(rozpd::DEN_SMENA, d, m.u8(rozvrh::DEN_SMENA, d));
    f.set(rozpd::DEN_IND, d, m.u8(rozvrh::DEN_IND, d));
  }
  f.set(rozpd::ZTYDENSABL, m.u8(rozvrh::ZTSAB));
  for (int d = 1; d <= 7; ++d) {
    f.set(rozpd::SABL_HOD, d, hundredths16(WeekHoursOf(r, d)));
    f.set(rozpd::SABL_SMENA, d, m.u8(rozvrh::SABL_SMENA, d));
    f.set(rozpd::SABL_IND, d, m.u8(rozvrh::SABL_IND, d));
  }
  // The sums are counted anew from the days being written, so they match them. Only the first days
  // of the month up to the given count enter, although all 31 are stored.
  const TScheduleTotals t = ComputeScheduleTotals(r, days);
  f.set(rozpd::HODZFPDSKUT, core::RoundHalfAwayToInt(t.HSkut * 100));
  f.set(rozpd::HODZFPDPLNY, core::RoundHalfAwayToInt(t.Hplny * 100));
  f.set(rozpd::HODNOC, core::RoundHalfAwayToInt(t.HNoc * 100));
  f.set(rozpd::HODSVATEK, core::RoundHalfAwayToInt(t.HSvatek * 100));
  // Each count grows by at most one a day and so stays within 31, which a byte holds.
  f.set(rozpd::DNYPRAC, static_cast<std::uint8_t>(t.DPrac));
  f.set(rozpd::DNYKALEND, static_cast<std::uint8_t>(t.DKalend));
  f.set(rozpd::DNYSVATEK, static_cast<std::uint8_t>(t.DSvatek));
  f.set(rozpd::DNYNEPRAC, static_cast<std::uint8_t>(t.DNeprac));
  f.set(rozpd::DNY2SM, static_cast<std::uint8_t>(t.D2sm));
  f.set(rozpd::DNY3SM, static_cast<std::uint8_t>(t.D3sm));
  f.set(rozpd::DNY4SM, static_cast<std::uint8_t>(t.D4sm));
  f.set(rozpd::DNY1SM, static_cast<std::uint8_t>(t.D1sm));
  return f.Bytes();
}

// ---- stream ---------------------------------------------------------------------

TRozvrhPDStream::TRozvrhPDStream(const std::string& path, const base::TOpenSpec& open)
    : base::TExtFixedFileStream(path, open, kRozvrhFileRecordLength) {}

TRozvrhPDStream::~TRozvrhPDStream() = default;

// The four openings differ in their sharing and write rights only; the record length is the same
// for all, set in the constructor.
std::unique_ptr<TRozvrhPDStream> TRozvrhPDStream::CreateShared(const std::string& path) {
  return std::make_unique<TRozvrhPDStream>(path, base::TOpenSpec::ForShared());
}
std::unique_ptr<TRozvrhPDStream> TRozvrhPDStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TRozvrhPDStream>(path, base::TOpenSpec::ForUpdate(mode));
}
std::unique_ptr<TRozvrhPDStream> TRozvrhPDStream::CreateNew(const std::string& path, int mode) {
  return std::make_unique<TRozvrhPDStream>(path, base::TOpenSpec::ForNew(mode));
}
std::unique_ptr<TRozvrhPDStream> TRozvrhPDStream::CreateSharedReadWrite(const std::string& path) {
  return std::make_unique<TRozvrhPDStream>(path, base::TOpenSpec::ForSharedReadWrite(path, true));
}

TScheduleReadResult TRozvrhPDStream::ReadRecord(Type_RozvrhPD_obj& record, std::int32_t position,
                                                bool lock) {
  TVetaRozvrhuPracovniDoby f{};
  TScheduleReadResult result = TScheduleReadResult::NotRead;
  if (lock) {
    // Under the lock the record is read from the disk: the copy taken when
    // the file was opened may predate another user's write.
    const bool through = GetReadThrough();
    SetReadThrough(true);
    result = static_cast<TScheduleReadResult>(ReadRecordAndLock(f, position));
    SetReadThrough(through);
    // The contents were read although another user holds the lock. The record is filled below and
    // can be shown, but the caller has no lock and must not write.
    if (result == TScheduleReadResult::ReadButLocked) {
      platform::dialog_host().show_message(
          platform::Message{"Nelze \"zamknout\"", base::RecordHeldText(), 'W', platform::MessageStyle::InformForm});
    }
  } else {
    try {
      result = ReadRawRecord(f, position) ? TScheduleReadResult::Read : TScheduleReadResult::NotRead;
    } catch (const base::TVeryCommonFileStreamException&) {
      result = TScheduleReadResult::NotRead;
    }
  }
  // After NotRead the caller's record keeps what it had before.
  if (result != TScheduleReadResult::NotRead) record.SetRecord(ScheduleFromFileRecord(f, position));
  return result;
}

bool TRozvrhPDStream::WriteRecord(const Type_RozvrhPD_obj& record, std::int32_t position, bool unlock) {
  // With -1 the record goes back to the position it was read from.
  if (position == -1) position = record.Fpos();
  // Position 0 is the label. A record that never got a position, with Fpos 0, is stopped here too
  // and does not overwrite it.
  if (position == 0) {
    ShowInternal("Rozvrhy pracovní doby - WriteData - na nultou pozici");
    return false;
  }
  // A record the user never had locked may have been changed by another
  // meanwhile: writing it over would lose that change.
  if (unlock && !IsRecordLockedInSlot(0, position)) {
    ShowInternal("Nastaveno \"Odemknout\" a není zamknuto");
    return false;
  }
  // Converted outside the try block: hours that do not fit the file throw to the caller, while
  // errors of the file itself are shown and end as false.
  const TVetaRozvrhuPracovniDoby f = ScheduleToFileRecord(record.Record(), DaysOf(CurrentSchedulePeriod()));
  try {
    return unlock ? WriteRecordAndUnlock(f, position) : WriteRawRecord(f, position);
  } catch (const base::TCommonFileStreamException& e) {
    e.Show();
    return false;
  }
}

bool TRozvrhPDStream::WriteFileLabel(char, bool lock) {
  // Without an installed company period the label keeps whatever it holds. The letter passed in is
  // not used; this file's label is 'R' throughout.
  if (base::ICompanyPeriod* period = base::CompanyPeriod()) {
    base::TFileLabel& label = EnsureLabel('R');
    period->UpdateFileLabelPeriod(label);
    label.PlantNumber = period->PlantNumber();
    label.RecordLength = static_cast<std::uint16_t>(kRozvrhFileRecordLength);
    label.KindLetter = 'R';
  }
  // At most the label exists, so the file is new: the general positions 1-99 are laid out blank
  // behind it. Without them the first employee schedule appended would land among the general ones
  // and not at 100. The requested lock does not apply on this path.
  if (GetRecordCount() <= 1) {
    // The label goes first because it takes position 0, ahead of the blank records.
    if (!base::TExtFixedFileStream::WriteFileLabel('R', false)) return false;
    Type_RozvrhPD_obj empty;
    empty.SetNumber(-2);
    try {
      for (std::int32_t n = 1; n <= kGeneralSchedulePositions; ++n) {
        const TVetaRozvrhuPracovniDoby zeros{};
        if (!WriteRawRecord(zeros, n)) throw std::runtime_error("write");
      }
    } catch (const std::exception&) {
      platform::dialog_host().show_message(
          platform::Message{"Neočekávaná chyba", "Nelze uložit vynulované obecné rozvrhy pracovní doby",
                            'E', platform::MessageStyle::InformForm});
      return false;
    }
    return true;
  }
  // With schedules present only the label is written, and their records stay as they are.
  return base::TExtFixedFileStream::WriteFileLabel('R', lock);
}

}  // namespace pel::payrolldata
