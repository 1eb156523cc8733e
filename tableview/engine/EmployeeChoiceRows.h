#pragma once
// The employees a selection list offers when the run that asks for the
// choice does not hold their master records: for each, where his record
// lies in the master file, his ID and the items of the columns the list
// shows, taken while the record went by and freed. A company of ten
// thousand employees is offered in a few megabytes instead of the records'
// sixteen kilobytes each.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::tableview {

class TEmployeeChoiceRows {
 public:
  struct TRow {
    std::int32_t position = 0;
    std::int32_t id = 0;
    std::vector<std::string> texts;  // trimmed, one per key
    std::vector<double> values;
  };

  // The items kept of each employee (duplicates are kept once).
  explicit TEmployeeChoiceRows(const std::vector<std::string>& keys);

  // The employee's items of the keys, as his record gives them now.
  void Add(master::Type_Kmen_obj& employee);
  [[nodiscard]] int Count() const { return static_cast<int>(rows_.size()); }
  [[nodiscard]] const TRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  // The item of a row as the record's item access gave it; false for a
  // row outside the list or a key not kept.
  bool Item(int row, std::string_view key, std::string& text, double& value) const;

  // The rows chosen in the list, in the order the list handed them back.
  std::vector<int> Chosen;
  // Chosen becomes the rows whose key item (as a whole number) is among
  // the values, ordered by the first place of their value; false when
  // none is.
  bool ChooseByKey(const std::vector<std::string>& values, std::string_view key);

 private:
  [[nodiscard]] int KeyIndex(std::string_view key) const;
  std::vector<std::string> keys_;
  std::vector<TRow> rows_;
};

}  // namespace pel::tableview
