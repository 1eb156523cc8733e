#pragma once
// The work statuses of an employee (master item "Y10d") with their texts, in
// the order in which pick lists and reports show them.

#include <cstdint>
#include <string>

#include "core/recordlist/TObjectList.h"
#include "records/builtin/TCodeListItem.h"

namespace pel::records {

// The text table, entries 1 to 18 as the program fills it at start.
[[nodiscard]] const std::string& PracStavText(int index);

class Type_PracStav_obj : public TCodeListItem {
 public:
  Type_PracStav_obj(std::uint16_t code, std::uint8_t text_index);
  static std::unique_ptr<Type_PracStav_obj> CreateWith(std::uint16_t code, std::uint8_t index);
  [[nodiscard]] std::uint8_t TextIndex() const { return index_; }

 private:
  std::uint8_t index_ = 0;
};

class TObjectListPracStav : public core::TObjectList {
 public:
  TObjectListPracStav();
};

}  // namespace pel::records
