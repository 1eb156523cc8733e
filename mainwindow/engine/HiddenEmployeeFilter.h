#pragma once
// The text in which the employee lists keep which kinds of employees they
// hide or show: a state part (cancelled -1, outside the registered state
// -2, starting next month -3, not introduced -4, by working state -5 with
// the states, ended this month shown -8) and, after the marker "*#*", a
// group part (outside my computation group -6, by computation group -7
// with the groups), each a comma list.

#include <string>
#include <vector>

namespace pel::mainwindow {

inline constexpr const char* kGroupPartMarker = "*#*";

// The choice as the dialog's boxes and edits hold it.
struct THiddenEmployeeChoice {
  bool cancelled = false;           // ChBZruseni
  bool outside_state = false;       // ChBStavMimo
  bool starting = false;            // ChBStav10
  bool not_introduced = false;      // ChBStav30
  bool by_state = false;            // ChBStavVyber
  std::string states{};             // EdStavText
  bool ended_this_month = false;    // ChBStavMimoBezAMes
  bool outside_my_group = false;    // ChbMimoVypskup
  bool by_group = false;            // ChbSkupVyber
  std::string groups{};             // EdSkupText
  bool operator==(const THiddenEmployeeChoice&) const = default;
};

[[nodiscard]] std::string BuildHiddenEmployeeFilter(const THiddenEmployeeChoice& choice);
// The choice a text describes; an empty text or the bare marker gives none.
[[nodiscard]] THiddenEmployeeChoice ReadHiddenEmployeeFilter(const std::string& text);

// The number lists typed into the edits: comma-separated numbers and ranges
// ("20..27"); states lie in 0..30, groups from 0 up, and the group ranges
// give at most 30 numbers in all. Invalid items are dropped; the result is
// in text order (without repeats when sort_unique).
[[nodiscard]] std::vector<std::string> ParseStateNumberList(const std::string& text, bool allow_ranges,
                                                            bool sort_unique);
[[nodiscard]] std::vector<std::string> ParseGroupNumberList(const std::string& text, bool allow_ranges,
                                                            bool sort_unique);

}  // namespace pel::mainwindow
