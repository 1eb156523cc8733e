/*
 * Finds the report opener on the current application context and calls it for a window, looking it
 * up afresh on each call.
 */
#include "ui/dialogs/InfoTextReports.h"

#include "base/app/AppContext.h"

namespace ui {

namespace {
const TInfoTextReports* ProgramInfoTextReports() {
  const auto* reports = pel::base::CurrentAppContext().FindLayerOpeners<TInfoTextReports>();
  // An entry whose info_text is empty counts as no report, so the callers can invoke it unchecked.
  return reports != nullptr && reports->info_text ? reports : nullptr;
}
}  // namespace

bool HasInfoTextReport() { return ProgramInfoTextReports() != nullptr; }

bool RunInfoTextReport(const TInfoTextReportText& text, bool to_viewer) {
  const TInfoTextReports* reports = ProgramInfoTextReports();
  if (reports == nullptr) return false;
  reports->info_text(text, to_viewer);
  return true;
}

}  // namespace ui
