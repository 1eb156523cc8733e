#pragma once
// The two steps of the attendance import that belong to the deviation
// screen: the foreign code converted while the file is read, and the rows
// read completed (employee's name and department, the code's abbreviation)
// before they replace the screen's rows. A file without the identifiers
// the screen needs imports nothing; rows of unknown employees and rows
// without a code are dropped, each with its line.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::payrolldata {
class TObjectListPrevOdch;
}

namespace pel::editors::deviations {

// Row 0 holds the column identifiers, one attendance record per row below.
using TImportGrid = std::vector<std::vector<std::string>>;

// The code text trimmed; a matching entry of the conversion table (exact,
// case-sensitive) with a non-zero output replaces it.
[[nodiscard]] std::string ConvertImportedCode(std::string_view code, const payrolldata::TObjectListPrevOdch* table);

struct TImportLookups {
  // The employee's name and department; false for an unknown number.
  std::function<bool(std::int32_t, std::string& name, std::string& department)> employee;
  // The abbreviation of a deviation code; false without a definition.
  std::function<bool(int, std::string& abbreviation)> abbreviation;
};

struct TImportLine {
  std::string text;
  bool error = false;  // shown red
  bool bold = true;
  bool blue = false;
};

// False (nothing imported) when an identifier is missing.
[[nodiscard]] bool CompleteImportedRows(TImportGrid& grid, const TImportLookups& lookups,
                                        std::vector<TImportLine>& lines);
// The same for the rows of a deduction file: the columns Y1a, Jmeno, ZkrSr
// and DruhS must be there ("Chybný soubor srážek, import nebude
// proveden"); rows of unknown employees are removed with their line; the
// abbreviation of a kind 1-253 comes from the look-up (lookups.abbreviation
// is asked for the kind), a row without a kind keeps its own.
[[nodiscard]] bool CompleteImportedDeductionRows(TImportGrid& grid, const TImportLookups& lookups,
                                                 std::vector<TImportLine>& lines);
// The same for wage-item rows: Y1a, Jmeno, ZkrMP and Kod ("Chybný soubor
// mzdových položek, import nebude proveden"), the abbreviation of a code
// 1-98.
[[nodiscard]] bool CompleteImportedWageItemRows(TImportGrid& grid, const TImportLookups& lookups,
                                                std::vector<TImportLine>& lines);

// Reads an attendance file into an import grid: the identifier row, then
// one row per line that names a personal number 1-999999 and whose code,
// after `convert`, is 1-9999 with fewer than 1000 hours; every dropped
// line gets its line. Fixed columns for ".TXT"/".HXT", fields separated
// by ";" otherwise, one line per employee with day marks for "LDOVOL*.CSV"
// and ".HSV". A ".DBF" file names its own columns: its fields named by a
// column identifier (any case) are read, hours may carry decimals, deleted
// records are skipped. The file's text is Windows-1250. False (the grid
// left empty) for a missing or unreadable file, also one whose records
// cannot all be read.
[[nodiscard]] bool ReadAttendanceImportFile(const std::string& path, TImportGrid& grid,
                                            std::vector<TImportLine>& lines,
                                            const std::function<std::string(std::string_view)>& convert);

// A deduction file of the month ("SR" + month + year + ".TXT" by default)
// into the grid the deduction screen imports: ".TXT" in fixed columns
// (personal number 1-6, kind 8-11, amount 13-19, creditor 21-24), any other
// name with the four fields separated by ";". Lines with a bad personal
// number or a kind outside 1-90 are removed, an amount that is not whole
// becomes 0, each with its line. False (and "Import ukončen.") for a file
// that is missing or cannot be read.
[[nodiscard]] bool ReadDeductionImportFile(const std::string& path, TImportGrid& grid,
                                           std::vector<TImportLine>& lines);

// A wage-item file of the month ("MZ" + month + year + ".TXT" by default)
// into the grid the wage-item screen imports, read as the deduction file is
// (the code in place of the kind, the period in place of the creditor):
// a code outside 1-99 removes its line, an amount that is not whole
// becomes 0, each with its line.
[[nodiscard]] bool ReadWageItemImportFile(const std::string& path, TImportGrid& grid,
                                          std::vector<TImportLine>& lines);

}  // namespace pel::editors::deviations
