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
#include "base/files/TFixedFileStream.h"
#include "payrolldata/registrations/NoticeFields.h"
#include "payrolldata/registrations/NoticeFile.h"
#include "payrolldata/registrations/Notices2026.h"
#include "payrolldata/registrations/OlderNoticesAnonymised.h"
#include "platform/bytes/record.h"
#include "records/layouts/parsocpoold.h"
#include "records/layouts/socpoold.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kSocPOOldFileLength = static_cast<std::int32_t>(kSocPOOldFileRecordLength);
inline constexpr std::size_t kSocPOOldRecordLength = 1625;
inline constexpr std::size_t kParSocPOOldRecordLength = 349;

// Its fields are those of the kind's layout text (socpoold::PRIJMENI,
// socpoold::DUCHPOJ_OD with the period's number); the few accessors below
// are what the notice list and stream ask of both generations alike.
class TSocPOOldRec : public platform::ByteRecord<socpoold::kSize, core::RecordRange> {
 public:
  static constexpr std::size_t kRecordNumberOffset = socpoold::CISLOVETY.kOffset;
  [[nodiscard]] std::int32_t PersonalNumber() const { return i32(socpoold::OSOBNI_CISLO_ZAMESTNANCE); }
  [[nodiscard]] std::uint8_t Kind() const { return u8(socpoold::DRUH_PRIHLASKY); }
  [[nodiscard]] core::TYPDATUM ExitDate() const { return get(socpoold::DATUM_SKONCENI); }
  void SetExitDate(const core::TYPDATUM& d) { set(socpoold::DATUM_SKONCENI, d); }
  [[nodiscard]] bool IsSmallScope() const { return u8(socpoold::ZAMESTNANI_MALEHO_ROZSAHU) != 0; }
  // The kind, plus 40 for a small-scope employment.
  [[nodiscard]] int KindCode() const { return Kind() + (IsSmallScope() ? 40 : 0); }
  [[nodiscard]] std::int32_t RecordNumber() const { return i32(socpoold::CISLOVETY); }
  void SetRecordNumber(std::int32_t v) { set(socpoold::CISLOVETY, v); }
};
static_assert(sizeof(TSocPOOldRec) == kSocPOOldRecordLength);

class TParSocPOOldRec : public platform::ByteRecord<parsocpoold::kSize, core::RecordRange> {
 public:
  [[nodiscard]] std::uint16_t OfficeNumber() const { return u16(parsocpoold::CISLO_OSSZ); }
  void SetOfficeNumber(std::uint16_t v) { set(parsocpoold::CISLO_OSSZ, v); }
  [[nodiscard]] std::string OfficeName() const { return text(parsocpoold::NAZEV_OSSZ); }
  [[nodiscard]] std::string VariableSymbol() const { return text(parsocpoold::VARIABILNI_SYMBOL); }
};
static_assert(sizeof(TParSocPOOldRec) == kParSocPOOldRecordLength);

struct SocPOOldLayout {
  using Rec = TSocPOOldRec;
  using ParRec = TParSocPOOldRec;
  static constexpr std::size_t kFileLength = kSocPOOldFileRecordLength;
  static constexpr auto kCancelMark = socpoold::ZRUSENO;
  static constexpr auto kVariableSymbol = socpoold::ZMENENY_VARIABILNI_SYMBOL;
  static constexpr std::string_view kSurnameItem = "SP006";
  static constexpr std::string_view kFirstNameItem = "SP008";
  static constexpr auto kChangeKind = socpoold::DRUH_ZMENY;
  static constexpr auto kEntryDate = socpoold::DATUM_NASTUPU;
  static constexpr auto kExitDate = socpoold::DATUM_SKONCENI;
  [[nodiscard]] static std::string KindText(int kind);
  [[nodiscard]] static std::span<const TNoticeField> Fields();
  [[nodiscard]] static const TNoticeParLayout& ParameterLayout();
};

// The fields of the older notice (file and memory offsets are the same).
[[nodiscard]] std::span<const TNoticeField> SocPOOldFields();

// One notice from memory to its file record of kSocPOOldFileRecordLength
// bytes (the lists read them through their stream).
void SocPOOldToFileRecord(const TSocPOOldRec& memory, std::span<std::uint8_t, kSocPOOldFileRecordLength> file);

[[nodiscard]] TParSocPOOldRec ParSocPOOldToFile(const TParSocPOOldRec& memory);

class TSocPOStream : public TNoticeStream<SocPOOldLayout, TSocPOStream> {
 public:
  using TNoticeStream::TNoticeStream;

  // As the 2026 stream: kSocPO26ReadFailed after the message for a notice
  // cut short or out of reach; false after the message for a failed write.
  std::uint8_t ReadOldMemoryRecord(TSocPOOldRec& record, std::int32_t n, const TSocPO26Company& company) {
    return ReadNotice(record, n, company);
  }
  bool WriteOldMemoryRecord(const TSocPOOldRec& record) { return WriteNotice(record); }
};

// ---- the notice and its list ---------------------------------------------------------

inline constexpr int kSocPOOldDfd = 30;
inline constexpr int kParSocPOOldDfd = 31;

// The kind texts of the older numbering; 4, 7, 8 and beyond 10 have none.
[[nodiscard]] std::string SocPOOldKindText(int kind);

class Type_SocPO_obj : public TNoticeObj<SocPOOldLayout, kSocPOOldDfd> {
 public:
  using TNoticeObj::TNoticeObj;
  void CopyOldRecordFrom(const TSocPOOldRec& record) { rec_ = record; }
  void CopyOldRecordTo(TSocPOOldRec& record) const { record = rec_; }
  // As the 2026 notice, with the older keys and numbering, and the
  // severance multiples vNO1n and vNO2n.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  [[nodiscard]] bool Suppressed() const;
};

class Type_ParSocPO_obj : public TNoticeParObj<SocPOOldLayout, kParSocPOOldDfd> {
 public:
  using TNoticeParObj::TNoticeParObj;
  void SetOfficeNumber(std::uint16_t number) { rec_.SetOfficeNumber(number); }
  // Cut to 100 characters.
  void SetOfficeName(std::string_view utf8);
};

struct SocPOOldFiles {
  using Stream = TSocPOStream;
  using Notice = Type_SocPO_obj;
  using Parameters = Type_ParSocPO_obj;
  [[nodiscard]] static bool Paths(std::uint8_t n, TNoticePaths& paths);
};

// The notices of one older notice file (the older registration form: 7, 8).
class TExtObjectListSocPO : public TNoticeList<SocPOOldFiles> {
 public:
  using TNoticeList::TNoticeList;
};

[[nodiscard]] Type_SocPO_obj* SocPOOldRecordAt(core::TExtObjectList& list, int index, int index_no);
// The kind code adds 40 when the small-scope byte is not 0.
[[nodiscard]] Type_SocPO_obj* FindSocPOOldByNumberAndCode(core::TExtObjectList& list, std::int32_t number, int code,
                                                         int index_no);
[[nodiscard]] bool SocPOOldExitDateFilter(core::TObject* notice, int index);

}  // namespace pel::payrolldata
