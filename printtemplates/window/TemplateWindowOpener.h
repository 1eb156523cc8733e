#pragma once
// Opening the template window from a list screen's grid edit form: the grid
// as the form shows it, the company values and the item texts come in the
// form's request (tableview::TemplateRequestOf); the folders come from the
// start parameters.

#include <functional>

#include "printtemplates/window/WSablonaForm.h"

namespace pel::printtemplates::window {

// The folders of the start parameters (empty when start-up made none).
[[nodiscard]] TemplateWindowSetup StartTemplateSetup();

// Makes every grid edit form open the template window, modally and
// maximised, for its "Přes tiskovou šablonu" commands. The hooks of the
// window that stand on other dialogs are set by `configure`, when given.
void InstallTemplateWindowOpener(std::function<void(TSestSablonaForm&)> configure = {});

}  // namespace pel::printtemplates::window
