/*
 * Runs the answer processing on a stored query item by copying its columns into an AnswerItem,
 * processing that copy and writing the result back. The next time changes form on the way: a
 * number in the item, a text in the answer.
 */
#include "clients/sync/AnswerJoin.h"

#include <cstdio>

#include "core/dates/S_DATE.h"

namespace pel::clients::sync {
namespace {
std::string Text(const store::QueryItem::Text& t) { return t.value_or(std::string{}); }
}  // namespace

double NextTimeNumber(const std::string& text) {
  answers::LocalTime t;
  // All six numbers must be read, so "2025-03-01 08:30" with its five gives 0.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second) != 6) {
    return 0;
  }
  return answers::DayCount(t);
}

std::string NextTimeText(double value) {
  // The "0" written here is read back by NextTimeNumber as 0, so an unset time survives the round
  // trip.
  if (value == 0) return "0";
  core::DateTimeParts p;
  if (!core::DecodeDateTime(value, p)) return "0";
  return answers::SecondText({p.year, p.month, p.day, p.hour, p.minute, p.second});
}

answers::AnswerItem ToAnswerItem(const store::QueryItem& item) {
  answers::AnswerItem a;
  a.name = Text(item.name);
  a.type = item.kind;
  a.state = item.state;
  a.state_text = Text(item.state_text);
  a.ident = Text(item.correlation_id);
  a.server = Text(item.server);
  a.next_time = NextTimeText(item.next_time);
  a.poll_counter = item.time_difference;
  a.sent_time = Text(item.sent);
  a.gateway_time = Text(item.portal_stamp);
  a.note = Text(item.note);
  a.summary = Text(item.result);
  a.decrypt_error = Text(item.reserve);
  a.error_number = Text(item.error_number);
  a.handed_over = Text(item.handed_over);
  return a;
}

// Name and type are not taken back, so the item keeps its own. A text column that was absent comes
// back as a present empty string.
void TakeAnswerItem(const answers::AnswerItem& a, store::QueryItem& item) {
  item.state = a.state;
  item.state_text = a.state_text;
  item.correlation_id = a.ident;
  item.server = a.server;
  item.next_time = NextTimeNumber(a.next_time);
  item.time_difference = a.poll_counter;
  item.sent = a.sent_time;
  item.portal_stamp = a.gateway_time;
  item.note = a.note;
  item.result = a.summary;
  item.reserve = a.decrypt_error;
  item.error_number = a.error_number;
  item.handed_over = a.handed_over;
}

SyncServices::Processed ProcessItemAnswer(const std::optional<std::string>& answer, store::QueryItem& item,
                                          answers::AnswerServices& services) {
  answers::AnswerItem a = ToAnswerItem(item);
  const answers::ProcessResult r = answers::ProcessAnswer(answer, &a, services);
  // The fields are taken back whatever the result code says.
  TakeAnswerItem(a, item);
  return {r.code, r.decrypted};
}

}  // namespace pel::clients::sync
