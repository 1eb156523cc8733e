/*
 * Drives a menu action that reads a chosen file into a grid of strings and puts its rows into a
 * table screen, collecting protocol lines on the way. ImportFile makes the checks, settles the
 * path, then runs the setup's read and import hooks in that order over one shared list of lines,
 * which it shows at the end. ImportCompletedRows can serve as the body of such an import hook: it
 * has the rows completed first and hands them to PutImportedRows only when that succeeds, so a
 * refused file does not touch the screen.
 */
#include "editors/monthly/deviations/forms/AttendanceImportMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/app/message_box.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"
#include "ui/grid/KovraGrid.h"

namespace pel::editors::deviations {

std::string AttendanceFileNameFor(int day, int month, int year) {
  char name[16];
  // The remainders cut the fields to two digits: 5, 3, 2024 gives "050324.TXT".
  std::snprintf(name, sizeof name, "%02d%02d%02d.TXT", day % 100, month % 100, year % 100);
  return name;
}

namespace {
std::string PeriodFileName(const char* prefix, int month, int year) {
  char name[16];
  // At most two characters of the prefix are taken, so "SR", 3, 2024 gives "SR032024.TXT", which
  // with its terminator fits the 16 bytes.
  std::snprintf(name, sizeof name, "%.2s%02d%04d.TXT", prefix, month % 100, year % 10000);
  return name;
}
}  // namespace

std::string DeductionFileNameFor(int month, int year) { return PeriodFileName("SR", month, year); }
std::string WageItemFileNameFor(int month, int year) { return PeriodFileName("MZ", month, year); }

// The base class takes the caption before setup is moved from; the body has to read setup_
// instead. The form is the Qt parent and so deletes the menu.
TImportFileMenu::TImportFileMenu(tableview::THrprik* form, TImportFileMenuSetup setup)
    : QMenu(QString::fromUtf8(setup.caption), form), form_(form), setup_(std::move(setup)) {
  setObjectName(setup_.object_name);
  ImportAction = addAction(QString::fromUtf8(setup_.caption));
  ImportAction->setObjectName(setup_.action_name);
  connect(ImportAction, &QAction::triggered, this, [this] { (void)ImportFile(); });
}

bool TImportFileMenu::ImportFile() {
  if (!form_ || !setup_.read || !setup_.import) return false;
  // Cleared ahead of the refusals below, so a refused or cancelled import leaves no lines of the
  // previous run.
  Protocol.clear();
  // The computation has taken the month's input as it stood.
  if (FStateOut ? FStateOut() : params::CompanyParams().IsStateOut()) {
    core::ShowWarningBox("Importovat lze len před výpočtem.");
    return false;
  }
  // An empty table is replaced without asking; otherwise any answer but Yes ends the import.
  if (!form_->IsTableEmpty() && core::AskYesNoInfo(setup_.question) != platform::Answer::Yes) return false;
  const std::string proposed = setup_.proposed ? setup_.proposed() : std::string();
  // The remembered folder while it exists, else the program's.
  std::error_code ec;
  // The error_code overload does not throw on a folder that cannot be queried; it counts as
  // missing.
  const std::string folder = !Folder.empty() && std::filesystem::is_directory(Folder, ec)
                                 ? Folder
                                 : QCoreApplication::applicationDirPath().toStdString();
  std::string path;
  if (FChooseFile) {
    path = FChooseFile(folder, proposed);
  } else {
    const QString start = QString::fromStdString((std::filesystem::path(folder) / proposed).string());
    path = QFileDialog::getOpenFileName(this, QString::fromUtf8(setup_.dialog_caption), start,
                                        QString::fromUtf8(setup_.filter))
               .toStdString();
  }
  if (path.empty()) return false;
  // Remembered before the file is read, so a file that then fails still moves the folder.
  Folder = std::filesystem::path(path).parent_path().string();
  Protocol.push_back({setup_.heading, false, true});
  Protocol.push_back({"******************************", false, false});
  const QFileInfo info(QString::fromStdString(path));
  if (info.exists())
    Protocol.push_back({"Soubor : " + info.fileName().toStdString() + " (z " +
                            info.lastModified().toString("dd.MM.yyyy hh:mm").toStdString() + ")",
                        false, false});
  TImportGrid grid;
  bool imported = false;
  // The import hook takes the grid over and runs only after a successful read; lines added by a
  // failed read are still shown below.
  if (setup_.read(path, grid, Protocol)) imported = setup_.import(std::move(grid), Protocol);
  auto protocol = std::make_unique<core::TExtInfotext>();
  // An error outranks blue, and blue outranks bold: bold alone makes a heading, with either of the
  // others it picks the emphasised style.
  for (const TImportLine& l : Protocol)
    protocol->AddLine(l.text, l.error ? (l.bold ? core::kLineErrorEmphasised : core::kLineError)
                              : l.blue ? (l.bold ? core::kLineInfoEmphasised : core::kLineInfo)
                              : l.bold ? core::kLineHeading
                                       : core::kLinePlain);
  (void)core::ProtocolViewer().ShowProtocol(*protocol, core::TProtocolWindowSettings{});
  return imported;
}

void PutImportedRows(tableview::TKovraRol& screen, const TImportGrid& grid, std::vector<TImportLine>& lines) {
  lines.push_back({"Načítají se data do tabulky formuláře", false, false});
  ui::TKovraGrid source;
  // Row 0 sets the width. With three identifiers a row of five cells loses the last two, and a row
  // of two leaves its third cell unset.
  const int cols = grid.empty() ? 0 : static_cast<int>(grid[0].size());
  source.SetColObjectCount(cols);
  source.SetRowObjectCount(static_cast<int>(grid.size()));
  for (int r = 0; r < static_cast<int>(grid.size()); ++r)
    for (int c = 0; c < cols && c < static_cast<int>(grid[static_cast<std::size_t>(r)].size()); ++c)
      source.SetCells(c, r, grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  screen.AppendRowsFromGrid(&source, false);
  lines.push_back({"Výmaz nadbytečných dat", false, false});
  // Has to follow the append, because the new rows decide which cells are closed.
  screen.ClearNonEditableCells();
}

bool ImportCompletedRows(tableview::TKovraRol& screen, TImportGrid grid, std::vector<TImportLine>& lines,
                         TCompleteImportedRows complete, std::function<bool(int, std::string&)> abbreviation) {
  bool imported = false;
  lines.push_back({"Doplňují se navazující údaje", false, false});
  TImportLookups lookups;
  // Holds the screen by reference, so the lookups must not outlive this call. A number below 1, a
  // missing employee list or an unknown employee answers false and leaves both strings as they
  // were.
  lookups.employee = [&screen](std::int32_t pn, std::string& name, std::string& department) {
    tableview::TExtTableIndexFilter* data = screen.DataObject;
    ::pel::master::Type_Kmen_obj* k =
        pn > 0 && data != nullptr && data->EOLKmen ? data->EOLKmen->FindByPersonalNumber(pn) : nullptr;
    if (k == nullptr) return false;
    name = core::TrimSpaces(k->ItemText("Jmeno"));
    department = core::TrimSpaces(k->ItemText("Y1b"));
    return true;
  };
  lookups.abbreviation = std::move(abbreviation);
  if (screen.Form && complete(grid, lookups, lines)) {
    PutImportedRows(screen, grid, lines);
    imported = true;
  }
  // Added after a refusal too; only the return value tells whether rows were put in place.
  lines.push_back({"Import ukončen", false, true, true});
  return imported;
}

}  // namespace pel::editors::deviations
