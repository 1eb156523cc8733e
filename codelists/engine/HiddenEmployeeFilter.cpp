/*
 * Turns a filter text of comma-separated codes into a THiddenEmployeeFilter and tests employees
 * against it. The codes before the marker "*#*" concern working states and cancelled employees,
 * those after it groups. Negative codes are switches, and the parser takes them out of the list
 * before it reads the rest as plain values. Hidden values are kept as strings of "<value>"
 * entries, which HidesEmployee searches.
 */
#include "codelists/engine/HiddenEmployeeFilter.h"

#include <algorithm>

namespace pel::codelists {

namespace {

std::string_view TrimCommas(std::string_view s) {
  while (!s.empty() && s.front() == ',') s.remove_prefix(1);
  while (!s.empty() && s.back() == ',') s.remove_suffix(1);
  return s;
}

// Neighbouring commas give an empty item: "5,,7" becomes "", "5" and "7". The order is that of
// text, not of numbers.
std::vector<std::string> SplitSorted(std::string_view s, bool unique) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= s.size()) {
    const std::size_t comma = s.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? s.size() : comma;
    out.emplace_back(s.substr(start, end - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  std::sort(out.begin(), out.end());
  if (unique) out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Removes the code from the list; answers whether it was there.
bool Take(std::vector<std::string>& list, std::string_view code) {
  const auto it = std::find(list.begin(), list.end(), code);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// The brackets make a search match whole values only: "<2>" is not found in "<20>".
std::string Entry(std::string_view value) { return "<" + std::string(value) + ">"; }

bool Contains(const std::string& entries, std::string_view value) {
  return entries.find(Entry(value)) != std::string::npos;
}

}  // namespace

THiddenEmployeeFilter ParseHiddenEmployeeFilter(std::string_view text,
                                                const std::vector<std::string>& other_users_groups) {
  THiddenEmployeeFilter f;
  if (text.empty() || text == "*#*") return f;
  const std::size_t marker = text.find("*#*");
  // Where the group part starts; the employee part is what comes before it.
  if (marker != 0) {
    const std::string_view part = TrimCommas(marker == std::string_view::npos ? text : text.substr(0, marker));
    if (!part.empty()) {
      std::vector<std::string> codes = SplitSorted(part, false);
      if (Take(codes, "-4")) f.hidden_states += "<30>";
      // Not a state to hide but a flag, which HidesEmployee reads as the exemption for leaving
      // month 2.
      if (Take(codes, "-8")) f.hidden_states += "<-8>";
      if (Take(codes, "-3")) f.hidden_states += "<10>";
      if (Take(codes, "-2"))
        for (int s = 20; s <= 29; ++s) f.hidden_states += Entry(std::to_string(s));
      if (Take(codes, "-1")) f.show_cancelled = false;
      // Must come after the other switches, since all codes still in the list are taken as states:
      // "-5,-3,12" gives "<10><12>". Without -5 the remaining codes have no effect.
      if (Take(codes, "-5"))
        for (const std::string& s : codes) f.hidden_states += Entry(s);
    }
  }
  if (marker != std::string_view::npos) {
    // Skips "*#*" and the comma behind it.
    const std::string_view rest = marker + 4 <= text.size() ? text.substr(marker + 4) : std::string_view();
    const std::string_view part = TrimCommas(rest);
    if (!part.empty() && part != "*#*") {
      std::vector<std::string> codes = SplitSorted(part, true);
      // Taken out before -7 is handled, or "-6" itself would be listed as a group.
      if (Take(codes, "-6"))
        for (const std::string& g : other_users_groups) f.hidden_groups += Entry(g);
      if (Take(codes, "-7"))
        for (const std::string& g : codes) f.hidden_groups += Entry(g);
    }
  }
  return f;
}

bool HidesEmployee(const THiddenEmployeeFilter& filter, const TEmployeeFilterFacts& e) {
  if (!filter.show_cancelled && e.cancelled) return true;
  // With "<-8>" and "<24>" set, state 24 with leaving month 2 is not hidden by its state, while
  // state 28 gets no exemption. The cancellation and group tests still apply to an exempt
  // employee.
  const bool exempt = Contains(filter.hidden_states, "-8") && e.working_state >= 20 && e.working_state <= 27 &&
                      e.leaving_month == 2;
  if (!exempt && Contains(filter.hidden_states, std::to_string(e.working_state))) return true;
  return !e.group.empty() && Contains(filter.hidden_groups, e.group);
}

}  // namespace pel::codelists
