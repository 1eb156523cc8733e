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
#include "base/files/TFixedFileStream.h"
#include "payrolldata/registrations/NoticeFields.h"
#include "payrolldata/registrations/NoticeFile.h"
#include "payrolldata/registrations/SocPO26Record.h"
#include "platform/bytes/record.h"
#include "records/layouts/parsocpo26.h"
#include "records/layouts/socpo26.h"
#include "records/layouts/socpo26file.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kSocPO26FileRecordLength = 4331;
inline constexpr std::size_t kParSocPO26RecordLength = 469;

// Results of a notice read.
inline constexpr std::uint8_t kSocPO26Read = 0;
inline constexpr std::uint8_t kSocPO26ReadFailed = 3;

// The parameter record in memory (texts Windows-1250) and, converted, in
// the file (texts Kamenický).
class TParSocPO26Rec : public platform::ByteRecord<parsocpo26::kSize, core::RecordRange> {
 public:
  [[nodiscard]] std::uint16_t OfficeNumber() const { return u16(parsocpo26::CISLO_OSSZ); }
  void SetOfficeNumber(std::uint16_t v) { set(parsocpo26::CISLO_OSSZ, v); }
  [[nodiscard]] std::int32_t FormerVariableSymbol() const { return i32(parsocpo26::VARIABILNI_SYMBOL_CISLO); }
  [[nodiscard]] std::string OfficeName() const { return text(parsocpo26::NAZEV_OSSZ); }
  [[nodiscard]] std::string VariableSymbol() const { return text(parsocpo26::VARIABILNI_SYMBOL); }
};
static_assert(sizeof(TParSocPO26Rec) == kParSocPO26RecordLength);

using TSocPO26FileRec = platform::ByteRecord<static_cast<std::size_t>(kSocPO26FileRecordLength), core::RecordRange>;

struct SocPO26Layout {
  using Rec = TSocPO26Rec;
  using ParRec = TParSocPO26Rec;
  static constexpr std::size_t kFileLength = static_cast<std::size_t>(kSocPO26FileRecordLength);
  static constexpr auto kCancelMark = socpo26::ZRUSENO;
  static constexpr auto kVariableSymbol = socpo26::ZMENENY_VARIABILNI_SYMBOL;
  static constexpr std::string_view kSurnameItem = "2745";
  static constexpr std::string_view kFirstNameItem = "2746";
  static constexpr auto kChangeKind = socpo26::DRUH_ZMENY;
  static constexpr auto kEntryDate = socpo26::DATUM_NASTUPU;
  static constexpr auto kExitDate = socpo26::DATUM_SKONCENI;
  [[nodiscard]] static std::string KindText(int kind);
  [[nodiscard]] static std::span<const TNoticeField> Fields();
  [[nodiscard]] static const TNoticeParLayout& ParameterLayout();
};

// Where each memory field lies in the file and how it passes each way.
using TSocPO26Field = TNoticeField;
[[nodiscard]] std::span<const TSocPO26Field> SocPO26Fields();

// One notice from memory to its file record (the lists read them through
// their stream).
void SocPO26ToFileRecord(const TSocPO26Rec& memory, std::span<std::uint8_t, kSocPO26FileRecordLength> file);

// The parameter record from memory to the file (code pages, the office
// name from the office table, the variable symbol's fallbacks).
[[nodiscard]] TParSocPO26Rec ParSocPO26ToFile(const TParSocPO26Rec& memory);

// ---- the stream ----------------------------------------------------------------------

class TSocPO26Stream : public TNoticeStream<SocPO26Layout, TSocPO26Stream> {
 public:
  using TNoticeStream::TNoticeStream;

  std::uint8_t ReadMemoryRecord26(TSocPO26Rec& record, std::int32_t n, const TSocPO26Company& company) {
    return ReadNotice(record, n, company);
  }
  bool WriteMemoryRecord26(const TSocPO26Rec& record) { return WriteNotice(record); }
};

// ---- the notice and its list ---------------------------------------------------------

inline constexpr int kSocPO26Dfd = 107;
inline constexpr int kParSocPO26Dfd = 108;

// The text of a kind of notice ("Nástup" ...); empty beyond 10.
[[nodiscard]] std::string SocPO26KindText(int kind);

class Type_SocPO26_obj : public TNoticeObj<SocPO26Layout, kSocPO26Dfd> {
 public:
  using TNoticeObj::TNoticeObj;

  void CopyRecord26From(const TSocPO26Rec& record) { rec_ = record; }
  void CopyRecord26To(TSocPO26Rec& record) const { record = rec_; }

  // The computed items (the kind texts, the detail items of an ending, the
  // pension periods vPO01-vPD12) and the definitions' items with their
  // adjustments. A period number outside 1-12 is a core::RangeError.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  // Whether the detail items of an ending apply to this notice.
  [[nodiscard]] bool Suppressed() const;
};

class Type_ParSocPO26_obj : public TNoticeParObj<SocPO26Layout, kParSocPO26Dfd> {
 public:
  using TNoticeParObj::TNoticeParObj;
};

struct SocPO26Files {
  using Stream = TSocPO26Stream;
  using Notice = Type_SocPO26_obj;
  using Parameters = Type_ParSocPO26_obj;
  [[nodiscard]] static bool Paths(std::uint8_t n, TNoticePaths& paths);
};

// The notices of one notice file: n = 1 entries in the month, 2 exits in
// the month, 3 entries, 4 exits, 5 changes.
class TExtObjectListSocPO26 : public TNoticeList<SocPO26Files> {
 public:
  using TNoticeList::TNoticeList;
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
