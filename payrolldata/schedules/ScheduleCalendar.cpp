/*
 * Turns tagged calendar cells into day and weekday entries of a schedule record and back, checking
 * what is typed. A tag stands for one cell; three in a row (hours, shift, indicator) make up a
 * day, and a separate tag range holds the weekly template. Typed text goes through
 * NormalizeCellText and CheckCell to StoreCellValue, and the bulk operations use that same path
 * cell by cell. Cell changes need editing_ to be on; TemplatePreview leaves the record as it is.
 * FinalCheck judges the values of each entry in combination.
 */
#include "payrolldata/schedules/ScheduleCalendar.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/dates/S_CALENDAR.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"

namespace pel::payrolldata {

namespace {

// With a decimal point whatever the process locale: the cells and the
// stored texts are read back with one.
std::string Fixed2(double v) { return core::FormatRealFixed(0, 2, false, v); }

bool OneOf(int v, std::initializer_list<int> allowed) {
  for (int a : allowed)
    if (v == a) return true;
  return false;
}

std::string WithValue(const char* message, const std::string& value) {
  return std::string(message) + "Hodnota : [" + value + "]";
}

constexpr const char* kIndicatorWrong = "Chybné číslo noční směny...lze zadat 0 a 5 ...";
constexpr const char* kShiftWrong = "Chybné číslo směny...lze zadat 2 až 4 ...";
constexpr const char* kHoursOver = "Počet hodin nemůže být větší než 24 !!! ...";

// One day or weekday entry of the record.
struct Entry {
  double hours = 0;
  int shift = 0, indicator = 0;
};

Entry EntryOf(Type_RozvrhPD_obj& r, const std::string& hours_key, const std::string& shift_key,
              const std::string& indicator_key) {
  Entry e;
  std::string text;
  double v = 0;
  (void)r.GetItemByKey(hours_key, text, e.hours);
  (void)r.GetItemByKey(shift_key, text, v);
  e.shift = static_cast<int>(v);
  (void)r.GetItemByKey(indicator_key, text, v);
  e.indicator = static_cast<int>(v);
  return e;
}

// Day keys need two digits (DH_05), weekday keys take one (STH_5).
std::string Two(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

Entry DayEntry(Type_RozvrhPD_obj& r, int day) {
  return EntryOf(r, "DH_" + Two(day), "DS_" + Two(day), "DI_" + Two(day));
}
Entry WeekdayEntry(Type_RozvrhPD_obj& r, int weekday) {
  const std::string n = std::to_string(weekday);
  return EntryOf(r, "STH_" + n, "STS_" + n, "STI_" + n);
}

}  // namespace

TCalendarLayout TCalendarLayout::For(int year, int month) {
  TCalendarLayout l;
  l.year = year;
  l.month = month;
  l.days = core::DaysInMonthOfYear(year, month);
  l.first_weekday = core::DayOfWeekOf(year, month, 1);
  // Counts the blank cells before day 1, three per weekday: a month that starts on Wednesday (3)
  // has offset 6, so day 1 takes tags 7 to 9.
  l.offset = 3 * (l.first_weekday - 1);
  return l;
}

int TCalendarLayout::MoveTag(int tag, TCalendarKey key) const {
  const bool tmpl = IsTemplateTag(tag);
  const int first = tmpl ? kCalendarFirstTemplateTag : offset + 1;
  const int last = tmpl ? kCalendarLastTemplateTag : LastTag();
  if (tag < first || tag > last) return tag;
  // A week is 7 days of 3 cells, so 21 tags. Wrapping keeps the weekday and the kind of cell: in a
  // 30-day month Up from day 1 lands on day 29, but from day 3 on day 24, since there is no day
  // 31. Down mirrors this.
  constexpr int kWeek = 21, kFourWeeks = 84, kThreeWeeks = 63;
  switch (key) {
    case TCalendarKey::Back: return tag == first ? last : tag - 1;
    case TCalendarKey::Forward: return tag == last ? first : tag + 1;
    case TCalendarKey::Home: return first;
    case TCalendarKey::End: return last;
    case TCalendarKey::Up:
      if (tmpl) return tag;
      if (tag - kWeek > offset) return tag - kWeek;
      return tag + kFourWeeks <= last ? tag + kFourWeeks : tag + kThreeWeeks;
    case TCalendarKey::Down:
      if (tmpl) return tag;
      if (tag + kWeek <= last) return tag + kWeek;
      return tag - kFourWeeks > offset ? tag - kFourWeeks : tag - kThreeWeeks;
  }
  return tag;
}

int TCalendarLayout::DayOfTag(int tag) const {
  if (tag <= offset || tag > LastTag()) return 0;
  return (tag - offset - 1) / 3 + 1;
}

std::string NormalizeCellText(std::string_view text, TCellKind kind) {
  std::string s;
  for (char c : text)
    if (c != ' ') s += c;
  // Leading zeros go first, so a lone "0" counts as an empty cell and "08" becomes "8".
  const std::size_t digit = s.find_first_not_of('0');
  s = digit == std::string::npos ? std::string() : s.substr(digit);
  if (kind != TCellKind::Hours) return s;
  if (s.empty() || s == "." || s == ",") return {};
  const std::size_t sep = s.find_first_of(".,");
  if (sep == std::string::npos) return s + ".00";
  // The fraction is cut or filled to two digits, not rounded: "7.5" gives "7.50" and "7.256" gives
  // "7.25". A whole part lost with the leading zeros comes back as 0, so "0.5" ends as "0.50".
  std::string fraction = s.substr(sep);
  fraction.resize(3, '0');
  const std::string whole = sep == 0 ? std::string("0") : s.substr(0, sep);
  return whole + fraction;
}

bool IsEmptyHoursText(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ') s += c;
  const std::size_t digit = s.find_first_not_of('0');
  s = digit == std::string::npos ? std::string() : s.substr(digit);
  return s.empty() || s == "." || s == ",";
}

// Rebuilds the text as two places, a point and the fraction, so the caret belongs at 3, right
// after the point. "75" with the caret at 1 becomes "_7.5"; an empty text becomes "_0.".
TCellTyping TypeHoursSeparator(std::string_view text, int caret) {
  const std::size_t sep = text.find_first_of(".,");
  // Without a separator the digits up to the caret are the whole hours.
  const std::size_t end =
      sep != std::string_view::npos ? sep : std::min(text.size(), static_cast<std::size_t>(std::max(caret, 0)));
  std::string whole;
  for (std::size_t i = 0; i < end; ++i)
    if (text[i] >= '0' && text[i] <= '9') whole += text[i];
  if (whole.size() > 2) whole = whole.substr(whole.size() - 2);
  if (whole.empty()) whole = "0";
  if (whole.size() < 2) whole.insert(0, 2 - whole.size(), '_');
  std::string fraction;
  for (char c : text.substr(sep != std::string_view::npos ? sep + 1 : end))
    if (c >= '0' && c <= '9') fraction += c;
  return {whole + "." + fraction, 3};
}

TScheduleCalendar::TScheduleCalendar(const Type_RozvrhPD_obj& record, TCalendarLayout layout,
                                     std::function<bool(int day)> holiday, std::uint8_t entered_by)
    : record_(record), layout_(layout), holiday_(std::move(holiday)), entered_by_(entered_by) {}

bool TScheduleCalendar::ByWeek() const {
  TRozvrhPDRecord r{};
  record_.GetRecord(r);
  Type_RozvrhPD_obj copy(r);
  std::string text;
  double v = 0;
  (void)copy.GetItemByKey("ZTSab", text, v);
  return v == 1;
}

void TScheduleCalendar::SetByWeek(bool on) { record_.SetUseTemplate(on); }

std::string TScheduleCalendar::CellText(int tag) const {
  Type_RozvrhPD_obj r(record_.Record());
  Entry e;
  if (TCalendarLayout::IsTemplateTag(tag)) {
    e = WeekdayEntry(r, TCalendarLayout::WeekdayOfTemplateTag(tag));
  } else {
    const int day = layout_.DayOfTag(tag);
    if (day == 0) return {};
    e = DayEntry(r, day);
  }
  const TCellKind kind = TCalendarLayout::KindOfTag(tag);
  if (kind == TCellKind::Hours) return NormalizeCellText(Fixed2(e.hours), kind);
  // Normalizing turns a shift or indicator of 0 into an empty text, the same as for a cell outside
  // the month.
  return NormalizeCellText(std::to_string(kind == TCellKind::Shift ? e.shift : e.indicator), kind);
}

TCellCheck TScheduleCalendar::CheckCell(int tag, std::string_view typed) {
  TCellCheck c;
  c.text = std::string(typed);
  if (!editing_) return c;
  const TCellKind kind = TCalendarLayout::KindOfTag(tag);
  c.text = NormalizeCellText(typed, kind);
  // Runs before the range checks, so a shift can be cleared: "0" arrives here as empty and stores
  // 0, although a typed shift must be 2 to 4.
  if (c.text.empty()) {
    StoreCellValue(tag, 0, 0);
    return c;
  }
  int error = 0;
  int number = 0;
  double hours = 0;
  if (kind == TCellKind::Hours) {
    hours = core::ValReal(c.text, error);
    if (error != 0) c.message = WithValue("Chybná hodnota ...", c.text);
    else if (hours > 24) c.message = WithValue(kHoursOver, c.text);
  } else {
    number = core::ValInt(c.text, error);
    if (kind == TCellKind::Indicator && (error != 0 || !OneOf(number, {0, 3, 4, 5})))
      c.message = WithValue(kIndicatorWrong, c.text);
    if (kind == TCellKind::Shift && (error != 0 || !OneOf(number, {2, 3, 4})))
      c.message = WithValue(kShiftWrong, c.text);
  }
  if (!c.message.empty()) {
    c.accepted = false;
    return c;
  }
  StoreCellValue(tag, number, hours);
  return c;
}

// The record setters take all three values of an entry at once, so the entry is read, one value
// replaced and all three written back. Typing shift 3 on a day with 8 hours, shift 2 and indicator
// 0 stores 8, 3, 0.
void TScheduleCalendar::StoreCellValue(int tag, int number, double hours) {
  const TCellKind kind = TCalendarLayout::KindOfTag(tag);
  Type_RozvrhPD_obj r(record_.Record());
  const auto set = [&](Entry e, auto put) {
    if (kind == TCellKind::Hours) e.hours = hours;
    if (kind == TCellKind::Shift) e.shift = number;
    if (kind == TCellKind::Indicator) e.indicator = number;
    put(e);
  };
  if (TCalendarLayout::IsTemplateTag(tag)) {
    const int weekday = TCalendarLayout::WeekdayOfTemplateTag(tag);
    set(WeekdayEntry(r, weekday), [&](const Entry& e) {
      record_.SetTemplateDay(weekday, e.hours, static_cast<std::uint8_t>(e.shift),
                             static_cast<std::uint8_t>(e.indicator));
    });
  } else {
    const int day = layout_.DayOfTag(tag);
    // A blank grid cell has no day; leaving here also skips the entered-by mark below.
    if (day == 0) return;
    set(DayEntry(r, day), [&](const Entry& e) {
      record_.SetDay(day, e.hours, static_cast<std::uint8_t>(e.shift), static_cast<std::uint8_t>(e.indicator));
    });
  }
  (void)record_.SetItemByKey("Zadal", std::to_string(entered_by_));
}

TCellCheck TScheduleCalendar::ApplyToDays(int source_tag, std::string_view text, int menu_tag) {
  TCellCheck last;
  last.text = std::string(text);
  if (!editing_) return last;
  for (int tag = 1; tag <= kCalendarLastGridTag; ++tag) {
    // Tags with the same remainder by 3 are the same kind of cell, so hours go only to hours. One
    // text is tried on one kind, so a refusal comes at the first cell, before anything is stored.
    if (tag == source_tag || tag % 3 != source_tag % 3) continue;
    const int column = TCalendarLayout::ColumnOfTag(tag);
    // Menu tags 1 and 2 reach columns 1 to 5, tags 5 and 6 column 6, tags 7 and 8 column 7; with
    // another tag no column is left out.
    if ((menu_tag == 1 || menu_tag == 2) && column >= 6) continue;
    if ((menu_tag == 5 || menu_tag == 6) && column != 6) continue;
    if ((menu_tag == 7 || menu_tag == 8) && column != 7) continue;
    TCellCheck c = CheckCell(tag, text);
    if (!c.accepted) return c;
  }
  return last;
}

TCellCheck TScheduleCalendar::ApplyTemplateCell(int tag) {
  const std::string text = CellText(tag);
  TCellCheck c = CheckCell(tag, text);
  if (!c.accepted) return c;
  const int weekday = TCalendarLayout::WeekdayOfTemplateTag(tag);
  const int kind_place = (tag - kCalendarFirstTemplateTag) % 3;  // 0 hours, 1 shift, 2 indicator
  for (int day = 1; day <= layout_.days; ++day) {
    // Taking both sides modulo 7 lets weekday 7 match cells 7, 14 and so on, which give 0.
    if (layout_.CellOfDay(day) % 7 != weekday % 7) continue;
    const int day_tag = layout_.HoursTagOfDay(day) + kind_place;
    std::string value = c.text;
    if (TCalendarLayout::KindOfTag(day_tag) == TCellKind::Indicator) {
      // On a holiday the indicator becomes 3 whatever the template says, and a template 3 falls to
      // 0 on other days. A holiday without hours keeps the 3 here; TEmployeeScheduleEdit::Save
      // turns it into 0.
      if (IsHoliday(day)) value = "3";
      else if (value == "3") value = "0";
    }
    TCellCheck d = CheckCell(day_tag, value);
    if (!d.accepted) return d;
  }
  return c;
}

TCellCheck TScheduleCalendar::RegenerateFromTemplate() {
  for (int tag = kCalendarFirstTemplateTag; tag <= kCalendarLastTemplateTag; ++tag) {
    TCellCheck c = ApplyTemplateCell(tag);
    if (!c.accepted) return c;
  }
  return {};
}

std::map<int, std::string> TScheduleCalendar::TemplatePreview(int tag, std::string_view text) const {
  std::map<int, std::string> out;
  if (!editing_ || !TCalendarLayout::IsTemplateTag(tag)) return out;
  const int weekday = TCalendarLayout::WeekdayOfTemplateTag(tag);
  const int place = (tag - kCalendarFirstTemplateTag) % 3;  // 0 hours, 1 shift, 2 indicator
  const int hours_tag = kCalendarFirstTemplateTag + 3 * (weekday - 1);
  const std::string typed(text);
  // The text being typed is not in the record yet, so it is used in place of the stored template
  // indicator.
  const std::string template_indicator = place == 2 ? typed : CellText(hours_tag + 2);
  for (int day = 1; day <= layout_.days; ++day) {
    if (layout_.CellOfDay(day) % 7 != weekday % 7) continue;
    const int day_hours = layout_.HoursTagOfDay(day);
    if (place != 2) out[day_hours + place] = typed;
    if (place == 1) continue;
    const std::string hours = place == 0 ? typed : CellText(day_hours);
    std::string indicator = template_indicator;
    // Empty hours win over the holiday: clearing the hours shows indicator 0 even on a holiday,
    // while typing 8 there shows 3.
    if (IsEmptyHoursText(hours)) indicator = "0";
    else if (IsHoliday(day)) indicator = "3";
    else if (indicator == "3") indicator = "0";
    out[day_hours + 2] = indicator;
  }
  return out;
}

TScheduleTotals TScheduleCalendar::Totals() const {
  return ComputeScheduleTotals(record_.Record(), layout_.days);
}

TScheduleCheck TScheduleCalendar::FinalCheck() const {
  TScheduleCheck out;
  Type_RozvrhPD_obj r(record_.Record());
  double sum = 0;
  // The rules of one entry in their order; the tag of the failing cell.
  const auto check = [&](const Entry& e, int hours_tag, bool weekday) -> bool {
    sum += e.hours + e.indicator + e.shift;
    std::string why;
    int at = 0;
    // The first broken rule decides the message and the cell to go to. Indicator 3 with 0 hours is
    // refused for weekdays only; a day passes with that pair, and TEmployeeScheduleEdit::Save
    // later resets its indicator to 0.
    if (e.hours > 24) {
      why = WithValue(kHoursOver, Fixed2(e.hours));
      at = hours_tag;
    } else if (e.indicator == 5 && e.hours == 0) {
      why = WithValue("Pro noční směnu (5) nesmí být nulové hodiny ...", Fixed2(e.hours));
      at = hours_tag;
    } else if (weekday && e.indicator == 3 && e.hours == 0) {
      why = WithValue("Je-li placený svátek (3), musí být hodiny větší než 0 ...", Fixed2(e.hours));
      at = hours_tag;
    } else if (e.hours == 0 && e.indicator == 0 && e.shift != 0) {
      why = WithValue("Chybná indikace směny - nepracovní den ...", std::to_string(e.shift));
      at = hours_tag + 1;
    } else if (!OneOf(e.indicator, {0, 3, 4, 5})) {
      why = WithValue(kIndicatorWrong, std::to_string(e.indicator));
      at = hours_tag + 2;
    } else if (!OneOf(e.shift, {0, 2, 3, 4})) {
      why = WithValue(kShiftWrong, std::to_string(e.shift));
      at = hours_tag + 1;
    }
    if (why.empty()) return true;
    out.ok = false;
    out.tag = at;
    out.messages.push_back("Nelze uložit: " + why + " ...opravte a uložte znovu.");
    return false;
  };
  // The template is checked only when it is in use, and its first error ends the whole check. A
  // failing day ends just the loop.
  if (ByWeek()) {
    for (int d = 1; d <= 7; ++d)
      if (!check(WeekdayEntry(r, d), kCalendarFirstTemplateTag + 3 * (d - 1), true)) return out;
  }
  for (int day = 1; day <= layout_.days; ++day)
    if (!check(DayEntry(r, day), layout_.HoursTagOfDay(day), false)) break;
  // The sum covers hours, shifts and indicators, with the template's added when it is in use. A
  // total of 0 means nothing is filled in, so the message names no cell.
  if (sum == 0) {
    out.ok = false;
    out.messages.emplace_back(kEmptyScheduleMessage);
  }
  return out;
}

}  // namespace pel::payrolldata
