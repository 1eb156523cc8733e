#pragma once
// The premium payment overview of a period (MZ_PPPoj.DTA: 66-byte records
// from the first byte on, no label): per health insurer the employee
// counts, the assessment base, the premiums and the due and correction dates.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "payrolldata/accounting/label_record_stream.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kPrehledPlatPojRecordLength = 66;
using TPrehledPlatPojRecord = std::array<std::uint8_t, kPrehledPlatPojRecordLength>;

class Type_PrehledPlatPoj_obj : public records::Type_Data_obj {
 public:
  Type_PrehledPlatPoj_obj() = default;
  explicit Type_PrehledPlatPoj_obj(const TPrehledPlatPojRecord& record) { record_.Bytes() = record; }

  void AssignRecord(const TPrehledPlatPojRecord& record) { record_.Bytes() = record; }
  void CopyRecordTo(TPrehledPlatPojRecord& record) const { record = record_.Bytes(); }
  [[nodiscard]] const TPrehledPlatPojRecord& Record() const { return record_.Bytes(); }
  // The insurer's record of the health-insurer levy list, which answers
  // "ZpZkr"; not owned.
  void AttachInsurer(records::Type_Data_obj* insurer) { insurer_ = insurer; }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // Counts and amounts as numbers (a text that is no number: 99 for the
  // insurer code, 0 otherwise), dates as "DD.MM.RRRR"; true.
  bool SetItemByKey(std::string_view key, std::string_view text) override;

 private:
  // Read and written through the fields of its kind (prehledpoj).
  platform::ByteRecord<kPrehledPlatPojRecordLength> record_;
  records::Type_Data_obj* insurer_ = nullptr;
};

class TPrehledPlatPojStream : public TLabelledEntryStream<TPrehledPlatPojStream, kPrehledPlatPojRecordLength> {
 public:
  using TLabelledEntryStream::TLabelledEntryStream;

  // Record n (0-based): 0 read; 3 after the file layer's message, the record emptied.
  [[nodiscard]] int ReadEntry(Type_PrehledPlatPoj_obj& record, std::int32_t n);
  // Writes at the current position; false after the file layer's message.
  bool WriteEntry(const Type_PrehledPlatPoj_obj& record);
};

class TExtObjectListPrehledPlatPoj : public core::TExtObjectListStream {
 public:
  TExtObjectListPrehledPlatPoj();
  ~TExtObjectListPrehledPlatPoj() override;

  // Every record the filter accepts; the file stays open for reading. A
  // missing file raises; a record that cannot be read ends the load
  // (NotLoaded), so that no empty record is ever saved in its place.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] Type_PrehledPlatPoj_obj* RecordAt(int index) const {
    return static_cast<Type_PrehledPlatPoj_obj*>(core::TExtObjectList::RecordAt(index));
  }

  [[nodiscard]] TPrehledPlatPojStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CreateNewFile() override;
  void CloseFile() override;
  // Writes the records in list order from the file's start and cuts the
  // file after them. False when a record cannot be written and for a list
  // loaded through a filter (refused with a message, the file untouched).
  [[nodiscard]] bool SaveAll() override;

 private:
  std::unique_ptr<TPrehledPlatPojStream> stream_;
  bool filtered_ = false;
};

}  // namespace pel::payrolldata
