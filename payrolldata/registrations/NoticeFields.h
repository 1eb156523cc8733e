#pragma once
// What the two generations of registration notices share: a notice passes
// between its file record and its memory record field by field, each field
// by a rule for each direction, and the file's parameter record converts
// its texts and fills the office name and the variable symbol the same way.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pel::base {
class TFixedFileStream;
}

namespace pel::payrolldata {

namespace notice {
enum : std::uint32_t {
  kCopy = 0,                // the bytes as they stand
  kStr = 1u << 0,           // a short string (length byte, then the characters)
  kTrimRight = 1u << 1,     // trailing blanks go
  kTrimBoth = 1u << 2,      // leading and trailing blanks go
  kBlankZero = 1u << 3,     // reading: a blank code becomes "0"
  kDashBlank = 1u << 4,     // writing: "--" or a code starting with "0" is written blank
  kPost4 = 1u << 5,         // reading: a postal code of 4 characters gets "0" in front
  kActivity = 1u << 6,      // reading: a code that is no activity type becomes "1"
  kYesNo = 1u << 7,         // the file's byte 1 is the memory's "A" (writing: "A" is 1)
  kForeignKind = 1u << 8,   // "N", "P", "S" kept, anything else "0"
  kPension = 1u << 9,       // writing: "-" and "0" are written as a blank
  kKamenicky = 1u << 10,    // Kamenický in the file, Windows-1250 in memory
  kBlankDashes = 1u << 11,  // reading: a blank code becomes "--"
  kFlagByte = 1u << 12,     // reading: 1 stays 1, anything else 0; writing: not 0 is 1
  kForeignKindOld = 1u << 13,  // " ", "N", "P", "S" kept, anything else " "
  kPensionDash = 1u << 14,  // writing: "-" is written as a blank
  kCut62 = 1u << 15,        // writing: at most 62 characters
};
}  // namespace notice

struct TNoticeField {
  std::uint16_t file;
  std::uint16_t memory;
  std::uint16_t size;  // bytes in either record (a short string: capacity + 1)
  std::uint32_t read;
  std::uint32_t write;
};

namespace notice {

// The bytes of a field of a kind (all elements of an array) or of a run of
// fields from the start of one to the end of another.
struct TNoticePlace {
  std::uint16_t offset;
  std::uint16_t size;
};
template <class F>
[[nodiscard]] constexpr std::size_t EndOf(const F&) {
  std::size_t end = F::kOffset + F::kWidth;
  for (const auto& d : F::kDims) end += static_cast<std::size_t>(d.count - 1) * d.stride;
  return end;
}
template <class First, class Last>
[[nodiscard]] constexpr TNoticePlace Through(const First&, const Last& last) {
  return {static_cast<std::uint16_t>(First::kOffset), static_cast<std::uint16_t>(EndOf(last) - First::kOffset)};
}
template <class F>
[[nodiscard]] constexpr TNoticePlace PlaceOf(const F& f) {
  return Through(f, f);
}

// A row of the field table: the same field at its place in the file and in
// memory. A table built at compile time refuses places of unequal sizes.
[[nodiscard]] constexpr TNoticeField Row(TNoticePlace file, TNoticePlace memory, std::uint32_t read,
                                         std::uint32_t write) {
  if (file.size != memory.size) throw "a field has one size in the file and in memory";
  return {file.offset, memory.offset, file.size, read, write};
}
template <class FileField, class MemoryField>
[[nodiscard]] constexpr TNoticeField Row(const FileField& file, const MemoryField& memory, std::uint32_t read,
                                         std::uint32_t write) {
  return Row(PlaceOf(file), PlaceOf(memory), read, write);
}

}  // namespace notice

// Every field of the table from one record into the other (the target
// zeroed first), reading (file to memory) or writing.
void ConvertNoticeFields(std::span<const TNoticeField> fields, const std::uint8_t* from, std::uint8_t* to,
                         bool reading);

// A foreign employee (permanent country other than "CZ") without a Czech
// address, in a company that asks for it: the Czech address repeats the
// permanent street, house number and municipality and both postal codes
// are "99999". The offsets are the same in both memory layouts.
void CopyForeignAddress(std::uint8_t* memory);

// The texts of a parameter record (offset of the length byte, capacity).
struct TNoticeParText {
  std::size_t off;
  std::size_t capacity;
};

struct TNoticeParLayout {
  std::span<const TNoticeParText> texts;  // converted between the code tables
  TNoticeParText office_name;
  TNoticeParText variable_symbol;
};

// Reading: texts without trailing blanks from Kamenický to Windows-1250,
// the office name from the office table when it is empty and the office
// number (the word at 0) is not 0, the variable symbol trimmed, else the
// company's, else the number at offset 2. Writing: the texts back, the
// office name recomputed from the number, the variable symbol trimmed.
void ReadNoticeParameters(const TNoticeParLayout& layout, std::span<std::uint8_t> record,
                          std::string_view company_variable_symbol);
void WriteNoticeParameters(const TNoticeParLayout& layout, std::span<std::uint8_t> record);

// Notice n (>= 1) of a notice file into `file` (one record long): 0 when
// read whole; 3 after the file layer's message when it is cut short or out
// of reach, `file` then all zeros. Other read errors are raised.
[[nodiscard]] std::uint8_t ReadNoticeRecord(base::TFixedFileStream& stream, std::span<std::uint8_t> file,
                                            std::int32_t n);
// Writes `file` as notice n; false after the file layer's message when the
// write is refused or cut short.
[[nodiscard]] bool WriteNoticeRecord(base::TFixedFileStream& stream, std::span<const std::uint8_t> file,
                                     std::int32_t n);

// What the detail items of an ending are made of, as a notice of either
// layout holds it.
struct TNoticeDetails {
  bool suppressed = false;  // the details do not apply to this notice
  int r = 0;                // reason of non-provision
  int e = 0;                // reason for ending
  int employment_kind = 0;
  char activity = '0';      // the one-character activity code, else '0'
  bool entitled = false;
  bool paid_in_full = false;
  std::int32_t earnings = 0;
  const std::uint8_t* periods = nullptr;  // twelve (from, to) packed dates
};

// The detail items vNDuN, vNDrZ, vNPCV, vNalA, vNalN, vNVPA, vNVPN, vNDUP
// and the pension periods vPOnn/vPDnn; false for any other key. A period
// number outside 1-12 is a core::RangeError.
[[nodiscard]] bool NoticeDetailItem(std::string_view key, const TNoticeDetails& d, std::string& text);

// The packed date at p (day, month, 16-bit year) with the mask; empty for
// the empty date.
[[nodiscard]] std::string NoticeDateText(const std::uint8_t* p, std::string_view mask);
// The texts of the cancel items after the definitions gave their value:
// SP046 "ZRUŠ" for 1, SP047 "X" for anything but 0. False for other keys.
bool NoticeCancelItemText(std::string_view key, double value, std::string& text);

}  // namespace pel::payrolldata
