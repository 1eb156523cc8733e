/*
 * Lets the user choose a folder and file name, writes the CSV of the given employees there and
 * shows the run's messages in a reusable window. ExportEmployeesCsv drives it: the stored folder
 * and a proposed name fill the modal dialog, the dialog's accepted values go to the writer, and
 * the collected protocol lines are shown at the end. The folder is remembered separately, through
 * the dialog's menu action, in the settings section of the company. Exporting alone does not store
 * it.
 */
#include "codelists/forms/EmployeeCsvExportForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <filesystem>
#include <memory>

#include "codelists/engine/EmployeeCsvExport.h"
#include "core/app/message_box.h"
#include "core/ini/ini_file.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "mainwindow/engine/MainTabSettings.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/GridSettings.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/dialogs/U_Infotext.h"

namespace pel::codelists {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return core::TrimSpaces(text.toStdString()); }
}  // namespace

// The two texts only prefill the fields. The results are read later, through ExportFolder and
// FileName, once the dialog has accepted them.
TExportFormTollerwickDbCSV::TExportFormTollerwickDbCSV(const std::string& folder, const std::string& file_name,
                                                       QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("TExportFormTollerwickDbCSV"));
  setWindowTitle(QString::fromUtf8("Export zaměstnanců do CSV pro Tollerwick"));
  setMinimumSize(500, 190);
  setMaximumSize(650, 250);
  auto* bar = new QMenuBar(this);
  MSaveFolder = bar->addAction(QString::fromUtf8("Ulož exportní adresář"));
  MSaveFolder->setObjectName(QStringLiteral("MSaveFolder"));
  // The field still holds the folder it was given, so there is nothing to store until the user
  // edits it.
  MSaveFolder->setEnabled(false);
  auto* grid = new QGridLayout(this);
  grid->setMenuBar(bar);
  EdExpPath = new QLineEdit(Q(folder), this);
  EdExpPath->setObjectName(QStringLiteral("EdExpPath"));
  EdFileName = new QLineEdit(Q(file_name), this);
  EdFileName->setObjectName(QStringLiteral("EdFileName"));
  grid->addWidget(new QLabel(QString::fromUtf8("Exportní adresář :"), this), 0, 0);
  grid->addWidget(EdExpPath, 0, 1);
  grid->addWidget(new QLabel(QString::fromUtf8("Exportní soubor :"), this), 1, 0);
  grid->addWidget(EdFileName, 1, 1);
  auto* buttons = new QHBoxLayout();
  BExport = new QPushButton(QString::fromUtf8("Exportovat"), this);
  BExport->setObjectName(QStringLiteral("BExport"));
  BClose = new QPushButton(QString::fromUtf8("Zavřít"), this);
  BClose->setObjectName(QStringLiteral("BClose"));
  buttons->addStretch();
  buttons->addWidget(BExport);
  buttons->addWidget(BClose);
  grid->addLayout(buttons, 2, 0, 1, 2);
  BExport->setDefault(true);

  // textEdited reports only the user's typing; a setText from code would leave the menu action as
  // it is.
  connect(EdExpPath, &QLineEdit::textEdited, this, [this] { MSaveFolder->setEnabled(true); });
  connect(MSaveFolder, &QAction::triggered, this, [this] {
    // A failed save leaves the action enabled, so the user can try again without touching the
    // field.
    if (SaveEmployeeExportFolder(S(EdExpPath->text()))) MSaveFolder->setEnabled(false);
  });
  connect(BExport, &QPushButton::clicked, this, [this] {
    // The folder is taken here and the file name in done(), which accept() reaches with the result
    // Accepted.
    export_wanted_ = true;
    export_folder_ = S(EdExpPath->text());
    accept();
  });
  connect(BClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Calls the base done() directly, so cancelling skips the checks of the override and works with
// empty fields too.
void TExportFormTollerwickDbCSV::reject() {
  export_wanted_ = false;
  QDialog::done(QDialog::Rejected);
}

// Returning without the base call keeps the dialog open for correction. The flag stays true after
// such a refusal, and the next "Exportovat" takes the folder anew.
void TExportFormTollerwickDbCSV::done(int result) {
  if (export_wanted_ && result == QDialog::Accepted) {
    file_name_ = S(EdFileName->text());
    if (file_name_.empty()) {
      core::ShowInfoBox("Chyba, není vyplněn název souboru !", 'W');
      return;
    }
    // The length counts bytes of the trimmed text: "/a" has 2 and is refused, "/ab" has 3 and
    // passes.
    if (export_folder_.size() < 3) {
      core::ShowInfoBox("Chyba, není vyplněn adresář pro export.", 'W');
      return;
    }
  }
  QDialog::done(result);
}

namespace {
// The parameter record has no place for this folder, so it is kept with the
// program's settings of the company, shared by its users like the record.
constexpr const char* kExportFolderKey = "Pelmora_ExportTollerwickAdresar";

// Without start parameters the path is empty, which the reader answers with an empty folder and
// the writer with its error message.
std::string ExportFolderSettingsFile() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  return start ? start->GetGlobalWinDir() + mainwindow::kMainTabFileName : std::string();
}
std::string ExportFolderSection() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  return mainwindow::MainTabSection(start ? start->GetCompanyNumber() : 0);
}
}  // namespace

// A failed load is not reported here, as the stored folder is only a proposal for the dialog.
std::string StoredEmployeeExportFolder() {
  const std::string path = ExportFolderSettingsFile();
  if (path.empty()) return {};
  core::IniFile ini;
  (void)ini.Load(core::IniFile::LocateWithFallback(platform::resolve_path_case(path)));
  return core::TrimSpaces(ini.ReadString(ExportFolderSection(), kExportFolderKey));
}

bool SaveEmployeeExportFolder(const std::string& folder) {
  const std::string path = ExportFolderSettingsFile();
  const std::string section = ExportFolderSection();
  // The empty path is tested first, so no update is tried without a file; both cases end in the
  // same message.
  if (path.empty() ||
      !tableview::UpdateSharedIni(platform::resolve_path_case(path), [&](core::IniFile& ini) {
        ini.WriteString(section, kExportFolderKey, core::TrimSpaces(folder));
      })) {
    core::ShowInfoBox("Chyba zápisu dat.", 'W');
    return false;
  }
  return true;
}

ui::TInfotextForm* EmployeeExportProtocolWindow() {
  struct TSlot {
    QPointer<ui::TInfotextForm> value;
  };
  // A reference into the context's slot, so the assignment below is what later calls find. The
  // QPointer turns null when the window is destroyed, and the next call then makes a new one.
  QPointer<ui::TInfotextForm>& window = pel::base::CurrentAppContext().LayerState<TSlot>().value;
  if (window.isNull()) {
    window = new ui::TInfotextForm();
    window->setObjectName(QStringLiteral("EmployeeExportProtocol"));
    window->setWindowTitle(QString::fromUtf8("Výpis :"));
    window->KeepTextOnClose();
    // The window has no parent that would delete it, so it is released when the application quits.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), &QObject::deleteLater);
  }
  return window.data();
}

namespace {
// Adds a slash only where one is missing: "/data/exp" becomes "/data/exp/", and "/data/exp/"
// stays. An empty folder stays empty, since a lone "/" would name the root.
std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}
}  // namespace

bool ExportEmployeesCsv(tableview::TExtTableIndexFilter* data, const std::vector<std::int32_t>& employee_ids) {
  params::TParam& company = params::CompanyParams();
  const std::string text = StoredEmployeeExportFolder();
  // The proposed name depends on the company, the period and the number of employees passed in, so
  // it is built for each export.
  const std::string proposed = ProposedEmployeeCsvName(company.CompanyIdNumber(), company.GetYear(),
                                                      company.GetMonth(), static_cast<int>(employee_ids.size()));
  TExportFormTollerwickDbCSV dialog(WithSeparator(core::TrimSpaces(text)), proposed);
  (void)dialog.exec();
  // Leaving here on a cancel keeps the text of the previous export in the protocol window.
  if (!dialog.ExportWanted()) return false;

  ui::TInfotextForm* window = EmployeeExportProtocolWindow();
  // The window is shared by all exports of this context, so the lines of the previous one are
  // removed first.
  window->Clear();
  window->show();
  window->raise();
  core::TExtInfotext protocol;
  protocol.AddLine("Export do CSV zahájen.", core::kLineHeading);
  bool written = false;
  const std::string folder = dialog.ExportFolder();
  if (folder.empty()) {
    protocol.AddLine("Export do CSV neproveden, není zadán adresář pro export.", core::kLineErrorEmphasised);
  } else {
    const std::string target = WithSeparator(folder);
    std::error_code ec;
    // With the error code is_directory does not throw; a failed query counts as "not a directory"
    // and leads to the attempt to create the folder.
    if (std::filesystem::is_directory(target, ec) || platform::create_data_folders(target)) {
      written = WriteEmployeeCsv(data != nullptr ? data->EOLKmen.get() : nullptr, target, dialog.FileName(),
                                 employee_ids, protocol);
    } else {
      protocol.AddLine("Export  CSV neproveden, nelze založit adresář pro export.(" + target + ")",
                       core::kLineErrorEmphasised);
    }
  }
  // The lines reach the window only after the writer has returned, whether the export succeeded or
  // not.
  for (const core::TDisplayLine& line : protocol.DisplayLines()) window->AppendStyled(line.text, line.style);
  return written;
}

}  // namespace pel::codelists
