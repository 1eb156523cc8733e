#pragma once
// Opening the template window from a list screen's grid edit form: the grid
// as the form shows it, the company values and the item texts come in the
// form's request (TemplateRequestOf); the folders come from the
// start parameters.

#include <functional>

#include "printtemplates/window/WSablonaForm.h"
#include "printtemplates/window/TemplateGridSource.h"
#include "tableview/forms/WLForm.h"

namespace pel::printtemplates::window {

// The folders of the context's start parameters (empty when start-up made none).
[[nodiscard]] TemplateWindowSetup StartTemplateSetup(const base::AppContext& context);

// The template window opener of a context's grid edit forms
// (tableview::TGridFormOpeners::template_window): the window, modal and
// maximised, for their "Přes tiskovou šablonu" commands, over the form's
// company. The hooks of the window that stand on other dialogs are set by
// `configure`, when given.
[[nodiscard]] std::function<void(tableview::THrprik& form, bool only_selected)> TemplateWindowOpener(
    std::function<void(TSestSablonaForm&)> configure = {});

}  // namespace pel::printtemplates::window
