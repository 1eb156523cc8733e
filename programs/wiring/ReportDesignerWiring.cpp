#include "programs/wiring/ReportDesignerWiring.h"

#include <functional>
#include <string>
#include <utility>

#include "base/app/AppContext.h"
#include "core/text/S_STR.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "params/company/TParam.h"
#include "params/startup/PelmoraApp.h"
#include "reportdesigner/designer/DesignerWindowHost.h"
#include "reportdesigner/designer/FormSestE.h"
#include "reportdesigner/preview/SestPrev.h"
#include "reportengine/dispatch/ReportDispatcher.h"

namespace pel::programs {

void InstallReportDesignerWiring(pel::base::AppContext& context, pel::params::TPelmoraStartServices& services) {
  // Action codes 1-2999: the numbered reports through the report dispatcher.
  context.openers.run_report = pel::reportengine::dispatch::RunReportByActionCode;
  // The preview offers saving into the employee's and the company's
  // documents while the main window runs, under the company's documents
  // folder; the window's end takes it back.
  services.run_main_window = [run = std::move(services.run_main_window)](
                                 const std::function<void(const char*)>& set_step) {
    pel::params::TParam* param = pel::params::CompanyParamsOrNull();
    pel::reportdesigner::SetDocumentsFolder(param ? pel::core::TrimSpaces(param->ItemText("P329")) : std::string());
    struct Cleared {
      ~Cleared() { pel::reportdesigner::SetDocumentsFolder({}); }
    } cleared;
    return run(set_step);
  };
  // The engine's edit operations open the report designer.
  pel::reportdesigner::designer::InstallDesignerHost();
  // The report designer's help key opens the program's help at its
  // contents, as the other windows' "Obsah" does: the designer's own WinHelp
  // file has no viewer here.
  pel::reportdesigner::designer::TFormSestE::SetHelpOpener(
      [&context](const std::string&) { context.ShowHelp(pel::mainwindow::kHelpContentsContext); });
}

}  // namespace pel::programs
