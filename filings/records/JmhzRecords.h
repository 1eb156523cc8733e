#pragma once
// The records of the monthly employer report: the 463-byte parameter record
// of the submission and the 10163-byte report record of one employee, as
// their bytes with typed access by item code. Texts are Windows-1250 bytes
// with a length byte; numbers of the report are texts as well, only the
// employee ID, the record number and the dates are binary.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "platform/bytes/record.h"
#include "records/layouts/jmhzhlas.h"

namespace pel::records {
class Type_Data_obj;
}

namespace pel::filings {

enum class TJmhzFieldKind : std::uint8_t { Text, Date, Int32 };

// One stored item of a report or parameter record.
struct TJmhzField {
  std::string Code;        // "10053", "10252_02", "10450_01a", "2"; empty for the own fields
  std::string Key;         // the key of the record definitions ("3E80", "00000" for the ID)
  std::int32_t Offset = 0;
  TJmhzFieldKind Kind = TJmhzFieldKind::Text;
  std::int32_t Capacity = 0;  // characters of a text (its bytes are Capacity + 1)

  [[nodiscard]] std::int32_t Size() const {
    return Kind == TJmhzFieldKind::Text ? Capacity + 1 : 4;
  }
};

// The key of an item code: (base - 10000) * 1000 + alias in upper-case
// hexadecimal. Bad codes raise std::invalid_argument with the message the
// item editors show.
[[nodiscard]] std::string JmhzItemKeyFromCode(std::string_view code);
// The text trimmed, then its leading "0"s removed while two characters
// remain ("007" gives "7", "00" gives "0").
[[nodiscard]] std::string StripLeadingZeros(std::string_view text);
// The alias of a row text ("1", "1a", "12L"): month index * 12 + row.
[[nodiscard]] std::int32_t JmhzParseAlias(std::string_view text);

inline constexpr std::size_t kJmhzRecordSize = jmhzhlas::kSize;
inline constexpr std::size_t kJmhzParamRecordSize = 463;
// The end of the items that reach the file before the in-memory mark.
inline constexpr std::size_t kJmhzPersistentEnd = 10144;
inline constexpr std::size_t kJmhzOffsetZruseno = jmhzhlas::ZRUSENO.kOffset;
inline constexpr std::size_t kJmhzOffsetCisloVety = jmhzhlas::CISLOVETY.kOffset;
inline constexpr std::size_t kJmhzOffsetKmenRef = jmhzhlas::KMENREF.kOffset;

// Every persistent field of the report record in offset order: the
// employee ID, the 669 texts and the 50 dates.
[[nodiscard]] const std::vector<TJmhzField>& JmhzEmployeeFields();
// The 46 items of the parameter record in offset order.
[[nodiscard]] const std::vector<TJmhzField>& JmhzParameterFields();
// A field by item code (as written in the layout) or by key; nullptr when
// the record has none.
[[nodiscard]] const TJmhzField* FindJmhzEmployeeField(std::string_view code_or_key);
[[nodiscard]] const TJmhzField* FindJmhzParameterField(std::string_view code_or_key);

// Bytes of a record with its item accessors; a code the layout lacks, or
// one of another kind, raises std::out_of_range.
template <std::size_t N>
class TJmhzRecordBytes : public platform::ByteRecord<N> {
 public:
  [[nodiscard]] std::string Text(std::string_view code) const {
    const TJmhzField& f = Need(code, TJmhzFieldKind::Text);
    return this->RawText(static_cast<std::size_t>(f.Offset), static_cast<std::size_t>(f.Capacity));
  }
  // Stored cut to the field's capacity.
  void SetText(std::string_view code, std::string_view bytes) {
    const TJmhzField& f = Need(code, TJmhzFieldKind::Text);
    this->SetRawText(static_cast<std::size_t>(f.Offset), static_cast<std::size_t>(f.Capacity), bytes);
  }
  [[nodiscard]] core::TYPDATUM Date(std::string_view code) const;
  // The date of a field of this record's kind already found.
  [[nodiscard]] core::TYPDATUM DateAt(const TJmhzField& field) const;
  void SetDate(std::string_view code, core::TYPDATUM d);

 private:
  [[nodiscard]] const TJmhzField& Need(std::string_view code, TJmhzFieldKind kind) const;
};

// TJMHZHlasRec: the report record of one employee in memory.
class TJMHZHlasRec : public TJmhzRecordBytes<kJmhzRecordSize> {
 public:
  TJMHZHlasRec() { SetCisloVety(-1); }
  [[nodiscard]] std::int32_t Idzam() const { return this->i32(jmhzhlas::IDZAM); }
  void SetIdzam(std::int32_t id) { this->set(jmhzhlas::IDZAM, id); }
  // The cancel mark, 0 or 1; never stored in the file.
  [[nodiscard]] std::uint8_t Zruseno() const { return this->u8(jmhzhlas::ZRUSENO); }
  void SetZruseno(std::uint8_t mark) { this->set(jmhzhlas::ZRUSENO, mark); }
  // The record's number in the file (1-based); -1 while it has no place there.
  [[nodiscard]] std::int32_t CisloVety() const { return this->i32(jmhzhlas::CISLOVETY); }
  void SetCisloVety(std::int32_t n) { this->set(jmhzhlas::CISLOVETY, n); }
  // The bound master record (not owned; nullptr when none). It travels with
  // every copy of the record but never reaches the file: the four bytes at
  // its place stay zero.
  [[nodiscard]] records::Type_Data_obj* KmenRef() const { return kmen_ref_; }
  void SetKmenRef(records::Type_Data_obj* master) { kmen_ref_ = master; }

 private:
  records::Type_Data_obj* kmen_ref_ = nullptr;
};

// TParJMHZHlasRec: the parameter record of the submission (record 0 of the file).
class TParJMHZHlasRec : public TJmhzRecordBytes<kJmhzParamRecordSize> {};

}  // namespace pel::filings

namespace pel::filings {
extern template class TJmhzRecordBytes<kJmhzRecordSize>;
extern template class TJmhzRecordBytes<kJmhzParamRecordSize>;
}  // namespace pel::filings
