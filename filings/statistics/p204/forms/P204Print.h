#pragma once
// The printed P2-04 worksheet: a print job of one dummy row (the worksheet
// lives in the page header) whose report parameters carry the statement's
// figures and labels.

#include <string>

#include "printtemplates/KovraSes.h"

namespace pel::reportengine {
class TSestava;
}

namespace pel::filings::statistics::p204 {

class TP204KovraSes : public printtemplates::TExtKovraSes {
 public:
  TP204KovraSes();
  // The one row that makes the report non-empty.
  void CollectRows(int view) override;
  void FillReportRow(reportengine::TSestava& report) override;
};

// Prints the statement of the file (a file that cannot be read prints
// zeros); the company parameters are created for the print when missing
// and freed again. Any failure shows "Chyba" / "Při zpracování sestavy
// došlo k chybě" and answers false.
bool PrintP204Worksheet(const std::string& statement_path);

}  // namespace pel::filings::statistics::p204
