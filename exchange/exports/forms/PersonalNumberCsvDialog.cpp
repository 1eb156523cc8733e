/*
 * Shows a window with an input and an output path and starts the conversion that adds personal
 * numbers. The opener makes sure of the company parameters, creates the window, loads the last
 * paths into it and runs it modally. Paths are kept in a shared settings file, in a section chosen
 * by company number, and are stored again when the window is destroyed. The conversion itself and
 * the reporting of its result lie outside the window, which only checks the names and then closes.
 */
#include "exchange/exports/forms/PersonalNumberCsvDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>
#include <system_error>

#include "base/app/AppContext.h"
#include "core/app/message_box.h"
#include "core/ini/ini_file.h"
#include "core/inform/window_metrics.h"
#include "core/text/S_STR.h"
#include "exchange/exports/CsvPersonalNumbers.h"
#include "mainwindow/engine/MainTabSettings.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/engine/GridSettings.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/viewers/FileInfo.h"

namespace pel::exchange::exports {

namespace fs = std::filesystem;

namespace {

QString cSVImportQ(const char* utf8) { return QString::fromUtf8(utf8); }
std::string CSVImportS(const QString& text) { return text.toStdString(); }

constexpr const char* kKeyIn = "CSVImportCSVImportPathIn";
constexpr const char* kKeyOut = "CSVImportCSVImportPathOut";
constexpr const char* kFilter = "csv  soubory (*.csv *.CSV);;Všechny soubory (*)";
constexpr const char* kNote =
    "Poznámka :\nPracuje se s CSV souborem, který má položky oddělené \nstředníkem bez textových oddělovačů.\n\n"
    "První řádek se nedoplňuje, slouží jako nadpis sloupce,\n\nDoplňují se pouze zaměstnanci ve stavu. \n\n"
    "Pokud je víc pracovních poměrů zaměstnance,\nnebo je ve firmě shoda jména a příjmení,\n"
    "pak uvedeno víc osobních čísel oddělených *.";

}  // namespace

std::string CsvToolSettingsFile() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // An empty path means there is no settings file: loading then leaves the defaults in place and
  // saving does nothing.
  if (start == nullptr) return {};
  const std::string path = start->GetGlobalWinDir() + mainwindow::kMainTabFileName;
  std::error_code ec;
  // On first use the file is seeded from the program's copy. The error_code overloads do not
  // throw, so if copying fails the path is returned all the same, and the file may not exist.
  if (!fs::exists(path, ec)) {
    const std::string program_copy = start->GetPayrollWinDir() + mainwindow::kMainTabFileName;
    if (fs::exists(program_copy, ec)) fs::copy_file(program_copy, path, ec);
  }
  return path;
}

std::string CsvToolSettingsSection() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // Without start parameters the section of company number 0 is used.
  return mainwindow::MainTabSection(start != nullptr ? start->GetCompanyNumber() : 0);
}

TFormCSVImport::TFormCSVImport(QWidget* parent) : QDialog(parent) {
  setObjectName("FormCSVImport");
  setWindowTitle(cSVImportQ("Přidání osobního čísla  do csv souboru podle jména a příjmení"));
  auto* outer = new QVBoxLayout(this);
  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName("MainMenu");
  QAction* close_action = MainMenu->addAction(cSVImportQ("Zavřít "));
  close_action->setObjectName("MZavrit");
  QMenu* help = MainMenu->addMenu(cSVImportQ("Nápověda"));
  help->setObjectName("MNapoveda");
  QAction* contents = help->addAction(cSVImportQ("&Obsah"));
  contents->setObjectName("MObsah");
  QAction* version = help->addAction(cSVImportQ("&Verze   "));
  version->setObjectName("MVerze");
  outer->setMenuBar(MainMenu);

  auto* grid = new QGridLayout;
  // edit and button are references to the window's members, which must be set here before the
  // connections below use them. The buddy links the label to its edit.
  const auto row = [&](int r, const char* caption, const char* edit_name, const char* button_name, QLineEdit*& edit,
                       QToolButton*& button) {
    auto* label = new QLabel(cSVImportQ(caption), this);
    edit = new QLineEdit(this);
    edit->setObjectName(edit_name);
    label->setBuddy(edit);
    button = new QToolButton(this);
    button->setObjectName(button_name);
    button->setText("...");
    grid->addWidget(label, r, 0);
    grid->addWidget(edit, r, 1);
    grid->addWidget(button, r, 2);
  };
  row(0, "Vstupní CSV soubor :", "DEditIn", "BtIn", DEditIn, BtIn);
  row(1, "Výstupní CSV soubor :", "DEditOut", "BtOut", DEditOut, BtOut);
  outer->addLayout(grid);
  BtRefresh = new QPushButton(cSVImportQ("Převést a doplnit"), this);
  BtRefresh->setObjectName("BtRefresh");
  outer->addWidget(BtRefresh);
  LbNote = new QLabel(cSVImportQ(kNote), this);
  LbNote->setObjectName("LbNote");
  outer->addWidget(LbNote);

  connect(close_action, &QAction::triggered, this, &QDialog::reject);
  connect(contents, &QAction::triggered, this, [] { base::CurrentAppContext().ShowHelp(50000); });
  connect(version, &QAction::triggered, this,
          [this] { ::ui::ShowVersionDialogWithText(this, CSVImportS(windowTitle())); });
  // The lambda captures the window and reads DEditIn at the click, so Browse starts from the path
  // entered at that moment.
  connect(BtIn, &QToolButton::clicked, this, [this] { Browse(DEditIn, false); });
  connect(BtOut, &QToolButton::clicked, this, [this] { Browse(DEditOut, true); });
  connect(BtRefresh, &QPushButton::clicked, this, [this] { (void)BtRefreshClick(); });
}

// Saving here covers every way of closing, after a conversion or without one. The edits are still
// alive, since child widgets are deleted later, by the base class. Exceptions stop here because
// one leaving a destructor would end the program.
TFormCSVImport::~TFormCSVImport() {
  try {
    SaveSettings();
  } catch (const std::exception&) {
  }
}

void TFormCSVImport::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
}

void TFormCSVImport::Browse(QLineEdit* edit, bool save) {
  // The save dialog accepts a name that does not exist yet, which the output needs, while the open
  // dialog wants an existing file.
  const QString chosen = save ? QFileDialog::getSaveFileName(this, QString(), edit->text(), cSVImportQ(kFilter))
                              : QFileDialog::getOpenFileName(this, QString(), edit->text(), cSVImportQ(kFilter));
  // A cancelled dialog returns an empty string, and the path already entered then stays.
  if (!chosen.isEmpty()) edit->setText(chosen);
}

void TFormCSVImport::LoadSettings() {
  const std::string path = CsvToolSettingsFile();
  core::IniFile ini;
  // If nothing is loaded, ini stays empty and both edits get the empty default.
  if (!path.empty()) (void)ini.Load(core::IniFile::LocateWithFallback(path));
  DEditIn->setText(QString::fromStdString(ini.ReadString(CsvToolSettingsSection(), kKeyIn, "")));
  DEditOut->setText(QString::fromStdString(ini.ReadString(CsvToolSettingsSection(), kKeyOut, "")));
}

void TFormCSVImport::SaveSettings() const {
  const std::string path = CsvToolSettingsFile();
  if (path.empty()) return;
  const std::string section = CsvToolSettingsSection();
  // The texts are stored as they stand in the edits. The trimming done for a conversion works on
  // copies and does not reach the settings.
  const std::string in = CSVImportS(DEditIn->text()), out = CSVImportS(DEditOut->text());
  (void)tableview::UpdateSharedIni(path, [&](core::IniFile& ini) {
    // Only these two keys are set inside the update, so it carries no other values from this
    // window into the shared file.
    ini.WriteString(section, kKeyIn, in);
    ini.WriteString(section, kKeyOut, out);
  });
}

bool TFormCSVImport::BtRefreshClick() {
  // Local copies, because PrepareCsvCompletion trims both in place and the conversion must get the
  // trimmed names.
  std::string in = CSVImportS(DEditIn->text()), out = CSVImportS(DEditOut->text());
  const std::string refusal = PrepareCsvCompletion(in, out);
  if (!refusal.empty()) {
    (void)core::ShowInfoBox(refusal, 'W');
    // The window stays open after a refusal, so the paths can be corrected and tried again.
    return false;
  }
  // Hidden before the conversion, which brings up the protocol and any error message itself. The
  // window then closes whatever the result, and true says only that the conversion was run, not
  // that it succeeded.
  hide();
  (void)CompletePersonalNumbers(in, out);
  accept();
  return true;
}

void OpenCsvPersonalNumberTool(const std::string&, int) {
  // Taken before CompanyParams() is called, as afterwards it would no longer show whether the
  // parameters had been there already.
  const bool had_params = params::CompanyParamsOrNull() != nullptr;
  try {
    (void)params::CompanyParams();
    TFormCSVImport dialog;
    // Needed before the window goes away: the destructor writes whatever the edits hold, so
    // without this call empty texts would replace the stored paths.
    dialog.LoadSettings();
    (void)dialog.exec();
  } catch (const std::exception&) {
  }
  // The dialog ended with the block above, so its settings are saved before the parameters are
  // cleared.
  if (!had_params) params::ResetCompanyParams();
}

void RegisterCsvPersonalNumberTableForm() {
  tableview::RegisterTableFormOpener(186, [](const tableview::TTableFormCall& call) {
    // The table code and the number are passed along, but the tool reads neither of them.
    OpenCsvPersonalNumberTool(call.table_code, call.has_extra ? call.extra : 3);
    return false;
  });
}

}  // namespace pel::exchange::exports
