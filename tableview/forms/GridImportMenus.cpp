/*
 * Lets a user pick a text file and pours its lines into the edit form's grid. A menu action runs
 * the whole import in one pass: choose the file, read and decode it, pass the lines to the form
 * method that fits the menu's kind, then show the protocol. The three kinds share this path and
 * differ in the file dialog, in how a read failure is reported and in the form method called.
 * Builders registered with the frame factory create the menus by name when a form asks for them.
 */
#include "tableview/forms/GridImportMenus.h"

#include <QAction>
#include <QFileDialog>

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "core/app/message_box.h"
#include "core/protocol/ExtInfotext.h"
#include "payrolldata/textimport/TextImport.h"
#include "params/company/TParam.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

constexpr const char* kDefaultFile = "Dat.csv";

// The file's lines without their line ends, the text read as its
// byte-order mark says (UTF-16, UTF-8, else Windows-1250); false, with the
// system's error number, when it cannot be opened or read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines, int& error) {
  // Cleared first so that the number reported after a failure is not left over from an earlier
  // call.
  errno = 0;
  // Binary mode keeps the bytes as they are, which the decoding by byte-order mark depends on;
  // text mode could alter line ends inside UTF-16 data.
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  if (!in) {
    error = errno;
    return false;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    error = errno;
    return false;
  }
  lines = payrolldata::textimport::SplitTextLines(payrolldata::textimport::DecodeImportText(bytes));
  return true;
}

// The remembered folder while it exists, else the program's.
std::string StartFolder(const std::string& remembered) {
  // With the error code argument, a folder that cannot be reached counts as missing instead of
  // throwing, and the program's folder is used.
  std::error_code ec;
  if (!remembered.empty() && std::filesystem::is_directory(remembered, ec)) return remembered;
  return QCoreApplication::applicationDirPath().toStdString();
}

}  // namespace

// The form is the menu's Qt parent and so deletes it; the builders below can therefore hand out a
// plain pointer.
TGridImportMenu::TGridImportMenu(THrprik* form, Kind kind, const std::string& actionText, std::string startText,
                                 std::string mainIdent)
    : QMenu(QString::fromUtf8("Import"), form),
      form_(form),
      kind_(kind),
      start_text_(std::move(startText)),
      main_ident_(std::move(mainIdent)) {
  ImportAction = addAction(QString::fromStdString(actionText));
  ImportAction->setObjectName("ImportAction");
  connect(ImportAction, &QAction::triggered, this, [this] { (void)RunImport(); });
}

namespace {

// These two stand in when the menu's own hooks are unset. They are asked during the import, so
// they give the company's state at that moment and not at the time the menu was built.
bool CompanyStateOut() { return params::CompanyParams().IsStateOut(); }
std::string CompanySymbol() { return params::CompanyParams().ItemText("P088"); }

}  // namespace

bool TGridImportMenu::RunImport() {
  if (!form_) return false;
  const bool employee_list = kind_ == Kind::EmployeeList;
  // The job data feed the month's employer report, which the computation
  // has already made.
  if (employee_list && (FStateOut ? FStateOut() : CompanyStateOut())) {
    core::ShowWarningBox("Importovat lze len před výpočtem.");
    return false;
  }
  const std::string folder = StartFolder(Folder);
  // The employee list has no usual file name, so nothing is proposed for it.
  const std::string proposed = employee_list ? std::string() : kDefaultFile;
  std::string path;
  if (FChooseFile) {
    path = FChooseFile(folder, proposed);
  } else if (employee_list) {
    path = QFileDialog::getOpenFileName(this, QString::fromUtf8("Vyber CSV s údaji zaměstnanců"),
                                        QString::fromStdString(folder),
                                        QString::fromUtf8("CSV soubory (*.csv);;Všechny soubory (*.*)"))
               .toStdString();
  } else {
    const QString start = QString::fromStdString((std::filesystem::path(folder) / proposed).string());
    path = QFileDialog::getOpenFileName(this, QString(), start, QString::fromUtf8("*.csv")).toStdString();
  }
  // An empty path means the choice was cancelled; the remembered folder stays as it was.
  if (path.empty()) return false;
  std::error_code ec;
  // The employee list names an existing file, never a folder.
  if (employee_list && !std::filesystem::is_regular_file(path, ec)) return false;
  // Remembered before the file is read, so the next choice starts here even when the reading
  // fails.
  Folder = std::filesystem::path(path).parent_path().string();
  const std::string name = std::filesystem::path(path).filename().string();
  std::vector<std::string> lines;
  int error = 0;
  const bool read = ReadLines(path, lines, error);
  // Only the employee list stops here with a message box. The other kinds go on, so that the
  // failure is written to the protocol and shown there.
  if (!read && employee_list) {
    core::ShowInfoBox("Nelze otevřít soubor. WinErr=" + std::to_string(error), 'E');
    return false;
  }
  // The form's import methods get the owning pointer itself, and it is dereferenced afterwards, so
  // it must still hold a protocol when they return.
  auto protocol = std::make_unique<core::TExtInfotext>();
  protocol->AddLine(start_text_, core::kLineHeading);
  protocol->AddLine(std::string(employee_list ? 60 : 30, '*'), core::kLinePlain);
  protocol->AddLine("Soubor : " + name + (employee_list ? " " : ""), core::kLinePlain);
  if (employee_list) protocol->AddLine("", core::kLinePlain);
  bool done = false;
  if (!read) {
    // A file that cannot be read changes nothing in the grid.
    protocol->AddLine("Soubor nelze přečíst: " + path, core::kLineErrorEmphasised);
  } else {
    // Only the import by identifier uses main_ident_, and only the employee list needs the company
    // symbol.
    switch (kind_) {
      case Kind::Column: done = form_->NactiDataZeStrings(lines, protocol); break;
      case Kind::ByIdentifier: done = form_->ImportByPayeeCode(lines, protocol, main_ident_); break;
      case Kind::EmployeeList:
        done = form_->ImportPortalEmployeeList(lines, FCompanySymbol ? FCompanySymbol() : CompanySymbol(), protocol);
        break;
    }
  }
  (void)core::ProtocolViewer().ShowProtocol(*protocol, core::TProtocolWindowSettings{});
  // The protocol has been shown by now whatever the outcome; false also covers a file that could
  // not be read.
  return done;
}

void RegisterGridImportMenus() {
  auto& f = TGridFrameFactory::Instance();
  // The factory compares names exactly, so the spelling matters: 4 and 9 have a double t, 14 has a
  // single one. UnregisterGridImportMenus must use the same three names.
  f.Register("TImporttMenu4", [](const TFrameRequest& r) -> QWidget* {
    return new TGridImportMenu(r.form, TGridImportMenu::Kind::Column, "Import dat do editačního sloupce",
                               "Zahájeno načtítání údajů do sloupce");
  });
  f.Register("TImportMenu14", [](const TFrameRequest& r) -> QWidget* {
    return new TGridImportMenu(r.form, TGridImportMenu::Kind::ByIdentifier, "Import údajů",
                               "Zahájeno načtítání údajů dle kódu příjemce", "PjKod");
  });
  f.Register("TImporttMenu9", [](const TFrameRequest& r) -> QWidget* {
    return new TGridImportMenu(r.form, TGridImportMenu::Kind::EmployeeList, "Import CSV souboru seznamu zaměstnanců",
                               "Zahájeno načtítání JMHZ údajů zaměstnanců ");
  });
}

void UnregisterGridImportMenus() {
  auto& f = TGridFrameFactory::Instance();
  f.Unregister("TImporttMenu4");
  f.Unregister("TImportMenu14");
  f.Unregister("TImporttMenu9");
}

}  // namespace pel::tableview
