#pragma once
// The code lists of the JMHZ and registration filing editors: found by one
// of their look-up names, filled into a list control, a code's text, and
// the test for an ELDP code. The short lists are built in; the long ones
// come from the shipped data (CatalogueData.h).

#include <span>
#include <string>
#include <string_view>

#include "filings/jmhz/catalogue/CatalogueData.h"

namespace pel::filings::jmhz {

// How a row reads in a list control or as a code's text.
inline constexpr int kCisFormatCode = 0;
inline constexpr int kCisFormatName = 1;
inline constexpr int kCisFormatShortName = 2;
inline constexpr int kCisFormatCodeDotsName = 3;  // "111...Všeobecná zdravotní pojišťovna ČR"
inline constexpr int kCisFormatNameCode = 4;      // "Všeobecná zdravotní pojišťovna ČR (111)"

// The list of the look-up name: names match whole, letters A to Z in either
// case, every other character (diacritics, spaces) exactly. False, no rows,
// for a name that is none. A known list may have no rows.
[[nodiscard]] bool FindCodeList(std::string_view name, std::span<const TCisRow>& rows);
// The row at a 0-based position; the caller stays within the count.
[[nodiscard]] inline const TCisRow& CisRowAt(std::span<const TCisRow> rows, int index) {
  return rows[static_cast<std::size_t>(index)];
}
// The row's text in a format of the table above; another format gives the code.
[[nodiscard]] std::string FormatCisRow(const TCisRow& row, int format);

// The formatted text of the row of the code (A to Z in either case); false
// and an empty text for an unknown name or code.
bool CodeListText(std::string_view name, std::string_view code, int format, std::string& text);
// Whether the text, without blanks and control characters at its ends and
// in capitals, is one of the ELDP codes ("0" included).
[[nodiscard]] bool IsEldpCode(std::string_view text);

// Helpers the catalogues share: A to Z case-blind equality, and the text
// without spaces and control characters at both ends.
[[nodiscard]] bool SameTextAsciiCase(std::string_view a, std::string_view b);
[[nodiscard]] std::string_view TrimBlanksAndControls(std::string_view text);
[[nodiscard]] std::string UpperAscii(std::string_view text);

}  // namespace pel::filings::jmhz
