#pragma once
// The large published code lists (CZ-ISCO, CZ-NACE, districts, the state
// codes of the social-security administration, the tax offices' workplaces
// and form codes, municipalities, school-staff categories) change with the
// publishers' versions; an installation imports each from the publisher's
// CSV form into the suite's table file of that list. The built-in lists
// show the rows the program ships and, when the table file exists, the
// imported rows instead.
//
// Table file: UTF-8 text, one row a line, the columns separated by a tab,
// in the folder of the imported tables (the suite's GLOBAL/TAB, set at
// start). A malformed CSV is refused with a message naming the line, and the
// old table file stays as it was.

#include <string>
#include <string_view>
#include <vector>

namespace pel::records {

enum class CodeTableId {
  Occupations,        // CZ-ISCO: code, name
  Activities,         // CZ-NACE: code, name
  Districts,          // LAU 1: code, name
  CsszStates,         // state code, alpha-2, name
  TaxWorkplaces,      // workplace code, name
  TaxFormCodes,       // office or workplace code, form number
  Municipalities,     // ZÚJ code, name, district name, district code
  SchoolStaff,        // category code, name
};

struct CodeTableSpec {
  CodeTableId id;
  const char* file_name;                 // in the folder of the imported tables
  std::vector<std::string> csv_columns;  // header names, in the table's column order
  // The code column (the first) must be: digits of these lengths (empty:
  // any non-empty text).
  std::vector<std::size_t> code_digit_lengths;
};

[[nodiscard]] const CodeTableSpec& CodeTableSpecOf(CodeTableId id);

void SetCodeTableFolder(std::string folder);
[[nodiscard]] const std::string& CodeTableFolder();

using CodeTableRows = std::vector<std::vector<std::string>>;
// The imported rows; empty when the list was never imported.
[[nodiscard]] CodeTableRows LoadCodeTable(CodeTableId id);

// Reads the publisher's CSV (a header line naming the columns, "," or ";"
// between fields, double quotes around fields that need them; UTF-8 or
// Windows-1250) and writes the list's table file. False with the reason in
// error when the file is malformed; the old table file is then kept.
[[nodiscard]] bool ImportCodeTableCsv(CodeTableId id, const std::string& csv_path,
                                      std::string& error);

}  // namespace pel::records
