#pragma once
// The five code tables of the suite's files and the conversions between
// them and to and from UTF-8, the form every text has in memory.
//
// Routines named "...CodePage" and "ConvertTextByAlignedTables" work on
// stored bytes: they take and return raw single-byte strings, never UTF-8.
// ToUtf8 and FromUtf8 are the boundary between the two worlds and are what
// record classes and file readers/writers call.

#include <cstdint>
#include <string>
#include <string_view>

namespace pel::core {

// A raw single-byte string as it stands in a file (one byte per character).
using Bytes = std::string;

// The code-table numbers every caller of the suite uses.
enum class CodeTable : std::uint8_t {
  PcLatin2 = 1,     // PC Latin 2, code page 852
  Kamenicky = 2,    // the Czech DOS code page of the Kamenický brothers
  Ascii = 3,        // letters without diacritics; read as PC code page 437
  Windows1250 = 4,  // the current data files
  Iso8859_2 = 5,
};

// True for the numbers 1 to 5.
[[nodiscard]] bool IsCodeTableNumber(int number);

// Converts stored bytes from one code table to another by the suite's own
// rules (direct tables for the pairs of the Czech pages, the 89 aligned
// characters for the pairs with the plain letters). A source number outside 1-5 returns the
// bytes unchanged, and so does a target outside 1-5.
[[nodiscard]] Bytes ConvertCodePage(std::string_view bytes, int source, int target);
[[nodiscard]] Bytes ConvertCodePage(std::string_view bytes, CodeTable source, CodeTable target);

// Bytes below 80 hex are copied; others are looked up among the 89 aligned
// characters of the source table and replaced by the target's character at
// the same place; bytes not found stay as they are.
[[nodiscard]] Bytes ConvertTextByAlignedTables(std::string_view bytes, int source, int target);

// The characters of a password (UTF-8) that an encrypted output file cannot
// take, in their order with duplicates kept; empty when the password is fine.
[[nodiscard]] std::string ListDisallowedPasswordChars(std::string_view password);

// Stored bytes of a table to UTF-8. Every byte has a character, so the
// conversion never fails. Throws std::invalid_argument for a table number
// outside 1-5.
[[nodiscard]] std::string ToUtf8(CodeTable table, std::string_view bytes);
[[nodiscard]] std::string ToUtf8(int table, std::string_view bytes);
// Whether `utf8` is exactly what ToUtf8 gives for the bytes, told without
// building it (a layout asks this of every cell it measures).
[[nodiscard]] bool IsUtf8FormOf(CodeTable table, std::string_view bytes, std::string_view utf8);

// UTF-8 to stored bytes of a table, one byte per character. A character the
// table lacks becomes the table's replacement (the base letter, a straight
// quote, "E" for the euro ... as the conversions from Windows-1250 have it),
// and "?" where there is none; a broken UTF-8 sequence becomes "?" per byte.
// Throws std::invalid_argument for a table number outside 1-5.
[[nodiscard]] Bytes FromUtf8(CodeTable table, std::string_view text);
[[nodiscard]] Bytes FromUtf8(int table, std::string_view text);

// The first character of a UTF-8 text that the table cannot hold: the one
// FromUtf8 would store as another ("ø" as "o", "б" as "?"); empty when the
// text is stored as it stands.
[[nodiscard]] std::string FirstCharacterOutsideTable(CodeTable table, std::string_view text);
// Why a text cannot go into a Windows-1250 item as it stands, for a message
// after the field's name: "nelze uložit znak „б“ (kódování Windows-1250 ho
// nemá)"; empty when it can.
[[nodiscard]] std::string Windows1250Refusal(std::string_view text);

// The code page of a stored field's text (platform::TextCodec): the stored
// bytes in table T, UTF-8 in memory.
template <CodeTable T>
struct StoredInTable {
  static std::string Decode(std::string_view stored) { return ToUtf8(T, stored); }
  static std::string Encode(std::string_view utf8) { return FromUtf8(T, utf8); }
};
using StoredKamenicky = StoredInTable<CodeTable::Kamenicky>;

}  // namespace pel::core
