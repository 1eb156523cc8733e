// Zorvik: the sick-leave notice client of one company, started by the
// payroll program or the launcher with the packed start code and an
// optional mode ("TTS", "TTF", "TTD", "TT" + file) as the last argument.
#include <QApplication>
#include <QSessionManager>
#include <QInputDialog>
#include <QMessageBox>
#include <string>
#include <vector>

#include "clients/zorvik/StartUp.h"
#include "clients/zorvik/forms/WinDownForm.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "ui/app/window_system.h"

namespace {

namespace zorvik = pel::clients::zorvik;

zorvik::forms::WinDownSetup SetupFromStartParams(const pel::params::TParamSpust_obj& sp,
                                                 std::vector<std::string> arguments) {
  zorvik::forms::WinDownSetup setup;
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
  return setup;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::PrepareWindowSystem(app);
  QApplication::setApplicationName(QString::fromUtf8(zorvik::kClientTitle));
  std::vector<std::string> args(argv, argv + argc);
  if (!pel::params::InitStartUnit(args)) return 1;
  zorvik::forms::TWinDownForm window(
      SetupFromStartParams(pel::params::StartParams(), std::vector<std::string>(args.begin() + 1, args.end())));
  // Another instance serves this company: end without a word.
  if (!window.FormCreate()) return 0;
  if (!zorvik::IsHiddenKind(window.start_kind())) window.show();
  // The session ends: the ordinary close path saves the data.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window] { window.close(); });
  return QApplication::exec();
}
