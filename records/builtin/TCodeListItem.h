#pragma once
// The shared shape of the built-in code lists: an entry without a
// definition file that answers two item keys, its code (as value and
// decimal text, or as a code text with value 0) and its text as stored
// (padded texts keep their padding; ItemText trims). Any other key gives an
// empty text, value 0 and true.

#include <cstdint>
#include <string>
#include <string_view>

#include "records/dfd/Data_obj.h"

namespace pel::records {

class TCodeListItem : public Type_Data_obj {
 public:
  // A numeric code.
  TCodeListItem(const char* code_key, const char* text_key, std::int32_t code,
                std::string text);
  // A code that is a text (activities, districts): value 0.
  TCodeListItem(const char* code_key, const char* text_key, std::string code_text,
                std::string text);

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  [[nodiscard]] std::int32_t CodeValue() const { return code_; }
  [[nodiscard]] const std::string& CodeText() const { return code_text_; }
  [[nodiscard]] const std::string& StoredText() const { return text_; }

 private:
  const char* code_key_;
  const char* text_key_;
  std::int32_t code_ = 0;
  std::string code_text_;
  bool numeric_ = true;
  std::string text_;
};

}  // namespace pel::records
