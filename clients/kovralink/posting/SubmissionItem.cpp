/*
 * Converts between a row of the item list and the working copy a communication step changes.
 * PostingView turns missing texts into empty ones and local dates into milliseconds; StoreBack
 * does the reverse after the step. StoreBack needs the same row the view was read from, because it
 * compares with the row's old values to decide what to rewrite, so that untouched dates and unset
 * texts keep their form.
 */
#include "clients/kovralink/posting/SubmissionItem.h"

#include <cstdio>
#include <ctime>

#include "clients/store/ClientMessages.h"
#include "core/dates/S_DATE.h"

namespace pel::clients::kovralink::posting {
namespace {

std::string Text(const store::QueryItem::Text& t) { return t.value_or(std::string{}); }

// A local date-time text of the list; 0 when it is none.
Millis MillisOfText(const std::string& text) {
  std::tm t{};
  // Three fields are enough: "29.12.2026" is read as local midnight of that day, since the time
  // fields stay zero.
  if (std::sscanf(text.c_str(), "%2d.%2d.%4d %2d:%2d:%2d", &t.tm_mday, &t.tm_mon, &t.tm_year, &t.tm_hour, &t.tm_min,
                  &t.tm_sec) < 3) {
    return 0;
  }
  t.tm_mon -= 1;
  t.tm_year -= 1900;
  // A negative value lets mktime find out whether summer time applies on that date; 0 would shift
  // summer times by an hour.
  t.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&t);
  // A failed mktime returns -1, so failures and dates before 1970 both end as "not set".
  return seconds < 0 ? 0 : static_cast<Millis>(seconds) * 1000;
}

std::tm LocalOf(Millis ms) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm t{};
  localtime_r(&seconds, &t);
  return t;
}

std::string TextOfMillis(Millis ms) {
  const std::tm t = LocalOf(ms);
  char text[40];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

Millis MillisOfDays(double days) {
  core::DateTimeParts p;
  if (days == 0 || !core::DecodeDateTime(days, p)) return 0;
  std::tm t{};
  t.tm_year = p.year - 1900;
  t.tm_mon = p.month - 1;
  t.tm_mday = p.day;
  t.tm_hour = p.hour;
  t.tm_min = p.minute;
  t.tm_sec = p.second;
  t.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&t);
  return seconds < 0 ? 0 : static_cast<Millis>(seconds) * 1000;
}

// Goes through local time like MillisOfDays, so the two undo each other down to whole seconds.
double DaysOfMillis(Millis ms) {
  if (ms == 0) return 0;
  const std::tm t = LocalOf(ms);
  return store::DateTimeNumber({t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec});
}

// Writes the text unless the row never had one and the step left it empty.
void Put(store::QueryItem::Text& target, const std::string& value) {
  if (target.has_value() || !value.empty()) target = value;
}

}  // namespace

SubmissionItem PostingView(const store::QueryItem& row) {
  SubmissionItem item;
  item.name = Text(row.name);
  item.file_id = Text(row.file_ident);
  item.source_name = item.file_id;
  item.import_date = MillisOfText(Text(row.created));
  const std::string id = Text(row.correlation_id);
  item.identifier = id == "-" ? std::string() : id;
  const std::string sent = Text(row.sent);
  // The flag tells "-" and empty apart from a text that is present but unreadable. The latter
  // gives true with time 0, and StoreBack then compares 0 with 0 and leaves the text alone.
  item.sent_time_set = !sent.empty() && sent != "-";
  item.sent_time = item.sent_time_set ? MillisOfText(sent) : 0;
  item.gateway_time = Text(row.portal_stamp);
  item.size = Text(row.file_size);
  item.state = row.state;
  item.state_text = Text(row.state_text);
  item.address = Text(row.server);
  item.next_time = MillisOfDays(row.next_time);
  item.interval = row.time_difference;
  item.kind_name = Text(row.kind_text);
  item.kind = row.kind;
  item.note = Text(row.note);
  return item;
}

void StoreBack(const SubmissionItem& item, store::QueryItem& row) {
  Put(row.name, item.name);
  Put(row.file_ident, item.file_id.empty() ? item.source_name : item.file_id);
  // Comparing the parsed time keeps a date written without a time of day from being reformatted
  // when the step did not change it.
  if (item.import_date != 0 && MillisOfText(Text(row.created)) != item.import_date)
    row.created = TextOfMillis(item.import_date);
  // An empty identifier leaves "-" or an unset value in the row, but does clear a real one.
  if (!item.identifier.empty() || (row.correlation_id && *row.correlation_id != "-")) row.correlation_id = item.identifier;
  if (item.sent_time_set) {
    if (MillisOfText(Text(row.sent)) != item.sent_time) row.sent = TextOfMillis(item.sent_time);
  } else if (row.sent.has_value()) {
    row.sent = "-";
  }
  Put(row.portal_stamp, item.gateway_time);
  Put(row.file_size, item.size);
  row.state = item.state;
  Put(row.state_text, item.state_text);
  Put(row.server, item.address);
  // The day number keeps what the milliseconds cannot change.
  if (MillisOfDays(row.next_time) != item.next_time) row.next_time = DaysOfMillis(item.next_time);
  row.time_difference = item.interval;
  Put(row.kind_text, item.kind_name);
  row.kind = item.kind;
  Put(row.note, item.note);
}

}  // namespace pel::clients::kovralink::posting
