#pragma once
// Reads a code list as its publisher hands it out and writes the list's
// table file (code_table_import.h) whole: the occupations (CZ-ISCO), the
// economic activities (CZ-NACE) and the districts (LAU 1) from the Czech
// Statistical Office's code-list CSV file (a header line
// naming the columns, among them "chodnota" and "text", and "admnepo" for
// the end of a row's validity), the municipalities from its relation file
// of municipalities to districts (columns "chodnota1", "text1",
// "chodnota2", "text2"); and the post-office abbreviations by postal code
// from Česká pošta's list of postal codes of the parts of municipalities
// (zv_pcobc.csv, columns among them "psc" and "nazpost", or the archive
// db_pcobc.zip it is handed out in). Commas or semicolons separate the
// columns, texts may be quoted; the file is UTF-8 or Windows-1250.
//
// A row the list cannot take (a code of the wrong form, a missing column, an
// open quote) stops the import with a message naming the file and the line,
// and the table file stays as it was.

#include <string>

#include "records/builtin/code_table_import.h"

namespace pel::records {

struct PublishedImportResult {
  bool ok = false;
  int rows = 0;         // rows written into the table file
  std::string message;  // what the user is told
};

// Whether the list is read from a file its publisher hands out.
[[nodiscard]] bool IsImportedFromPublisher(CodeTableId id);

// `today` (YYYY-MM-DD) decides which rows are still valid: a row whose
// "admnepo" lies before it is left out.
[[nodiscard]] PublishedImportResult ImportPublishedCodeList(CodeTableId id, const std::string& source_path,
                                                            const std::string& today);
// The same on the current date.
[[nodiscard]] PublishedImportResult ImportPublishedCodeList(CodeTableId id, const std::string& source_path);

}  // namespace pel::records
