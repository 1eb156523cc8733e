/*
 * Converts the condition rows of the dialog to stored lines and back, and checks typed values
 * against their operator. A stored line is two digits of code, one join digit and then the value,
 * so the parts are found by position alone. Rows hold list indexes while lines hold codes, and the
 * operator table translates between them. The functions share no state and can be called in any
 * order.
 */
#include "mainwindow/engine/ItemConditions.h"

#include <charconv>
#include <cstddef>

#include "core/text/S_STR.h"

namespace pel::mainwindow {

namespace {

bool AllDigits(std::string_view t) {
  if (t.empty()) return false;
  for (const char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Callers test with AllDigits first and pass at most four digits, so the conversion can neither
// fail nor overflow.
int Digits(std::string_view t) {
  int v = 0;
  (void)std::from_chars(t.data(), t.data() + t.size(), v);
  return v;
}

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool ValueOptional(int code) { return code == 11 || code == 12; }

}  // namespace

int ConditionCodeOfIndex(int index) {
  return index >= 0 && index < static_cast<int>(kConditionOperators.size())
             ? kConditionOperators[static_cast<std::size_t>(index)].code
             : -1;
}

int ConditionIndexOfCode(int code) {
  for (std::size_t i = 0; i < kConditionOperators.size(); ++i)
    if (kConditionOperators[i].code == code) return static_cast<int>(i);
  return -1;
}

std::optional<TConditionRow> LoadConditionLine(std::string_view line, int operator_entries) {
  if (line.size() <= 2) return std::nullopt;
  const std::string_view code_text = line.substr(0, 2);
  if (!AllDigits(code_text)) return std::nullopt;
  const int code = Digits(code_text);
  if (code > 18) return std::nullopt;
  TConditionRow row;
  const int index = ConditionIndexOfCode(code);
  // A box with only the first 13 operators has no place for code 5, which sits at index 13, so the
  // row falls back to "--". Its value is still loaded, but BuildConditionLines drops such a row.
  row.operator_index = index >= 0 && index < operator_entries ? index : 0;
  const char join = line[2];
  row.join = join == '1' ? 1 : 0;
  row.value = std::string(line.substr(3));
  return row;
}

std::vector<std::string> BuildConditionLines(const std::vector<TConditionRow>& rows) {
  std::vector<std::string> lines;
  std::string description;
  for (const TConditionRow& r : rows) {
    const int code = ConditionCodeOfIndex(r.operator_index);
    if (code < 0) continue;
    const std::string v = core::TrimSpaces(r.value);
    if (v.empty() && !ValueOptional(code)) continue;
    if (!v.empty() && code == 0) continue;
    const int join = r.join == 1 ? 1 : 0;
    // Operator "<" (code 5) with join 1 and the value " 100 " is stored as "051100".
    lines.push_back((code < 10 ? "0" : "") + std::to_string(code) + std::to_string(join) + v);
    // Each piece ends with its join word, and the loops below cut it off the last piece. The ")"
    // before it stops them, so a value ending in "a" stays whole.
    description += std::string("( Pol. ") + kConditionOperators[static_cast<std::size_t>(r.operator_index)].text +
                   " " + v + " )" + kConditionJoins[static_cast<std::size_t>(join)];
  }
  if (lines.empty()) return lines;
  while (EndsWith(description, "a")) description.pop_back();
  while (EndsWith(description, "nebo")) description.resize(description.size() - 4);
  lines.push_back(description);
  return lines;
}

bool ReadConditionDate(std::string_view value, core::TYPDATUM& date) {
  std::string t = core::TrimSpaces(value);
  for (char& c : t)
    if (c == ',') c = '.';
  const std::size_t first = t.find('.');
  const std::size_t second = first == std::string::npos ? first : t.find('.', first + 1);
  // Exactly two dots are required; a missing first dot carries npos over into second and is
  // refused here too.
  if (second == std::string::npos || t.find('.', second + 1) != std::string::npos) return false;
  const std::string_view all(t);
  const std::string_view d = all.substr(0, first), m = all.substr(first + 1, second - first - 1),
                         y = all.substr(second + 1);
  // The length limits come before Digits and keep its input short. "1,2,24" passes and becomes 1
  // February 2024.
  if (!AllDigits(d) || !AllDigits(m) || !AllDigits(y) || d.size() > 2 || m.size() > 2 || y.size() > 4) return false;
  int year = Digits(y);
  // A two-digit year is this century's, as the date format reads it.
  if (y.size() <= 2) year += 2000;
  const int day = Digits(d), month = Digits(m);
  if (!core::IsValidDateParts(year, month, day, true)) return false;
  date = core::PackDate(day, month, year);
  return true;
}

std::string CheckConditionValue(int code, std::string_view value) {
  const std::string v = core::TrimSpaces(value);
  if (v.empty()) return {};
  // Codes 5 to 10 compare numbers, and a decimal comma is accepted: "12,5" is read as 12.5. The
  // number has to reach the end of the text, so "1 000" gets the warning.
  if (code >= 5 && code <= 10) {
    std::string t = v;
    for (char& c : t)
      if (c == ',') c = '.';
    double number = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), number);
    return ec == std::errc() && end == t.data() + t.size() ? std::string() : kBadNumberCondition;
  }
  if (code >= 13 && code <= 18) {
    core::TYPDATUM date;
    return ReadConditionDate(v, date) ? std::string() : kBadDateCondition;
  }
  // The text operators accept any value.
  return {};
}

}  // namespace pel::mainwindow
