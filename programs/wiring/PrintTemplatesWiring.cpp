/*
 * Connects the print templates to the context's openers and to the table-form and report
 * registrations. The text-report and stored-report openers are set on the context passed in, while
 * the registrations go through free functions that do not take it. The lambdas do their work when
 * they are called, not during the install.
 */
#include "programs/wiring/PrintTemplatesWiring.h"

#include <exception>

#include "base/app/AppContext.h"
#include "core/app/message_box.h"
#include "printtemplates/InfoTextReport.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/QjfMemberSet.h"
#include "printtemplates/forms/PdfSignForm.h"
#include "printtemplates/forms/TestTisk.h"
#include "printtemplates/forms/U_QJKIMP.h"
#include "printtemplates/forms/ReportDistributionList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/dialogs/InfoTextReports.h"

namespace pel::programs {

void InstallInfoTextReports(pel::base::AppContext& context) {
  context.LayerOpeners<ui::TInfoTextReports>().info_text = [](const ui::TInfoTextReportText& text, bool to_viewer) {
    // The report gets a pointer to this local box, which lives only until the lambda returns, so
    // the text is copied in anew for each call.
    pel::printtemplates::TInfoTextBox box;
    box.FontName = text.FontName;
    box.Lines = text.Lines;
    // A std::exception from the report ends here as a message, so the window that asked for the
    // text does not have to catch it.
    try {
      (void)pel::printtemplates::ShowInfoTextReport(&box, to_viewer);
    } catch (const std::exception& e) {
      pel::core::ShowReportStartError(e.what());
    }
    // Runs after a normal report and after a caught std::exception alike, while box still exists.
    pel::printtemplates::FreeInfoTextReport();
  };
}

void InstallPrintTemplatesWiring(pel::base::AppContext& context) {
  InstallInfoTextReports(context);
  // Action codes 3001-3999: the stored text reports.
  context.openers.run_stored_report = pel::printtemplates::RunStoredTextReport;
  // The settings of the electronic signature of PDF documents.
  pel::tableview::RegisterTableFormOpener(pel::printtemplates::kPdfSignSettingsForm,
                                          [](const pel::tableview::TTableFormCall&) {
                                            (void)pel::printtemplates::EnsurePdfSignForm(true);
                                            return false;
                                          });
  pel::printtemplates::RegisterQJKImportTableForm();
  pel::printtemplates::RegisterPayslipDistributionTableForm();
  (void)pel::printtemplates::SetMemberSetFactory(pel::printtemplates::NewQjfMemberSet);
  pel::printtemplates::RegisterInfoTextReport();
}

}  // namespace pel::programs
