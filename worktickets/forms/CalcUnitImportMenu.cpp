/*
 * Offers an import action that replaces the rows of the calculation-unit screen with those of a
 * chosen text file. ImportFile asks for consent, finds a start folder, takes the path from
 * FChooseFile or the dialog, and has the import engine fill a temporary grid that is handed to the
 * screen. Protocol collects the messages of both steps and is shown at the end.
 * RegisterCalcUnitImportMenu makes the menu available to the grid frame factory by name.
 */
#include "worktickets/forms/CalcUnitImportMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>

#include <filesystem>

#include "core/app/message_box.h"
#include "payrolldata/textimport/TextImport.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/forms/GridFrameFactory.h"
#include "worktickets/forms/TariffScreens.h"

namespace pel::worktickets::forms {

namespace {

constexpr const char* kProposedFile = "Zakazky.TXT";

bool IsFolder(const std::string& folder) {
  // With the error code, a folder that cannot be reached counts as none instead of throwing, and
  // the next candidate is tried.
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

}  // namespace

TImporttMenu5::TImporttMenu5(QWidget* parent, THKJKovraRoluj* screen, std::string table_folder)
    : QMenu(QString::fromUtf8("Import"), parent), screen_(screen), table_folder_(std::move(table_folder)) {
  setObjectName("TImporttMenu5");
  ImportAction = addAction(QString::fromUtf8("Import kalkulačních jednic(zakázek)"));
  ImportAction->setObjectName("ImportCalcUnitsAction");
  connect(ImportAction, &QAction::triggered, this, [this] { (void)ImportFile(); });
}

bool TImporttMenu5::ImportFile() {
  if (screen_ == nullptr) return false;
  if (platform::ask("Import ze souboru kalkulačních jednic(zakázek).",
                    "Předchozí položky budou vymazány, chcete pokračovat ?", 'Q', platform::Buttons::YesNo,
                    platform::Answer::Yes) != platform::Answer::Yes)
    return false;
  const std::string folder = IsFolder(Folder)          ? Folder
                             : IsFolder(table_folder_) ? table_folder_
                                                       : QCoreApplication::applicationDirPath().toStdString();
  std::string path;
  if (FChooseFile) {
    path = FChooseFile(folder, kProposedFile);
  } else {
    const QString start = QString::fromStdString((std::filesystem::path(folder) / kProposedFile).string());
    path = QFileDialog::getOpenFileName(this, QString(), start, QString::fromUtf8("*.TXT;;*.*")).toStdString();
  }
  if (path.empty()) return false;
  // Remembered before the file is read, so a failed import also moves the next start folder; a
  // cancelled choice leaves it alone.
  Folder = std::filesystem::path(path).parent_path().string();
  Protocol.AddLine("Zahájeno načtítání", core::kLineHeading);
  Protocol.AddLine(std::string(30, '*'), core::kLinePlain);
  Protocol.AddLine("Soubor : " + std::filesystem::path(path).filename().string(), core::kLinePlain);
  payrolldata::textimport::TImportGrid grid;
  const bool read = payrolldata::textimport::ImportCostingUnitsFile(path, grid, Protocol);
  // The screen is touched only after a successful read, so a file that cannot be read leaves the
  // previous rows in place. The protocol is shown in both cases.
  if (read) screen_->ImportRows(grid, Protocol, 0);
  (void)core::ProtocolViewer().ShowProtocol(Protocol, core::TProtocolWindowSettings{});
  return read;
}

void RegisterCalcUnitImportMenu() {
  tableview::TGridFrameFactory::Instance().Register("TImporttMenu5", [](const tableview::TFrameRequest& r) -> QWidget* {
    THKJKovraRoluj* s = CalcUnitScreen();
    // The menu needs the screen it fills and a form as its Qt parent, which then owns it. Missing
    // start parameters are tolerated: the table folder stays empty and ImportFile passes over it.
    if (s == nullptr || r.form == nullptr) return nullptr;
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    return new TImporttMenu5(r.form, s, start != nullptr ? start->GetGrossWageTabDir() : std::string());
  });
}

}  // namespace pel::worktickets::forms
