/*
 * Turns the choice of hidden employees into one line of text and back, and parses the number lists
 * typed for states and groups. Both list parsers share ParseList and differ in the highest number
 * and in the limit on ranges. The builder runs the typed lists through them, so its text holds
 * single numbers and no ranges. The reader splits the text at the marker and takes the numbers as
 * they stand, without parsing them again.
 */
#include "mainwindow/engine/HiddenEmployeeFilter.h"

#include <algorithm>
#include <charconv>

#include "core/text/S_STR.h"

namespace pel::mainwindow {

namespace {

constexpr long long kMaxState = 30;
constexpr long long kMaxGroup = 999999999;
constexpr std::size_t kMaxGroupRangeNumbers = 30;

std::string Trimmed(std::string_view s, std::string_view chars) {
  const std::size_t b = s.find_first_not_of(chars);
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(chars);
  return std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> SplitComma(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(',', from);
    out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return out;
}

// Apart from outer spaces the whole text has to be a number. "12a" fails although value already
// holds 12 by then, so callers go by the result alone.
bool Number(const std::string& text, long long& value) {
  const std::string t = Trimmed(text, " ");
  if (t.empty()) return false;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return ec == std::errc() && end == t.data() + t.size();
}

bool ParseRange(const std::string& item, long long cap, long long& lo, long long& hi) {
  const std::size_t dot = item.find('.');
  if (dot == std::string::npos) return false;
  long long a = 0, b = 0;
  // Trimming the dots off the tail lets one dot or several divide the bounds: "20..27" splits into
  // "20" and "..27", which becomes 27.
  if (!Number(item.substr(0, dot), a) || !Number(Trimmed(item.substr(dot), "."), b)) return false;
  // The bounds may come in either order. A range wholly above the cap ends with lo greater than
  // hi, as "40..50" does for states (40 and 30), and the caller's loop then adds nothing.
  lo = std::max(0LL, std::min(a, b));
  hi = std::min(cap, std::max(a, b));
  return true;
}

void SortText(std::vector<std::string>& list, bool unique) {
  std::sort(list.begin(), list.end());
  if (unique) list.erase(std::unique(list.begin(), list.end()), list.end());
}

std::vector<std::string> ParseList(const std::string& text, bool allow_ranges, bool sort_unique, long long cap,
                                   bool limit_ranges) {
  std::vector<std::string> items = SplitComma(Trimmed(text, ", "));
  if (sort_unique) SortText(items, true);
  std::vector<std::string> from_ranges;
  std::vector<std::string> kept;
  // Walking from the last item decides which range uses up the limit first: the groups
  // "1..20,50..70" give all 21 numbers of 50..70 and then only 1 to 9.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const std::string item = Trimmed(*it, ".");
    if (item.empty()) continue;
    if (allow_ranges && item.find('.') != std::string::npos) {
      long long lo = 0, hi = 0;
      if (!ParseRange(item, cap, lo, hi)) continue;
      for (long long n = lo; n <= hi; ++n) {
        // The count runs over all ranges of the list together. Without this stop a range such as
        // "1..999999999" would build a text for each of its numbers.
        if (limit_ranges && from_ranges.size() >= kMaxGroupRangeNumbers) break;
        from_ranges.push_back(std::to_string(n));
      }
      continue;
    }
    long long n = 0;
    // The typed digits are kept, not the parsed value, so "05" and "5" remain two entries even
    // when repeats are dropped.
    if (Number(item, n) && n >= 0 && n <= cap) kept.push_back(Trimmed(item, " "));
  }
  kept.insert(kept.end(), from_ranges.begin(), from_ranges.end());
  SortText(kept, sort_unique);
  return kept;
}

std::string Joined(const std::vector<std::string>& list) {
  std::string out;
  for (const std::string& s : list) out += (out.empty() ? "" : ",") + s;
  return out;
}

}  // namespace

std::vector<std::string> ParseStateNumberList(const std::string& text, bool allow_ranges, bool sort_unique) {
  return ParseList(text, allow_ranges, sort_unique, kMaxState, false);
}

std::vector<std::string> ParseGroupNumberList(const std::string& text, bool allow_ranges, bool sort_unique) {
  return ParseList(text, allow_ranges, sort_unique, kMaxGroup, true);
}

// Each piece brings its own leading comma: cancelled with outside_my_group gives ",-1,*#*,-6". The
// reader relies on this form, trimming the outer commas and stepping over the one behind the
// marker.
std::string BuildHiddenEmployeeFilter(const THiddenEmployeeChoice& c) {
  std::string s, g;
  if (c.by_state) {
    s += ",-5";
    const std::vector<std::string> states = ParseStateNumberList(c.states, true, true);
    if (!states.empty()) s += "," + Joined(states);
  }
  if (c.cancelled) s += ",-1";
  if (c.outside_state) s += ",-2";
  if (c.starting) s += ",-3";
  if (c.not_introduced) s += ",-4";
  const auto group = [&g](const std::string& piece) {
    if (g.empty()) g = kGroupPartMarker;
    g += piece;
  };
  if (c.outside_my_group) group(",-6");
  if (c.ended_this_month) s += ",-8";
  if (c.by_group) group(",-7");
  const std::vector<std::string> groups = ParseGroupNumberList(c.groups, true, true);
  if (!groups.empty()) group("," + Joined(groups));
  if (g.empty()) return s;
  if (s.empty()) return g;
  return s + "," + g;
}

THiddenEmployeeChoice ReadHiddenEmployeeFilter(const std::string& text) {
  THiddenEmployeeChoice c;
  if (text.empty() || text == kGroupPartMarker) return c;
  const std::size_t at = text.find(kGroupPartMarker);
  const std::string state_part = at == std::string::npos ? text : text.substr(0, at);
  std::vector<std::string> states = SplitComma(Trimmed(state_part, ","));
  SortText(states, false);
  std::vector<std::string> state_numbers;
  for (const std::string& item : states) {
    if (item == "-1") c.cancelled = true;
    else if (item == "-2") c.outside_state = true;
    else if (item == "-3") c.starting = true;
    else if (item == "-4") c.not_introduced = true;
    else if (item == "-8") c.ended_this_month = true;
    else if (item == "-5") c.by_state = true;
    else if (!item.empty()) state_numbers.push_back(item);
  }
  // The numbers count only together with the -5 mark, which may stand anywhere in the list, so
  // they are joined after the loop.
  if (c.by_state) c.states = Joined(state_numbers);
  if (at != std::string::npos) {
    // The added one steps over the comma behind the marker. When the text ends with the marker,
    // from lies past its end, where substr would throw; the size test below prevents that.
    const std::size_t from = at + std::string_view(kGroupPartMarker).size() + 1;
    std::vector<std::string> groups = SplitComma(Trimmed(from < text.size() ? text.substr(from) : "", ","));
    SortText(groups, false);
    std::vector<std::string> group_numbers;
    for (const std::string& item : groups) {
      if (item == "-6") c.outside_my_group = true;
      else if (item == "-7") c.by_group = true;
      else if (!item.empty()) group_numbers.push_back(item);
    }
    if (c.by_group) c.groups = Joined(group_numbers);
  }
  return c;
}

}  // namespace pel::mainwindow
