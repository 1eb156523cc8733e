/*
 * Copies selected items out of employee records into plain rows, so the list can be shown and
 * searched after the records are gone. The constructor fixes the keys, each added employee then
 * becomes one row with a cell per key, and both look-ups turn a key into the cell index shared by
 * all rows.
 */
#include "tableview/engine/EmployeeChoiceRows.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::tableview {

// Empty keys are dropped and the order of first appearance stays, because a key's place here is
// its index in the texts and values of each row.
TEmployeeChoiceRows::TEmployeeChoiceRows(const std::vector<std::string>& keys) {
  for (const std::string& k : keys)
    if (!k.empty() && std::find(keys_.begin(), keys_.end(), k) == keys_.end()) keys_.push_back(k);
}

void TEmployeeChoiceRows::Add(master::Type_Kmen_obj& employee) {
  TRow row;
  row.position = static_cast<std::int32_t>(employee.FPos());
  row.id = employee.EmployeeId();
  row.texts.reserve(keys_.size());
  row.values.reserve(keys_.size());
  for (const std::string& key : keys_) {
    std::string text;
    double value = 0;
    // A failed read still adds a cell below, otherwise the later keys of this row would shift.
    if (!employee.GetItemByKey(key, text, value)) text.clear();
    row.texts.push_back(core::TrimSpaces(text));
    row.values.push_back(value);
  }
  rows_.push_back(std::move(row));
}

int TEmployeeChoiceRows::KeyIndex(std::string_view key) const {
  const auto it = std::find(keys_.begin(), keys_.end(), key);
  return it == keys_.end() ? -1 : static_cast<int>(it - keys_.begin());
}

// The outputs are reset first, so a false return leaves empty text and 0.
bool TEmployeeChoiceRows::Item(int row, std::string_view key, std::string& text, double& value) const {
  text.clear();
  value = 0;
  const int k = KeyIndex(key);
  if (row < 0 || row >= Count() || k < 0) return false;
  const TRow& r = Row(row);
  text = r.texts[static_cast<std::size_t>(k)];
  value = r.values[static_cast<std::size_t>(k)];
  return true;
}

bool TEmployeeChoiceRows::ChooseByKey(const std::vector<std::string>& values, std::string_view key) {
  std::unordered_map<std::string, std::size_t> place;
  // emplace keeps the first place of a repeated value: "7", "3", "7" gives 7 place 0 and 3 place
  // 1.
  for (std::size_t i = 0; i < values.size(); ++i) (void)place.emplace(core::TrimSpaces(values[i]), i);
  std::vector<std::pair<std::size_t, int>> found;
  const int k = KeyIndex(key);
  for (int r = 0; k >= 0 && r < Count(); ++r) {
    const double v = Row(r).values[static_cast<std::size_t>(k)];
    // The match is on text, so "007" does not find 7.
    const auto it = place.find(std::to_string(static_cast<long long>(std::llround(v))));
    if (it != place.end()) found.emplace_back(it->second, r);
  }
  // Rows with equal values keep list order: with those places, rows holding 3, 7, 7 are chosen as
  // 1, 2, 0.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Chosen.clear();
  for (const auto& f : found) Chosen.push_back(f.second);
  return !Chosen.empty();
}

}  // namespace pel::tableview
