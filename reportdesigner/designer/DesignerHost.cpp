/*
 * Answers the report engine's requests to edit a definition: a designer window is loaded under a
 * wait window, run modally, and its outcome is turned into an engine result.
 */
#include "reportdesigner/designer/DesignerHost.h"

#include <QWidget>

#include "reportdesigner/designer/FormSestE.h"
#include "reportdesigner/forms/FunctionDialog.h"
#include "reportdesigner/widgets/sestlogo.h"
#include "reportengine/definition/SestavaTyp.h"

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
  HideLogoWindow();
  // A failed load is an error for an owned definition and a cancelled edit for others.
  if (!loaded) return request.owned ? engine::TSestError::seJina : engine::TSestError::sePreruseno;
  const engine::TRect& r = request.bounds;
  // An empty rectangle leaves the size the window gave itself, 900 by 700.
  if (r.Width() > 0 && r.Height() > 0) window.setGeometry(r.left, r.top, r.Width(), r.Height());
  if (request.owned || request.window_state == 2) window.setWindowState(Qt::WindowMaximized);
  else if (request.window_state == 1) window.setWindowState(Qt::WindowMinimized);
  const int result = forms::RunModal(window);
  return result == QDialog::Accepted ? engine::TSestError::seOK : engine::TSestError::sePreruseno;
}

void InstallDesignerHost() {
  // Static, because the engine keeps the address and may call the host long after this function
  // returns.
  static TDesignerHost host;
  engine::SetDesignerHost(&host);
}

}  // namespace pel::reportdesigner::designer
