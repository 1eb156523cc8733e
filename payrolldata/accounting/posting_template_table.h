#pragma once
// The posting templates (MZ_UcPohPred.DTA of the period's table folder:
// 91-byte records from the first byte on, no label): the abbreviation of an
// accounting program's template per pair of debit and credit account, and a
// trailing record (both accounts -33) with the document number series.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"
#include "payrolldata/accounting/label_record_stream.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kPohPredFileRecordLength = 91;
inline constexpr std::size_t kPohPredRecordLength = 43;
inline constexpr int kPohPredDfdFile = 92;
// Both accounts of the trailer.
inline constexpr std::int32_t kPohPredTrailerAccount = -33;

using TPohPredRecord = std::array<std::uint8_t, kPohPredRecordLength>;

class Type_PohPred_obj : public TFixedStdRec_obj<kPohPredRecordLength> {
 public:
  Type_PohPred_obj() : TFixedStdRec_obj<kPohPredRecordLength>(kPohPredDfdFile) {}
  explicit Type_PohPred_obj(const TPohPredRecord& record) : Type_PohPred_obj() { SetRecord(record); }

  void CopyFromRecord(const TPohPredRecord& record) { SetRecord(record); }
  void CopyToRecord(TPohPredRecord& record) const { GetRecord(record); }

  [[nodiscard]] std::string AbbreviationText() const;
  [[nodiscard]] std::int32_t DebitAccount() const;
  [[nodiscard]] std::int32_t CreditAccount() const;
};

class TPohPredStream : public TLabelledEntryStream<TPohPredStream, kPohPredFileRecordLength> {
 public:
  using TLabelledEntryStream::TLabelledEntryStream;

  // Record at the position (0-based); false (record zeroed) when it cannot be read.
  bool ReadTemplate(std::int32_t position, TPohPredRecord& record);
  // The record at the position its first integer holds, the abbreviation
  // trimmed at both ends.
  bool WriteTemplate(const TPohPredRecord& record);
  [[nodiscard]] std::int32_t TemplateCount() { return EntryCount(); }
};

class TExtObjectListPohPred : public core::TExtObjectListStream {
 public:
  TExtObjectListPohPred();
  ~TExtObjectListPohPred() override;

  // Every template the filter accepts, in file order; a trailer sets the
  // number series. NotLoaded (after the message) when a record cannot be read.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  [[nodiscard]] TPohPredStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CreateNewFile() override;
  void CloseFile() override;
  // The templates in list order, then the trailer; the file is cut after it.
  // Refused (false after a message, the file untouched) for a list loaded
  // through a filter and for a template whose accounts are both -33, which
  // would be read back as the trailer.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_PohPred_obj* RecordAt(int index) const;
  [[nodiscard]] Type_PohPred_obj* FindByAccounts(std::int32_t debit, std::int32_t credit) const;
  [[nodiscard]] std::string AbbreviationFor(std::int32_t debit, std::int32_t credit) const;
  [[nodiscard]] const std::string& NumberSeries() const { return number_series_; }
  // Cut to 10 characters; stored with the next SaveAll.
  void SetNumberSeries(const std::string& text);

 private:
  std::unique_ptr<TPohPredStream> stream_;
  std::string number_series_;
  bool filtered_ = false;
};

}  // namespace pel::payrolldata
