#include "mainwindow/forms/MainWindowRun.h"
#include "mainwindow/forms/MonthStartForms.h"
#include "mainwindow/forms/ServiceCodeForms.h"

#include <QApplication>
#include <QFileDialog>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/inform/F_Inform.h"
#include "mainwindow/engine/AnonymousMode.h"
#include "mainwindow/engine/DataMaintenance.h"
#include "mainwindow/engine/MonthCycleJournal.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/forms/FormMzdy.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "mainwindow/engine/PeriodPreparation.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/startup/PelmoraApp.h"
#include "params/startup/PelmoraStart.h"
#include "platform/files/shared_file.h"
#include "platform/drives/drives.h"
#include "services/backup/PayrollMaintenance.h"
#include "params/users/user_rights.h"
#include "ui/menu/TVMenuClasses.h"
#include "ui/viewers/FPoznamka.h"

namespace pel::mainwindow {

bool RunMainWindow(base::AppContext& context, const std::function<void(const char*)>& set_step) {
  set_step(params::step_text::kWindowSystem);
  const bool scripted = params::ConsoleDialogHostRequested();
  static int argc = 1;
  static char name[] = "Pelmora";
  static char* argv[] = {name, nullptr};
  std::unique_ptr<QApplication> own_app;
  if (QApplication::instance() == nullptr) {
    // A scripted run has no display of its own.
    if (scripted && std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    own_app = std::make_unique<QApplication>(argc, argv);
  }

  set_step(params::step_text::kMainWindow);
  TMzdyForm form(MainWindowHooks(), context);
  InstallEmployeeListFollowUp(form);
  struct FollowUpGone {
    ~FollowUpGone() { SetEmployeeListFollowUpRunner(nullptr); }
  } follow_up_gone;

  set_step(params::step_text::kNotesWindow);
  ui::NotesSettings notes;
  base::TParamSpust_obj* sp = context.StartParamsOrNull();
  if (sp != nullptr) {
    notes.ini_path = sp->GetGlobalWinDir() + "MainTab.ini";
    notes.company = sp->GetCompanyNumber();
    notes.user_running = [sp](const std::string& login) {
      return platform::is_file_held(params::UserSessionFilePath(*sp, login));
    };
  }
  ui::TFormPoznamka notes_window(std::move(notes), true);

  set_step(params::step_text::kTitle);
  // The name the settings' paths take stays "Mzdy"; the windows show the
  // program with its year.
  QApplication::setApplicationName(QStringLiteral("Mzdy"));
  QApplication::setApplicationDisplayName(
      QString::fromStdString("Mzdy Kovra " + std::to_string(base::kProcessingYear)));

  set_step(params::step_text::kMessageLoop);
  if (scripted) {
    form.Activate();
    std::fputs(form.StateText().c_str(), stdout);
    std::fflush(stdout);
    return true;
  }
  // The month start, the service code and the copy targets ask in their
  // own windows; a scripted run answers through its dialog host. They are
  // put back when the window closes, so a later run in the same process
  // (the end-to-end tests run several) does not find this one's windows
  // answering for its dialog host.
  const TFormsBack month_start_back = InstallMonthStartForms();
  const TFormsBack service_code_back = InstallServiceCodeForms();
  form.show();
  QApplication::exec();
  return true;
}

void InstallMainWindow(params::TPelmoraStartServices& services, base::AppContext& context) {
  services.restructure = [check = services.check_data_files] { return PripRestrukturaPlusObnovyIndexu(check); };
  services.run_main_window = [&context](const std::function<void(const char*)>& set_step) {
    return RunMainWindow(context, set_step);
  };
  // A month cycle or restore stopped half-way is sorted out at the start.
  InstallMonthCycleRecovery();
  (void)SetChooseBackupFolder([](const std::string& initial) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(),
                                             QString::fromUtf8("Vyberte adresář pro uložení zálohy"),
                                             QString::fromStdString(initial))
        .toStdString();
  });
  // A medium that is not there: the user may pick another folder instead.
  (void)services::SetChooseFolder(
      [](const std::string& caption, const std::string& label, const std::string& start, std::string& chosen) {
        const std::optional<std::string> native = platform::try_to_native_path(start);
        const QString folder = QFileDialog::getExistingDirectory(
            QApplication::activeWindow(), QString::fromStdString(caption + " - " + label),
            QString::fromStdString(native.value_or(std::string())));
        chosen = folder.isEmpty() ? std::string() : folder.toStdString() + "/";
        return !folder.isEmpty();
      });
  // A January restore into IN rebuilds the period as the start-up does.
  (void)SetRestoreFollowUp({.rebuild = services.restructure, .load_personal_data = {}});
}

}  // namespace pel::mainwindow
