#pragma once
// The record objects of the monthly employer report: the parameter record
// of the submission (definition file 110) and the report record of one
// employee (definition file 109). Items are read and written by key through
// the definitions; a report record bound to its employee's master record
// answers the master's own items (name, birth number, department ...) from
// there, so lists and reports ask one object for both.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "filings/records/JmhzRecords.h"
#include "records/dfd/Data_obj.h"

namespace pel::filings {

inline constexpr int kJmhzDfdFile = 109;
inline constexpr int kJmhzParamDfdFile = 110;

// The master-record keys a bound report record passes on, in the order
// they are tested; matched character for character, case included.
inline constexpr std::array<std::string_view, 17> kJmhzMasterKeys = {
    "Y3f", "Y1a", "Y1e", "Y8abc", "Jmeno", "Y1b", "UtvrS", "Y2abc", "Y1f",
    "Y3j", "Y10abc", "YVystupRev", "Y62m", "Y10d", "Y112a", "STR_RodneCisN", "YNarozenRev",
};
[[nodiscard]] bool IsJmhzMasterKey(std::string_view key);

class Type_ParJMHZHlas_obj : public records::Type_DataStdRec_obj {
 public:
  Type_ParJMHZHlas_obj();
  [[nodiscard]] static std::unique_ptr<Type_ParJMHZHlas_obj> CreateFromRecord(const TParJMHZHlasRec& record);

  void SetRecord(const TParJMHZHlasRec& record) { *rec_ = record; }
  void CopyRecordTo(TParJMHZHlasRec& buffer) const { buffer = *rec_; }
  [[nodiscard]] const TParJMHZHlasRec& Record() const { return *rec_; }
  [[nodiscard]] TParJMHZHlasRec& Record() { return *rec_; }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return rec_->Span(); }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  std::unique_ptr<TParJMHZHlasRec> rec_;
};

class Type_JMHZHlas_obj : public records::Type_DataStdRec_obj {
 public:
  Type_JMHZHlas_obj();
  // The whole record, in-memory fields and master reference included.
  [[nodiscard]] static std::unique_ptr<Type_JMHZHlas_obj> CreateFromRecord(const TJMHZHlasRec& record);

  void SetRecord(const TJMHZHlasRec& record) { *rec_ = record; }
  void CopyRecordTo(TJMHZHlasRec& buffer) const { buffer = *rec_; }
  [[nodiscard]] const TJMHZHlasRec& Record() const { return *rec_; }
  [[nodiscard]] TJMHZHlasRec& Record() { return *rec_; }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return rec_->Span(); }

  [[nodiscard]] std::int32_t Idzam() const { return rec_->Idzam(); }
  [[nodiscard]] std::int32_t CisloVety() const { return rec_->CisloVety(); }
  [[nodiscard]] std::uint8_t CancelMark() const { return rec_->Zruseno(); }

  // nullptr unbinds. The master record is not owned.
  void BindEmployee(records::Type_Data_obj* master) { rec_->SetKmenRef(master); }
  [[nodiscard]] records::Type_Data_obj* BoundEmployee() const { return rec_->KmenRef(); }

  // Mode 2 toggles the mark; any other mode is stored as the mark.
  void SetCancelMark(std::uint8_t mode);

  // The master's answer for its own keys when bound; "ZRUŠ" or nothing as
  // the text of the cancel mark "00001".
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  std::unique_ptr<TJMHZHlasRec> rec_;
};

}  // namespace pel::filings
