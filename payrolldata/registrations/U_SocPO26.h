#pragma once
// The registration notices of the 2026 layout in their period files
// (MZ_PRH26_n.DTA, once edited MZ_PRHA26_n.DTA): 4331-byte records, the
// first slot holding the file's 469-byte parameter record, every other slot
// one notice. In memory a notice is the 3335-byte TSocPO26Rec, laid out
// differently from the file; the stream converts between the two.
//
// Every memory field that has a place in the file is written there and read
// back from it (the office-independent byte at 263, the two numbers at 514
// and 518, the three post offices), so a notice read and saved again loses
// nothing. Texts stay Windows-1250 in both records; the parameter record's
// texts are Kamenický in the file.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "core/text/S_NUM.h"
#include "params/files/TFixedFileStream.h"
#include "payrolldata/registrations/NoticeFields.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kSocPO26FileRecordLength = 4331;
inline constexpr std::size_t kSocPO26RecordLength = 3335;
inline constexpr std::size_t kParSocPO26RecordLength = 469;

// Results of a notice read.
inline constexpr std::uint8_t kSocPO26Read = 0;
inline constexpr std::uint8_t kSocPO26ReadFailed = 3;

// ---- the memory record -------------------------------------------------------------

class TSocPO26Rec : public platform::ByteRecord<kSocPO26RecordLength, core::RecordRange> {
 public:
  static constexpr std::size_t kRecordNumberOffset = 3331;

  [[nodiscard]] std::int32_t PersonalNumber() const { return I32(0); }
  void SetPersonalNumber(std::int32_t v) { SetI32(0, v); }
  [[nodiscard]] std::uint8_t Kind() const { return U8(4); }
  void SetKind(std::uint8_t v) { SetU8(4, v); }
  // The packed dates: day, month, 16-bit year.
  [[nodiscard]] core::TYPDATUM EntryDate() const { return DateAt(500); }
  [[nodiscard]] core::TYPDATUM ExitDate() const { return DateAt(504); }
  void SetExitDate(const core::TYPDATUM& d) { SetDateAt(504, d); }
  // Windows-1250 bytes of a short string whose length byte is at `off`.
  [[nodiscard]] std::string Str(std::size_t off, std::size_t capacity) const { return RawText(off, capacity); }
  void SetStr(std::size_t off, std::size_t capacity, std::string_view bytes) { SetRawText(off, capacity, bytes); }
  [[nodiscard]] bool IsSmallScope() const { return U8(932) == 'A'; }
  // The kind, plus 40 for a small-scope employment.
  [[nodiscard]] int KindCode() const { return Kind() + (IsSmallScope() ? 40 : 0); }
  [[nodiscard]] std::uint8_t CancelMark() const { return U8(778); }
  void SetCancelMark(std::uint8_t v) { SetU8(778, v); }
  [[nodiscard]] std::int32_t RecordNumber() const { return I32(kRecordNumberOffset); }
  void SetRecordNumber(std::int32_t v) { SetI32(kRecordNumberOffset, v); }

 private:
  [[nodiscard]] core::TYPDATUM DateAt(std::size_t off) const;
  void SetDateAt(std::size_t off, const core::TYPDATUM& d);
};
static_assert(sizeof(TSocPO26Rec) == kSocPO26RecordLength);

// The parameter record in memory (texts Windows-1250) and, converted, in
// the file (texts Kamenický).
class TParSocPO26Rec : public platform::ByteRecord<kParSocPO26RecordLength, core::RecordRange> {
 public:
  [[nodiscard]] std::uint16_t OfficeNumber() const { return U16(0); }
  void SetOfficeNumber(std::uint16_t v) { SetU16(0, v); }
  [[nodiscard]] std::int32_t FormerVariableSymbol() const { return I32(2); }
  [[nodiscard]] std::string OfficeName() const { return RawText(336, 100); }
  [[nodiscard]] std::string VariableSymbol() const { return RawText(438, 10); }
};
static_assert(sizeof(TParSocPO26Rec) == kParSocPO26RecordLength);

using TSocPO26FileRec = platform::ByteRecord<static_cast<std::size_t>(kSocPO26FileRecordLength), core::RecordRange>;

// What reading takes from the company parameters: P069 (copy the permanent
// address of a foreign employee into an empty Czech address) and P088 (the
// employer's variable symbol for the social-security office).
struct TSocPO26Company {
  bool copy_foreign_address = false;
  std::string variable_symbol;
  // From the company parameters when there are some; defaults otherwise.
  [[nodiscard]] static TSocPO26Company Current();
};

// Where each memory field lies in the file and how it passes each way.
using TSocPO26Field = TNoticeField;
[[nodiscard]] std::span<const TSocPO26Field> SocPO26Fields();

// The two conversions of one notice. Reading sets the record number to n.
void SocPO26FromFileRecord(std::span<const std::uint8_t, kSocPO26FileRecordLength> file, TSocPO26Rec& memory,
                           std::int32_t n, const TSocPO26Company& company);
void SocPO26ToFileRecord(const TSocPO26Rec& memory, std::span<std::uint8_t, kSocPO26FileRecordLength> file);

// The parameter record between the file and memory (code pages, the office
// name from the office table, the variable symbol's fallbacks).
[[nodiscard]] TParSocPO26Rec ParSocPO26FromFile(const TParSocPO26Rec& file, const TSocPO26Company& company);
[[nodiscard]] TParSocPO26Rec ParSocPO26ToFile(const TParSocPO26Rec& memory);

// ---- the stream ----------------------------------------------------------------------

class TSocPO26Stream : public params::TExtFixedFileStream {
 public:
  TSocPO26Stream(const std::string& path, const params::TOpenSpec& spec);
  ~TSocPO26Stream() override;

  // Mode 0: shared with everybody.
  [[nodiscard]] static std::unique_ptr<TSocPO26Stream> CreateForRead(const std::string& path, int mode);
  // Mode 0: the file must exist; others may not write meanwhile.
  [[nodiscard]] static std::unique_ptr<TSocPO26Stream> CreateForUpdate(const std::string& path, int mode);

  // Notice n (>= 1) into memory. A notice cut short, or one the file layer
  // cannot reach, is shown and answered kSocPO26ReadFailed with the empty
  // record converted and its number set; other read errors are raised.
  std::uint8_t ReadMemoryRecord26(TSocPO26Rec& record, std::int32_t n, const TSocPO26Company& company);
  // Writes the notice at its record number; a write cut short or refused
  // is shown and answered false.
  bool WriteMemoryRecord26(const TSocPO26Rec& record);

  // The parameter record at byte 0 (the rest of the first slot untouched).
  [[nodiscard]] TParSocPO26Rec ReadParameterRecord(const TSocPO26Company& company);
  void WriteParameterRecord(const TParSocPO26Rec& memory);
};

// ---- the notice and its list ---------------------------------------------------------

inline constexpr int kSocPO26Dfd = 107;
inline constexpr int kParSocPO26Dfd = 108;

// The text of a kind of notice ("Nástup" ...); empty beyond 10.
[[nodiscard]] std::string SocPO26KindText(int kind);

class Type_SocPO26_obj : public records::Type_DataStdRec_obj {
 public:
  Type_SocPO26_obj() : records::Type_DataStdRec_obj(kSocPO26Dfd) {}
  explicit Type_SocPO26_obj(const TSocPO26Rec& record) : Type_SocPO26_obj() { rec_ = record; }

  void CopyRecord26From(const TSocPO26Rec& record) { rec_ = record; }
  void CopyRecord26To(TSocPO26Rec& record) const { record = rec_; }
  [[nodiscard]] const TSocPO26Rec& Record() const { return rec_; }
  [[nodiscard]] TSocPO26Rec& Record() { return rec_; }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return rec_.Bytes(); }

  // The computed items (the kind texts, the detail items of an ending, the
  // pension periods vPO01-vPD12) and the definitions' items with their
  // adjustments. A period number outside 1-12 is a core::RangeError.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  // 2 toggles the cancel mark; any other value is stored as it is.
  void SetCancelMark(std::uint8_t value);
  // The notice's own variable symbol of the employer, cut to 10 characters.
  void SetVariableSymbol(std::string_view utf8);

 private:
  // Whether the detail items of an ending apply to this notice.
  [[nodiscard]] bool Suppressed() const;
  TSocPO26Rec rec_;
};

class Type_ParSocPO26_obj : public records::Type_DataStdRec_obj {
 public:
  Type_ParSocPO26_obj() : records::Type_DataStdRec_obj(kParSocPO26Dfd) {}
  explicit Type_ParSocPO26_obj(const TParSocPO26Rec& record) : Type_ParSocPO26_obj() { rec_ = record; }
  void CopyRecordFrom(const TParSocPO26Rec& record) { rec_ = record; }
  void CopyRecordTo(TParSocPO26Rec& record) const { record = rec_; }
  [[nodiscard]] const TParSocPO26Rec& Record() const { return rec_; }
  [[nodiscard]] std::span<std::uint8_t> RecordBuffer() override { return rec_.Bytes(); }
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  TParSocPO26Rec rec_;
};

// The notices of one notice file: n = 1 entries in the month, 2 exits in
// the month, 3 entries, 4 exits, 5 changes.
class TExtObjectListSocPO26 : public core::TExtObjectListStream {
 public:
  explicit TExtObjectListSocPO26(std::uint8_t n);
  // Closes the file and, when the list wrote its file, makes the generated
  // file the edited one.
  ~TExtObjectListSocPO26() override;

  // The edited file when there is one, else the generated one (a list
  // without start parameters reads the file name it was given); the
  // parameter record, then every notice the filter keeps. The file stays
  // open for reading. The file layer's errors reach the caller.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  void ReadFileHeader() override;
  void WriteFileHeader() override;

  // Writes one changed notice at its record number, through the file
  // opened for update, and opens the file for reading again; false (after
  // the file layer's message) when it was not written.
  [[nodiscard]] bool SaveNotice(const Type_SocPO26_obj& notice);

  [[nodiscard]] std::uint8_t FileNumber() const { return n_; }
  [[nodiscard]] Type_ParSocPO26_obj* Parameters() const { return parameters_.get(); }
  [[nodiscard]] TSocPO26Stream* Stream() const { return stream_.get(); }

 private:
  std::uint8_t n_;
  std::unique_ptr<Type_ParSocPO26_obj> parameters_;
  std::unique_ptr<TSocPO26Stream> stream_;
};

// Lookups in the list or in one of its index lists (negative: the list).
[[nodiscard]] Type_SocPO26_obj* SocPO26RecordAt(core::TExtObjectList& list, int index, int index_no);
[[nodiscard]] Type_SocPO26_obj* FindSocPO26ByNumber(core::TExtObjectList& list, std::int32_t number, int index_no);
[[nodiscard]] Type_SocPO26_obj* FindSocPO26ByNumberAndKind(core::TExtObjectList& list, std::int32_t number,
                                                          int kind, int index_no);
// The kind code: the kind, plus 40 for a small-scope employment.
[[nodiscard]] Type_SocPO26_obj* FindSocPO26ByNumberAndCode(core::TExtObjectList& list, std::int32_t number,
                                                          int code, int index_no);

// The load filter of the entries in the month: an exit date after the
// processed month (the company's) is blanked; every notice is kept.
[[nodiscard]] bool SocPO26ExitDateFilter(core::TObject* notice, int index);
// The same against a given processed month (year, month).
void BlankExitDateAfter(Type_SocPO26_obj& notice, int year, int month);

}  // namespace pel::payrolldata
