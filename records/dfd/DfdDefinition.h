#pragma once
// One data-field definition: the 154-byte description of a record item (key,
// name, type, size, position, picture, limits) with the accessors of its
// fields, its keys and the program's table of the numbered definition files.
// The readable sources' reader, the layout texts' reader and the generator
// need no more than this, so it stands below the file layer with them, and
// the file layer can include the headers the generator writes.
//
// A definition is kept as its stored bytes; the accessors below read and
// write its fields at their fixed offsets. Names and short texts stay in
// their stored code page inside the bytes and come out as UTF-8.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pel::records {

inline constexpr std::size_t kDfdBlockSize = 154;
using DfdDefinition = std::array<std::uint8_t, kDfdBlockSize>;

// Offsets of the fields of one definition.
namespace dfd_offset {
inline constexpr std::size_t kKey = 0;          // length byte + 5
inline constexpr std::size_t kName = 6;         // length byte + 30, Windows-1250
inline constexpr std::size_t kShortText = 37;   // length byte + 10, Kamenický
inline constexpr std::size_t kGroup = 48;
inline constexpr std::size_t kCodeByte = 49;
inline constexpr std::size_t kType = 50;
inline constexpr std::size_t kSize = 51;
inline constexpr std::size_t kPosition = 52;    // u16, 1-based
inline constexpr std::size_t kPicture = 54;     // length byte + 10
inline constexpr std::size_t kWidth = 65;
inline constexpr std::size_t kMin = 66;         // i32, scaled
inline constexpr std::size_t kMax = 70;         // i32, scaled
inline constexpr std::size_t kOrdinal = 74;     // u16
inline constexpr std::size_t kHelp = 76;        // i32
inline constexpr std::size_t kSecondary = 80;
}  // namespace dfd_offset

inline constexpr std::size_t kDfdKeyChars = 5;
inline constexpr std::size_t kDfdNameChars = 30;
inline constexpr std::size_t kDfdShortTextChars = 10;
inline constexpr std::size_t kDfdPictureChars = 10;

// ---- fields of one definition ----------------------------------------------

// The key as stored (its characters are ASCII in every shipped file).
[[nodiscard]] std::string DefKey(const DfdDefinition& d);
// The name, converted from the stored Windows-1250, and exactly as stored.
[[nodiscard]] std::string DefName(const DfdDefinition& d);
[[nodiscard]] std::string DefNameRaw(const DfdDefinition& d);
// The short text exactly as stored (Kamenický bytes), and converted for display.
[[nodiscard]] std::string DefShortTextRaw(const DfdDefinition& d);
[[nodiscard]] std::string DefShortText(const DfdDefinition& d);
// The single bytes and the position are read where they are asked for: every
// read of an item asks its type, size and position, and a payslip reads some
// hundred items an employee.
[[nodiscard]] inline std::uint8_t DefGroup(const DfdDefinition& d) { return d[dfd_offset::kGroup]; }
[[nodiscard]] inline std::uint8_t DefTypeCode(const DfdDefinition& d) { return d[dfd_offset::kType]; }
[[nodiscard]] inline std::uint8_t DefSize(const DfdDefinition& d) { return d[dfd_offset::kSize]; }
// Stored little-endian.
[[nodiscard]] inline std::uint16_t DefPosition(const DfdDefinition& d) {
  return static_cast<std::uint16_t>(d[dfd_offset::kPosition] | (d[dfd_offset::kPosition + 1] << 8));
}
[[nodiscard]] std::string DefPicture(const DfdDefinition& d);
[[nodiscard]] inline std::uint8_t DefWidthByte(const DfdDefinition& d) { return d[dfd_offset::kWidth]; }
[[nodiscard]] std::int32_t DefMinScaled(const DfdDefinition& d);
[[nodiscard]] std::int32_t DefMaxScaled(const DfdDefinition& d);
[[nodiscard]] std::uint16_t DefOrdinal(const DfdDefinition& d);
[[nodiscard]] std::int32_t DefHelpContext(const DfdDefinition& d);
[[nodiscard]] inline bool DefIsSecondary(const DfdDefinition& d) { return d[dfd_offset::kSecondary] != 0; }

// Writers of the same fields (the generator of definition files and tests).
// Texts are cut to their room; the key and picture are stored as given, the
// name as Windows-1250 (Kamenický when `kamenicky` is set) and the short text
// as Kamenický.
void SetDefKey(DfdDefinition& d, std::string_view key);
void SetDefName(DfdDefinition& d, std::string_view utf8_name, bool kamenicky = false);
void SetDefNameRaw(DfdDefinition& d, std::string_view bytes);
void SetDefShortText(DfdDefinition& d, std::string_view utf8_text);
void SetDefPicture(DfdDefinition& d, std::string_view picture);
void SetDefByte(DfdDefinition& d, std::size_t offset, std::uint8_t value);
void SetDefU16(DfdDefinition& d, std::size_t offset, std::uint16_t value);
void SetDefI32(DfdDefinition& d, std::size_t offset, std::int32_t value);

// ---- keys -------------------------------------------------------------------

// At most the first five characters, every space removed.
[[nodiscard]] std::string NormalizeDfdKey(std::string_view key);
// True when the key's first character is a digit.
[[nodiscard]] bool KeyStartsWithDigit(std::string_view key);

// ---- program tables -----------------------------------------------------------

inline constexpr int kDfdFileCount = 110;
// The file name of a definition file number (1-110); empty for any other.
[[nodiscard]] std::string_view DfdFileName(int file_number);
// The base code of a file number: the code of its item at position p is
// base + p. Slot 0 has 60000; files not in the table 0.
[[nodiscard]] std::uint16_t DfdBaseCode(int file_number);

}  // namespace pel::records
