#pragma once
// The work tickets of the module: 67-byte records in the time-wage file
// HMZ_PLC.DTA (label kind 'C') and the piece-wage file HMZ_PLU.DTA
// (label kind 'U'), and the same tickets grouped by document in blocks of
// at most 48 (HMZ_PLCD.DTA, HMZ_PLUD.DTA, 3233-byte blocks, no label).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes/record.h"
#include "records/layouts/hmzplc.h"
#include "records/layouts/hmzplcd.h"
#include "worktickets/files/wt_file.h"

namespace pel::worktickets {

inline constexpr std::size_t kTicketRecordLength = 67;
inline constexpr std::size_t kDocumentTickets = 48;
inline constexpr std::size_t kDocumentBlockLength = 17 + kTicketRecordLength * kDocumentTickets;  // 3233
static_assert(hmzplc::kSize == kTicketRecordLength && hmzplcd::kSize == kDocumentBlockLength,
              "a ticket and a document block are their kinds' lengths");
inline constexpr const char* kTimeTicketFileName = "HMZ_PLC.DTA";
inline constexpr const char* kPieceTicketFileName = "HMZ_PLU.DTA";
inline constexpr const char* kTimeDocumentFileName = "HMZ_PLCD.DTA";
inline constexpr const char* kPieceDocumentFileName = "HMZ_PLUD.DTA";

// One ticket, held as its stored 67 bytes (the two texts in Kamenický,
// blank-padded); the accessors read and write the fields in place.
class Type_HCUM_obj {
 public:
  Type_HCUM_obj() { record_.fill(0); }
  [[nodiscard]] static Type_HCUM_obj FromRecord(const std::uint8_t* record);

  [[nodiscard]] std::int32_t PersonalNumber() const { return Fields().i32(hmzplc::PERSONAL_NUMBER); }
  void SetPersonalNumber(std::int32_t v) { Fields().set(hmzplc::PERSONAL_NUMBER, v); }
  [[nodiscard]] std::int16_t DocumentNumber() const { return Fields().i16(hmzplc::DOCUMENT_NUMBER); }
  void SetDocumentNumber(std::int16_t v) { Fields().set(hmzplc::DOCUMENT_NUMBER, v); }
  [[nodiscard]] std::int32_t Department() const { return Fields().i32(hmzplc::DEPARTMENT); }
  void SetDepartment(std::int32_t v) { Fields().set(hmzplc::DEPARTMENT, v); }
  [[nodiscard]] std::uint8_t WageKind() const { return Fields().u8(hmzplc::WAGE_KIND); }
  void SetWageKind(std::uint8_t v) { Fields().set(hmzplc::WAGE_KIND, v); }
  // Hundredths.
  [[nodiscard]] std::int16_t Hours() const { return Fields().i16(hmzplc::HOURS); }
  void SetHours(std::int16_t v) { Fields().set(hmzplc::HOURS, v); }
  [[nodiscard]] std::uint8_t Shift() const { return Fields().u8(hmzplc::SHIFT); }
  void SetShift(std::uint8_t v) { Fields().set(hmzplc::SHIFT, v); }
  [[nodiscard]] std::string NormType() const { return ShortTextFromStored(Fields().text(hmzplc::NORM_TYPE)); }
  void SetNormType(const std::string& v) { SetShortText(hmzplc::NORM_TYPE, v); }
  // Hundredths.
  [[nodiscard]] std::int32_t NormTime() const { return Fields().i32(hmzplc::NORM_TIME); }
  void SetNormTime(std::int32_t v) { Fields().set(hmzplc::NORM_TIME, v); }
  // Hundredths.
  [[nodiscard]] std::int32_t Units() const { return Fields().i32(hmzplc::UNITS); }
  void SetUnits(std::int32_t v) { Fields().set(hmzplc::UNITS, v); }
  [[nodiscard]] std::uint8_t RateType() const { return Fields().u8(hmzplc::RATE_TYPE); }
  void SetRateType(std::uint8_t v) { Fields().set(hmzplc::RATE_TYPE, v); }
  // Hundredths.
  [[nodiscard]] std::uint16_t Rate() const { return Fields().u16(hmzplc::RATE); }
  void SetRate(std::uint16_t v) { Fields().set(hmzplc::RATE, v); }
  [[nodiscard]] std::int32_t WorkCode() const { return Fields().i32(hmzplc::WORK_CODE); }
  void SetWorkCode(std::int32_t v) { Fields().set(hmzplc::WORK_CODE, v); }
  [[nodiscard]] std::string UnitCode() const { return ShortTextFromStored(Fields().text(hmzplc::UNIT_CODE)); }
  void SetUnitCode(const std::string& v) { SetShortText(hmzplc::UNIT_CODE, v); }
  [[nodiscard]] std::int16_t PremiumPercent() const { return Fields().i16(hmzplc::PREMIUM_PERCENT); }
  void SetPremiumPercent(std::int16_t v) { Fields().set(hmzplc::PREMIUM_PERCENT, v); }
  // Crowns.
  [[nodiscard]] std::int32_t Wage() const { return Fields().i32(hmzplc::WAGE); }
  void SetWage(std::int32_t v) { Fields().set(hmzplc::WAGE, v); }
  // Hundredths.
  [[nodiscard]] std::int32_t NormHours() const { return Fields().i32(hmzplc::NORM_HOURS); }
  void SetNormHours(std::int32_t v) { Fields().set(hmzplc::NORM_HOURS, v); }
  // Crowns.
  [[nodiscard]] std::int32_t Premium() const { return Fields().i32(hmzplc::PREMIUM); }
  void SetPremium(std::int32_t v) { Fields().set(hmzplc::PREMIUM, v); }
  [[nodiscard]] std::uint8_t PremiumKind() const { return Fields().u8(hmzplc::PREMIUM_KIND); }
  [[nodiscard]] std::uint8_t UserByte() const { return Fields().u8(hmzplc::USER); }

  // The fulfilment of the norm in percent (HMZ24): nothing under variant
  // 37; 0 when the hours round to 0 or less; else norm hours / hours.
  [[nodiscard]] std::optional<double> Fulfilment(std::int32_t variant_code) const;

  // A typed item by key: an empty text or "-" is 0 for every number; the
  // two texts are stored as given. Hours and amounts take a decimal comma
  // or point. False for an unknown key, a text that is not a number or a
  // value outside its field (the record is then unchanged).
  bool SetItemByKey(const std::string& key, const std::string& text);

  // The stored bytes, the two texts blank-padded and byte 66 the user.
  [[nodiscard]] Bytes ToRecord(std::uint8_t user_byte) const;
  [[nodiscard]] const std::array<std::uint8_t, kTicketRecordLength>& Raw() const { return record_; }

 private:
  // The record's fields (hmzplc::NAME) over its stored bytes.
  [[nodiscard]] platform::ByteView Fields() { return platform::ByteView(std::span<std::uint8_t>(record_)); }
  [[nodiscard]] platform::ConstByteView Fields() const {
    return platform::ConstByteView(std::span<const std::uint8_t>(record_));
  }
  // A Kamenický text blank-padded to its field's characters.
  template <platform::FieldConstant F>
  void SetShortText(const F& field, const std::string& utf8) {
    Fields().set(field, std::string_view(StoredShortText(utf8, F::kWidth - 1)));
  }
  std::array<std::uint8_t, kTicketRecordLength> record_{};
};

// The user byte a written ticket carries: the logged-in user's ID when
// there is a user and the ID is below 255; without a user P048 when below
// 255; otherwise 0.
[[nodiscard]] std::uint8_t TicketUserByte(std::optional<int> user_id, int p048);

// A whole ticket file: its label record and every record behind it (empty
// ones included, so that record numbers stay what the indexes hold).
struct TTicketFile {
  Bytes Label;
  std::vector<Type_HCUM_obj> Records;  // Records[i] is record i + 1
};

// Reads the file; a missing file is created with its label first. A
// piece of a record at the end is left out.
[[nodiscard]] TTicketFile LoadTicketFile(const std::string& path, const TWtLabel& label, char kind);
// Writes the label and the records in place, whole.
void WriteTicketFile(const std::string& path, const TTicketFile& file, std::uint8_t user_byte);

// The tickets of a whole file (kinds 4 and 5 of the module: every
// non-empty record), and its rewrite with only non-empty records behind a
// fresh label.
class TObjectListHCUM {
 public:
  TObjectListHCUM(std::string path, const TWtLabel& label, char kind);
  [[nodiscard]] std::vector<Type_HCUM_obj>& Records() { return records_; }
  [[nodiscard]] const std::vector<Type_HCUM_obj>& Records() const { return records_; }
  void SaveAll(const TWtLabel& label, std::uint8_t user_byte) const;

 private:
  std::string path_;
  char kind_;
  std::vector<Type_HCUM_obj> records_;
};

// One document block: header and up to 48 tickets.
struct TTicketDocument {
  std::int16_t DocumentNumber = 0;
  std::int32_t Department = 0;
  std::string UnitCode = "0";
  std::vector<Type_HCUM_obj> Tickets;
};

class TObjectListHCUM_D {
 public:
  // Reads the blocks of a by-document file; a missing file is created empty.
  explicit TObjectListHCUM_D(std::string path);
  [[nodiscard]] std::vector<TTicketDocument>& Documents() { return documents_; }
  [[nodiscard]] const std::vector<TTicketDocument>& Documents() const { return documents_; }
  // Packs every document into its block (the tickets take the header's
  // number, department and unit) and writes the file whole. A document of
  // more than 48 tickets cannot be packed: "Chyba při ukládání dat." with
  // the document named, false, and the file stays as it was.
  bool SaveAll(std::uint8_t user_byte) const;

 private:
  std::string path_;
  std::vector<TTicketDocument> documents_;
};

}  // namespace pel::worktickets
