#pragma once
// A 2026 registration notice in memory: the 3335-byte record laid out by
// its kind's layout text. The notice's file and list
// (payrolldata/registrations/Notices2026.h) and its items by number
// (payrolldata/registrations/RegNoticeItems.h) stand on it.

#include <cstddef>
#include <cstdint>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "platform/bytes/record.h"
#include "records/layouts/socpo26.h"

namespace pel::payrolldata {

inline constexpr std::size_t kSocPO26RecordLength = 3335;

// Its fields are those of the kind's layout text (socpo26::PRIJMENI,
// socpo26::DUCHPOJ_OD with the period's number); the accessors below are
// what the notice list and stream ask of both generations alike.
class TSocPO26Rec : public platform::ByteRecord<socpo26::kSize, core::RecordRange> {
 public:
  static constexpr std::size_t kRecordNumberOffset = socpo26::CISLOVETY.kOffset;

  [[nodiscard]] std::int32_t PersonalNumber() const { return i32(socpo26::OSOBNI_CISLO_ZAMESTNANCE); }
  void SetPersonalNumber(std::int32_t v) { set(socpo26::OSOBNI_CISLO_ZAMESTNANCE, v); }
  [[nodiscard]] std::uint8_t Kind() const { return u8(socpo26::DRUH_PRIHLASKY); }
  void SetKind(std::uint8_t v) { set(socpo26::DRUH_PRIHLASKY, v); }
  [[nodiscard]] core::TYPDATUM EntryDate() const { return get(socpo26::DATUM_NASTUPU); }
  [[nodiscard]] core::TYPDATUM ExitDate() const { return get(socpo26::DATUM_SKONCENI); }
  void SetExitDate(const core::TYPDATUM& d) { set(socpo26::DATUM_SKONCENI, d); }
  [[nodiscard]] bool IsSmallScope() const { return ch(socpo26::ZAMESTNANI_MALEHO_ROZSAHU) == 'A'; }
  // The kind, plus 40 for a small-scope employment.
  [[nodiscard]] int KindCode() const { return Kind() + (IsSmallScope() ? 40 : 0); }
  [[nodiscard]] std::uint8_t CancelMark() const { return u8(socpo26::ZRUSENO); }
  void SetCancelMark(std::uint8_t v) { set(socpo26::ZRUSENO, v); }
  [[nodiscard]] std::int32_t RecordNumber() const { return i32(socpo26::CISLOVETY); }
  void SetRecordNumber(std::int32_t v) { set(socpo26::CISLOVETY, v); }
};
static_assert(sizeof(TSocPO26Rec) == kSocPO26RecordLength);

}  // namespace pel::payrolldata
