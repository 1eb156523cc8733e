#pragma once
// The quarterly labour statement P2-04 for the statistical office: its
// 154-byte record kept in the period file MZ_CP204.DTA (one 2000-byte
// record, no label), the computation from the employees' wage sheets of the
// quarter, and the XML file handed to the office.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/bytes/record.h"
#include "records/layouts/csup204.h"
#include "worktickets/files/wt_file.h"

namespace pel::worktickets {

inline constexpr std::size_t kP204RecordLength = 154;
inline constexpr std::size_t kP204FileRecordLength = 2000;
inline constexpr std::size_t kP204NoteWidth = csup204::NOTE.kWidth - 1;
static_assert(csup204::kSize == kP204RecordLength, "the record is its kind's length");
inline constexpr const char* kP204FileName = "MZ_CP204.DTA";

class Type_CsuP204_obj {
 public:
  Type_CsuP204_obj() { record_.fill(0); }

  [[nodiscard]] std::uint8_t Quarter() const { return Fields().u8(csup204::QUARTER); }
  [[nodiscard]] std::uint16_t R01() const { return Fields().u16(csup204::R01); }
  [[nodiscard]] std::uint16_t R02() const { return Fields().u16(csup204::R02); }
  [[nodiscard]] std::int32_t R03() const { return Fields().i32(csup204::R03); }
  [[nodiscard]] std::int32_t R04() const { return Fields().i32(csup204::R04); }
  [[nodiscard]] std::int32_t R05() const { return Fields().i32(csup204::R05); }
  [[nodiscard]] std::int32_t R06() const { return Fields().i32(csup204::R06); }
  [[nodiscard]] std::string Note() const { return ShortTextFromStored(Fields().text(csup204::NOTE)); }
  [[nodiscard]] std::int32_t Nace() const { return Fields().i32(csup204::NACE); }
  [[nodiscard]] std::string SummaryNumber() const {
    return ShortTextFromStored(Fields().text(csup204::SUMMARY_NUMBER));
  }
  [[nodiscard]] std::uint16_t A01() const { return Fields().u16(csup204::A01); }
  [[nodiscard]] std::uint16_t A02() const { return Fields().u16(csup204::A02); }
  [[nodiscard]] std::int32_t A03() const { return Fields().i32(csup204::A03); }
  [[nodiscard]] std::int32_t A04() const { return Fields().i32(csup204::A04); }
  [[nodiscard]] std::int32_t A05() const { return Fields().i32(csup204::A05); }
  [[nodiscard]] std::int32_t A06() const { return Fields().i32(csup204::A06); }

  void SetQuarter(std::uint8_t v) { Fields().set(csup204::QUARTER, v); }
  void SetR01(std::uint16_t v) { Fields().set(csup204::R01, v); }
  void SetR02(std::uint16_t v) { Fields().set(csup204::R02, v); }
  void SetR03(std::int32_t v) { Fields().set(csup204::R03, v); }
  void SetR04(std::int32_t v) { Fields().set(csup204::R04, v); }
  void SetR05(std::int32_t v) { Fields().set(csup204::R05, v); }
  void SetR06(std::int32_t v) { Fields().set(csup204::R06, v); }
  void SetNote(const std::string& utf8) { SetShortText(csup204::NOTE, utf8); }
  void SetNace(std::int32_t v) { Fields().set(csup204::NACE, v); }
  void SetSummaryNumber(const std::string& v) { SetShortText(csup204::SUMMARY_NUMBER, v); }
  void SetA01(std::uint16_t v) { Fields().set(csup204::A01, v); }
  void SetA02(std::uint16_t v) { Fields().set(csup204::A02, v); }
  void SetA03(std::int32_t v) { Fields().set(csup204::A03, v); }
  void SetA04(std::int32_t v) { Fields().set(csup204::A04, v); }
  void SetA05(std::int32_t v) { Fields().set(csup204::A05, v); }
  void SetA06(std::int32_t v) { Fields().set(csup204::A06, v); }

  // The item of a numeric code 6501-6516 as trimmed text; empty for any
  // other code (the result is cleared before the look-up).
  [[nodiscard]] std::string ItemTextByCode(int code) const;

  void CopyRecordTo(std::uint8_t* buffer) const;
  void SetRecord(const std::uint8_t* buffer);
  [[nodiscard]] const std::array<std::uint8_t, kP204RecordLength>& Raw() const { return record_; }

 protected:
  // The record's fields (csup204::NAME) over its stored bytes.
  [[nodiscard]] platform::ByteView Fields() { return platform::ByteView(std::span<std::uint8_t>(record_)); }
  [[nodiscard]] platform::ConstByteView Fields() const {
    return platform::ConstByteView(std::span<const std::uint8_t>(record_));
  }
  std::array<std::uint8_t, kP204RecordLength> record_{};

 private:
  // A text as the record keeps it: blank-padded to its field's width, the
  // length byte the whole width.
  template <class F>
  void SetShortText(const F& field, const std::string& utf8) {
    Fields().set(field, std::string_view(StoredShortText(utf8, F::kWidth - 1)));
  }
};

// Load results.
inline constexpr int kP204Read = 0;
inline constexpr int kP204ShortRead = 3;
inline constexpr int kP204NotOpened = 8;

// The company values the XML carries besides the record.
struct TP204Company {
  std::string Ico;  // P002
  int Year = 0;     // P015
};

class TCsuP204 : public Type_CsuP204_obj {
 public:
  // 0 read, 3 a file shorter than its record (the object then holds zeros),
  // 8 no file or one that cannot be read (the object is unchanged). The
  // note is trimmed; an empty summary number becomes "00".
  int Load(const std::string& path);
  // 1 written, 0 no file to update or the write failed (the file then
  // stays as it was). The note is trimmed.
  int Save(const std::string& path);
  // Loads the record from `path` and writes the XML file `xml_path` in
  // Windows-1250 with CR LF line ends. Texts are escaped, and characters
  // XML cannot carry are written as blanks. False with a message when the
  // file cannot be created or written; false without one when the record
  // cannot be loaded.
  bool ExportXml(const std::string& path, const std::string& xml_path, const TP204Company& company);
};

// The XML file of a record, in Windows-1250.
[[nodiscard]] std::string P204XmlText(const Type_CsuP204_obj& record, const TP204Company& company);

// One month of an employee's wage sheet as the statement reads it.
struct TP204Month {
  int Class = -1;               // statistical employment class: <0 skip, >0 registered, 0 other
  double ShareNatural = 0;      // 5006/34
  double ShareConverted = 0;    // 5006/35
  double Hours = 0;             // 5010/36
  int Activity = 0;             // 5007/34: 1 DPČ, 2 or 22 DPP
  std::vector<std::pair<int, double>> Paid;  // 5008/k: wage kind and amount
};

struct TP204Employee {
  std::string Y2f, Y104a, Y104b;  // the person key's items
  std::array<TP204Month, 3> Months;  // the quarter's months in order
};

// The quarter of a processed month (3-5 → 1, 6-8 → 2, 9-11 → 3, 12-13 → 4);
// 0 for months 1 and 2 (and anything outside 1-13).
[[nodiscard]] int P204QuarterOfMonth(int processed_month);
// The first month of that quarter (1, 4, 7, 10); 0 when there is none.
[[nodiscard]] int P204FirstMonthOfQuarter(int processed_month);

// Fills a zeroed record from the quarter's wage sheets; false for months 1
// and 2 ("Sestava se vytváří po skončení alespoň 1. čtvrtletí").
bool ComputeP204(int processed_month, const std::vector<TP204Employee>& employees, Type_CsuP204_obj& record);

// Creates MZ_CP204.DTA anew (refused when it exists), computes the record
// and writes it. False with "Nelze pracovat se souborem ČSÚ P-204..." when
// the file cannot be created or written (a file it created is removed);
// for months 1 and 2 the created file stays empty.
// The new statement is written beside the file and put in place whole: a
// program killed part way leaves no file, never an empty or half one.
bool OpenCsuP204File(const std::string& path, int processed_month, const std::vector<TP204Employee>& employees);
// Makes the statement anew over the existing one, which stays as it was
// until the new one is complete; false, the old one kept, when the new one
// cannot be computed or written.
bool RemakeCsuP204File(const std::string& path, int processed_month, const std::vector<TP204Employee>& employees);

}  // namespace pel::worktickets
