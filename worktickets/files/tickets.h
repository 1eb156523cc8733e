#pragma once
// The work tickets of the module: 67-byte records in the time-wage file
// HMZ_PLC.DTA (label kind 'C') and the piece-wage file HMZ_PLU.DTA
// (label kind 'U'), and the same tickets grouped by document in blocks of
// at most 48 (HMZ_PLCD.DTA, HMZ_PLUD.DTA, 3233-byte blocks, no label).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "worktickets/files/wt_file.h"

namespace pel::worktickets {

inline constexpr std::size_t kTicketRecordLength = 67;
inline constexpr std::size_t kDocumentTickets = 48;
inline constexpr std::size_t kDocumentBlockLength = 17 + kTicketRecordLength * kDocumentTickets;  // 3233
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

  [[nodiscard]] std::int32_t PersonalNumber() const { return GetI32(&record_[1]); }  // HCU2
  void SetPersonalNumber(std::int32_t v) { PutI32(&record_[1], v); }
  [[nodiscard]] std::int16_t DocumentNumber() const { return GetI16(&record_[5]); }  // HCU3
  void SetDocumentNumber(std::int16_t v) { PutI16(&record_[5], v); }
  [[nodiscard]] std::int32_t Department() const { return GetI32(&record_[7]); }  // HCU4
  void SetDepartment(std::int32_t v) { PutI32(&record_[7], v); }
  [[nodiscard]] std::uint8_t WageKind() const { return record_[11]; }  // HCU5
  void SetWageKind(std::uint8_t v) { record_[11] = v; }
  [[nodiscard]] std::int16_t Hours() const { return GetI16(&record_[12]); }  // HCU6, hundredths
  void SetHours(std::int16_t v) { PutI16(&record_[12], v); }
  [[nodiscard]] std::uint8_t Shift() const { return record_[14]; }  // HCU7
  void SetShift(std::uint8_t v) { record_[14] = v; }
  [[nodiscard]] std::string NormType() const { return GetShortText(&record_[15], 1); }  // HCU8
  void SetNormType(const std::string& v) { PutShortText(&record_[15], 1, v); }
  [[nodiscard]] std::int32_t NormTime() const { return GetI32(&record_[17]); }  // HCU9, hundredths
  void SetNormTime(std::int32_t v) { PutI32(&record_[17], v); }
  [[nodiscard]] std::int32_t Units() const { return GetI32(&record_[21]); }  // HCU10, hundredths
  void SetUnits(std::int32_t v) { PutI32(&record_[21], v); }
  [[nodiscard]] std::uint8_t RateType() const { return record_[25]; }  // HCU11
  void SetRateType(std::uint8_t v) { record_[25] = v; }
  [[nodiscard]] std::uint16_t Rate() const { return GetU16(&record_[26]); }  // HCU12, hundredths
  void SetRate(std::uint16_t v) { PutU16(&record_[26], v); }
  [[nodiscard]] std::int32_t WorkCode() const { return GetI32(&record_[28]); }  // HCU13
  void SetWorkCode(std::int32_t v) { PutI32(&record_[28], v); }
  [[nodiscard]] std::string UnitCode() const { return GetShortText(&record_[32], 10); }  // HCU14
  void SetUnitCode(const std::string& v) { PutShortText(&record_[32], 10, v); }
  [[nodiscard]] std::int16_t PremiumPercent() const { return GetI16(&record_[43]); }  // HCU15
  void SetPremiumPercent(std::int16_t v) { PutI16(&record_[43], v); }
  [[nodiscard]] std::int32_t Wage() const { return GetI32(&record_[45]); }  // HCU16, crowns
  void SetWage(std::int32_t v) { PutI32(&record_[45], v); }
  [[nodiscard]] std::int32_t NormHours() const { return GetI32(&record_[49]); }  // HCU17, hundredths
  void SetNormHours(std::int32_t v) { PutI32(&record_[49], v); }
  [[nodiscard]] std::int32_t Premium() const { return GetI32(&record_[53]); }  // HCU18, crowns
  void SetPremium(std::int32_t v) { PutI32(&record_[53], v); }
  [[nodiscard]] std::uint8_t PremiumKind() const { return record_[57]; }  // HCU19
  [[nodiscard]] std::uint8_t UserByte() const { return record_[66]; }  // HCU22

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
  [[nodiscard]] const Type_HCUM_obj* RecordAt(std::size_t index) const;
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
  [[nodiscard]] const TTicketDocument* DocumentAt(std::size_t index) const;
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
