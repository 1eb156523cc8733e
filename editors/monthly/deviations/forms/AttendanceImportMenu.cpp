#include "editors/monthly/deviations/forms/AttendanceImportMenu.h"

#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/app/message_box.h"
#include "core/protocol/ExtInfotext.h"
#include "editors/monthly/deviations/forms/U_MonthlyDeviations.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"

namespace pel::editors::deviations {

std::string AttendanceFileNameFor(int day, int month, int year) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d%02d%02d.TXT", day % 100, month % 100, year % 100);
  return name;
}

TAttendanceImportMenu::TAttendanceImportMenu(tableview::THrprik* form, TMespOdoklKovraRoluj* screen)
    : QMenu(QString::fromUtf8("Import docházky"), form), form_(form), screen_(screen) {
  setObjectName("TImporttMenu");
  ImportAction = addAction(QString::fromUtf8("Import docházky"));
  ImportAction->setObjectName("ImportAttendanceAction");
  connect(ImportAction, &QAction::triggered, this, [this] { (void)ImportAttendanceFile(); });
}

bool TAttendanceImportMenu::ImportAttendanceFile() {
  if (!form_ || !screen_) return false;
  Protocol.clear();
  if (!form_->IsTableEmpty() &&
      core::AskYesNoInfo("Nepřihrané odchylky budou před importem vymazány, chcete pokračovat ?") !=
          platform::Answer::Yes)
    return false;
  const QDate today = QDate::currentDate();
  const std::string proposed = AttendanceFileNameFor(today.day(), today.month(), today.year());
  std::string path;
  if (FChooseFile) {
    path = FChooseFile(Folder, proposed);
  } else {
    const QString start = QString::fromStdString((std::filesystem::path(Folder) / proposed).string());
    path = QFileDialog::getOpenFileName(this, QString::fromUtf8("Import odchylek ze souboru docházky."), start,
                                        QString::fromUtf8("*.TXT;;*.DBF;;*.*"))
               .toStdString();
  }
  if (path.empty()) return false;
  Folder = std::filesystem::path(path).parent_path().string();
  Protocol.push_back({"Zahájeno načtítání docházky", false, true});
  Protocol.push_back({"******************************", false, false});
  const QFileInfo info(QString::fromStdString(path));
  if (info.exists())
    Protocol.push_back({"Soubor : " + info.fileName().toStdString() + " (z " +
                            info.lastModified().toString("dd.MM.yyyy hh:mm").toStdString() + ")",
                        false, false});
  TImportGrid grid;
  bool imported = false;
  if (ReadAttendanceImportFile(path, grid, Protocol,
                               [this](std::string_view code) { return screen_->ConvertImportedCode(code); }))
    imported = screen_->ImportDeviations(std::move(grid), Protocol);
  auto protocol = std::make_unique<core::TExtInfotext>();
  for (const TImportLine& l : Protocol)
    protocol->AddLine(l.text, l.error ? (l.bold ? core::kLineErrorEmphasised : core::kLineError)
                              : l.blue ? (l.bold ? core::kLineInfoEmphasised : core::kLineInfo)
                              : l.bold ? core::kLineHeading
                                       : core::kLinePlain);
  (void)core::ProtocolViewer().ShowProtocol(*protocol, core::TProtocolWindowSettings{});
  return imported;
}

void RegisterAttendanceImportMenu() {
  tableview::TGridFrameFactory::Instance().Register("TImporttMenu", [](const tableview::TFrameRequest& r) -> QWidget* {
    // Only the monthly deviations screen takes attendance rows.
    TMespOdoklKovraRoluj* s = MonthlyDeviationsScreen();
    if (s == nullptr || r.form == nullptr) return nullptr;
    return new TAttendanceImportMenu(r.form, s);
  });
}

}  // namespace pel::editors::deviations
