#pragma once
// The large published code lists (CZ-ISCO, CZ-NACE, districts, the state
// codes of the social-security administration, the tax offices' workplaces
// and form codes, municipalities, school-staff categories, the post-office
// abbreviations by postal code) change with the publishers' versions. The built-in lists show the rows the program ships
// and, when an installation has placed the list's table file, its rows
// instead.
//
// Table file: UTF-8 text, one row a line, the columns separated by a tab
// (the post-office abbreviations by a semicolon, as their reader takes
// them), in the folder of the imported tables (the suite's GLOBAL/TAB, set
// at start).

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
  PostOffices,        // postal code, post-office abbreviation
};

struct CodeTableSpec {
  CodeTableId id;
  const char* file_name;                 // in the folder of the imported tables
  std::vector<std::string> columns;      // the publisher's names of the table's columns, in order
  char separator = '\t';                 // between the columns of a line
};

[[nodiscard]] const CodeTableSpec& CodeTableSpecOf(CodeTableId id);

void SetCodeTableFolder(std::string folder);
[[nodiscard]] const std::string& CodeTableFolder();

using CodeTableRows = std::vector<std::vector<std::string>>;
// The imported rows; empty when the list was never imported.
[[nodiscard]] CodeTableRows LoadCodeTable(CodeTableId id);

}  // namespace pel::records
