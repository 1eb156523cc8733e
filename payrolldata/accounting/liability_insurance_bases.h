#pragma once
// The liability insurance bases of the period (MZ_UCEZP.DTA: 173-byte
// records from the first byte on, no label): per employee and month the
// assessment base with the department, cost centre and performance code
// under which it is posted.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"
#include "payrolldata/accounting/label_record_stream.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kUceZakPojFileRecordLength = 173;
inline constexpr std::size_t kUceZakPojRecordLength = 25;
inline constexpr int kUceZakPojDfdFile = 42;

using TUceZakPojRecord = std::array<std::uint8_t, kUceZakPojRecordLength>;

class Type_UceZakPoj_obj : public TFixedStdRec_obj<kUceZakPojRecordLength> {
 public:
  Type_UceZakPoj_obj() : TFixedStdRec_obj<kUceZakPojRecordLength>(kUceZakPojDfdFile) {}
  explicit Type_UceZakPoj_obj(const TUceZakPojRecord& record) : Type_UceZakPoj_obj() { SetRecord(record); }
  void CopyFromRecord(const TUceZakPojRecord& record) { SetRecord(record); }
  void CopyToRecord(TUceZakPojRecord& record) const { GetRecord(record); }
};

class TUceZakPojStream : public TLabelledEntryStream<TUceZakPojStream, kUceZakPojFileRecordLength> {
 public:
  using TLabelledEntryStream::TLabelledEntryStream;
  // The base at the position (0-based): 0, or 3 when the file layer could not read it.
  [[nodiscard]] int ReadBase(TUceZakPojRecord& record, std::int32_t position);
  [[nodiscard]] std::int32_t BaseCount() { return EntryCount(); }
};

class TExtObjectListUceZakPoj : public core::TExtObjectListStream {
 public:
  TExtObjectListUceZakPoj();
  ~TExtObjectListUceZakPoj() override;

  // 1 department, 2 cost centre, 3 department and cost centre as text, 4 employee ID.
  void InitSortFunctions() override;
  // Every base the filter accepts (the file created empty when missing).
  // A base that cannot be read ends the load (NotLoaded, after the message).
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  void OpenForRead() override;
  // A new file only (mode 0).
  void CreateNewFile() override;
  void CloseFile() override;
  // Writes the bases in list order through a temporary file renamed over the
  // old one; false (after the message, the old file kept) when that fails,
  // and for a list loaded through a filter that left bases out.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_UceZakPoj_obj* RecordAt(int index, int number = -1);

 private:
  std::unique_ptr<TUceZakPojStream> stream_;
  bool filtered_ = false;
};

}  // namespace pel::payrolldata
