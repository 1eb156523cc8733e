#include "tools/shots/shots.h"

#include <QApplication>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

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

bool ShotPelmora(const ShotTarget& target) {
  // The sample company as the demo laid it out; its start parameters become
  // the run's, as if Pelmora were started on it.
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
  bool saved = false;
  {
    mainwindow::TMzdyForm form(mainwindow::MainWindowHooks());
    form.resize(1041, 818);
    form.Activate();
    saved = Save(form, target.output_dir + "pelmora.png");
  }
  params::ResetCompanyParams();
  params::ResetLoggedInUser();
  records::FreeDfdFiles();
  return saved;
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

  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "shots";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  // Nothing waits for an answer: every message goes to the console.
  platform::ScopedDialogHost host(std::make_unique<platform::ConsoleDialogHost>());

  int status = 0;
  for (bool (*shot)(const ShotTarget&) : {ShotPelmora, ShotKovra, ShotRefresko, ShotViewora})
    if (!shot(target)) status = 1;
  return status;
}

}  // namespace pel::tools
