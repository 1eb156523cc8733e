#pragma once
// The report tests' way to render a print job of the tabular reports: its
// columns published, rendered without a window (render only), and its pages
// as text lines (testsupport/reports/ReportPages.h). It stands with the
// print job, which the shared report fixtures below it know nothing of.
// Header only: every report test target already links the print templates.

#include <vector>

#include "printtemplates/KovraSes.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::testsupport {

// Publishes the job's columns, renders it without a window and gives its
// pages; no pages when the job renders nothing (no records, no template).
[[nodiscard]] inline std::vector<ReportPage> RenderReportPages(printtemplates::TExtKovraSes& job) {
  reportengine::EnsureGuiApplication();
  if (job.Report().field_names.empty()) job.PublishColumnNames();
  const reportengine::TSestVystup* output = job.Execute(true);
  return output ? PageTextLines(*output) : std::vector<ReportPage>{};
}

}  // namespace pel::testsupport
