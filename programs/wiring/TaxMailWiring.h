#pragma once
// The e-mail lists of the taxpayer's declarations and of the requests for
// the annual settlement (exchange/reportmail/forms) print and fill their
// output through the tax forms' own runs (reports/taxdeclarations), which
// know nothing of the lists.

#include "exchange/reportmail/ReportMailList.h"
#include "exchange/reportmail/forms/ReportMailLists.h"
#include "reports/taxdeclarations/TaxForms.h"

namespace pel::programs {

// The list's print frame boxes as the forms' options: the year option off
// is the form's other year, the colour box its coloured pictures.
[[nodiscard]] reports::taxdecl::TTaxFormOptions TaxFormOptionsOf(const exchange::reportmail::ReportOptions& options);

// The run a list installs: the declaration for the declarations' list,
// the request for the requests' list; a failure of the run is told as the
// report's start error and fills nothing.
[[nodiscard]] exchange::reportmail::TMailListReportRun TaxFormMailRun(exchange::reportmail::MailListVariant variant);

// Installs the declaration and the request runs of the two lists.
void InstallTaxFormMailRuns();

}  // namespace pel::programs
