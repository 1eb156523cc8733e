#pragma once
// The kinds of the company parameter record's fields: how each field of the
// file record (MZ_PARAM.DTA) is converted to and from the item of the
// in-memory record it meets. The fields themselves are generated from
// records/definitions/layouts/param.txt (ParamFileLayout.h).

#include <cstdint>

namespace pel::params {

inline constexpr std::int32_t kParamFileRecordSize = 3000;
inline constexpr std::int32_t kParamRecordSize = 2750;
// The definition file of the in-memory record.
inline constexpr int kParamDfdFile = 17;

// How a file field meets its item.
enum class FieldKind : std::uint8_t {
  Raw,           // copied unchanged both ways
  YesNo,         // 'A'/'N' letter; anything but 'N'/'n' reads as yes
  YesNoStrictA,  // 'A'/'N' letter; only 'A'/'a' reads as yes
  NonZero,       // byte; non-zero reads as 1, written 1/0
  TrueWhenZero,  // byte; 0 reads as yes, written 0 for yes and 1 for no
  TrueWhenOne,   // byte; 1 reads as yes, written 1/0
  Text,          // length-prefixed text, see the text flags
  LetterChar,    // one byte held as a text of one letter (0: empty)
  LetterText,    // a text of one letter held as a text of one letter
  Obsolete,      // never read, zeroed on every write
  Reserved,      // never read, zeroed when the payroll program writes
  Kept,          // never read, never written
  NotRead,       // not read; the write sets it by its own rule
  Special,       // converted by its own rule only
};

// Text flags.
inline constexpr std::uint16_t kK = 1;            // Kamenický on disk
inline constexpr std::uint16_t kKReadOnly = 2;    // Kamenický read, written without conversion
inline constexpr std::uint16_t kTrimRight = 4;    // trailing blanks go on reading
inline constexpr std::uint16_t kTrimBoth = 8;     // blanks at both ends go on reading
inline constexpr std::uint16_t kPadded = 16;      // written padded with blanks to the full width
inline constexpr std::uint16_t kRightAligned = 32;
inline constexpr std::uint16_t kScrambled = 64;   // stored through the stored-text scrambler

// An item of the in-memory record: 0-based offset and size in bytes. The
// generated item::KEY constants give every item of definition file 17.
struct Item {
  std::uint16_t offset;
  std::uint16_t size;
};

struct ParamField {
  std::uint16_t file_offset;
  std::uint16_t file_size;
  FieldKind kind;
  std::uint16_t flags;
  std::uint16_t mem_offset;  // 0-based in the in-memory record
  std::uint16_t mem_size;
  const char* field;
  const char* key;
};

}  // namespace pel::params
