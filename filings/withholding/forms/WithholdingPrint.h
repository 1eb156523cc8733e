#pragma once
// The settlement of tax withheld at source printed on the three pages of
// the official form: each page is a one-row report whose values are all
// report parameters, laid over the scanned page "5466_19_1.jpg" ..
// "5466_19_3.jpg" and moved with it by the company's "p063"/"p064". The
// values come from the settlement file as TSrazDanPrijVyuct_obj::Load finds
// it (the edited file first); a missing file prints the empty form.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace pel::printtemplates {
class TExtKovraSes;
}

namespace pel::filings::withholding {

class Type_SrazDanPrijVyuct_obj;

// The report parameters of page 1 (18), 2 (156) or 3 (14); empty for
// another page.
[[nodiscard]] std::vector<std::string> WithholdingPageParameters(int page, const Type_SrazDanPrijVyuct_obj& record);
[[nodiscard]] std::string WithholdingPageTitle(int page);
// The payer's address line of page 1.
[[nodiscard]] std::string WithholdingAddressLine(const Type_SrazDanPrijVyuct_obj& record);
// An amount with its integer part grouped by threes ("0" for zero).
[[nodiscard]] std::string WithholdingAmountText(std::int32_t value);

// One page each; exceptions pass to the caller, who frees the page in
// every case.
void PrintWithholdingPage1();
void PrintWithholdingPage2();
void PrintWithholdingPage3();
// Frees what the last page created (its job, its record and the company
// parameters it had to create).
void FreeWithholdingPrintJob();
// "Tisk": the three pages in order, each run and then freed; an exception
// of a page is shown and the next page still runs.
void PrintWithholdingPages();
// The job of the last page run (null after the free).
[[nodiscard]] printtemplates::TExtKovraSes* WithholdingPrintJob();

// The template of the page being built (the page number of the run).
void BuildWithholdingPrintTemplate(std::ostream& out);
// The same for a given page.
void BuildWithholdingPrintTemplateOf(int page, std::ostream& out);

}  // namespace pel::filings::withholding
