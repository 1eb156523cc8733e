#pragma once
// The kinds of activity of an employment relation (master field PRACPOMER,
// codes 0-9 and 22) and the processing categories (KATZPRAC, codes 1-4 and
// 9) with their long texts, for the code-list screens and bulk editing.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TObjectList.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

// The long texts (entries 1-11 and 1-5); empty outside.
[[nodiscard]] std::string ActivityKindText(int entry);
[[nodiscard]] std::string ProcessingCategoryText(int entry);

class Type_PracPomer_obj : public records::Type_Data_obj {
 public:
  Type_PracPomer_obj(std::int16_t code, std::uint8_t entry);
  // "PracPomerKod" and "PracPomerTxt"; true for every key.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  [[nodiscard]] std::int16_t Code() const;

 private:
  std::array<std::uint8_t, 3> record_{};
};

class Type_KatZprac_obj : public records::Type_Data_obj {
 public:
  Type_KatZprac_obj(std::int16_t code, std::uint8_t entry);
  // "KatZpKod" and "KatZpTxt"; true for every key.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  [[nodiscard]] std::int16_t Code() const;

 private:
  std::array<std::uint8_t, 3> record_{};
};

class TObjectListPracPomer : public core::TObjectList {
 public:
  TObjectListPracPomer();
  [[nodiscard]] Type_PracPomer_obj* RecordAt(int index) const;
};

class TObjectListKatZprac : public core::TObjectList {
 public:
  TObjectListKatZprac();
  [[nodiscard]] Type_KatZprac_obj* RecordAt(int index) const;
};

}  // namespace pel::payrolldata
