/*
 * Maps the context's start parameters to the window's folders and builds the callback that opens
 * the template window over a grid edit form, combining those folders with the grid and company
 * from the form's request.
 */
#include "printtemplates/window/TemplateWindowOpener.h"

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/window/TemplateGridSource.h"
#include "tableview/forms/WLForm.h"

namespace pel::printtemplates::window {

TemplateWindowSetup StartTemplateSetup(const base::AppContext& context) {
  TemplateWindowSetup s;
  if (const base::TParamSpust_obj* sp = context.StartParamsOrNull()) {
    s.preset_dir = sp->GetPresetTemplatesDir();
    s.own_dir = sp->GetOwnTemplatesDir();
    s.settings_dir = sp->GetSettingsDir();
    s.export_dir = sp->GetCompanyExportDir();
    const std::string win = sp->GetPayrollWinDir();
    // The names are joined as plain text, so the directory must end in a separator; an empty one
    // leaves no default template.
    if (!win.empty()) s.default_template = win + "sDefault.rtf";
  }
  return s;
}

std::function<void(tableview::THrprik& form, bool only_selected)> TemplateWindowOpener(
    std::function<void(TSestSablonaForm&)> configure) {
  return [configure = std::move(configure)](tableview::THrprik& form, bool only_selected) {
    const TGridTemplateRequest request = TemplateRequestOf(form, only_selected);
    // The window reads and writes the files of the form's company.
    base::ScopedAppContext use(form.Context());
    TemplateWindowSetup setup = StartTemplateSetup(form.Context());
    setup.company = request.company;
    TSestSablonaForm window(request.grid, std::move(setup), &form);
    window.SetOnlySelected(request.only_selected);
    if (configure) configure(window);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    // exec() returns once the window is closed, so the request and the scoped context declared
    // above outlive it.
    window.exec();
  };
}

}  // namespace pel::printtemplates::window
