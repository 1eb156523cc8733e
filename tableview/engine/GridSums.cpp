#include "tableview/engine/GridSums.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"

namespace pel::tableview {

namespace {

// A whole cell text as a number, points and commas both taken as the
// decimal separator; false when it is no number.
bool CellNumber(std::string_view text, long double& value) {
  std::string t = core::TrimSpaces(text);
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.empty()) return false;
  int code = 0;
  try {
    value = core::ValExtended(t, code);
  } catch (const core::RangeError&) {
    return false;
  }
  return code == 0;
}

bool ListHas(const std::vector<std::string>& list, const std::string& ident) {
  for (const auto& s : list)
    if (core::utf8_equal_no_case(s, ident)) return true;
  return false;
}

// A group cell already showing a disagreement or a dash takes nothing more.
bool IsClosedCell(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  return t == "--" || t == "-";
}

}  // namespace

std::string FormatGeneralFloat(long double value) {
  if (value == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15Lg", value);
  std::string out(buf);
  const char sep = core::DecimalSeparator();
  for (char& c : out)
    if (c == '.') c = sep;
  return out;
}

std::string AddCellTexts(std::string_view a_in, std::string_view b_in) {
  std::string a(a_in), b(b_in);
  if (core::TrimSpaces(a).empty()) a = "0";
  if (core::TrimSpaces(b).empty()) b = "0";
  if (a == "--") return "--";
  long double va = 0, vb = 0;
  if (CellNumber(b, vb) && CellNumber(a, va)) return FormatGeneralFloat(va + vb);
  return a == b ? a : std::string("--");
}

std::vector<TSumRule> SumRulesForColumns(const std::vector<std::string>& idents,
                                         const std::vector<std::string>& keep,
                                         const std::vector<std::string>& dash) {
  std::vector<TSumRule> rules(idents.size(), TSumRule::Add);
  for (std::size_t c = 0; c < idents.size(); ++c) {
    if (ListHas(keep, idents[c]))
      rules[c] = TSumRule::Keep;
    else if (ListHas(dash, idents[c]))
      rules[c] = TSumRule::Dash;
  }
  return rules;
}

void MergeSumRow(TRowTexts& target, const TRowTexts& row, const std::vector<TSumRule>& rules, int skip_col) {
  for (std::size_t j = 1; j < target.size(); ++j) {
    if (static_cast<int>(j) == skip_col) continue;
    const TSumRule rule = j < rules.size() ? rules[j] : TSumRule::Add;
    if (rule == TSumRule::Keep) continue;
    if (rule == TSumRule::Dash) {
      target[j] = "-";
      continue;
    }
    if (IsClosedCell(target[j])) continue;
    target[j] = AddCellTexts(target[j], j < row.size() ? row[j] : std::string());
  }
}

std::vector<TSumGroup> GroupRowsByColumn(const std::vector<TRowTexts>& rows, int col,
                                         const std::vector<TSumRule>& rules, const std::vector<bool>& is_total) {
  std::vector<TSumGroup> groups;
  std::vector<std::vector<int>> members;
  std::unordered_map<std::string, int> group_of;
  static const std::string kEmpty;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const std::string& key = col < static_cast<int>(rows[i].size()) ? rows[i][col] : kEmpty;
    const bool total = i < static_cast<int>(is_total.size()) && is_total[i];
    auto it = group_of.find(key);
    if (it != group_of.end() && !total) {
      members[it->second].push_back(i);
      continue;
    }
    // A total row after the group's first row stays alone; every later row
    // of its text has already gone to that first row.
    if (it == group_of.end()) group_of.emplace(key, static_cast<int>(groups.size()));
    groups.push_back({i, false, rows[i]});
    members.emplace_back();
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    auto& group = groups[g];
    for (auto m = members[g].rbegin(); m != members[g].rend(); ++m) MergeSumRow(group.texts, rows[*m], rules, col);
    group.absorbed = !members[g].empty();
    if (!group.absorbed)
      for (std::size_t j = 1; j < group.texts.size(); ++j)
        if (static_cast<int>(j) != col && j < rules.size() && rules[j] == TSumRule::Dash) group.texts[j] = "-";
  }
  return groups;
}

long double ColumnStatistic(const std::vector<std::string>& texts, TColumnStat stat) {
  long double sum = 0, extreme = 0;
  long count = 0;
  for (const auto& raw : texts) {
    const std::string t = core::TrimSpaces(raw);
    if (t.empty()) continue;
    const long double v = core::StrToRealDefLocale(t, 0);
    sum += v;
    if (count == 0)
      extreme = v;
    else if (stat == TColumnStat::Minimum && v < extreme)
      extreme = v;
    else if (stat == TColumnStat::Maximum && v >= extreme)
      extreme = v;
    ++count;
  }
  switch (stat) {
    case TColumnStat::Sum:
      return sum;
    case TColumnStat::Average:
      return count == 0 ? 0 : core::StoreAsReal48(sum / count);
    default:
      return extreme;
  }
}

std::string ColumnStatisticPrompt(TColumnStat stat, std::string_view header) {
  static const char* const kWhat[] = {"Součet hodnot ve sloupci", "Průměrná hodnota ve sloupci",
                                      "Minimální hodnota ve sloupci", "Maximální hodnota ve sloupci"};
  return std::string(kWhat[static_cast<int>(stat)]) + " \"" + core::TrimSpaces(header) + "\" je :";
}

}  // namespace pel::tableview
