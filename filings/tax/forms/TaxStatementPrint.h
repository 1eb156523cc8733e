#pragma once
// The statement of tax withheld from dependent activity printed on the
// three pages of the official form: each page is a one-row report whose
// values are all report parameters, laid over the scanned page
// "5459_25-1.jpg" .. "5459_25-3.jpg" and moved with it by "p063"/"p064".
// The values come from the statement file as TDanPrijVyuct_obj::Load finds
// it (the edited file first); a missing file prints an empty form.

#include <iosfwd>
#include <string>
#include <vector>

namespace pel::printtemplates {
class TExtKovraSes;
}

namespace pel::filings::tax {

class Type_DanPrijVyuct_obj;

// The report parameters of page 1, 2 or 3 (an empty list for another page).
[[nodiscard]] std::vector<std::string> TaxStatementPageParameters(int page, const Type_DanPrijVyuct_obj& statement);
[[nodiscard]] std::string TaxStatementPageTitle(int page);

// Run one page; exceptions pass to the caller, who frees the page in every
// case.
void PrintTaxStatementPage1();
void PrintTaxStatementPage2();
void PrintTaxStatementPage3();
void FreeTaxStatementPage1();
void FreeTaxStatementPage2();
void FreeTaxStatementPage3();
// The three pages in order, each run and then freed; an exception of a page
// is shown and the next page still runs.
void PrintTaxStatementPages();

// The template of the page being built (the page number of the run).
void BuildTaxStatementPageTemplate(std::ostream& out);
// The same for a given page (the tests' and the designer's way in).
void BuildTaxStatementPageTemplateOf(int page, std::ostream& out);

}  // namespace pel::filings::tax
