#pragma once
// What the payroll program plugs into the print templates: the stored text
// reports of action codes 3001-3999, the report "Informační text", the PDF
// signing settings, the QJK import and the payslip distribution's table
// forms, the member sets of the spooled reports.

namespace pel::base {
class AppContext;
}

namespace pel::programs {

void InstallPrintTemplatesWiring(base::AppContext& context);

// The report "Informační text" the windows print their texts through (the
// text and protocol windows, the insolvency-register window), on the
// context (part of InstallPrintTemplatesWiring).
void InstallInfoTextReports(base::AppContext& context);

}  // namespace pel::programs
