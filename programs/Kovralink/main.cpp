// Kovralink: the e-submission client of one company, started by the payroll
// program or the launcher with the packed start code; the last argument may
// be "TT" + a file to import, or ask for the archive instance.
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <string>
#include <vector>

#include "clients/kovralink/StartUp.h"
#include "clients/kovralink/forms/BentrixForm.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "ui/app/window_system.h"

namespace {

namespace kovralink = pel::clients::kovralink;

kovralink::forms::BentrixSetup SetupFromStartParams(const pel::params::TParamSpust_obj& sp,
                                                    std::vector<std::string> arguments) {
  kovralink::forms::BentrixSetup setup;
  setup.company_dir = sp.GetCompanyRootDir();
  setup.program_year_dir = sp.GetProgramYearDir();
  setup.arguments = std::move(arguments);
  setup.year = sp.GetYear();
  setup.drive = sp.GetDriveLetterText().empty() ? 'C' : sp.GetDriveLetter();
  setup.company = sp.GetCompanyNumber();
  setup.state_file = (QCoreApplication::applicationDirPath() + "/Main").toStdString();
  const QString title = QString::fromUtf8(kovralink::kApplicationTitle);
  setup.seams.show_box = [title](const std::string& text, char kind, const void*) {
    const QString body = QString::fromStdString(text);
    if (kind == 'E') return QMessageBox::critical(nullptr, title, body) == QMessageBox::Ok;
    if (kind == 'I') return QMessageBox::information(nullptr, title, body) == QMessageBox::Ok;
    return QMessageBox::warning(nullptr, title, body) == QMessageBox::Ok;
  };
  setup.seams.ask_yes_no = [title](const std::string& text) {
    return QMessageBox::question(nullptr, title, QString::fromStdString(text)) == QMessageBox::Yes;
  };
  setup.ask_text = [](const std::string& caption, const std::string& prompt,
                      const std::string& value) -> std::optional<std::string> {
    bool ok = false;
    const QString answer = QInputDialog::getText(nullptr, QString::fromStdString(caption),
                                                 QString::fromStdString(prompt), QLineEdit::Normal,
                                                 QString::fromStdString(value), &ok);
    if (!ok) return std::nullopt;
    return answer.toStdString();
  };
  return setup;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::PrepareWindowSystem(app);
  QApplication::setApplicationName(QString::fromUtf8(kovralink::kApplicationTitle));
  std::vector<std::string> args(argv, argv + argc);
  if (!pel::params::InitStartUnit(args)) return 1;
  kovralink::forms::TBentrixForm window(
      SetupFromStartParams(pel::params::StartParams(), std::vector<std::string>(args.begin() + 1, args.end())));
  // The instance of this company runs already: the message has been shown.
  if (!window.FormCreate()) return 0;
  window.show();
  // The session ends: the ordinary close saves the list.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window] { window.close(); });
  return QApplication::exec();
}
