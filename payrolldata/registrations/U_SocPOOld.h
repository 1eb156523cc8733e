#pragma once
// The registration notices of the older layout (MZ_PRHn.DTA, once edited
// MZ_PRHAn.DTA): 1777-byte records, the first slot holding the file's
// 349-byte parameter record. The memory record (1625 bytes) keeps every
// field at its file offset, with its texts in Windows-1250 where the file
// has them in Kamenický, and ends with the record number.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/recordlist/TExtObjectListStream.h"
#include "core/text/S_NUM.h"
#include "params/files/TFixedFileStream.h"
#include "payrolldata/registrations/NoticeFields.h"
#include "payrolldata/registrations/U_SocPO26.h"
#include "payrolldata/registrations/U_SocPOAnonym.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kSocPOOldFileLength = static_cast<std::int32_t>(kSocPOOldFileRecordLength);
inline constexpr std::size_t kSocPOOldRecordLength = 1625;
inline constexpr std::size_t kParSocPOOldRecordLength = 349;

class TSocPOOldRec : public platform::ByteRecord<kSocPOOldRecordLength, core::RecordRange> {
 public:
  static constexpr std::size_t kRecordNumberOffset = 1621;
  [[nodiscard]] std::int32_t PersonalNumber() const { return I32(0); }
  [[nodiscard]] std::uint8_t Kind() const { return U8(4); }
  [[nodiscard]] std::string Str(std::size_t off, std::size_t capacity) const { return RawText(off, capacity); }
  void SetStr(std::size_t off, std::size_t capacity, std::string_view bytes) { SetRawText(off, capacity, bytes); }
  // The kind, plus 40 for a small-scope employment (byte 930 not 0).
  [[nodiscard]] int KindCode() const { return Kind() + (U8(930) != 0 ? 40 : 0); }
  [[nodiscard]] std::int32_t RecordNumber() const { return I32(kRecordNumberOffset); }
  void SetRecordNumber(std::int32_t v) { SetI32(kRecordNumberOffset, v); }
};
static_assert(sizeof(TSocPOOldRec) == kSocPOOldRecordLength);

class TParSocPOOldRec : public platform::ByteRecord<kParSocPOOldRecordLength, core::RecordRange> {
 public:
  [[nodiscard]] std::uint16_t OfficeNumber() const { return U16(0); }
  void SetOfficeNumber(std::uint16_t v) { SetU16(0, v); }
  [[nodiscard]] std::string OfficeName() const { return RawText(236, 100); }
  [[nodiscard]] std::string VariableSymbol() const { return RawText(338, 10); }
};
static_assert(sizeof(TParSocPOOldRec) == kParSocPOOldRecordLength);

// The fields of the older notice (file and memory offsets are the same).
[[nodiscard]] std::span<const TNoticeField> SocPOOldFields();

// The two conversions of one notice. Reading sets the record number to n;
// the file record has kSocPOOldFileRecordLength bytes.
void SocPOOldFromFileRecord(std::span<const std::uint8_t, kSocPOOldFileRecordLength> file, TSocPOOldRec& memory,
                            std::int32_t n, const TSocPO26Company& company);
void SocPOOldToFileRecord(const TSocPOOldRec& memory, std::span<std::uint8_t, kSocPOOldFileRecordLength> file);

[[nodiscard]] TParSocPOOldRec ParSocPOOldFromFile(const TParSocPOOldRec& file, const TSocPO26Company& company);
[[nodiscard]] TParSocPOOldRec ParSocPOOldToFile(const TParSocPOOldRec& memory);

class TSocPOStream : public params::TExtFixedFileStream {
 public:
  TSocPOStream(const std::string& path, const params::TOpenSpec& spec);
  ~TSocPOStream() override;

  [[nodiscard]] static std::unique_ptr<TSocPOStream> CreateForRead(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TSocPOStream> CreateForUpdate(const std::string& path, int mode);

  // As the 2026 stream: kSocPO26ReadFailed after the message for a notice
  // cut short or out of reach; false after the message for a failed write.
  std::uint8_t ReadOldMemoryRecord(TSocPOOldRec& record, std::int32_t n, const TSocPO26Company& company);
  bool WriteOldMemoryRecord(const TSocPOOldRec& record);

  [[nodiscard]] TParSocPOOldRec ReadParameterRecord(const TSocPO26Company& company);
  void WriteParameterRecord(const TParSocPOOldRec& memory);
};

// ---- the notice and its list ---------------------------------------------------------

inline constexpr int kSocPOOldDfd = 30;
inline constexpr int kParSocPOOldDfd = 31;

// The kind texts of the older numbering; 4, 7, 8 and beyond 10 have none.
[[nodiscard]] std::string SocPOOldKindText(int kind);

class Type_SocPO_obj : public records::Type_DataStdRec_obj {
 public:
  Type_SocPO_obj() : records::Type_DataStdRec_obj(kSocPOOldDfd) {}
  explicit Type_SocPO_obj(const TSocPOOldRec& record) : Type_SocPO_obj() { rec_ = record; }
  void CopyOldRecordFrom(const TSocPOOldRec& record) { rec_ = record; }
  void CopyOldRecordTo(TSocPOOldRec& record) const { record = rec_; }
  [[nodiscard]] const TSocPOOldRec& Record() const { return rec_; }
  [[nodiscard]] TSocPOOldRec& Record() { return rec_; }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return rec_.Bytes(); }
  // As the 2026 notice, with the older keys and numbering, and the
  // severance multiples vNO1n and vNO2n.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  void SetCancelMark(std::uint8_t value);
  void SetVariableSymbol(std::string_view utf8);

 private:
  [[nodiscard]] bool Suppressed() const;
  TSocPOOldRec rec_;
};

class Type_ParSocPO_obj : public records::Type_DataStdRec_obj {
 public:
  Type_ParSocPO_obj() : records::Type_DataStdRec_obj(kParSocPOOldDfd) {}
  explicit Type_ParSocPO_obj(const TParSocPOOldRec& record) : Type_ParSocPO_obj() { rec_ = record; }
  void CopyRecordFrom(const TParSocPOOldRec& record) { rec_ = record; }
  void CopyRecordTo(TParSocPOOldRec& record) const { record = rec_; }
  [[nodiscard]] const TParSocPOOldRec& Record() const { return rec_; }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return rec_.Bytes(); }
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  void SetOfficeNumber(std::uint16_t number) { rec_.SetOfficeNumber(number); }
  // Cut to 100 characters.
  void SetOfficeName(std::string_view utf8);

 private:
  TParSocPOOldRec rec_;
};

// The notices of one older notice file (the older registration form: 7, 8).
class TExtObjectListSocPO : public core::TExtObjectListStream {
 public:
  explicit TExtObjectListSocPO(std::uint8_t n);
  ~TExtObjectListSocPO() override;
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  void ReadFileHeader() override;
  void WriteFileHeader() override;
  // As TExtObjectListSocPO26::SaveNotice.
  [[nodiscard]] bool SaveNotice(const Type_SocPO_obj& notice);
  [[nodiscard]] Type_ParSocPO_obj* Parameters() const { return parameters_.get(); }

 private:
  std::uint8_t n_;
  std::unique_ptr<Type_ParSocPO_obj> parameters_;
  std::unique_ptr<TSocPOStream> stream_;
};

[[nodiscard]] Type_SocPO_obj* SocPOOldRecordAt(core::TExtObjectList& list, int index, int index_no);
// The kind code adds 40 when the small-scope byte is not 0.
[[nodiscard]] Type_SocPO_obj* FindSocPOOldByNumberAndCode(core::TExtObjectList& list, std::int32_t number, int code,
                                                         int index_no);
[[nodiscard]] bool SocPOOldAcceptAll(core::TObject* notice, int index);
[[nodiscard]] bool SocPOOldExitDateFilter(core::TObject* notice, int index);

}  // namespace pel::payrolldata
