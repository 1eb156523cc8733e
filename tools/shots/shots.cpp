#include "tools/shots/shots.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>

#include "codelists/forms/EmployeeList.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/monthly/deviations/forms/U_MonthlyDeviations.h"
#include "launcher/engine/U_AktVerze.h"
#include "launcher/forms/F_App.h"
#include "mainwindow/forms/FormMzdy.h"
#include "mainwindow/forms/MainWindowCommands.h"
#include "params/company/TParam.h"
#include "params/files/S_Soubor.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "params/users/U_Uziv.h"
#include "platform/dialogs/console_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "printtemplates/forms/U_WinProhl.h"
#include "testsupport/fixtures/emf_page.h"
#include "tableview/forms/WU_Roluj.h"
#include "testsupport/fixtures/sample_company.h"
#include "tools/refresko/engine/U_Refresko.h"
#include "tools/refresko/window/U_UpdateForm.h"

namespace fs = std::filesystem;

namespace pel::tools {

namespace {

bool Save(QWidget& w, const std::string& path) {
  const QPixmap picture = w.grab();
  if (picture.isNull() || !picture.save(QString::fromStdString(path), "PNG")) {
    std::cerr << "shots: " << path << " se nepodařilo uložit.\n";
    return false;
  }
  std::cout << "Obrázek " << path << " (" << picture.width() << " x " << picture.height() << ")\n";
  return true;
}

}  // namespace

namespace {

// Runs `shoot` with the sample company as the demo laid it out, its start
// parameters the run's as if Pelmora were started on it and its user
// logged in.
bool OnSampleCompany(const ShotTarget& target, const std::function<bool()>& shoot) {
  testsupport::SampleCompany company({.root = target.root, .month = target.month});
  const std::string global_win = company.run().company().params().GetGlobalWinDir();
  records::InitDfdFiles(global_win, global_win);
  params::SetNetworkLockingOn(false);
  auto session = company.hold_session();
  if (!params::LoadLoggedInUser(15)) {
    std::cerr << "shots: uživatel ukázkové firmy se nepřihlásil.\n";
    return false;
  }
  (void)params::CompanyParams();
  const bool saved = shoot();
  params::ResetCompanyParams();
  params::ResetLoggedInUser();
  records::FreeDfdFiles();
  return saved;
}

// The window a modal opening shows, once its loop runs: saved at `size`,
// then closed so that the opening returns.
void ShootModalWhenShown(const std::string& path, QSize size, bool& saved) {
  QTimer::singleShot(0, [path, size, &saved] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) {
      std::cerr << "shots: okno " << path << " se neotevřelo.\n";
      return;
    }
    w->resize(size);
    saved = Save(*w, path);
    w->close();
  });
}

}  // namespace

bool ShotPelmora(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    mainwindow::TMzdyForm form(mainwindow::MainWindowHooks());
    form.resize(1041, 818);
    form.Activate();
    return Save(form, target.output_dir + "pelmora.png");
  });
}

bool ShotEmployeeListAndEditor(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    // "Kmenová data" of the list opens the editor over the list's employees.
    tableview::TKovraRol::OpenMasterRecordEditor = [](tableview::TExtTableIndexFilter* holder, int id,
                                                      tableview::THrprik*, int personal_number) {
      if (holder == nullptr || !holder->EOLKmen) return std::vector<int>{};
      return editors::master::OpenMasterEditorForEmployee(*holder->EOLKmen, id, personal_number, "");
    };
    bool list_saved = false, editor_saved = false;
    QTimer::singleShot(0, [&] {
      auto* screen = codelists::EmployeeListScreen();
      if (screen == nullptr || !screen->Form) {
        std::cerr << "shots: seznam zaměstnanců se neotevřel.\n";
        return;
      }
      screen->Form->resize(1000, 600);
      list_saved = Save(*screen->Form, target.output_dir + "employees.png");
      auto& grid = *screen->Form->Stringgrid;
      if (grid.RowCount() > 1) grid.SetRow(1);
      ShootModalWhenShown(target.output_dir + "master.png", QSize(1000, 720), editor_saved);
      (void)screen->OpenMasterData(0);
      screen->Form->close();
    });
    codelists::OpenEmployeeListFramed("W8T", true, "", true, nullptr, nullptr, -9);
    (void)codelists::CloseEmployeeList();
    tableview::TKovraRol::OpenMasterRecordEditor = nullptr;
    return list_saved && editor_saved;
  });
}

bool ShotMonthlyDeviations(const ShotTarget& target) {
  return OnSampleCompany(target, [&] {
    bool saved = false;
    QTimer::singleShot(0, [&] {
      auto* screen = editors::deviations::MonthlyDeviationsScreen();
      if (screen == nullptr || !screen->Form) {
        std::cerr << "shots: odchylky měsíce se neotevřely.\n";
        return;
      }
      screen->Form->resize(1000, 600);
      saved = Save(*screen->Form, target.output_dir + "deviations.png");
      screen->Form->close();
    });
    editors::deviations::OpenMonthlyDeviations("W24T", true, "", nullptr, nullptr, -1);
    (void)editors::deviations::CloseMonthlyDeviations();
    return saved;
  });
}

bool ShotKovra(const ShotTarget& target) {
  // The launcher finds its suite from its own place; a re-login of a known
  // login asks no password, so nobody has to answer the log-in.
  const std::string kovra = target.root + "KOVRA/" + std::to_string(params::kProcessingYear) + "/GLOBAL/EXE/Kovra";
  bool saved = false;
  if (params::NaplnGlobProgRootPath(kovra)) {
    launcher::TF_Application window(launcher::TKovraAppOptions{kovra, {}, nullptr});
    if (window.StartedOk() && window.Prihlas(false, testsupport::kSampleUserLogin)) {
      window.show();  // the stored placement first, then the picture's size
      window.resize(1000, 560);
      saved = Save(window, target.output_dir + "kovra.png");
      window.close();
    } else {
      std::cerr << "shots: Kovra se na ukázkové firmě nespustil.\n";
    }
  }
  params::ResetStartContext();
  return saved;
}

bool ShotRefresko(const ShotTarget& target) {
  // The update window over the versions the installation recorded; with
  // no portal to ask, every row says what the window shows before a list
  // was fetched.
  const std::string exe = target.root + "KOVRA/" + std::to_string(params::kProcessingYear) + "/GLOBAL/EXE/";
  refresko::UpdaterRunState run;
  run.interactive = false;
  refresko::TUpdater updater(run, refresko::UpdaterSettings{}, exe + "Refresko");
  updater.versions = std::make_unique<launcher::TAktVerzionSet>(exe + "SETLOOM.EXE", true);
  updater.BuildRows(false);
  refresko::TUpdateForm form(updater);
  form.resize(760, 520);
  form.show();
  const bool saved = Save(form, target.output_dir + "refresko.png");
  form.close();
  return saved;
}

bool ShotViewora(const ShotTarget& target) {
  // The stored-report viewer over two page pictures as a container carries
  // them (the sample suite stores no report yet).
  printtemplates::TQJMain window;
  const int header[4] = {600, 500, 4500, 800}, body[4] = {600, 1000, 4500, 5800};
  window.AddPageStream(testsupport::MakeEmfPage(5100, 6600, header, 0x00C08040), ".EMF");
  window.AddPageStream(testsupport::MakeEmfPage(5100, 6600, body, 0x0040A0E0), ".EMF");
  window.resize(900, 640);
  window.show();
  window.RenderPages();
  const bool saved = Save(window, target.output_dir + "viewora.png");
  window.close();
  return saved;
}

int RunShots(const std::vector<std::string>& args) {
  if (args.size() < 3) {
    std::cerr << "použití: shots <kořen sady> <složka obrázků> [měsíc]\n";
    return 2;
  }
  std::error_code ec;
  ShotTarget target;
  target.root = fs::weakly_canonical(fs::absolute(args[1], ec), ec).string();
  if (target.root.empty() || !fs::is_directory(target.root + "/KOVRA/" + std::to_string(params::kProcessingYear))) {
    std::cerr << "V " << args[1] << " není nainstalovaná sada.\n";
    return 2;
  }
  if (target.root.back() != '/') target.root += '/';
  fs::create_directories(args[2], ec);
  target.output_dir = fs::absolute(args[2], ec).string();
  if (target.output_dir.back() != '/') target.output_dir += '/';
  if (args.size() > 3) target.month = std::atoi(args[3].c_str());
  if (target.month < 1 || target.month > 12) {
    std::cerr << "Měsíc musí být 1 až 12.\n";
    return 2;
  }

  // A list screen opened without a settings place keeps its settings in
  // the working folder: the temporary folder, not the caller's checkout.
  fs::current_path(fs::temp_directory_path(), ec);

  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "shots";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  // Nothing waits for an answer: every message goes to the console.
  platform::ScopedDialogHost host(std::make_unique<platform::ConsoleDialogHost>());

  int status = 0;
  for (bool (*shot)(const ShotTarget&) : {ShotPelmora, ShotEmployeeListAndEditor, ShotMonthlyDeviations, ShotKovra, ShotRefresko, ShotViewora})
    if (!shot(target)) status = 1;
  return status;
}

}  // namespace pel::tools
