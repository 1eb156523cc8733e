/*
 * Wraps the raw record bytes in objects whose items are looked up by key through definition files
 * 109 and 110. Each object owns a private copy of its record, so a caller's buffer can be reused
 * after CreateFromRecord. A report record first offers certain keys to its bound master and
 * otherwise uses its own definitions.
 */
#include "filings/records/JmhzReportObjects.h"

#include <algorithm>

#include "core/text/S_NUM.h"
#include "core/text/utf8.h"

namespace pel::filings {

namespace {

// Cuts by characters, not bytes, so a multi-byte UTF-8 character is not split.
std::string CutKey(std::string_view key) {
  return core::utf8_substr(key, 0, records::kMaxItemKeyChars);
}

}  // namespace

bool IsJmhzMasterKey(std::string_view key) {
  return std::find(kJmhzMasterKeys.begin(), kJmhzMasterKeys.end(), key) != kJmhzMasterKeys.end();
}

Type_ParJMHZHlas_obj::Type_ParJMHZHlas_obj()
    : records::Type_DataStdRec_obj(kJmhzParamDfdFile), rec_(std::make_unique<TParJMHZHlasRec>()) {}

std::unique_ptr<Type_ParJMHZHlas_obj> Type_ParJMHZHlas_obj::CreateFromRecord(const TParJMHZHlasRec& record) {
  auto obj = std::make_unique<Type_ParJMHZHlas_obj>();
  obj->SetRecord(record);
  return obj;
}

bool Type_ParJMHZHlas_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  const std::string k = CutKey(key);
  text.clear();
  value = 0;
  return records::Type_DataStdRec_obj::GetItemByKey(k, text, value);
}

Type_JMHZHlas_obj::Type_JMHZHlas_obj()
    : records::Type_DataStdRec_obj(kJmhzDfdFile), rec_(std::make_unique<TJMHZHlasRec>()) {
  // A new record has no place in the file yet.
  rec_->SetCisloVety(-1);
}

std::unique_ptr<Type_JMHZHlas_obj> Type_JMHZHlas_obj::CreateFromRecord(const TJMHZHlasRec& record) {
  auto obj = std::make_unique<Type_JMHZHlas_obj>();
  obj->SetRecord(record);
  return obj;
}

void Type_JMHZHlas_obj::SetCancelMark(std::uint8_t mode) {
  if (mode == 2) {
    // Toggles the lowest bit only: 0 becomes 1 and 1 becomes 0.
    rec_->SetZruseno(static_cast<std::uint8_t>(~rec_->Zruseno() & 1u));
  } else {
    rec_->SetZruseno(mode);
  }
}

bool Type_JMHZHlas_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  const std::string k = CutKey(key);
  text.clear();
  value = 0;
  // Once a bound master is asked, its answer is final: a false result does not fall back to the
  // report's own items.
  if (records::Type_Data_obj* master = rec_->KmenRef(); master != nullptr && IsJmhzMasterKey(k)) {
    return master->GetItemByKey(k, text, value);
  }
  const bool found = records::Type_DataStdRec_obj::GetItemByKey(k, text, value);
  // The text is derived from the numeric value, so it replaces whatever text the lookup gave.
  if (k == "00001") text = core::RoundHalfAwayToInt(value) == 1 ? "ZRUŠ" : "";
  return found;
}

}  // namespace pel::filings
