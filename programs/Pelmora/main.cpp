// Pelmora, the payroll program: the window system and its dialog host are
// made when the application asks for them; the start-up gets the data-file
// check of the payroll layer and the main window; everything else is the
// application object's.

#include <QApplication>
#include <memory>
#include <utility>

#include "filings/jmhz/dzmh/forms/F_MesicRok.h"
#include "base/app/AppContext.h"
#include "params/startup/PelmoraApp.h"
#include "programs/wiring/PelmoraWiring.h"
#include "reportdesigner/preview/SestPrev.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/mail/SendMail.h"
#include "ui/app/window_system.h"
#include "ui/dialogs/qt_dialog_host.h"

int main(int argc, char** argv) {
  // The company the program opens: its parameters, its start parameters and
  // the openers of the windows above the main window, handed to the main
  // window; the process-wide accessors read it while the program runs, and
  // it goes after the window system.
  pel::base::AppContext context;
  pel::base::ScopedAppContext current_context(context);
  std::unique_ptr<QApplication> window_system;
  pel::params::TPelmoraApp app(argc, argv, [&]() -> std::unique_ptr<platform::DialogHost> {
    window_system = std::make_unique<QApplication>(argc, argv);
    ui::PrepareWindowSystem(*window_system);
    return std::make_unique<ui::QtDialogHost>();
  });
  pel::params::TPelmoraStartServices services;
  pel::programs::InstallPelmoraProgram(context, services);
  // The engine's previews open in the preview window; released windows go
  // with the host, before the window system.
  pel::reportdesigner::TPreviewHost preview_host;
  pel::reportengine::ScopedReportHost report_host(&preview_host);
  app.SetServices(std::move(services));
  const int result = app.Run();
  // The query protocol window lives until the program ends.
  pel::filings::jmhz::dzmh::ReleaseDzmhProtocolWindow();
  // A report the preview handed to the mail program reaches it before the
  // process ends, which would cut its hand-over off.
  pel::reportengine::WaitForMailThreads();
  return result;
}
