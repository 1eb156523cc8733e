/*
 * Lets the report engine and the print jobs open reports in the designer window: one host object
 * answers the engine's edit requests by loading and running a modal window, and a callback sends a
 * print job's report to the report's own Edit.
 */
#include "reportdesigner/designer/DesignerWindowHost.h"

#include <QWidget>

#include "printtemplates/KovraSes.h"
#include "reportdesigner/designer/FormSestE.h"
#include "reportdesigner/forms/FunctionDialog.h"
#include "reportdesigner/widgets/sestlogo.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/run/TSestava.h"

namespace pel::reportdesigner::designer {

namespace engine = pel::reportengine;

engine::TSestError TDesignerHost::EditDefinition(engine::TDesignRequest& request) {
  if (!request.definition) return engine::TSestError::seJina;
  auto* owner = static_cast<TFormSestE*>(request.owner);
  ShowLogoWindow();
  TFormSestE window(owner);
  if (owner) window.SetOwnerDesigner(owner);
  if (request.definition->PrintDisabled) window.DisablePrint();
  const bool loaded = window.LoadReportType(request.definition, request.fixed_description);
  // The wait window goes on both outcomes, before the failure test, so a failed load cannot leave
  // it standing.
  HideLogoWindow();
  if (!loaded) return request.owned ? engine::TSestError::seJina : engine::TSestError::sePreruseno;
  const engine::TRect& r = request.bounds;
  if (r.Width() > 0 && r.Height() > 0) window.setGeometry(r.left, r.top, r.Width(), r.Height());
  if (request.owned || request.window_state == 2) window.setWindowState(Qt::WindowMaximized);
  else if (request.window_state == 1) window.setWindowState(Qt::WindowMinimized);
  // The window lives on this stack frame, so the modal run has to end before the request can be
  // answered.
  const int result = forms::RunModal(window);
  return result == QDialog::Accepted ? engine::TSestError::seOK : engine::TSestError::sePreruseno;
}

void InstallDesignerHost() {
  static TDesignerHost host;
  engine::SetDesignerHost(&host);
  // The print jobs' design switches open their report here.
  printtemplates::SetReportDesigner([](engine::TSestava& report) { (void)report.Edit({}, 0, 2); });
}

}  // namespace pel::reportdesigner::designer
