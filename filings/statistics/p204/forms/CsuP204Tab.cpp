/*
 * Opens the P2-04 dialog and runs its actions on one statement file. The table dispatcher's opener
 * calls ShowP204Dialog, which makes the file if it is missing and shows the dialog, and then frees
 * the company parameters however the call ended. The dialog holds the path and the month but no
 * figures, so edit, print, export and reload all work from the file on disk. The save path, the
 * date, the employees, the edit form and the print can each be replaced through TP204FormOpeners
 * in the application context; an unset entry falls back on the module's own code.
 */
#include "filings/statistics/p204/forms/CsuP204Tab.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>
#include <system_error>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "filings/statistics/p204/forms/F_CsuP204.h"
#include "filings/statistics/p204/forms/P204Print.h"
#include "mainwindow/engine/HelpFile.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/rights_file.h"
#include "core/inform/window_metrics.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "ui/app/button_column.h"

namespace pel::filings::statistics::p204 {

namespace {

// Stored as the dialog's helpContext property, while the help menu item opens the other number.
constexpr int kDialogHelpContext = 50000;
constexpr int kMenuHelpContext = 60230;

// The lookup fills both a text and a number; only the text is used here, passed through
// TrimSpaces.
std::string Param(const char* key) {
  std::string text;
  double value = 0;
  (void)params::CompanyParams().GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

// With nobody logged in, a rights word of 0 is tested instead of reading through a null user.
bool UserMayEdit() {
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  return params::HasRightBit(user != nullptr ? user->Rights() : std::int16_t{0}, kEditRightBit, false);
}

}  // namespace

namespace {

// Gives nullopt on cancel and also when the dialog is accepted with nothing selected. The default
// suffix completes a name typed without an extension, so "report" comes back as "report.XML".
std::optional<std::string> AskSaveInFileDialog(QWidget* owner, const std::string& folder, const std::string& name) {
  QFileDialog dialog(owner, QString(), QString::fromStdString(folder), QStringLiteral("XML (*.XML *.xml)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("XML"));
  dialog.selectFile(QString::fromStdString(name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace

// An openers struct whose employees entry is unset counts the same as no struct at all, so the
// result can be called without a test.
TP204EmployeeSource P204EmployeesOf(const base::AppContext& context) {
  if (const auto* openers = context.FindLayerOpeners<TP204FormOpeners>(); openers != nullptr && openers->employees)
    return openers->employees;
  return [](int month) { return CompanyP204Employees(month); };
}

TCsuP204Dial::TCsuP204Dial(QWidget* owner, std::string statement_path, int processed_month)
    : QDialog(owner), path_(std::move(statement_path)), month_(processed_month) {
  setObjectName("CsuP204Dial");
  setWindowTitle(QString::fromUtf8(kDialogCaption));
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QAction* close = menu->addAction(QString::fromUtf8("Zavřít"));
  close->setObjectName("menuZavrit");
  connect(close, &QAction::triggered, this, &QDialog::reject);
  QAction* help = menu->addAction(QString::fromUtf8("Nápověda"));
  help->setObjectName("menuNapoveda");
  connect(help, &QAction::triggered, this, [this] {
    context_.ShowHelp(kMenuHelpContext);
  });
  layout->setMenuBar(menu);

  auto* group = new QGroupBox(QString::fromUtf8("   Statistický výkaz Práce-2-04"), this);
  group->setObjectName("GroupBox1");
  auto* buttons = new QVBoxLayout(group);
  ui::AddButtonColumn<TCsuP204Dial>(this, group, buttons,
                                    {{"BtEditace", "Editace", &TCsuP204Dial::BtEditaceClick},
                                     {"BtExport", "Export", &TCsuP204Dial::BtExportClick},
                                     {"BtTisk", "Tisk", &TCsuP204Dial::BtTiskClick}});
  bevel_ = new QFrame(group);
  bevel_->setObjectName("Bevel1");
  bevel_->setFrameShape(QFrame::HLine);
  buttons->addWidget(bevel_);
  reload_ = new QPushButton(QString::fromUtf8("Znovunačíst vypočtená (původní) data"), group);
  reload_->setObjectName("BtZnovuNacist");
  // Push buttons in a QDialog are auto-default, so Enter could press a focused one. Here that
  // would replace edited figures by computed ones.
  reload_->setAutoDefault(false);
  connect(reload_, &QPushButton::clicked, this, &TCsuP204Dial::BtZnovuNacistClick);
  buttons->addWidget(reload_);
  layout->addWidget(group);
  // Has to follow the creation of both bevel_ and reload_, since it uses them without a null test.
  UpdateReloadButton();
}

void TCsuP204Dial::UpdateReloadButton() {
  // With an error_code, a failed check does not throw but gives false, and the button is then
  // hidden as for a missing file.
  std::error_code ec;
  const bool exists = std::filesystem::exists(path_, ec);
  reload_->setVisible(exists);
  bevel_->setVisible(exists);
}

// The edit form works on the file itself and hands nothing back, so afterwards only the reload
// button needs bringing into line with the disk.
void TCsuP204Dial::BtEditaceClick() {
  if (const auto* openers = context_.FindLayerOpeners<TP204FormOpeners>(); openers != nullptr && openers->edit) {
    openers->edit(this, path_);
  } else {
    TF_Aktualizace_CsuP204 form(this, path_, UserMayEdit());
    (void)form.exec();
  }
  UpdateReloadButton();
}

// Asks for the target first and reads the statement after that, so a cancelled dialog costs no
// file access. On 5 April 2024 the proposed name is P204_20240405.XML.
void TCsuP204Dial::BtExportClick() {
  const auto* openers = context_.FindLayerOpeners<TP204FormOpeners>();
  const std::string name =
      P204ExportFileName(openers != nullptr && openers->today ? openers->today() : core::TodayDate());
  std::optional<std::string> chosen;
  // Covers the lookup of the export folder as well as the dialog; an exception from either ends in
  // the same warning and nothing is exported.
  try {
    const std::string folder = base::StartParams().GetCompanyExportDir();
    chosen = openers != nullptr && openers->ask_save_file ? openers->ask_save_file(this, folder, name)
                                                          : AskSaveInFileDialog(this, folder, name);
  } catch (const std::exception& e) {
    core::ShowWarningBox("Chyba ukládací dialog " + std::string(e.what()));
    return;
  }
  // An empty path from a replaced save dialog is treated as a cancel.
  if (!chosen || chosen->empty()) return;
  // A statement that cannot be read would give no file without a word.
  worktickets::TCsuP204 check;
  if (check.Load(path_) != worktickets::kP204Read) {
    platform::show_message("Chyba", kLoadFailed + path_, 'E');
    return;
  }
  // Identity and year come from the company parameters, not from the statement, so these must
  // still be loaded while the dialog is open.
  worktickets::TP204Company company;
  company.Ico = Param("P002");
  company.Year = params::CompanyParams().GetYear();
  worktickets::TCsuP204 record;
  (void)record.ExportXml(path_, *chosen, company);  // its own failures are told by it
}

void TCsuP204Dial::BtTiskClick() {
  if (const auto* openers = context_.FindLayerOpeners<TP204FormOpeners>(); openers != nullptr && openers->print)
    openers->print(path_);
  else
    (void)PrintP204Worksheet(path_);
}

// Overwrites what was saved from the edit form, using the month given to the constructor. The
// button's visibility is then taken from the disk, not from the call's result.
void TCsuP204Dial::BtZnovuNacistClick() {
  try {
    (void)ReloadP204File(path_, month_, P204EmployeesOf(context_));
  } catch (const std::exception&) {
  }
  UpdateReloadButton();
}

void TCsuP204Dial::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool ShowP204Dialog() {
  // Must come before GetMonth below, which needs the parameters to exist.
  if (params::CompanyParamsOrNull() == nullptr) (void)params::SetCompanyParams(params::TParam::Create());
  const std::string path = base::StartParams().GetStatisticsP204FilePath();
  const int month = params::CompanyParams().GetMonth();
  // The file is made before any window appears; on failure the function returns without showing
  // the dialog.
  if (!EnsureP204File(path, month, P204EmployeesOf(base::CurrentAppContext()))) return false;
  mainwindow::ApplicationHelpFile() = mainwindow::CompanyHelpFile();
  TCsuP204Dial dialog(QApplication::activeWindow(), path, month);
  dialog.setProperty("helpContext", kDialogHelpContext);
  (void)dialog.exec();
  return true;
}

// The constant false is what the dispatcher's opener returns, so the result of ShowP204Dialog
// never reaches the dispatcher.
bool FreeP204Params() {
  params::ResetCompanyParams();
  return false;
}

void RegisterP204Dialog() {
  tableview::RegisterTableFormOpener(kP204DialogForm, [](const tableview::TTableFormCall&) {
    // Frees the parameters on both ways out: after a normal return below, and here before an
    // exception travels on to the dispatcher.
    try {
      (void)ShowP204Dialog();
    } catch (...) {
      (void)FreeP204Params();
      throw;
    }
    return FreeP204Params();
  });
}

void TCsuP204Dial::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
}

}  // namespace pel::filings::statistics::p204
