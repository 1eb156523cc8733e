#pragma once
// The conditions a chosen data item of a user-defined table or report may
// carry (up to five, joined by "a" or "nebo"): the operators in the order
// the dialog offers them and the codes stored for them, the stored lines
// and their description, and the check of a typed value.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::mainwindow {

struct TConditionOperator {
  const char* text;
  int code;
};

// List index -> operator; the first 13 are offered always, the last six
// (numbers) only for numeric items.
inline constexpr std::array<TConditionOperator, 19> kConditionOperators{{
    {"--", 0},          {"Obsahuje", 1},    {"Obsahuje(Aa)", 2}, {"Neobsahuje", 3}, {"Neobsahuje(Aa)", 4},
    {"Je prázdná", 11}, {"Není prázdná", 12}, {">  Datum", 13},   {"<  Datum", 14},   {">= Datum", 15},
    {"<= Datum", 16},   {"=  Datum", 17},   {"<> Datum", 18},    {"<", 5},          {">", 6},
    {">=", 7},          {"<=", 8},          {"=", 9},            {"<>", 10},
}};
inline constexpr int kTextAndDateOperators = 13;
inline constexpr std::array<const char*, 2> kConditionJoins{"a", "nebo"};

inline constexpr const char* kBadNumberCondition = "Chybně zadaná podmínka...opravte si prosím.";
inline constexpr const char* kBadDateCondition =
    "Chybně zadané datum( povolen formát dd.mm.RRR )...opravte si prosím.";

// The two directions of the table; -1 outside it.
[[nodiscard]] int ConditionCodeOfIndex(int index);
[[nodiscard]] int ConditionIndexOfCode(int code);

// One dialog row: the operator's list index, the join's list index and the
// value as typed.
struct TConditionRow {
  int operator_index = 0;
  int join = 0;
  std::string value;
};

// A stored line as a row of a dialog whose operator box holds
// `operator_entries` entries: nothing for a line of two characters or
// fewer or whose code is no number or above 18; an operator the box lacks
// selects "--", a join beyond the two selects "a".
[[nodiscard]] std::optional<TConditionRow> LoadConditionLine(std::string_view line, int operator_entries);

// The stored lines of the rows that carry a condition (code as two digits,
// the join digit, the trimmed value) and the description last; empty when
// no row carries one. A value under "--" is dropped; "Je prázdná" and
// "Není prázdná" need none.
[[nodiscard]] std::vector<std::string> BuildConditionLines(const std::vector<TConditionRow>& rows);

// The warning a row's value gets under its operator; empty when it passes.
[[nodiscard]] std::string CheckConditionValue(int code, std::string_view value);

// A date typed as day.month.year ("," counts as "."); false for what is
// no calendar date.
[[nodiscard]] bool ReadConditionDate(std::string_view value, core::TYPDATUM& date);

}  // namespace pel::mainwindow
