#pragma once
// The printed premium statement: a one-row report whose parameters are the
// statement's texts, placed over the scanned page of the official form.

#include <iosfwd>
#include <string>

namespace pel::printtemplates {
class TExtKovraSes;
}

namespace pel::filings::pvpoj {

// The page template: the form picture over the whole page (moved with the
// values by the company's print offsets "P095"/"P096") and one parameter
// box per printed value.
void BuildPvpojStatementTemplate(std::ostream& out);

// The print of the folder's current statement made ready to run (nothing
// shown yet); nullptr after the reading's message. The caller calls
// FreePvpojStatementPrint in every case.
[[nodiscard]] printtemplates::TExtKovraSes* PreparePvpojStatementPrint(const std::string& period_dir);
void FreePvpojStatementPrint();

}  // namespace pel::filings::pvpoj
