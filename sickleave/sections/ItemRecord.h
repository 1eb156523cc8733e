#pragma once
// The items of one notice record as the sections of the case form read and
// write them: texts by data-field code ("A"/"N" check boxes, "1"/"0"
// two-item radio groups, "DD.MM.RRRR" dates with "00.00.0000" for none).
// The form hands each section the record of its tab through this view.

#include <string>

namespace pel::sickleave::sections {

class TItemRecord {
 public:
  virtual ~TItemRecord() = default;
  [[nodiscard]] virtual std::string Item(int code) const = 0;
  virtual void SetItem(int code, const std::string& text) = 0;
};

inline constexpr const char* kEmptyDate = "00.00.0000";
[[nodiscard]] inline bool IsEmptyDateText(const std::string& t) { return t.empty() || t == kEmptyDate; }

}  // namespace pel::sickleave::sections
