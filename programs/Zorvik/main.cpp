// Zorvik: the sick-leave notice client of one company, started by the
// payroll program or the launcher with the packed start code and an
// optional mode ("TTS", "TTF", "TTD", "TT" + file) as the last argument.
#include <QApplication>
#include <QSessionManager>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

#include <filesystem>

#include "clients/security/client_options.h"
#include "clients/security/client_settings.h"
#include "clients/store/ClientMessages.h"
#include "clients/zorvik/StartUp.h"
#include "clients/zorvik/app/ZorvikClient.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "ui/app/window_system.h"

namespace {

namespace zorvik = pel::clients::zorvik;

zorvik::app::ZorvikClientSetup SetupFromStartParams(const pel::base::TParamSpust_obj& sp,
                                                    std::vector<std::string> arguments, std::string& error) {
  namespace security = pel::clients::security;
  zorvik::app::ZorvikClientSetup run;
  run.settings_folders = security::SettingsFoldersFromStart(sp);
  // Options that do not read leave the defaults; the window says why.
  if (!security::ReadClientOptions(run.settings_folders, "zorvik", nullptr, run.options, &error))
    run.options = security::ClientOptions{};
  // The suite's certificate stores lie below the client's year folder, the
  // one that holds the key folder.
  run.certificate_stores = security::DefaultCertStoreFolders(
      std::filesystem::path(sp.GetSickLeaveClientKeyDir()).parent_path().parent_path());
  run.hand_over = {sp.GetDzdpnDir(), sp.GetDzdpn25Dir()};
  run.user_number = sp.GetUserNumber();
  run.program_root = sp.GetProgramRoot();
  run.company = sp.GetCompanyNumber();
  zorvik::forms::WinDownSetup& setup = run.window;
  const std::string client = sp.GetSickLeaveClientDir();
  const std::string data = sp.GetSickLeaveClientDataDir();
  setup.places = {client, sp.GetSickLeaveClientArchiveDir(), data, sp.GetSickLeaveClientSetDir()};
  setup.folders = {sp.GetSickLeaveClientInDir(), sp.GetSickLeaveClientOutDir(), sp.GetSickLeaveClientRepDir(),
                   sp.GetSickLeaveClientSetDir(), sp.GetSickLeaveClientExportDir()};
  setup.key_dir = sp.GetSickLeaveClientKeyDir();
  setup.dzdpn_dir = sp.GetDzdpnDir();
  setup.arguments = std::move(arguments);
  setup.year = sp.GetYear();
  setup.drive = sp.GetDriveLetterText().empty() ? 'C' : sp.GetDriveLetter();
  setup.company = sp.GetCompanyNumberText();
  // Also a hidden run, whose window was never shown, ends with its close.
  setup.closed = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
  setup.seams.show_box = [](const std::string& text, char kind, const void*) {
    const QString body = QString::fromStdString(text);
    const QString title = QString::fromUtf8(zorvik::kClientTitle);
    if (kind == 'E') return QMessageBox::critical(nullptr, title, body) == QMessageBox::Ok;
    if (kind == 'I') return QMessageBox::information(nullptr, title, body) == QMessageBox::Ok;
    return QMessageBox::warning(nullptr, title, body) == QMessageBox::Ok;
  };
  setup.seams.ask_yes_no = [](const std::string& text) {
    return QMessageBox::question(nullptr, QString::fromUtf8(zorvik::kClientTitle), QString::fromStdString(text)) ==
           QMessageBox::Yes;
  };
  // The notification library lies beside the program.
  setup.seams.notify = pel::clients::store::LibraryNotification(
      (QCoreApplication::applicationDirPath() + "/libTostrel.so").toStdString());
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::PrepareWindowSystem(app);
  QApplication::setApplicationName(QString::fromUtf8(zorvik::kClientTitle));
  std::vector<std::string> args(argv, argv + argc);
  if (!pel::base::InitStartUnit(args)) return 1;
  std::string options_error;
  zorvik::app::ZorvikClient client(SetupFromStartParams(
      pel::base::StartParams(), std::vector<std::string>(args.begin() + 1, args.end()), options_error));
  // Another instance serves this company: end without a word.
  if (!client.Start()) return 0;
  zorvik::forms::TWinDownForm& window = client.window();
  if (!options_error.empty()) window.messages().ShowClientMessage(options_error, 'E');
  if (!zorvik::IsHiddenKind(window.start_kind())) window.show();
  // The session ends: the ordinary close path saves the data.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window] { window.close(); });
  return QApplication::exec();
}
