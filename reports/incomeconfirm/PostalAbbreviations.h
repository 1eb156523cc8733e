#pragma once
// The abbreviation of a Czech post office by its five-digit postal code
// ("10000" -> "Praha"), from the table the installation ships as data
// (PSCZKRAT.TXT in GLOBAL/TAB: one "code;abbreviation" a line, UTF-8, in
// the table's own order; the first line of a code counts).

#include <string>
#include <string_view>

namespace pel::reports {

inline constexpr const char* kPostalAbbreviationFileName = "PSCZKRAT.TXT";

class TPSCkratka {
 public:
  // The installed table is read on first use, and anew by a lookup made
  // after the file was replaced; a malformed line leaves no table and is
  // told once (the file and the line).
  TPSCkratka();
  // Whether a table with at least one row is there.
  [[nodiscard]] bool Available() const;
  // Spaces are ignored ("100 00" is "10000"); empty for a code the table
  // does not hold.
  [[nodiscard]] std::string Lookup(std::string_view postal_code) const;
};

// Forgets the table; the next TPSCkratka reads the installed one again.
void ResetPostalAbbreviations();
// The installed table's path (GLOBAL/TAB of the installation).
[[nodiscard]] std::string InstalledPostalAbbreviationPath();

}  // namespace pel::reports
