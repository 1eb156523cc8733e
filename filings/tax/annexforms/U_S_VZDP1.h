#pragma once
// Annex 1 of the statement of withheld tax (places of work, municipalities
// and numbers of employees) printed on the official annex form: the rows
// fill the table of the form's first side, 18 to a sheet, over the scanned
// side "5490-1_25_1.jpg" with the payer above the table; the second side
// ("5490-1_25_2.jpg") carries the representative, the authorised person
// and the date. The first sheet is rendered and kept, then shown in one
// preview with the second side; further sheets follow, each shown alone.
// Every value is a report parameter of a one-row report.

#include <iosfwd>
#include <string>
#include <vector>

#include "filings/tax/TaxStatement.h"
#include "filings/tax/TaxStatementAnnexes.h"

namespace pel::printtemplates {
class TExtKovraSes;
}

namespace pel::filings::tax::annexforms {

inline constexpr int kAnnex1RowsPerSheet = 18;
inline constexpr const char* kAnnex1SheetTitle = "Příloha č.1 k Vyúčtování daně ze závislé činnosti";
inline constexpr const char* kAnnex1SignatureTitle = "Příloha k Vyúčtování daně ze závislé činnosti";
inline constexpr const char* kAnnex1LoadFailure = "Nepodařilo se načíst data přílohy č.1";

// The report parameters of a table sheet (95: the tax office, the five
// texts of each of the 18 rows, the tax identification number, the name,
// the address and the territorial workplace) for the rows from `start` up
// to, not including, `end` (at most 18 of them).
[[nodiscard]] std::vector<std::string> Annex1SheetParameters(const Type_DanPrijVyuct_obj& statement,
                                                             const TExtObjectListDanPrijPril1& rows, int end,
                                                             int start);
// The five parameters of the second side; `today` is the date printed.
[[nodiscard]] std::vector<std::string> Annex1SignatureParameters(const Type_DanPrijVyuct_obj& statement,
                                                                 core::TYPDATUM today);
// The sheets of c rows: [start, end) of each, in print order (one empty
// sheet for no rows).
[[nodiscard]] std::vector<std::pair<int, int>> Annex1Sheets(int rows);

// One table sheet; `render` keeps the output for the second side instead of
// showing it. Exceptions pass to the caller.
void PrintAnnex1Page(const Type_DanPrijVyuct_obj& statement, const TExtObjectListDanPrijPril1& rows, bool render,
                     int end_row, int start_row);
// The second side, shown with the kept first sheet before it.
void PrintAnnex1SignaturePage(const Type_DanPrijVyuct_obj& statement);
// Release the table sheets' jobs, and the second side's job with the
// company parameters the print made for itself.
void FreeAnnex1PageJob();
void FreeAnnex1SignatureJob();

// The whole print over the statement: loads annex 1 (a failure is said
// under "Chyba" and nothing prints), the first sheet with the second side,
// then the further sheets. False when the annex could not be read.
bool PrintAnnex1(const Type_DanPrijVyuct_obj& statement);
// The same over the statement as its files hold it (an empty statement
// without a file).
bool PrintAnnex1();

// The template of the side being printed; of a given side (1 the table, 2
// the second side) for tests and the designer.
void BuildAnnex1Template(std::ostream& out);
void BuildAnnex1TemplateOf(int kind, std::ostream& out);

}  // namespace pel::filings::tax::annexforms
