#pragma once
// The filling of the foreigner notice documents from the facts of one
// notice. A missing value leaves its element out and reports its line
// through `error`; the document is still complete otherwise. A code-table
// index outside its table throws CodeTableError, which ends the document.

#include <functional>
#include <string>

#include "filings/foreigners/ForeignerNoticeFacts.h"
#include "filings/foreigners/ForeignerXmlBinding.h"

namespace pel::filings::foreigners {

using ErrorLineSink = std::function<void(const std::string&)>;

// The information card at the start or end of the work of an EU/EEA citizen.
void FillCizInformace(TXMLCizInformace& root, const TForeignerFacts& f, const ErrorLineSink& error);
// The start notice of a foreigner with a work permit or card.
void FillCizSdeleniNastup(TXMLCizSdeleniNastup& root, const TForeignerFacts& f, const ErrorLineSink& error);
// The end notice of a foreigner.
void FillCizSdeleniUkonceni(TXMLCizSdeleniUkonceni& root, const TForeignerFacts& f, const ErrorLineSink& error);

}  // namespace pel::filings::foreigners
