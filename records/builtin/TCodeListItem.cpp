/*
 * Answers lookups by comparing the key with the two key names given to the constructor, the code
 * key first. The constructor used also fixes whether the code yields a number. The key names are
 * kept as pointers, so their storage must outlive the entry.
 */
#include "records/builtin/TCodeListItem.h"

namespace pel::records {

TCodeListItem::TCodeListItem(const char* code_key, const char* text_key, std::int32_t code,
                             std::string text)
    : code_key_(code_key),
      text_key_(text_key),
      code_(code),
      code_text_(std::to_string(code)),
      numeric_(true),
      text_(std::move(text)) {}

TCodeListItem::TCodeListItem(const char* code_key, const char* text_key, std::string code_text,
                             std::string text)
    : code_key_(code_key),
      text_key_(text_key),
      code_text_(std::move(code_text)),
      numeric_(false),
      text_(std::move(text)) {}

bool TCodeListItem::GetItemByKey(std::string_view key, std::string& text, double& value) {
  if (key == code_key_) {
    text = code_text_;
    value = numeric_ ? static_cast<double>(code_) : 0.0;
  } else if (key == text_key_) {
    text = text_;
    value = 0;
  } else {
    // Cleared so that the caller's earlier text does not survive an unknown key.
    text.clear();
    value = 0;
  }
  return true;
}

}  // namespace pel::records
