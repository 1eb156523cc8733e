#pragma once
// The text files that outside programs hand over for import: their lines,
// their semicolon-separated fields and the whole numbers in them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::core {
class TExtInfotext;
}

namespace pel::filings::annualtax {

// The lines of a file (CR LF, LF or CR end a line; a last line without an
// end counts), the bytes as they stand. With `sorted` and two or more
// lines, a UTF-8 byte-order mark leaves line 1 and the other lines follow
// it sorted without regard to letter case, a line equal to an earlier one
// in that sense dropped. A missing file adds "Soubor :<name> neexistuje.",
// an unreadable one "Chyba při čtení souboru :<name>" (both bold red), and
// the answer is false with the lines left empty.
[[nodiscard]] bool LoadTextFileLines(const std::string& path, std::vector<std::string>& lines,
                                     core::TExtInfotext& protocol, bool sorted);

// The fields of a line split at ";" only (spaces belong to the field). A
// field that begins with a double quote runs to its closing quote, a doubled
// quote inside standing for one; a line ending in ";" has an empty last field.
[[nodiscard]] std::vector<std::string> SplitSemicolonFields(std::string_view line);

// A whole decimal number with an optional sign and leading spaces, nothing
// after it; none for anything else (an empty field, trailing spaces,
// decimals, letters) or a value outside 32 bits.
[[nodiscard]] std::optional<std::int32_t> ParseWholeNumber(std::string_view field);

}  // namespace pel::filings::annualtax
